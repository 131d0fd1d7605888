#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QListView;
class QStringListModel;
class QLabel;

// The list inside the dropdown's popup: the items' texts as list rows (56 pixels each) in the
// given order, the selected one highlighted in the primary colour, a scroll bar that is always
// shown, and "No data found" for an empty list. Its height is the default height when given,
// else the rows' height, capped at 0.8 of the window's height in landscape and 0.7 in portrait.
// A tap (or Enter) on a row calls onPick with its index; what happens then is the caller's.
class SelectDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 56;

    SelectDialog(QStringList items, std::optional<int> selected, std::function<void(int index)> onPick,
                 std::optional<double> defaultHeight, QWidget *parent = nullptr);

    // The list's height in a window of that size.
    int listHeight(const QSizeF &window) const;
    // The rows shown (all items: the list has no filter field here).
    QStringList shownItems() const;
    std::optional<int> selected() const { return m_selected; }
    bool showsEmptyText() const;
    QListView *listView() const { return m_list; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_items;
    std::optional<int> m_selected;
    std::function<void(int)> m_onPick;
    std::optional<double> m_defaultHeight;
    QStringListModel *m_model;
    QListView *m_list;
    QLabel *m_empty;
};
