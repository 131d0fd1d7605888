// The small controls as widgets: texts and labels, the disabled wrapper, buttons, check box,
// text input and icons.
#include "test_support.h"

#include "controls/base/zd_disabled.h"
#include "controls/base/zd_focus_group.h"
#include "controls/buttons/zd_button_rules.h"
#include "controls/buttons/zd_filled_button.h"
#include "controls/buttons/zd_icon_button.h"
#include "controls/buttons/zd_tooltip.h"
#include "controls/icons/zd_icon.h"
#include "controls/icons/zd_svg_icon.h"
#include "controls/inputs/zd_border_container.h"
#include "controls/inputs/zd_check_box.h"
#include "controls/inputs/zd_input_decorator.h"
#include "controls/inputs/zd_text_input.h"
#include "controls/text/zd_heading.h"
#include "controls/text/zd_json_tree_view.h"
#include "controls/text/zd_label.h"
#include "controls/text/zd_text.h"
#include "controls/theme/color_scheme.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_button_theme_extension.h"

#include "foundation/logging/not_implemented_exception.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A shown window holding the widget.
struct Window {
    // Widgets passed in become children of `root` through its layout and are destroyed with it,
    // which is why the tests can allocate them with `new`.
    QWidget root;
    // Lays out, sizes and shows the content, then pumps events so that layout and first paint are
    // done before any check.
    explicit Window(QWidget *content, QSize size = {400, 200})
    {
        auto *layout = new QVBoxLayout(&root);
        layout->addWidget(content);
        root.resize(size);
        root.show();
        pump();
    }
};

// The colour at the centre of a grab of a square drawn by a child of opacity-wrapped widgets.
QColor centreOf(QWidget &widget)
{
    // `grab` renders the widget with its children and effects, so opacity layers show up in the
    // sampled pixel.
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A 40×40 opaque black square, so any dimming over a white background reads directly as a grey
// level.
class Swatch : public QWidget {
public:
    Swatch() { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::black); }
};

// Copies the fallback theme rather than editing it, so the shared fallback stays untouched. Only
// the icon colour and the extensions differ from it.
std::shared_ptr<ThemeData> themeWith(std::optional<QColor> iconColor, ThemeExtensions extensions = {})
{
    auto theme = std::make_shared<ThemeData>(*ThemeData::fallback());
    theme->iconTheme.color = iconColor;
    theme->extensions = std::move(extensions);
    return theme;
}

}  // namespace

TEST(ZDDisabled, NestedWrappersGiveOneHalfOpacityLayer)
{
    // The inner wrapper is built first and passed to the outer one, so the two dimmed wrappers are
    // nested.
    auto *inner = new ZDDisabled(true, new Swatch);
    auto *outer = new ZDDisabled(true, inner);
    QWidget background;
    background.setAutoFillBackground(true);
    QPalette white = background.palette();
    white.setColor(QPalette::Window, Qt::white);
    background.setPalette(white);
    auto *layout = new QVBoxLayout(&background);
    layout->addWidget(outer);
    background.resize(60, 60);
    background.show();
    pump();

    // Only the outermost dimmed wrapper draws the opacity layer; the inner one reports the 0.5 it
    // inherits instead of dimming again.
    EXPECT_TRUE(ZDDisabled::isDimmed(outer));
    EXPECT_FALSE(ZDDisabled::isDimmed(inner));
    EXPECT_EQ(ZDDisabled::inheritedOpacity(inner), 0.5);
    // Black at one half over white is mid grey, not the light grey of two layers.
    EXPECT_NEAR(centreOf(background).red(), 128, 3);

    // Undimming the outer one lets the inner one take its own layer; a disabled control inside
    // the dimmed part (a kit widget) is not dimmed again.
    outer->setDisabled(false);
    // With the outer layer gone, the inner wrapper now dims on its own, so the centre stays at mid
    // grey.
    EXPECT_TRUE(ZDDisabled::isDimmed(inner));
    EXPECT_NEAR(centreOf(background).red(), 128, 3);
    inner->setDisabled(false);
    // With no dimmed wrapper left, the swatch shows at full black.
    EXPECT_NEAR(centreOf(background).red(), 0, 3);
    auto *text = new ZDText("x", {.disabled = true});
    auto *wrapper = new ZDDisabled(true, text);
    layout->addWidget(wrapper);
    pump();
    // A kit widget that is itself disabled inside a dimmed wrapper leaves the dimming to the
    // wrapper, keeping one layer.
    EXPECT_TRUE(ZDDisabled::isDimmed(wrapper));
    EXPECT_FALSE(ZDDisabled::isDimmed(text));
}

TEST(ZDLabel, RendersByViewTypeAndRereadsItsText)
{
    QString value = "#A0B1C2";
    // The text comes from a provider that captures `value` by reference; the label reads it again
    // on each update instead of keeping a copy.
    auto *label = new ZDLabel([&] { return value; }, ViewType::form);
    Window w(label);
    EXPECT_EQ(label->content().kind, ZDLabelContent::Kind::swatch);
    // A form-view swatch has a fixed 21×18 size hint.
    EXPECT_EQ(label->sizeHint(), QSize(21, 18));
    const QImage picture = label->grab().toImage();
    // x = 12 lies inside the swatch, away from its border.
    EXPECT_EQ(picture.pixelColor(12, label->height() / 2), QColor(0xA0, 0xB1, 0xC2));

    value = R"({"a":1,"b":[1,2]})";
    label->update();
    // The JSON tree appears only after later event processing, so the test polls until it exists
    // or `kWaitLimitMs` runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->findChild<ZDJsonTreeView *>() != nullptr; }, kWaitLimitMs));
    pump();
    auto *tree = label->findChild<ZDJsonTreeView *>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "a: 1");
    // An array node shows its key with the element count in brackets.
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "b [2]");

    auto *tile = new ZDLabel(fixedText("a--b"), ViewType::tile, {.uppercase = true});
    // Upper-casing and the soft hyphen for "--" both apply in tile view.
    EXPECT_EQ(tile->content().text, QString("A") + QChar(0x00AD) + "B");
    // The 220 width matches the fixed box width that `classifyLabel` gives tile views.
    EXPECT_EQ(tile->sizeHint().width(), 220);
    delete tile;

    EXPECT_THROW(ZDLabel(fixedText("x"), ViewType::list), NotImplementedException);
    EXPECT_THROW(ZDLabel(fixedText("x"), ViewType::card), NotImplementedException);

    ZDHeading heading(fixedText("Title"));
    // A heading resolves its font size from the ambient theme's `titleLarge` style.
    EXPECT_EQ(heading.resolvedStyle().fontSize, ThemeScope::of(&heading)->textTheme.titleLarge.fontSize);
}

TEST(ZDText, WrapsFadesAndTakesTheAmbientStyle)
{
    const QString longText = "one two three four five six seven eight nine ten eleven twelve";
    ZDText wrapping(longText);
    ZDText fading(longText, {.fade = true});
    EXPECT_TRUE(wrapping.hasHeightForWidth());
    // The wrapped text at 60 px is more than twice as tall as at 2000 px, which proves it wraps.
    EXPECT_GT(wrapping.heightForWidth(60), 2 * wrapping.heightForWidth(2000));
    // Fading text has no height-for-width and a zero minimum width, so it can shrink to nothing
    // rather than wrap.
    EXPECT_FALSE(fading.hasHeightForWidth());
    EXPECT_EQ(fading.minimumSizeHint().width(), 0);
    // Without a style given, text takes size 14 and the theme's `onSurface` colour.
    EXPECT_EQ(wrapping.resolvedStyle().fontSize, 14);
    EXPECT_EQ(wrapping.resolvedStyle().color, ThemeScope::of(&wrapping)->colorScheme.onSurface);
}

TEST(ZDFilledButton, ColoursTooltipAndDisabledPress)
{
    int presses = 0;
    auto *button = new ZDFilledButton([&] { ++presses; },
                                      {.icon = ZDIcons::folder, .label = fixedText("Start"), .tooltip = fixedText("Start"),
                                       .color = argb(0xFF198754)});
    Window w(button);
    // An explicit button colour becomes the fill, with white content on it.
    EXPECT_EQ(button->colors().fill, argb(0xFF198754));
    EXPECT_EQ(button->colors().content, QColor(Qt::white));
    // A tooltip equal to the caption yields no tooltip text.
    EXPECT_FALSE(button->tooltipText());  // equal to the caption
    button->setTooltip(fixedText("Runs the sheet"));
    EXPECT_EQ(button->tooltipText(), "Runs the sheet");
    EXPECT_EQ(button->alignment(), ZDButtonRules::ContentAlignment::start);
    EXPECT_GE(button->sizeHint().height(), 40);

    // The fill is sampled away from the caption: the given colour, in a dark theme as well.
    ThemeScope::setTheme(&w.root, std::make_shared<ThemeData>(ThemeData::material3(ColorScheme::fromSeed(0xFF2196F3, Brightness::dark))));
    const QImage picture = button->grab().toImage();
    // The sample is 4 px in from the right edge, away from the caption and the icon.
    EXPECT_EQ(picture.pixelColor(picture.width() - 4, picture.height() / 2), argb(0xFF198754));
    // Passing `nullptr` removes the theme set on the root before the next checks.
    ThemeScope::setTheme(&w.root, nullptr);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    button->setDisabled(true);
    // A disabled button ignores the click, and `presses` stays at 1.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(ZDDisabled::isDimmed(button));

    // Without the button extension's icon flag, a captioned button shows only its caption, centred.
    ThemeScope::setTheme(&w.root, themeWith(std::nullopt, {std::make_shared<ZDButtonThemeExtension>(
                                                               120, 50, std::nullopt, 8, std::nullopt, false, true)}));
    // The extension's flag turns the icon off for a captioned button and centres the caption. The
    // checks below show its 120 and 50 as the minimum width and the exact height.
    EXPECT_FALSE(button->showsIcon());
    EXPECT_EQ(button->alignment(), ZDButtonRules::ContentAlignment::center);
    EXPECT_GE(button->sizeHint().width(), 120);
    EXPECT_EQ(button->sizeHint().height(), 50);
    button->setLabel({});
    // Removing the caption brings the icon back, since a button without a caption must still show
    // something.
    EXPECT_TRUE(button->showsIcon());
}

TEST(ZDIconButton, InkShapeTapAndCaption)
{
    int taps = 0;
    QString caption;
    // The caption is read through a provider, so changing `caption` changes the ink shape without
    // rebuilding the button.
    auto *button = new ZDIconButton(ZDIcons::bugReport, [&] { ++taps; }, {.label = [&] { return caption; }});
    Window w(button);
    EXPECT_TRUE(button->inkIsCircle());  // the caption provider gives ""
    caption = "feedback";
    // Once a caption exists the ink is no longer a circle.
    EXPECT_FALSE(button->inkIsCircle());
    button->updateGeometry();
    // With a caption, the width exceeds the 24 px icon plus 15.
    EXPECT_GT(button->sizeHint().width(), 24 + 15);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    button->setDisabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    // Taps on the disabled button are dropped, and the count stays at 1.
    EXPECT_EQ(taps, 1);
}

TEST(ZDIconButton, APressedButtonShowsTheOnePercentHighlight)
{
    // A red base on a white page: a point of the ink circle that the icon leaves free shows the
    // page under the ink. Hovered it is red at 8 %; pressed, 1 % more; pressed by a key without
    // the pointer over it, only the 1 %.
    auto *button = new ZDIconButton(ZDIcons::close, [] {}, {.color = QColor(Qt::red)});
    // A fixed 48×48 size keeps the sample point's place predictable.
    button->setFixedSize(48, 48);
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    (new QHBoxLayout(page))->addWidget(button);
    Window w(page);
    const QPoint free(button->width() / 2, 3);  // inside the circle, above the glyph
    const auto inkAt = [&] { return button->grab().toImage().pixelColor(free); };
    // Source-over blend of a translucent fill onto an opaque colour. For example, red at 1 % over
    // white gives (255, 252, 252), since 255 × 0.99 = 252.45 rounds to 252.
    const auto over = [](QColor under, const QColor &fill) {
        const double a = fill.alphaF();
        return QColor(qRound(under.red() * (1 - a) + fill.red() * a), qRound(under.green() * (1 - a) + fill.green() * a),
                      qRound(under.blue() * (1 - a) + fill.blue() * a));
    };
    // Allows 1 unit per channel for rounding in the compositor.
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 && std::abs(a.blue() - b.blue()) <= 1;
    };
    const QColor hover = ZDButtonRules::withOpacity(Qt::red, 0.08);
    const QColor highlight = ZDButtonRules::withOpacity(Qt::red, 0.01);
    // Guards the choice of sample point: at rest it must show only the page.
    ASSERT_EQ(inkAt(), QColor(Qt::white));

    // Pressed without the pointer over the button, only the 1 % highlight appears.
    button->setDown(true);
    EXPECT_TRUE(near(inkAt(), over(Qt::white, highlight))) << inkAt().name().toStdString();

    // A synthetic enter event marks the button as hovered without moving the real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    // Pressed and hovered, the highlight is layered over the hover fill, not in place of it.
    EXPECT_TRUE(near(inkAt(), over(over(Qt::white, hover), highlight))) << inkAt().name().toStdString();
    button->setDown(false);
    // Releasing the button leaves only the hover fill.
    EXPECT_TRUE(near(inkAt(), over(Qt::white, hover))) << inkAt().name().toStdString();
}

TEST(ZDCheckBox, TapsReportTheNegatedValueAndChangeNothingThemselves)
{
    QList<bool> changes;
    // The first argument is the shown value, which is why the button starts with the checked icon.
    auto *box = new ZDCheckBox(true, false, [&](bool v) { changes << v; });
    Window w(box);
    EXPECT_EQ(box->size(), QSize(24, 24));
    EXPECT_EQ(box->button()->iconValue(), ZDIcons::checkboxChecked);
    QTest::mouseClick(box->button(), Qt::LeftButton);
    // A tap reports the negation of the shown value through the callback.
    EXPECT_EQ(changes, QList<bool>{false});
    EXPECT_EQ(box->button()->iconValue(), ZDIcons::checkboxChecked);  // until the caller sets it
    box->setValue(false);
    EXPECT_EQ(box->button()->iconValue(), ZDIcons::checkboxUnchecked);
    box->setDisabled(true);
    QTest::mouseClick(box->button(), Qt::LeftButton);
    // While disabled, taps report nothing.
    EXPECT_EQ(changes.size(), 1);
}

TEST(ZDBorderContainer, TheChildStandsInTheMiddleOfTheOutline)
{
    // Runs once with a caption and once without one, since the outline's top depends on the
    // caption.
    for (const QString &caption : {QString("Options"), QString()}) {
        auto *child = new ZDCheckBox(true, false, {});
        auto *frame = new ZDBorderContainer(fixedText(caption), child);
        auto *column = new QWidget;  // the frame at its own height
        auto *layout = new QVBoxLayout(column);
        layout->addWidget(frame);
        layout->addStretch();
        Window w(column);
        // The outline runs through the caption: as much room above the child inside it as below.
        const int outlineTop = ZDInputDecorator::outlineTop(caption, frame->decorator()->font());
        const QRect inFrame(child->mapTo(frame->decorator(), QPoint()), child->size());
        // `QRect::bottom` is inclusive, so the space below is height − 1 − bottom.
        EXPECT_EQ(inFrame.top() - outlineTop, frame->decorator()->height() - 1 - inFrame.bottom()) << caption.toStdString();
        // Both gaps equal the container's padding constant.
        EXPECT_EQ(inFrame.top() - outlineTop, ZDBorderContainer::kPadding);
        if (!caption.isEmpty()) {
            EXPECT_GT(outlineTop, 0);
            EXPECT_GE(inFrame.top(), 2 * outlineTop);  // below the caption, not through it
        }
    }
}

TEST(ZDTextInput, LabelHintSubmitAndTypedTextSurvives)
{
    QString label = "E-mail";
    // The arguments are the initial text, the label provider and the hint provider.
    auto *input = new ZDTextInput("", [&] { return label; }, fixedText("E-mail"));
    int submitted = 0;
    QStringList changes;
    input->setOnSubmitted([&] { ++submitted; });
    input->setOnChanged([&](const QString &t) { changes << t; });
    Window w(input);
    // The hint is shown lower-cased.
    EXPECT_EQ(input->hintText(), "e-mail");
    EXPECT_EQ(input->labelText(), "E-mail");
    // The label rests inside the field while it is empty and floats once text is typed.
    EXPECT_FALSE(input->labelFloats());
    QTest::keyClick(input->lineEdit(), Qt::Key_Return);  // empty, still submitted
    EXPECT_EQ(submitted, 1);
    QTest::keyClicks(input->lineEdit(), "ab");
    // The change callback fires on each keystroke with the whole current text.
    EXPECT_EQ(changes, (QStringList{"a", "ab"}));
    EXPECT_TRUE(input->labelFloats());
    label = "--";
    // A label of "--" produces no label text.
    EXPECT_FALSE(input->labelText());
    ZDTextInput empty("", fixedText(""), fixedText(""));
    EXPECT_EQ(empty.hintText(), "--");
    // With an empty hint, "--" is shown as the hint.
    EXPECT_TRUE(empty.hintShown());
}

TEST(ZDTextInput, AClickOnItsLabelPutsTheCursorIntoTheField)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    auto *first = new ZDTextInput("", fixedText("User name"), {});
    auto *second = new ZDTextInput("", fixedText("E-mail"), {});
    layout->addWidget(first);
    layout->addWidget(second);
    Window w(column);
    // Keyboard focus can only be given within an active window, so the test waits for activation
    // before moving focus.
    w.root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.root));
    first->lineEdit()->setFocus();
    ASSERT_TRUE(first->lineEdit()->hasFocus());
    // Above the text, where the label floats once the field has the focus.
    const QPoint labelArea(second->lineEdit()->geometry().left() + 5, second->lineEdit()->geometry().top() - 4);
    // The point lies outside the line edit, so the click lands on the input widget itself and not
    // on its editor.
    ASSERT_FALSE(second->lineEdit()->geometry().contains(labelArea));
    QTest::mouseClick(second, Qt::LeftButton, {}, labelArea);
    // The click moves focus from the first field to the second.
    EXPECT_TRUE(second->lineEdit()->hasFocus());
    QTest::keyClicks(second->lineEdit(), "x");
    EXPECT_EQ(second->text(), "x");
    // Typed text goes only to the newly focused field.
    EXPECT_EQ(first->text(), "");
}

TEST(ZDIcon, ColourAndSizeRules)
{
    auto *host = new QWidget;
    auto *layout = new QVBoxLayout(host);
    auto *icon = new ZDIcon(ZDIcons::add);
    auto *svg = new ZDSvgIcon(*ZDLucideIconsSvg::forIcon(ZDIcons::add));
    layout->addWidget(icon);
    layout->addWidget(svg);
    Window w(host);
    // The icon theme is set on `host` and the full theme on the root above it, so the two sources
    // can be told apart.
    ThemeScope::setIconTheme(host, IconThemeData{QColor(Qt::red), std::nullopt});
    ThemeScope::setTheme(&w.root, themeWith(QColor(Qt::blue)));
    // A colour in the theme's icon theme wins over the icon theme set on `host`.
    EXPECT_EQ(icon->resolvedColor(), QColor(Qt::blue));  // the theme's icon colour first
    ThemeScope::setTheme(&w.root, themeWith(std::nullopt));
    // Without a theme colour, the icon theme set on `host` applies.
    EXPECT_EQ(icon->resolvedColor(), QColor(Qt::red));
    ThemeScope::setIconTheme(host, std::nullopt);
    // With neither source set, icons fall back to black.
    EXPECT_EQ(icon->resolvedColor(), QColor(Qt::black));
    // An SVG icon without a size uses 24.
    EXPECT_EQ(svg->resolvedSize(), 24);
    EXPECT_EQ(svg->sizeHint(), QSize(24, 24));
    // The picture is drawn in the colour.
    icon->setColor(QColor(Qt::red));
    const QImage picture = icon->grab().toImage();
    bool red = false;
    // Stops at the first clearly red pixel; antialiasing rules out an exact colour match.
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x)
            red = picture.pixelColor(x, y).red() > 200 && picture.pixelColor(x, y).green() < 60;
    EXPECT_TRUE(red);
}

TEST(ZDTooltip, EmptyMessagesShowNothingAndSetNoCursor)
{
    QString message;
    auto *target = new QWidget;
    target->setFixedSize(50, 20);
    // The message is read through a provider each time, so changing `message` changes the
    // behaviour without rebuilding the tooltip.
    auto *tooltip = new ZDTooltip([&] { return message; }, target);
    Window w(target);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(target, &enter);
    // An empty message leaves the cursor unset, and `showNow` refuses.
    EXPECT_FALSE(target->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(tooltip->showNow());
    message = "Full path";
    QApplication::sendEvent(target, &enter);
    // With a message, hovering sets the What's This cursor, and the tooltip can show.
    EXPECT_EQ(target->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_TRUE(tooltip->showNow());
    EXPECT_TRUE(tooltip->isShown());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(target, &leave);
    // Leaving the target hides a shown tooltip.
    EXPECT_FALSE(tooltip->isShown());
}

TEST(ZDFocusGroup, TabFollowsTheOrderInTheTree)
{
    // Made in the reverse order of their places: Tab would follow the making order.
    auto *third = new QLineEdit;
    // The widgets are created in reverse order, so a correct result cannot come from creation
    // order.
    auto *second = new QLineEdit;
    auto *first = new QLineEdit;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(third);
    // The group is built after the row's layout is filled, so it sees the final positions in the
    // tree.
    auto *group = new ZDFocusGroup(row);
    Window w(group);
    EXPECT_EQ(group->focusOrder(), (QList<QWidget *>{first, second, third}));
    // The group rewrites the focus chain itself, not only its own list.
    EXPECT_EQ(first->nextInFocusChain(), second);
    EXPECT_EQ(second->nextInFocusChain(), third);
}

TEST(ZDFocusGroup, ControlsInAPopupOfTheirOwnAreLeftOut)
{
    auto *field = new QLineEdit;
    auto *choice = new QComboBox;  // its list lives in a popup window below it
    choice->addItems({"a", "b"});
    choice->view();  // makes the popup
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(field);
    layout->addWidget(choice);
    auto *group = new ZDFocusGroup(row);
    QStringList warnings;
    // A `QtMessageHandler` is a plain function pointer, so the handler lambda cannot capture. It
    // reaches the list through this static instead.
    static QStringList *seen = nullptr;
    seen = &warnings;
    // Every Qt message goes to `warnings` until the previous handler is restored below.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        *seen << m;
    });
    {
        // The window is destroyed inside this block, so messages from its teardown are still
        // captured.
        Window w(group);
        // Runs the ordering again explicitly, after the popup exists and the window is shown.
        group->updateOrder();
        EXPECT_EQ(group->focusOrder(), (QList<QWidget *>{field, choice}));
    }
    qInstallMessageHandler(previous);
    // Any message mentioning `setTabOrder` would mean an out-of-window widget was put into the
    // chain.
    EXPECT_TRUE(warnings.filter("setTabOrder").isEmpty()) << warnings.join("\n").toStdString();
}
