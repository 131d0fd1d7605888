/*
 * Table tests for the pure rule functions in ZDButtonRules and ZDInputRules, which decide a
 * button's icon visibility, alignment, gap, minimum size, tooltip, colours and ink layers, and an
 * input's label, hint, check-box icon and tap result, and border colours, all without building a
 * widget. Each table pairs inputs with the expected answer and is walked in a loop that streams
 * the caption or flags, so a failing row can be told apart.
 */
#include "controls/buttons/zd_button_rules.h"
#include "controls/inputs/zd_input_rules.h"

#include <gtest/gtest.h>

using namespace ZDButtonRules;

TEST(ZDButtonRules, IconOrCaption)
{
    // unset leaves every optional empty; filledOff sets only the filled flag, so the icon flag
    // stays unset.
    const ZDButtonExtensionValues unset;
    const ZDButtonExtensionValues off{.filledButtonShowsIcon = false, .iconButtonShowsIcon = false};
    const ZDButtonExtensionValues on{.filledButtonShowsIcon = true, .iconButtonShowsIcon = true};
    const ZDButtonExtensionValues filledOff{.filledButtonShowsIcon = false};
    const struct {
        std::optional<ZDButtonExtensionValues> extension;
        ButtonKind kind;
        QString caption;
        bool shows;
    } cases[] = {
        {std::nullopt, ButtonKind::filled, "Start", true},
        {unset, ButtonKind::filled, "Start", true},
        {on, ButtonKind::icon, "Start", true},
        {off, ButtonKind::filled, "Start", false},
        {off, ButtonKind::filled, "", true},
        {off, ButtonKind::icon, "Start", false},
        {filledOff, ButtonKind::icon, "Start", true},
        {filledOff, ButtonKind::filled, "Start", false},
    };
    // Traced from the table: an absent extension or unset flags show the icon, and a false flag
    // for the button's kind hides it. An empty caption shows it anyway, and a flag for the other
    // kind has no effect.
    for (const auto &c : cases)
        EXPECT_EQ(showIcon(c.extension, c.kind, c.caption), c.shows) << c.caption.toStdString();

    // Alignment follows the rule: start with a label when the icon shows (even without an icon).
    EXPECT_EQ(filledButtonAlignment(true, true), ContentAlignment::start);
    // Only when both arguments are true is the result start; either one false centres the content.
    EXPECT_EQ(filledButtonAlignment(false, true), ContentAlignment::center);
    EXPECT_EQ(filledButtonAlignment(true, false), ContentAlignment::center);
}

TEST(ZDButtonRules, SizesTooltipsAndColours)
{
    // Without an extension the gap is 15 and there is no minimum size. A field that is set
    // replaces only its own value, so minWidth 120 leaves the height at 0.
    EXPECT_EQ(gap(std::nullopt), 15);
    EXPECT_EQ(gap(ZDButtonExtensionValues{.gap = 8}), 8);
    EXPECT_EQ(minimumSize(std::nullopt), QSizeF(0, 0));
    EXPECT_EQ(minimumSize(ZDButtonExtensionValues{.minWidth = 120}), QSizeF(120, 0));

    EXPECT_FALSE(tooltipShown(""));
    EXPECT_TRUE(tooltipShown("Spreadsheet"));
    // The first argument is the tooltip and the second the caption. A tooltip that repeats the
    // caption is dropped, and so is a missing one.
    EXPECT_EQ(filledButtonTooltip(QString("Start"), QString("Start")), std::nullopt);
    EXPECT_EQ(filledButtonTooltip(QString("Spreadsheet"), std::nullopt), QString("Spreadsheet"));
    EXPECT_EQ(filledButtonTooltip(QString(""), std::nullopt), std::nullopt);  // equals the empty caption
    EXPECT_EQ(filledButtonTooltip(std::nullopt, QString("Start")), std::nullopt);

    // A given colour fills in every theme; black or white contrasts with it.
    const FilledColors start = filledButtonColors(QColor(0x19, 0x87, 0x54), QColor(Qt::yellow));
    EXPECT_EQ(start.fill, QColor(0x19, 0x87, 0x54));
    EXPECT_EQ(start.content, QColor(Qt::white));
    // Without a given colour, the second argument becomes the fill, and the content again flips to
    // black or white by contrast.
    const FilledColors primary = filledButtonColors(std::nullopt, QColor(0xFF, 0xEB, 0x3B));
    EXPECT_EQ(primary.fill, QColor(0xFF, 0xEB, 0x3B));
    EXPECT_EQ(primary.content, QColor(Qt::black));

    // The ink keeps the colour's channels and changes only the alpha: 20 for hover and 3 for the
    // pressed highlight.
    const InkColors ink = iconButtonInk(std::nullopt, QColor(Qt::red));
    EXPECT_EQ(ink.hover->alpha(), 20);
    EXPECT_EQ(ink.highlight->alpha(), 3);
    EXPECT_EQ(ink.hover->red(), 255);
    // With no colour there is no ink, so no fill is drawn in any state.
    EXPECT_FALSE(iconButtonInk(std::nullopt, std::nullopt).hover.has_value());
    // Pressing adds the 1 % highlight over what hovering shows; it never replaces it by more.
    const struct {
        bool hovered, pressed;
        QList<QColor> fills;
    } inkCases[] = {
        {false, false, {}},
        {true, false, {*ink.hover}},
        {false, true, {*ink.highlight}},
        {true, true, {*ink.hover, *ink.highlight}},
    };
    for (const auto &c : inkCases)
        EXPECT_EQ(iconButtonInkFills(ink, c.hovered, c.pressed), c.fills) << c.hovered << c.pressed;
    EXPECT_TRUE(iconButtonInkFills(iconButtonInk(std::nullopt, std::nullopt), true, true).isEmpty());
    // The ink is a circle when the label is missing or empty, and not when there is a caption.
    EXPECT_TRUE(iconButtonInkIsCircle(QString("")));
    EXPECT_TRUE(iconButtonInkIsCircle(std::nullopt));
    EXPECT_FALSE(iconButtonInkIsCircle(QString("Feedback")));
}

TEST(ZDInputRules, HintAndLabelOfTheTextInput)
{
    const struct {
        QString given;
        std::optional<QString> label;
        QString hint;
    } cases[] = {
        {"E-mail", QString("E-mail"), "e-mail"},
        {"", std::nullopt, "--"},
        {"--", std::nullopt, "--"},
        {"User NAME", QString("User NAME"), "user name"},
    };
    // The label is the given text, or nothing when the text is empty or "--". The hint is the text
    // in lower case, and "--" when there is no label.
    for (const auto &c : cases) {
        EXPECT_EQ(ZDInputRules::textInputLabel(c.given), c.label) << c.given.toStdString();
        EXPECT_EQ(ZDInputRules::textInputHint(c.given), c.hint) << c.given.toStdString();
    }
}

TEST(ZDInputRules, CheckBoxAndBorderColours)
{
    EXPECT_EQ(ZDInputRules::checkBoxIcon(true), ZDIcons::checkboxChecked);
    EXPECT_EQ(ZDInputRules::checkBoxIcon(false), ZDIcons::checkboxUnchecked);
    // A true second argument gives no new value; otherwise the result is the negation of the first
    // argument.
    EXPECT_EQ(ZDInputRules::checkBoxTap(true, false), false);
    EXPECT_EQ(ZDInputRules::checkBoxTap(false, false), true);
    EXPECT_EQ(ZDInputRules::checkBoxTap(false, true), std::nullopt);

    const QColor primary(0x67, 0x3A, 0xB7);
    const auto light = ZDInputRules::roundedBorderColors(primary, false);
    EXPECT_EQ(light.label, primary);
    EXPECT_EQ(light.border, primary);
    // With true, the label and the focused border switch to fixed light colours, while the enabled
    // border keeps the primary colour.
    const auto dark = ZDInputRules::roundedBorderColors(primary, true);
    EXPECT_EQ(dark.label, QColor(0xDC, 0xDC, 0xDC));
    EXPECT_EQ(dark.enabledBorder, primary);
    EXPECT_EQ(dark.border, QColor(0xFA, 0xFA, 0xFA));
}
