#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>

// The state of DropdownSelection and its select list, free of widgets: the selected item shown in
// the field, the focus flag (on while the popup is open), and the list's filtering and highlight.
// T is the item type (texts in this system); textOf gives an item's text form.
template <class T>
class DropdownSelectionModel {
public:
    using Compare = std::function<bool(const T &item, const std::optional<T> &selected)>;
    using TextOf = std::function<QString(const T &item)>;

    static inline const QString kEmptyText = QStringLiteral("No data found");

    explicit DropdownSelectionModel(std::optional<T> selectedItem, TextOf textOf = defaultTextOf())
        : m_selected(std::move(selectedItem)), m_textOf(std::move(textOf))
    {
    }

    const std::optional<T> &selected() const { return m_selected; }
    bool focused() const { return m_focused; }

    // The caller rebuilt the field: its new selected item is shown only when it differs from the
    // one it passed before; otherwise the user's last pick stays.
    void callerUpdated(const std::optional<T> &oldSelected, const std::optional<T> &newSelected)
    {
        if (!(oldSelected == newSelected))
            m_selected = newSelected;
    }

    // A tap on the field or its drop-down button opens the list unless the field is disabled.
    static bool opens(bool disabled) { return !disabled; }

    // Focus on while the popup is open; a second call changes nothing.
    void setFocused(bool focused) { m_focused = focused; }

    // A pick from the list: the field shows the item at once and the focus goes off. The caller
    // then calls onChanged with the item (also when it was already selected).
    void picked(const T &item)
    {
        m_selected = item;
        m_focused = false;
    }

    // The field's text: "" for none, else the item's text form.
    QString selectedText() const { return m_selected ? m_textOf(*m_selected) : QString(); }

    // Whether the list highlights the item: text items compare by equality with the selected
    // value, other items through compareItems (without one, nothing is highlighted).
    static bool isSelected(const T &item, const std::optional<T> &selected, const Compare &compareItems = {})
    {
        if constexpr (std::is_same_v<T, QString>) {
            return selected && item == *selected;
        } else {
            return compareItems ? compareItems(item, selected) : false;
        }
    }

    // The shown list: every item whose text form, in lower case, contains the filter in lower
    // case, in the given order.
    QList<T> filter(const QList<T> &items, const QString &filterText) const
    {
        const QString needle = filterText.toLower();
        QList<T> shown;
        for (const T &item : items)
            if (m_textOf(item).toLower().contains(needle))
                shown.append(item);
        return shown;
    }

private:
    static TextOf defaultTextOf()
    {
        if constexpr (std::is_convertible_v<T, QString>)
            return [](const T &item) { return QString(item); };
        else
            return {};
    }

    std::optional<T> m_selected;
    bool m_focused = false;
    TextOf m_textOf;
};
