#include "test_support.h"

#include "controls/custom_popup_menu_item.h"
#include "controls/dropdown_selection.h"
#include "controls/popup_menu_route.h"
#include "controls/select_dialog.h"
#include "controls/zd_disabled.h"
#include "controls/zd_icon_button.h"
#include "controls/zd_input_decorator.h"

#include <QListView>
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
        clickAt(&window, field->geometry().topLeft() + QPoint(20, 30));
        openRoute = field->route();
        return openRoute;
    }

    void clickItem(int row)
    {
        QListView *list = field->list()->listView();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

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
    EXPECT_EQ(s.field->list()->selected(), 1);  // the selected item is highlighted
    EXPECT_EQ(s.field->list()->width(), s.field->width());
    EXPECT_EQ(s.field->list()->height(), 224);
    route->finishAnimation();
    EXPECT_EQ(route->menuGeometry().top(), s.field->geometry().bottom() + 1);

    s.clickItem(2);
    EXPECT_EQ(s.changes, QStringList{"Sheet3"});
    EXPECT_TRUE(s.routeClosingWhenChanged);
    EXPECT_EQ(s.field->shownText(), "Sheet3");
    EXPECT_FALSE(s.field->isFocused());
    // The menu goes by itself once it has closed (deleted later, not in its click handler).
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.openRoute.isNull(); }, kWaitLimitMs));

    // Picking the selected item again still reports it.
    s.open();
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
    clickAt(&s.window, QPoint(700, 550));  // outside the menu
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.field->isFocused(); }, kWaitLimitMs));
    EXPECT_TRUE(s.changes.isEmpty());
    EXPECT_EQ(s.field->selectedItem(), std::nullopt);
}

TEST(DropdownSelection, DisabledOpensNothingAndIsDimmed)
{
    Sheets s({"A", "B"});
    s.field->setDisabled(true);
    clickAt(&s.window, s.field->geometry().center());
    QTest::mouseClick(s.field->dropDownButton(), Qt::LeftButton);
    EXPECT_FALSE(s.field->isOpen());
    EXPECT_TRUE(ZDDisabled::isDimmed(s.field));
    s.field->setDisabled(false);
    QTest::mouseClick(s.field->dropDownButton(), Qt::LeftButton);
    EXPECT_TRUE(s.field->isOpen());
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
    s.field->setSelectedItem(QString("A"));  // the caller passes what it passed before: the pick stays
    EXPECT_EQ(s.field->shownText(), "B");
    s.field->setSelectedItem(QString("C"));  // another item: the caller wins
    EXPECT_EQ(s.field->shownText(), "C");
}

TEST(DropdownSelection, AFieldNearTheBottomGetsItsMenuMovedUp)
{
    Sheets s({"A", "B"}, std::nullopt, QPoint(40, 500));
    PopupMenuRoute *route = s.open();
    route->finishAnimation();
    EXPECT_EQ(route->menuGeometry().bottom(), s.window.height() - 1);
}
