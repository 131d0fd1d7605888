/*
 * Builds the framed field and runs its popup. open places a SelectDialog inside a
 * CustomPopupMenuItem under the field through PopupMenuRoute. A click in the list comes back to
 * pick, which pops the route, hands the index to the subclass's picked and clears the focus flag.
 * m_route is non-null while the menu is open; it blocks a second open and is popped on
 * destruction. Subclasses supply the texts, the highlight and the selection, and refresh copies
 * the selection into the text and the decorator.
 */
#include "dropdown_selection_field.h"

#include "controls/buttons/zd_icon_button.h"
#include "controls/inputs/zd_input_decorator.h"
#include "controls/inputs/zd_rounded_border_input_decoration.h"
#include "controls/text/zd_text.h"
#include "controls/theme/theme_scope.h"
#include "custom_popup_menu_item.h"
#include "popup_menu_route.h"
#include "select_dialog.h"
#include "zd_popup_menu_layout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

DropdownSelectionField::DropdownSelectionField(ZDTextProvider label, DropdownMode mode, bool disabled, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_label(std::move(label)), m_mode(mode)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    m_text = new ZDText(QString(), {.fade = true});
    // The text lets presses through, so a click on it reaches the field's mouse handlers and opens
    // the list.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowLayout->addWidget(m_text, 1, Qt::AlignVCenter);
    m_button = new ZDIconButton(ZDIcons::dropDown, [this] { open(); });
    m_button->setFixedSize(48, 48);
    rowLayout->addWidget(m_button, 0, Qt::AlignRight | Qt::AlignVCenter);

    m_decorator = new ZDInputDecorator(
        [this](const QWidget *decorator) {
            // The closure reads m_label each time it is called, so a later setLabel takes effect
            // once the decorator updates.
            return ZDRoundedBorderInputDecoration::make(ThemeScope::of(decorator)->colorScheme.primary, decorator,
                                                        textOf(m_label), kContentPadding);
        },
        row);
    outer->addWidget(m_decorator);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setDisabled(disabled);
}

DropdownSelectionField::~DropdownSelectionField()
{
    if (m_route)
        m_route->pop(std::nullopt);  // the menu goes with the field; its result finds nobody
}

void DropdownSelectionField::setLabel(ZDTextProvider label)
{
    m_label = std::move(label);
    m_decorator->update();
}

SelectDialog *DropdownSelectionField::list() const
{
    // The list is the child of the route's single entry, the SelectDialog created in open.
    return m_route ? static_cast<SelectDialog *>(m_route->entry()->child()) : nullptr;
}

QString DropdownSelectionField::shownText() const { return m_text->text(); }

void DropdownSelectionField::refresh()
{
    m_text->setText(selectedText());
    m_decorator->setEmpty(!hasSelection());
}

void DropdownSelectionField::setFocusFlag(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    if (focused) {
        // The focus leaves whatever had it (a text input loses its cursor).
        if (QWidget *had = QApplication::focusWidget(); had && had->window() == window())
            had->clearFocus();
    }
    m_decorator->setFocused(focused);
}

void DropdownSelectionField::open()
{
    if (isDisabled() || m_route)
        return;
    setFocusFlag(true);
    QWidget *overlay = window();
    // The field's rectangle in window coordinates, because the route covers the whole window.
    const QRect field = QRect(mapTo(overlay, QPoint(0, 0)), size());
    const ZDPopupMenuLayout::RelativeRect position = ZDPopupMenuLayout::positionUnder(QRectF(field), QSizeF(overlay->size()));
    // The callbacks hold a guarded pointer because the field may be deleted while the menu is
    // closing or its result is still queued.
    QPointer<DropdownSelectionField> self(this);
    auto *list = new SelectDialog(
        itemTexts(), highlightedIndex(),
        [self](int index) {
            if (self)
                self->pick(index);
        },
        kListHeight);
    list->setFixedWidth(width());
    list->setFixedHeight(list->listHeight(QSizeF(overlay->size())));
    auto *entry = new CustomPopupMenuItem(kEntryHeight, list);
    // Runs for any ending, pick or dismissal, and only clears the focus flag; the selection
    // changes only in pick.
    m_route = PopupMenuRoute::customShowMenu(this, entry, position, [self](std::optional<int>) {
        if (self)
            self->setFocusFlag(false);
    });
}

void DropdownSelectionField::pick(int index)
{
    // Called from the list's click handler: the menu closes first (and goes later, on its own).
    if (m_route)
        m_route->pop(index);
    // Cleared at once, so the field counts as closed and can open again while the old menu is
    // still animating out.
    m_route = nullptr;
    picked(index);
    setFocusFlag(false);
}

void DropdownSelectionField::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A press only arms the open, which happens on release inside the field, as with a button.
    m_pressed = !isDisabled() && event->button() == Qt::LeftButton;
}

void DropdownSelectionField::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Releasing outside the field after pressing inside it cancels the open.
    if (m_pressed && rect().contains(event->position().toPoint()))
        open();
    m_pressed = false;
}

// Double clicks and moves are taken here, so they do not reach widgets beneath the field.
void DropdownSelectionField::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

void DropdownSelectionField::mouseMoveEvent(QMouseEvent *event) { event->accept(); }

void DropdownSelectionField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        open();
        event->accept();
        return;
    default:
        ZDKitWidget<QWidget>::keyPressEvent(event);
    }
}

void DropdownSelectionField::disabledChanged()
{
    // No pointer input while disabled: the field takes every press itself (see the mouse
    // handlers), so neither its button nor whatever lies beneath the field gets one.
    m_decorator->setAttribute(Qt::WA_TransparentForMouseEvents, isDisabled());
    m_decorator->setFieldDisabled(isDisabled());
    m_button->setDisabled(isDisabled());
    setFocusPolicy(isDisabled() ? Qt::NoFocus : Qt::TabFocus);
    if (isDisabled())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}
