/*
 * Drives the dropdown selection field through its popup menu route in a shown window. The Sheets
 * fixture builds a field with a label and items, records every onChanged value and whether the
 * route was already closing at that moment. It also opens the menu by clicking the field and keeps
 * the route in a QPointer so tests can see its deferred deletion. Further tests cover dismissal
 * and disabled fields, with their swallowed presses and dimmed colours measured from a grabbed
 * image. The remaining tests cover empty lists, caller updates to the selection, and menus moved
 * up near the bottom edge.
 */
#include "test_support.h"

#include "controls/dropdown/custom_popup_menu_item.h"
#include "controls/dropdown/dropdown_selection.h"
#include "controls/dropdown/popup_menu_route.h"
#include "controls/dropdown/select_dialog.h"
#include "controls/base/zd_disabled.h"
#include "controls/buttons/zd_icon_button.h"
#include "controls/theme/theme_data.h"
#include "controls/theme/theme_scope.h"
#include "controls/inputs/zd_input_decorator.h"
#include "controls/inputs/zd_input_rules.h"

#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

namespace {

struct Sheets {
    QWidget window;
    DropdownSelection<QString> *field;
    QStringList changes;
    bool routeClosingWhenChanged = false;

    explicit Sheets(QStringList items, std::optional<QString> selected = std::nullopt, QPoint at = {40, 40})
    {
        DropdownSelectionOptions<QString> options;
        options.label = fixedText("Table");
        options.items = std::move(items);
        options.selectedItem = std::move(selected);
        // Records the picked item, or "(none)" for an empty pick, and whether the route was
        // closing when the callback ran; that is how the order of closing and notifying is
        // observed.
        options.onChanged = [this](const std::optional<QString> &picked) {
            changes << picked.value_or("(none)");
            routeClosingWhenChanged = openRoute && openRoute->isClosing();
        };
        field = new DropdownSelection<QString>(options, &window);
        window.resize(800, 600);
        field->setGeometry(QRect(at, QSize(300, 58)));
        window.show();
        pump();
    }

    PopupMenuRoute *open()
    {
        // Clicks 20 right and 30 down from the field's top-left corner, inside the 300 x 58 field,
        // then remembers the route the field opened; that route is null if nothing opened.
        clickAt(&window, field->geometry().topLeft() + QPoint(20, 30));
        openRoute = field->route();
        return openRoute;
    }

    void clickItem(int row)
    {
        QListView *list = field->list()->listView();
        // Clicks the centre of the row's visual rectangle in viewport coordinates, as a user
        // would.
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // QPointer turns null when the route is deleted, which the tests wait on.
    QPointer<PopupMenuRoute> openRoute;
};

}  // namespace

TEST(DropdownSelection, APickClosesTheMenuBeforeOnChangedAndShowsTheItem)
{
    Sheets s({"Sheet1", "Sheet2", "Sheet3"}, QString("Sheet2"));
    EXPECT_EQ(s.field->shownText(), "Sheet2");
    PopupMenuRoute *route = s.open();
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(s.field->isFocused());
    EXPECT_TRUE(s.field->decorator()->isFocused());
    // Row 1 is "Sheet2", the selected item passed to the fixture.
    EXPECT_EQ(s.field->list()->selected(), 1);  // the selected item is highlighted
    EXPECT_EQ(s.field->list()->width(), s.field->width());
    EXPECT_EQ(s.field->list()->height(), 224);
    route->finishAnimation();
    // QRect::bottom() is inclusive, so bottom() + 1 is the first row under the field: the menu
    // opens directly below it.
    EXPECT_EQ(route->menuGeometry().top(), s.field->geometry().bottom() + 1);

    s.clickItem(2);
    EXPECT_EQ(s.changes, QStringList{"Sheet3"});
    // The route was already closing when onChanged ran, so the menu closes before the caller hears
    // of the pick.
    EXPECT_TRUE(s.routeClosingWhenChanged);
    EXPECT_EQ(s.field->shownText(), "Sheet3");
    EXPECT_FALSE(s.field->isFocused());
    // The menu goes by itself once it has closed (deleted later, not in its click handler).
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.openRoute.isNull(); }, kWaitLimitMs));

    // Picking the selected item again still reports it.
    s.open();
    // A fresh route is opened, so its animation is finished again before clicking a row.
    s.openRoute->finishAnimation();
    s.clickItem(2);
    EXPECT_EQ(s.changes, (QStringList{"Sheet3", "Sheet3"}));
}

TEST(DropdownSelection, DismissingChangesNothing)
{
    Sheets s({"A", "B"});
    EXPECT_EQ(s.field->shownText(), "");
    EXPECT_TRUE(s.field->decorator()->isEmpty());  // the label stands inside the empty field
    PopupMenuRoute *route = s.open();
    EXPECT_EQ(s.field->list()->selected(), std::nullopt);
    route->finishAnimation();
    // (700, 550) lies well outside both the field and the menu below it, so this click dismisses
    // the menu.
    clickAt(&s.window, QPoint(700, 550));  // outside the menu
    // Losing focus happens asynchronously after the dismissal, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.field->isFocused(); }, kWaitLimitMs));
    EXPECT_TRUE(s.changes.isEmpty());
    EXPECT_EQ(s.field->selectedItem(), std::nullopt);
}

TEST(DropdownSelection, DisabledOpensNothingAndIsDimmed)
{
    Sheets s({"A", "B"});
    s.field->setDisabled(true);
    clickAt(&s.window, s.field->geometry().center());
    // Both a click on the field through the window and a click sent straight to its drop-down
    // button must fail to open it.
    QTest::mouseClick(s.field->dropDownButton(), Qt::LeftButton);
    EXPECT_FALSE(s.field->isOpen());
    EXPECT_TRUE(ZDDisabled::isDimmed(s.field));
    s.field->setDisabled(false);
    QTest::mouseClick(s.field->dropDownButton(), Qt::LeftButton);
    EXPECT_TRUE(s.field->isOpen());
}

namespace {

// Counts the pointer presses that reach it.
class PressRecorder : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // Accepting the press stops it from propagating to the parent, so each recorder counts only
    // presses that reach it.
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

// A colour drawn over white at a coverage (its alpha times the dimmed layer's opacity).
QColor overWhite(const QColor &color, double coverage)
{
    // Linear blend of a channel over white. Example: blue (0, 0, 255) at coverage 0.5 gives
    // qRound(127.5) = 128 for red and green and 255 for blue, that is (128, 128, 255).
    const auto mix = [&](int channel) { return qRound(255 * (1 - coverage) + channel * coverage); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

bool near(const QColor &a, const QColor &b)
{
    // Allows up to 2 of rounding difference per channel and ignores alpha.
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

}  // namespace

TEST(DropdownSelection, ADisabledFieldSwallowsPressesAndDrawsTheDisabledColours)
{
    // Primary red and on-surface blue on a white page: the outline and caption show which colour
    // they were drawn in.
    PressRecorder window;
    // Red and blue are chosen so any pixel shows which role it was drawn in.
    auto theme = std::make_shared<ThemeData>(*ThemeData::fallback());
    theme->colorScheme.primary = Qt::red;
    theme->colorScheme.onSurface = Qt::blue;
    ThemeScope::setTheme(&window, theme);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    // The recorder is created first and given the same geometry as the field; the field, added
    // later, lies on top of it, so any press passing through the field would be counted.
    auto *beneath = new PressRecorder(&window);
    DropdownSelectionOptions<QString> options;
    options.label = fixedText("Table");
    options.items = {"A", "B"};
    options.disabled = true;
    auto *field = new DropdownSelection<QString>(options, &window);
    const QRect area(40, 40, 300, 58);
    field->setGeometry(area);
    beneath->setGeometry(area);
    window.resize(400, 160);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    pump();

    // Presses as the pointer gives them, through the window: on the field and on its button.
    const QPoint onButton = field->dropDownButton()->mapTo(&window, field->dropDownButton()->rect().center());
    // Presses are sent through the window handle so they take the same hit-testing path as real
    // pointer input.
    for (const QPoint at : {area.topLeft() + QPoint(60, 30), onButton})
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    // Neither the recorder under the field nor the window counted a press, so the disabled field
    // consumed both.
    EXPECT_EQ(beneath->presses, 0);
    EXPECT_EQ(window.presses, 0);
    EXPECT_FALSE(field->isOpen());

    // The dimmed layer (0.5) over the disabled colours: the outline in on-surface at 12 %, the
    // caption (inside the empty field) in on-surface at 38 %.
    const ZDInputRules::DisabledFieldColors disabled = ZDInputRules::disabledFieldColors(Qt::blue);
    // The sampled point is the decorator's left edge (x 0), 4 below its vertical middle, where the
    // outline is drawn.
    const QPoint outline = field->decorator()->mapTo(&window, QPoint(0, field->decorator()->height() / 2 + 4));
    QImage image = window.grab().toImage();
    EXPECT_TRUE(near(image.pixelColor(outline), overWhite(Qt::blue, disabled.border.alphaF() * 0.5)))
        << image.pixelColor(outline).name().toStdString();
    // The caption area is the decorator inset by 4 on the left and 8 on top and stops 4 short of
    // the drop-down button, so only the empty-field label is inspected.
    const QRect caption(field->decorator()->mapTo(&window, QPoint(4, 8)),
                        QSize(field->dropDownButton()->x() - 8, field->decorator()->height() - 12));
    const QColor darkestPossible = overWhite(Qt::blue, disabled.label.alphaF() * 0.5);
    int drawn = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::white))
                continue;
            ++drawn;
            // Blue over white always keeps blue at 255 with red equal to green. Red must not fall
            // below that of the label colour at the full 0.5 layer, so no pixel is darker than the
            // disabled caption allows.
            ASSERT_TRUE(std::abs(c.red() - c.green()) <= 2 && c.blue() >= 253 && c.red() >= darkestPossible.red() - 2)
                << x << "," << y << " " << c.name().toStdString();
        }
    // Requiring more than 20 non-white pixels keeps the loop above from passing on an undrawn
    // caption.
    EXPECT_GT(drawn, 20) << "the caption is drawn";

    // Enabled again: the primary outline, and a press opens the list.
    field->setDisabled(false);
    image = window.grab().toImage();
    // Full red with green under 200 means the outline now uses the primary colour rather than a
    // faded on-surface blue.
    EXPECT_EQ(image.pixelColor(outline).red(), 255);
    EXPECT_LT(image.pixelColor(outline).green(), 200);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, area.topLeft() + QPoint(60, 30));
    EXPECT_TRUE(field->isOpen());
    // An enabled field still consumes the press, so neither recorder receives it.
    EXPECT_EQ(beneath->presses + window.presses, 0);
}

TEST(DropdownSelection, EmptyListsAndCallerUpdates)
{
    Sheets empty({});
    empty.open();
    EXPECT_TRUE(empty.field->list()->showsEmptyText());

    Sheets s({"A", "B", "C"}, QString("A"));
    s.open()->finishAnimation();
    s.clickItem(1);
    EXPECT_EQ(s.field->shownText(), "B");
    // Passing the value the caller passed before counts as no change and keeps the user's pick; a
    // different value replaces it.
    s.field->setSelectedItem(QString("A"));  // the caller passes what it passed before: the pick stays
    EXPECT_EQ(s.field->shownText(), "B");
    s.field->setSelectedItem(QString("C"));  // another item: the caller wins
    EXPECT_EQ(s.field->shownText(), "C");
}

TEST(DropdownSelection, AFieldNearTheBottomGetsItsMenuMovedUp)
{
    // The field spans y 500 to 557 in a 600-high window, so a menu opened below would overflow and
    // is moved up until its bottom edge is at y 599.
    Sheets s({"A", "B"}, std::nullopt, QPoint(40, 500));
    PopupMenuRoute *route = s.open();
    route->finishAnimation();
    EXPECT_EQ(route->menuGeometry().bottom(), s.window.height() - 1);
}
