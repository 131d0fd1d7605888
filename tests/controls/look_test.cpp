// Renders the header controls and the stock widgets under every theme, light and dark, in English
// and Dutch, to PNG files in the build folder (look/), and checks that the title bar and the
// page text stand out from their backgrounds. With ZD_CONTACT_SHEET set to a file path, it also
// writes all renders as one contact sheet there.
#include "application_look_guard.h"
#include "fake_application.h"
#include "test_support.h"

#include "controls/base/localizations.h"
#include "controls/buttons/zd_dark_mode_toggle_button.h"
#include "controls/text/intl_locale.h"
#include "controls/text/locale_text.h"
#include "controls/text/widget_kit_text.h"
#include "controls/text/zd_locale_model.h"
#include "controls/text/zd_locale_picker.h"
#include "controls/theme/i_theme.h"
#include "controls/theme/theme_applier.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/theme_style_sheet.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "controls/theme/zd_theme.h"
#include "foundation/application/zd_preferences.h"
#include "foundation/widgets/zd_provider.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// A page as the shell will build it: a title bar with the header items, and stock widgets below.
struct Page {
    // Fixed at 560 by 300 and the parent, through layouts, of every other widget on the page; the
    // image is grabbed at this size.
    QWidget *root = nullptr;
    // Given the app bar role so the theme style sheet paints it; its top-left corner is checked
    // against the bar's background colour.
    QWidget *appBar = nullptr;
    QLabel *title = nullptr;
    // Holds the locale picker and the dark mode toggle, and gets its own scoped theme so their
    // icons take the bar's foreground colour.
    QWidget *items = nullptr;
    // The page text whose contrast against the scaffold background is checked.
    QLabel *body = nullptr;
};

// Builds the page with Dutch texts when language is "nl" and English ones otherwise; the caller
// gets the widgets through the returned Page and places root under the providers.
Page buildPage(const QString &language)
{
    Page p;
    p.root = new QWidget;
    p.root->setFixedSize(560, 300);
    auto *column = new QVBoxLayout(p.root);
    column->setContentsMargins(0, 0, 0, 0);

    p.appBar = new QWidget;
    // Without this attribute a plain QWidget does not paint a style sheet background, and the bar
    // colour check would fail.
    p.appBar->setAttribute(Qt::WA_StyledBackground);
    p.appBar->setProperty(ThemeStyleSheet::roleProperty, ThemeStyleSheet::appBarRole);
    auto *bar = new QHBoxLayout(p.appBar);
    bar->setContentsMargins(16, 0, 0, 0);
    p.title = new QLabel("NORVO - order limits");
    bar->addWidget(p.title);
    bar->addStretch();
    p.items = new QWidget;
    auto *itemRow = new QHBoxLayout(p.items);
    itemRow->setContentsMargins(0, 0, 16, 0);
    itemRow->setSpacing(20);
    itemRow->addWidget(new ZDLocalePicker(false, "userlocale"));
    itemRow->addWidget(new ZDDarkModeToggleButton(24, QMargins(0, 0, 12, 0)));
    bar->addWidget(p.items);
    column->addWidget(p.appBar);

    auto *bodyBox = new QWidget;
    auto *body = new QVBoxLayout(bodyBox);
    body->setContentsMargins(16, 12, 16, 12);
    p.body = new QLabel(language == "nl" ? "Kies een spreadsheet en een blad." : "Choose a spreadsheet and a sheet.");
    body->addWidget(p.body);
    auto *buttons = new QHBoxLayout;
    // An empty variant leaves the property unset, so the default button look is rendered next to
    // the three named variants.
    for (const char *variant : {"filled", "", "outlined", "text"}) {
        auto *b = new QPushButton(language == "nl" ? "Starten" : "Start");
        if (*variant)
            b->setProperty(ThemeStyleSheet::variantProperty, variant);
        buttons->addWidget(b);
    }
    // A disabled button is rendered too, so the theme's disabled look appears in every render.
    auto *off = new QPushButton(language == "nl" ? "Uit" : "Off");
    off->setEnabled(false);
    buttons->addWidget(off);
    body->addLayout(buttons);
    auto *edit = new QLineEdit(language == "nl" ? "bestand.xlsx" : "file.xlsx");
    body->addWidget(edit);
    auto *tabs = new QTabBar;
    tabs->addTab(language == "nl" ? "Blad 1" : "Sheet 1");
    tabs->addTab(language == "nl" ? "Blad 2" : "Sheet 2");
    body->addWidget(tabs);
    auto *snack = new QLabel(language == "nl" ? "Klaar" : "Ready");
    auto *snackBox = new QWidget;
    snackBox->setAttribute(Qt::WA_StyledBackground);
    snackBox->setProperty(ThemeStyleSheet::roleProperty, ThemeStyleSheet::snackBarRole);
    auto *snackRow = new QHBoxLayout(snackBox);
    snackRow->addWidget(snack);
    body->addWidget(snackBox);
    column->addWidget(bodyBox, 1);
    return p;
}

class LookTest : public ::testing::Test {
protected:
    // Points preferences at a file in the temporary folder and fixes the reported locale to en_US,
    // so renders do not depend on the machine; TearDown undoes both.
    void SetUp() override
    {
        ZDPreferences::setStoreFile(dir.filePath("prefs.ini"));
        IntlLocale::resetForTest([] { return QStringLiteral("en_US"); });
    }
    void TearDown() override
    {
        IntlLocale::resetForTest();
        ZDPreferences::setStoreFile({});
    }
    ApplicationLookGuard look;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(LookTest, EveryThemeModeAndLanguage)
{
    const QString out = QStringLiteral(ZD_BINARY_DIR) + "/look";
    QDir().mkpath(out);
    ThemeApplier applier;
    QList<QImage> sheet;

    // The loop order fixes the order of the sheet: for each theme, light en, light nl, dark en,
    // dark nl, which matches the four columns of the contact sheet.
    for (ZDTheme theme : ZDThemes::values) {
        for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            for (const QString language : {"en", "nl"}) {
                const auto data = mode == ThemeMode::dark ? ZDThemes::instance(theme).dark()
                                                          : ZDThemes::instance(theme).light();
                applier.apply(data, false);

                auto app = std::make_shared<FakeApplication>();
                // The cookie is set before initLocale, so the locale model starts in this page's
                // language.
                app->cookies["userlocale"] = language == "nl" ? "nl_NL" : "en_US";
                auto localeModel = std::make_shared<ZDLocaleModel>([app] { return app; });
                localeModel->initLocale();
                auto darkMode = std::make_shared<ZDDarkModeModel>();
                // Toggled only for dark pages, so the toggle button shows the mode being rendered.
                if (mode == ThemeMode::dark)
                    darkMode->toggleMode();

                Page page = buildPage(language);
                // The app bar's items: the window's theme with the bar's foreground as icon colour.
                const AppBarTheme bar = ThemeDefaults::appBar(*data);
                // A copy of the window's theme whose icon colour is the bar's action icon colour;
                // the shared theme data is left as it is.
                auto items = std::make_shared<ThemeData>(*data);
                items->iconTheme = items->iconTheme.withColor(*bar.actionsIconTheme->color);
                ThemeScope::setTheme(page.items, items);

                ZDProvider<ZDLocaleModel> locales([localeModel](QWidget *) { return localeModel; }, false);
                auto *texts = new ZDProvider<Localizations>(
                    [localeModel](QWidget *) {
                        return std::make_shared<Localizations>(
                            localeModel->localeObject(),
                            Localizations::Delegates{LocaleText::delegate(), WidgetKitText::delegate()});
                    },
                    false);
                auto *modes = new ZDProvider<ZDDarkModeModel>([darkMode](QWidget *) { return darkMode; }, false);
                // Nested as locales, then texts, then modes, then the page, so the page's widgets
                // find all three providers above them.
                modes->setChild(page.root);
                texts->setChild(modes);
                locales.setChild(texts);
                locales.resize(page.root->size());
                locales.show();
                pump();

                const QImage image = locales.grab().toImage();
                // Gives names such as theme_dark_nl, one PNG per combination.
                const QString name = ZDThemes::name(theme) + "_" + themeModeName(mode) + "_" + language;
                ASSERT_TRUE(image.save(out + "/" + name + ".png")) << name.toStdString();
                sheet << image;

                SCOPED_TRACE(name.toStdString());
                const QRect barArea = page.appBar->geometry();
                // Four pixels in from the bar's corner lies plain background, clear of the title's
                // text.
                EXPECT_EQ(image.pixelColor(barArea.left() + 4, barArea.top() + 4), *bar.backgroundColor);
                // The title's geometry is relative to the app bar, so it is moved by the bar's
                // top-left corner into root coordinates before sampling.
                EXPECT_GE(strongestContrast(image, page.title->geometry().translated(barArea.topLeft()),
                                            *bar.backgroundColor),
                          3.0)
                    << "title readable";
                const QRect itemsArea(page.items->mapTo(page.root, QPoint()), page.items->size());
                EXPECT_GE(strongestContrast(image, itemsArea, *bar.backgroundColor), 3.0) << "header items readable";
                const QRect bodyText(page.body->mapTo(page.root, QPoint()), page.body->size());
                // The body text is held to 4.5 while the bar's title and items are held to 3.0.
                EXPECT_GE(strongestContrast(image, bodyText, data->scaffoldBackgroundColor), 4.5) << "body text";
            }
        }
    }

    if (const QByteArray target = qgetenv("ZD_CONTACT_SHEET"); !target.isEmpty()) {
        // Seven rows (themes), four columns: light en, light nl, dark en, dark nl; half size.
        const QSize cell = sheet.first().size() / 2;
        QImage contact(cell.width() * 4, cell.height() * 7, QImage::Format_RGB32);
        contact.fill(Qt::white);
        QPainter painter(&contact);
        for (int i = 0; i < sheet.size(); ++i)
            painter.drawImage(QRect(QPoint((i % 4) * cell.width(), (i / 4) * cell.height()), cell), sheet[i]);
        painter.end();
        ASSERT_TRUE(contact.save(QString::fromLocal8Bit(target)));
    }
}
