#pragma once

#include "controls/base/zd_kit_widget.h"
#include "controls/base/zd_text_provider.h"
#include "dropdown_mode.h"
#include "popup_menu_route.h"

#include <QPointer>

#include <optional>

class SelectDialog;
class ZDIconButton;
class ZDInputDecorator;

// The widget of DropdownSelection, free of the item type: a framed field (the kit's rounded
// outline in the primary colour, the label as caption) showing the selected item's text with a
// drop-down button at its end. A tap on the field or the button opens the list under the field,
// as wide as it (MENU: a popup menu with the select list, 224 pixels high); while it is open the
// field is drawn focused. Disabled, the field is dimmed, shows the disabled outline and caption
// colour and swallows pointer input: presses reach neither its button nor what lies beneath it.
class DropdownSelectionField : public ZDKitWidget<QWidget> {
    Q_OBJECT

public:
    static constexpr double kListHeight = 224;
    static constexpr double kEntryHeight = 48;
    static inline const QMargins kContentPadding{10, 10, 0, 0};

    DropdownSelectionField(ZDTextProvider label, DropdownMode mode, bool disabled, QWidget *parent = nullptr);
    ~DropdownSelectionField() override;

    void setLabel(ZDTextProvider label);
    DropdownMode mode() const { return m_mode; }

    // Opens the list (a tap on the field does this); nothing while disabled or already open.
    void open();
    bool isOpen() const { return m_route != nullptr; }
    // The open menu and its list, while open.
    PopupMenuRoute *route() const { return m_route; }
    SelectDialog *list() const;
    bool isFocused() const { return m_focused; }
    QString shownText() const;
    ZDIconButton *dropDownButton() const { return m_button; }
    ZDInputDecorator *decorator() const { return m_decorator; }

protected:
    // The texts of the items, in order, and the index of the highlighted one.
    virtual QStringList itemTexts() const = 0;
    virtual std::optional<int> highlightedIndex() const = 0;
    // The selected item's text; "" for none.
    virtual QString selectedText() const = 0;
    virtual bool hasSelection() const = 0;
    // A pick from the list, after the menu has started closing.
    virtual void picked(int index) = 0;

    // The selected item changed: show it.
    void refresh();
    void setFocusFlag(bool focused);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void disabledChanged() override;

private:
    void pick(int index);

    ZDTextProvider m_label;
    DropdownMode m_mode;
    ZDInputDecorator *m_decorator;
    class ZDText *m_text;
    ZDIconButton *m_button;
    QPointer<PopupMenuRoute> m_route;
    bool m_focused = false;
    bool m_pressed = false;
};
