/*
 * Checks pure layout, animation and state rules of the dropdown and popup menu controls without
 * building widgets. The rules cover where a menu sits in the overlay, how large its list is, and
 * the timing curves of the menu, dialog and blink animations. They also cover how a dropdown's
 * selection answers caller and user changes, and when the scroll-to-top prompt shows. Each rule is
 * a free function or a small model, so tests feed numbers in and compare numbers out, mostly as
 * tables of named cases.
 */
#include "controls/base/zd_animation_rules.h"
#include "controls/dropdown/dropdown_mode.h"
#include "controls/dropdown/dropdown_selection_model.h"
#include "controls/dropdown/zd_popup_menu_layout.h"
#include "controls/scroll/zd_scroll_to_top_prompt.h"

#include <gtest/gtest.h>

using namespace ZDPopupMenuLayout;

TEST(ZDPopupMenuLayout, Placement)
{
    // The overlay is 1000 × 700 and the menu 300 × 200. Positions give the anchor's distances from
    // the overlay's left, top, right and bottom edges, and the menu's top goes at the anchor's
    // top.
    const QSizeF overlay(1000, 700);
    const QSizeF menu(300, 200);
    const struct {
        const char *name;
        RelativeRect position;
        Qt::LayoutDirection direction;
        QPointF expected;
    } cases[] = {
        {"left distance smaller: left edges meet", {100, 150, 500, 550}, Qt::LeftToRight, {100, 150}},
        {"left distance larger: right edges meet", {500, 150, 100, 550}, Qt::LeftToRight, {600, 150}},
        {"tie, left-to-right: left edges", {350, 150, 350, 550}, Qt::LeftToRight, {350, 150}},
        {"tie, right-to-left: right edges", {350, 150, 350, 550}, Qt::RightToLeft, {350, 150}},
        {"overflow at the right", {900, 150, 0, 550}, Qt::LeftToRight, {700, 150}},
        {"overflow at the bottom moves up", {100, 650, 500, 50}, Qt::LeftToRight, {100, 500}},
        {"negative place goes to 0", {-40, -10, 1040, 710}, Qt::LeftToRight, {0, 0}},
        {"right edge beyond the left", {980, 150, -100, 550}, Qt::LeftToRight, {700, 150}},
    };
    // Worked case: {500, 150, 100, 550} is nearer the right, so the right edges meet at 1000 - 100
    // = 900 and the menu starts at 600. Results are then held inside the overlay. {980, ..., -100,
    // ...} would start at 1100 - 300 = 800 and is pulled back to 1000 - 300 = 700, and negative
    // places go to 0.
    for (const auto &c : cases)
        EXPECT_EQ(menuPosition(overlay, menu, c.position, c.direction), c.expected) << c.name;
    // The tie only looks alike above because the anchor's width equals the menu's; a narrower
    // anchor shows the two rules apart.
    EXPECT_EQ(menuPosition(overlay, menu, {400, 0, 400, 0}, Qt::LeftToRight), QPointF(400, 0));
    // The anchor is 1000 - 400 - 400 = 200 wide. Left-to-right, the left edges meet at 400;
    // right-to-left, the right edges meet, giving 1000 - 400 - 300 = 300.
    EXPECT_EQ(menuPosition(overlay, menu, {400, 0, 400, 0}, Qt::RightToLeft), QPointF(300, 0));

    // Under a 250 × 48 anchor at (100, 40), the area starts at the anchor's bottom, 88, and keeps
    // its left, 100. Its right and bottom distances are 1000 - 350 = 650 and 700 - 88 = 612.
    EXPECT_EQ(positionUnder(QRectF(100, 40, 250, 48), overlay), (RelativeRect{100, 88, 650, 612}));
}

TEST(ZDPopupMenuLayout, ListHeightAndWidth)
{
    EXPECT_EQ(listHeight(kListDefaultHeight, std::nullopt, QSizeF(1280, 720)), 224);
    EXPECT_EQ(listHeight(kListDefaultHeight, std::nullopt, QSizeF(800, 300)), 224);  // cap 240
    // The same height of 300 gives 224 in an 800-wide overlay and 210 in a 200-wide one, so the
    // overlay's shape, not only its height, sets the cap.
    EXPECT_EQ(listHeight(kListDefaultHeight, std::nullopt, QSizeF(200, 300)), 210);  // 0.7 x 300
    EXPECT_EQ(listHeight(std::nullopt, 130, QSizeF(1280, 720)), 130);
    EXPECT_EQ(listHeight(std::nullopt, std::nullopt, QSizeF(1280, 720)), 0);
    // A fixed height of 900 is capped to 576, which is 0.8 of the 720 height. With neither a
    // default nor a fixed height, the result is 0.
    EXPECT_EQ(listHeight(std::nullopt, 900, QSizeF(1280, 720)), 576);
    // The list is 0.7 of a 1000-wide landscape overlay but 0.9 of a 500-wide portrait one.
    EXPECT_EQ(listWidth(QSizeF(1000, 500)), 700);
    EXPECT_EQ(listWidth(QSizeF(500, 1000)), 450);
}

TEST(ZDAnimationRules, MenuIntervalsForOneEntry)
{
    using namespace ZDAnimationRules;
    // The expected units for one and three entries, 0.4 and 1 / 4.5, both match 1 / (count + 1.5).
    EXPECT_DOUBLE_EQ(menuUnit(1), 0.4);
    // The surface is opaque after a third, full size after 0.4; the entry fades in from 0.4 to 1.
    EXPECT_DOUBLE_EQ(menuSurfaceOpacity(1.0 / 6), 0.5);
    EXPECT_DOUBLE_EQ(menuSurfaceOpacity(1.0 / 3), 1.0);
    // The width is half grown at 0.2, half the unit; the height is full at the unit.
    EXPECT_DOUBLE_EQ(menuWidthFactor(1, 0.2), 0.5);
    EXPECT_DOUBLE_EQ(menuHeightFactor(1, 0.4), 1.0);
    EXPECT_DOUBLE_EQ(menuEntryOpacity(0, 1, 0.4), 0.0);
    // Entry 0 of 1 fades linearly from 0.4 to 1, so at 0.7, halfway, its opacity is 0.5.
    EXPECT_DOUBLE_EQ(menuEntryOpacity(0, 1, 0.7), 0.5);
    EXPECT_DOUBLE_EQ(menuEntryOpacity(0, 1, 1.0), 1.0);
    // Three entries: the last one's interval is clamped at 1.
    EXPECT_DOUBLE_EQ(menuUnit(3), 1 / 4.5);
    EXPECT_DOUBLE_EQ(menuEntryOpacity(2, 3, 1.0), 1.0);
    // The last of three entries is still fading at 0.9 and reaches 1 only at the end.
    EXPECT_LT(menuEntryOpacity(2, 3, 0.9), 1.0);
    // With three entries, the height is full at 3 × unit, which is 3 / 4.5.
    EXPECT_DOUBLE_EQ(menuHeightFactor(3, 3 / 4.5), 1.0);
    // Closing: 1 for the first third of the closing time, then linear to 0.
    EXPECT_DOUBLE_EQ(menuRouteValue(0.8, true), 1.0);
    // Closing maps 1 / 3 onto 0.5, the middle of the linear part from 2 / 3 down to 0; when not
    // closing, the value passes through unchanged.
    EXPECT_DOUBLE_EQ(menuRouteValue(1.0 / 3, true), 0.5);
    EXPECT_DOUBLE_EQ(menuRouteValue(0.8, false), 0.8);
}

TEST(ZDAnimationRules, DialogEntryAndBlink)
{
    using namespace ZDAnimationRules;
    const EntryFrame start = entryFrame(0), end = entryFrame(1), middle = entryFrame(0.5);
    EXPECT_EQ(start.opacity, 0);
    EXPECT_EQ(start.offsetY, 150);
    EXPECT_EQ(end.scale, 1);
    EXPECT_NEAR(end.offsetY, 0, 1e-9);
    EXPECT_NEAR(middle.opacity, 0.8024, 0.002);  // "ease" is well past half at half time
    // The vertical offset is tied to opacity: 150 at opacity 0 and 0 at opacity 1.
    EXPECT_NEAR(middle.offsetY, 150 * (1 - middle.opacity), 1e-9);

    const QColor grey(0x9E, 0x9E, 0x9E), red(0xED, 0x2E, 0x1C);
    using std::chrono::milliseconds;
    // One blink cycle takes 1000 ms: grey, then red at 500 ms, then grey again. 250 ms and 750 ms
    // give the same colour, so the cycle is symmetric about its middle.
    EXPECT_EQ(blinkColor(grey, red, milliseconds(0)), grey);
    EXPECT_EQ(blinkColor(grey, red, milliseconds(500)), red);
    EXPECT_EQ(blinkColor(grey, red, milliseconds(1000)), grey);
    EXPECT_EQ(blinkColor(grey, red, milliseconds(250)), blinkColor(grey, red, milliseconds(750)));
}

TEST(DropdownSelectionModel, CallerUpdates)
{
    const std::optional<QString> none;
    const struct {
        const char *name;
        std::optional<QString> initial;
        std::optional<QString> userPick;  // none: the user picked nothing
        std::optional<QString> oldSelected;
        std::optional<QString> newSelected;
        std::optional<QString> shown;
    } cases[] = {
        {"same item passed again keeps the user's pick", QString("Sheet1"), QString("Sheet2"), QString("Sheet1"),
         QString("Sheet1"), QString("Sheet2")},
        {"another item passed wins over the pick", QString("Sheet1"), QString("Sheet2"), QString("Sheet1"),
         QString("Sheet3"), QString("Sheet3")},
        {"none to an item", none, none, none, QString("Sheet1"), QString("Sheet1")},
        {"an item to none", QString("Sheet1"), none, QString("Sheet1"), none, none},
        {"passing back what the user picked", QString("Sheet1"), QString("Sheet2"), QString("Sheet1"),
         QString("Sheet2"), QString("Sheet2")},
        {"no change, no pick", QString("Sheet1"), none, QString("Sheet1"), QString("Sheet1"), QString("Sheet1")},
    };
    // A user's pick survives only while the caller passes the same item it passed before. A
    // different item from the caller replaces what is shown.
    for (const auto &c : cases) {
        DropdownSelectionModel<QString> model(c.initial);
        if (c.userPick)
            model.picked(*c.userPick);
        model.callerUpdated(c.oldSelected, c.newSelected);
        EXPECT_EQ(model.selected(), c.shown) << c.name;
    }
}

TEST(DropdownSelectionModel, FocusPickFilterAndHighlight)
{
    DropdownSelectionModel<QString> model(std::nullopt);
    EXPECT_EQ(model.selectedText(), "");
    EXPECT_FALSE(DropdownSelectionModel<QString>::opens(true));
    EXPECT_TRUE(DropdownSelectionModel<QString>::opens(false));
    // Picking an item also clears the focus.
    model.setFocused(true);
    model.picked("Orders");
    EXPECT_FALSE(model.focused());
    EXPECT_EQ(model.selectedText(), "Orders");

    const QList<QString> items{"Orders", "Limits 2024", "orders (old)"};
    EXPECT_EQ(model.filter(items, ""), items);
    // Matching ignores case: "ORD" keeps both order entries and drops "Limits 2024", and an empty
    // filter keeps everything.
    EXPECT_EQ(model.filter(items, "ORD"), (QList<QString>{"Orders", "orders (old)"}));
    EXPECT_TRUE(DropdownSelectionModel<QString>::isSelected("Orders", QString("Orders")));
    EXPECT_FALSE(DropdownSelectionModel<QString>::isSelected("Orders", std::nullopt));

    // With no comparison passed in, isSelected answers false for this type, even for equal values.
    struct Sheet {
        int id;
        bool operator==(const Sheet &o) const { return id == o.id; }
    };
    const auto byId = [](const Sheet &item, const std::optional<Sheet> &selected) {
        return selected && selected->id == item.id;
    };
    EXPECT_TRUE(DropdownSelectionModel<Sheet>::isSelected(Sheet{2}, Sheet{2}, byId));
    EXPECT_FALSE(DropdownSelectionModel<Sheet>::isSelected(Sheet{2}, Sheet{2}));  // no comparison given
    EXPECT_EQ(toString(DropdownMode::MENU), "Mode.MENU");
    EXPECT_EQ(DropdownSelectionModel<QString>::kEmptyText, "No data found");
}

TEST(ZDScrollToTopPrompt, ShowsAfterScrollingUpDeepDownAndHidesNearTheTop)
{
    ZDScrollToTopPrompt prompt;
    // The prompt appears after scrolling up more than 200 from the deepest offset (2000 to 1790)
    // and goes after scrolling down more than 200 from the highest (1790 to 2001). 150 up or 110
    // down changes nothing.
    EXPECT_FALSE(prompt.scrolledTo(2000));  // down
    EXPECT_FALSE(prompt.scrolledTo(1850));  // up by 150
    EXPECT_TRUE(prompt.scrolledTo(1790));   // up by 210
    EXPECT_TRUE(prompt.scrolledTo(1900));   // down by 110
    EXPECT_FALSE(prompt.scrolledTo(2001));  // down by 211
    EXPECT_TRUE(prompt.scrolledTo(1700));
    // Within 500 of the top it hides whichever way the scroll goes.
    EXPECT_FALSE(prompt.scrolledTo(450));   // back within 500 of the top
    EXPECT_FALSE(prompt.scrolledTo(100));
}
