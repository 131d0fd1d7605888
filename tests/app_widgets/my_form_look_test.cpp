// Renders the order-limits form under the firm's theme and the customer's, light and dark, in
// English and Dutch, to PNG files in the build folder (look/app_widgets/), for a person to look at:
// before a file is chosen, with a file and a sheet chosen, and during a run. Checks that nothing
// moves when a run starts and that the texts stand out from the page.
#include "my_form_window.h"

#include "app/widgets/options_panel.h"
#include "controls/inputs/zd_border_container.h"
#include "controls/text/zd_label.h"
#include "controls/theme/i_theme.h"
#include "controls/theme/theme_applier.h"
#include "controls/theme/zd_contrast.h"
#include "controls/theme/zd_theme.h"

#include <QPainter>

namespace {

QRect areaOf(QWidget *widget, QWidget *window) { return QRect(widget->mapTo(window, QPoint()), widget->size()); }

class MyFormLookTest : public MyFormTestBase {
protected:
    const QString out = QStringLiteral(ZD_BINARY_DIR) + "/look/app_widgets";
};

}  // namespace

TEST_F(MyFormLookTest, TheFormInBothModesAndLanguages)
{
    QDir().mkpath(out);
    const QString spreadsheet = copyFixture("orders.xlsx", "Limieten Norvo 2024.xlsx");
    ThemeApplier applier;
    for (ZDTheme themeName : {ZDTheme::Oskeldam, ZDTheme::Norvo}) {
        for (const bool dark : {false, true}) {
            for (const char *locale : {"en_US", "nl_NL"}) {
                const std::shared_ptr<const ThemeData> theme =
                    dark ? ZDThemes::instance(themeName).dark() : ZDThemes::instance(themeName).light();
                applier.apply(theme, false);
                const QString name =
                    ZDThemes::name(themeName) + (dark ? "_dark_" : "_light_") + QString::fromLatin1(locale).left(2);
                SCOPED_TRACE(name.toStdString());

                // The runner page's width at the window's least size, less its padding.
                FormWindow w(makeForm(), bus, locale, {1240, 300});
                QList<QImage> states;
                states << w.window.grab().toImage();
                w.choose(spreadsheet);
                w.pick("Bestellimieten");
                QTest::mouseMove(&w.window, QPoint(1230, 290));  // away from the buttons: no tooltip in the picture
                settleEvents();
                const QRect idleGeometry = areaOf(w.myForm, &w.window);
                const QImage chosen = w.window.grab().toImage();
                states << chosen;
                w.busy->setBusy(true);
                settleEvents();
                states << w.window.grab().toImage();
                EXPECT_EQ(areaOf(w.myForm, &w.window), idleGeometry);  // nothing moves when a run starts

                // One above the other, as tall as the form needs.
                const int height = w.myForm->height() + 30;
                QImage sheet(1240, 3 * height + 2 * 8, QImage::Format_ARGB32);
                sheet.fill(Qt::gray);
                QPainter painter(&sheet);
                for (int i = 0; i < states.size(); ++i)
                    painter.drawImage(QPoint(0, i * (height + 8)), states[i], QRect(0, 0, 1240, height));
                painter.end();
                ASSERT_TRUE(sheet.save(out + "/my_form_" + name + ".png"));

                // The column: the file, the sheet below it across the same width, the options below.
                QWidget *file = w.fileSelector()->frame();
                QWidget *table = w.dropdown();
                QWidget *options = w.myForm->optionsPanel()->frame();
                EXPECT_LT(areaOf(file, &w.window).bottom(), areaOf(table, &w.window).top());
                EXPECT_LT(areaOf(table, &w.window).bottom(), areaOf(options, &w.window).top());
                EXPECT_EQ(areaOf(table, &w.window).right(), areaOf(w.fileSelector(), &w.window).right());
                EXPECT_GE(options->width(), options->sizeHint().width());

                // What the user reads stands out from the page.
                const QColor page = theme->scaffoldBackgroundColor;
                EXPECT_GE(strongestContrast(chosen, areaOf(file, &w.window), page), 4.5);
                EXPECT_GE(strongestContrast(chosen, areaOf(table, &w.window), page), 4.5);
                EXPECT_GE(strongestContrast(chosen, areaOf(w.myForm->optionsPanel()->label(), &w.window), page), 4.5);
                WorkerRunnerModel(ZDBuildVersion{}).clear();
            }
        }
    }
}
