/*
 * Exercises the dialog route, the dialog's busy state, its colour lookup and its footer's icon
 * shading inside real shown windows. LoginLikeDialog assembles a header, a body holding a text
 * input and a footer holding a button. It shows the dialog over a window and finishes the entry
 * animation so clicks and keys reach the final layout. The tests then drive mouse and keyboard
 * input with QTest and count what reaches the input's submit callback and the button. The colour
 * tests build ThemeData copies with and without a ZDDialogThemeExtension.
 */
#include "test_support.h"

#include "controls/theme/theme_data.h"
#include "controls/dialog/zd_animation_wrapper.h"
#include "controls/pictures/zd_circular_progress_indicator.h"
#include "controls/dialog/zd_dialog.h"
#include "controls/dialog/zd_dialog_body.h"
#include "controls/dialog/zd_dialog_colors.h"
#include "controls/dialog/zd_dialog_footer.h"
#include "controls/dialog/zd_dialog_header.h"
#include "controls/dialog/zd_dialog_route.h"
#include "controls/theme/zd_dialog_theme_extension.h"
#include "controls/buttons/zd_filled_button.h"
#include "controls/icons/zd_icon.h"
#include "controls/theme/theme_scope.h"
#include "controls/inputs/zd_text_input.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Members are set in declaration order: the window exists before the input, and the button and
// dialog are built in the constructor body after the callbacks can capture this.
struct LoginLikeDialog {
    QWidget window;
    ZDTextInput *input = new ZDTextInput("", fixedText("User"), fixedText(""));
    ZDFilledButton *button;
    ZDDialog *dialog;
    ZDDialogRoute *route;
    int submitted = 0;
    int pressed = 0;

    LoginLikeDialog()
    {
        input->setOnSubmitted([this] { ++submitted; });
        button = new ZDFilledButton([this] { ++pressed; }, {.label = fixedText("Sign in")});
        dialog = new ZDDialog(320, 360, new ZDDialogHeader(fixedText("Sign in")), new ZDDialogBody({input}),
                              new ZDDialogFooter({button}));
        window.resize(800, 600);
        window.show();
        window.activateWindow();
        // The route is shown only after the window is active, so the focus check that follows can
        // succeed.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        route = ZDDialogRoute::show(&window, dialog);
        // Finishing the wrapper's animation right away puts the dialog in its final place before
        // any click coordinates are computed.
        route->wrapper()->finish();
        pump();
    }
};

}  // namespace

TEST(ZDDialog, ABusyDialogTakesNoClickAndNoEnterThenBothWork)
{
    LoginLikeDialog d;
    EXPECT_EQ(d.dialog->cardRect().size(), QSize(320, 382));
    EXPECT_TRUE(d.input->lineEdit()->hasFocus());  // the route puts the focus into the dialog

    // While busy, three inputs must all be blocked: a click through the window lands on a covering
    // layer rather than the button, a click sent straight to the button does nothing, and both
    // Return and typed characters on the input are ignored.
    d.dialog->setBusy(true);
    EXPECT_TRUE(d.dialog->spinner()->isVisible());
    const QPoint onButton = d.button->mapTo(&d.window, d.button->rect().center());
    EXPECT_NE(clickAt(&d.window, onButton), d.button);  // the busy layer covers it
    QTest::mouseClick(d.button, Qt::LeftButton);        // and nothing sent to it gets through
    QTest::keyClick(d.input->lineEdit(), Qt::Key_Return);
    QTest::keyClicks(d.input->lineEdit(), "x");
    EXPECT_EQ(d.pressed, 0);
    EXPECT_EQ(d.submitted, 0);
    EXPECT_EQ(d.input->text(), "");

    // Turning busy off must restore input without moving the focus. Return then submits once, and
    // a click at the same point now reaches the button.
    d.dialog->setBusy(false);
    EXPECT_FALSE(d.dialog->spinner()->isVisible());
    EXPECT_TRUE(d.input->lineEdit()->hasFocus());  // the focus stayed where it was
    QTest::keyClick(d.input->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(clickAt(&d.window, onButton), d.button);
    EXPECT_EQ(d.submitted, 1);
    EXPECT_EQ(d.pressed, 1);
}

TEST(ZDDialog, BarrierKeepsInputFromTheWindowBeneath)
{
    // The button is built without a callback and given one afterwards with setOnPressed.
    auto *beneath = new ZDFilledButton(nullptr, {.label = fixedText("Beneath")});
    int pressed = 0;
    beneath->setOnPressed([&] { ++pressed; });
    QWidget window;
    beneath->setParent(&window);
    beneath->move(10, 10);
    window.resize(800, 600);
    window.show();
    auto *dialog = new ZDDialog(320, 340, new ZDDialogHeader(fixedText("Reset")), new ZDDialogBody({}), nullptr);
    ZDDialogRoute *route = ZDDialogRoute::show(&window, dialog);
    pump();
    // The route widget itself receives the click at (20, 20), so it covers the button placed at
    // (10, 10).
    EXPECT_EQ(clickAt(&window, QPoint(20, 20)), route);  // the barrier covers the button
    EXPECT_EQ(pressed, 0);
    // Either state is accepted because pumping may or may not have let the entry animation finish.
    EXPECT_TRUE(route->wrapper()->isAnimating() || route->wrapper()->hasPlayed());
    route->close();
    // The route disappears asynchronously after close(), so the test waits for the window to lose
    // it before clicking the button beneath.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<ZDDialogRoute *>() == nullptr; }, kWaitLimitMs));
    QTest::mouseClick(beneath, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
}

TEST(ZDDialogColors, ExtensionOrTheThemesFallbacks)
{
    // With no extensions, each dialog colour comes from a fixed theme field: secondary, onPrimary,
    // onSecondary, the dialog background and the primary colour.
    ThemeData theme = *ThemeData::fallback();
    theme.extensions.clear();
    const ZDDialogColors plain = ZDDialogColors::of(theme);
    EXPECT_EQ(plain.headerBackground, theme.colorScheme.secondary);
    EXPECT_EQ(plain.headerText, theme.colorScheme.onPrimary);
    EXPECT_EQ(plain.headerIcon, theme.colorScheme.onSecondary);
    EXPECT_EQ(plain.bodyBackground, theme.dialogBackgroundColor);
    EXPECT_EQ(plain.footerBackground, theme.primaryColor);

    // Given an extension, the header background is red, the footer background blue and the header
    // text yellow. The header icon also comes out yellow rather than the theme's onSecondary,
    // while the body background still falls back to the theme.
    theme.extensions = {std::make_shared<ZDDialogThemeExtension>(QColor(Qt::red), std::nullopt, QColor(Qt::blue),
                                                                 QColor(Qt::yellow), std::nullopt, std::nullopt)};
    const ZDDialogColors given = ZDDialogColors::of(theme);
    EXPECT_EQ(given.headerBackground, QColor(Qt::red));
    EXPECT_EQ(given.headerText, QColor(Qt::yellow));
    EXPECT_EQ(given.headerIcon, QColor(Qt::yellow));
    EXPECT_EQ(given.bodyBackground, theme.dialogBackgroundColor);
    EXPECT_EQ(given.footerBackground, QColor(Qt::blue));
}

// A dark theme's light grey icons on a grey footer: the footer's children get a lighter shade that
// stands out; a theme whose icons stand out keeps its colour there.
TEST(ZDDialogFooter, IconsThatWouldNotStandOutFromTheFooterAreShadedUntilTheyDo)
{
    // Two icon colours are tried against the same grey footer: a light grey and black.
    const QColor footer = QColor::fromRgba(0xFF818181);
    for (const QColor themeIcons : {QColor::fromRgba(0xFFC0C0C0), QColor(Qt::black)}) {
        SCOPED_TRACE(themeIcons.name().toStdString());
        auto theme = std::make_shared<ThemeData>(*ThemeData::fallback());
        theme->extensions.clear();
        theme->primaryColor = footer;
        theme->iconTheme.color = themeIcons;
        QWidget window;
        ThemeScope::setTheme(&window, theme);
        auto *icon = new ZDIcon(ZDIcons::close);
        auto *bar = new ZDDialogFooter({icon});
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(bar);
        window.resize(320, 72);
        window.show();
        // Grabbing forces a paint, which is when the footer picks the theme for its children;
        // without it the resolved colour would not yet be set.
        window.grab();  // the footer chooses its children's theme as it paints
        EXPECT_GE(ZDContrast::ratio(icon->resolvedColor(), footer), 3.0);
        EXPECT_GE(ZDContrast::ratio(*ThemeScope::iconColor(icon), footer), 3.0);
        // An icon colour that already reaches a contrast ratio of 3 is kept unchanged; otherwise
        // the resolved colour must be lighter than the theme's.
        if (ZDContrast::ratio(themeIcons, footer) >= 3.0)
            EXPECT_EQ(icon->resolvedColor(), themeIcons);
        else
            EXPECT_GT(icon->resolvedColor().lightnessF(), themeIcons.lightnessF()) << "lighter, as it was";
    }
}
