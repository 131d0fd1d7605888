#pragma once

#include "dropdown_selection_field.h"
#include "dropdown_selection_model.h"

#include <functional>
#include <optional>

// Settings of DropdownSelection<T>.
template <class T>
struct DropdownSelectionOptions {
    ZDTextProvider label = {};
    QList<T> items = {};
    std::optional<T> selectedItem = {};
    std::function<void(const std::optional<T> &picked)> onChanged = {};
    // Whether an item is the selected one; texts compare by equality without it.
    typename DropdownSelectionModel<T>::Compare compareItems = {};
    bool disabled = false;
    DropdownMode mode = DropdownMode::MENU;
    // The text form of an item; none: the item converted to QString.
    typename DropdownSelectionModel<T>::TextOf textOf = {};
};

// The kit's choice field over items of type T (texts in this system): shows the selected item
// and opens a popup list of the items under itself. A pick shows the picked item at once and
// calls onChanged with it (also when it was already selected), after the menu started closing;
// dismissing the list changes nothing. The caller's selectedItem wins only when it changes
// (setSelectedItem); otherwise the user's last pick stays. A caller that wants a fresh field (the
// sheet selector for another file) makes a new one.
template <class T>
class DropdownSelection : public DropdownSelectionField {
public:
    using Options = DropdownSelectionOptions<T>;

    explicit DropdownSelection(Options options, QWidget *parent = nullptr)
        : DropdownSelectionField(options.label, options.mode, options.disabled, parent), m_options(std::move(options)),
          m_model(m_options.selectedItem, m_options.textOf ? m_options.textOf : defaultTextOf())
    {
        refresh();
    }

    // The caller rebuilt the field with these items and this selected item.
    void setItems(QList<T> items) { m_options.items = std::move(items); }
    void setSelectedItem(const std::optional<T> &selectedItem)
    {
        m_model.callerUpdated(m_options.selectedItem, selectedItem);
        m_options.selectedItem = selectedItem;
        refresh();
    }
    void setOnChanged(std::function<void(const std::optional<T> &)> onChanged) { m_options.onChanged = std::move(onChanged); }

    const std::optional<T> &selectedItem() const { return m_model.selected(); }
    const QList<T> &items() const { return m_options.items; }

protected:
    QStringList itemTexts() const override
    {
        QStringList texts;
        const auto textOf = m_options.textOf ? m_options.textOf : defaultTextOf();
        for (const T &item : m_options.items)
            texts << textOf(item);
        return texts;
    }

    std::optional<int> highlightedIndex() const override
    {
        for (qsizetype i = 0; i < m_options.items.size(); ++i)
            if (DropdownSelectionModel<T>::isSelected(m_options.items.at(i), m_model.selected(), m_options.compareItems))
                return static_cast<int>(i);
        return std::nullopt;
    }

    QString selectedText() const override { return m_model.selectedText(); }
    bool hasSelection() const override { return m_model.selected().has_value(); }

    void picked(int index) override
    {
        if (index < 0 || index >= m_options.items.size())
            return;
        const T item = m_options.items.at(index);
        m_model.picked(item);
        refresh();
        if (m_options.onChanged)
            m_options.onChanged(std::optional<T>(item));
    }

private:
    static typename DropdownSelectionModel<T>::TextOf defaultTextOf()
    {
        if constexpr (std::is_convertible_v<T, QString>)
            return [](const T &item) { return QString(item); };
        else
            return [](const T &) { return QString(); };
    }

    Options m_options;
    DropdownSelectionModel<T> m_model;
};
