/*
 * Shows a list of strings as tappable rows, or an empty-text label when there are none, and
 * reports a tap or Enter on a row through onPick. The constructor builds a column holding a
 * QListView over a QStringListModel, plus a QLabel, and shows exactly one of the two. TileDelegate
 * paints each row from the selected index fixed at construction, not from the view's selection
 * model. showEvent moves the current index to that row and scrolls it into view. sizeHint asks
 * ZDPopupMenuLayout for the width and height for the window's size.
 */
#include "select_dialog.h"

#include "dropdown_selection_model.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_contrast.h"
#include "controls/buttons/zd_button_rules.h"
#include "controls/text/zd_default_text_style.h"
#include "zd_popup_menu_layout.h"
#include "controls/scroll/zd_scrollbar.h"
#include "controls/text/zd_text_layout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Applied on both sides of each row, so a 300-pixel row lays its text out in 268 pixels.
constexpr int kRowPadding = 16;  // the list tile's text inset

// A list tile: the item's text in the large body style, the selected one tinted and in the
// primary colour, a light overlay while hovered or current.
class TileDelegate : public QStyledItemDelegate {
public:
    // The owner is kept so the theme and text style are looked up on every paint, while the
    // selected row is fixed for the delegate's lifetime.
    TileDelegate(QWidget *owner, std::optional<int> selected) : QStyledItemDelegate(owner), m_owner(owner), m_selected(selected) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The height is the same for every row, which matches setUniformItemSizes on the view and
        // the measured height in listHeight.
        return {option.rect.width(), SelectDialog::kRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const std::shared_ptr<const ThemeData> theme = ThemeScope::of(m_owner);
        const ColorScheme &s = theme->colorScheme;
        painter->save();
        // An empty m_selected tints no row; any row index outside the list never matches.
        const bool selected = m_selected && *m_selected == index.row();
        if (selected)
            painter->fillRect(option.rect, ZDButtonRules::withOpacity(s.onSurface, 0.12));
        // The hover or focus overlay is drawn over the selected tint, so a selected row that is
        // also hovered gets both fills.
        if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
            painter->fillRect(option.rect, ZDButtonRules::withOpacity(s.onSurface, 0.08));
        TextStyle style = ZDDefaultTextStyle::of(m_owner).merge(theme->textTheme.bodyLarge);
        const QColor text = style.color.value_or(s.onSurface);
        // The selected item in the primary colour, where it can be read on the menu (the brand
        // greys of dark themes cannot).
        const QColor menu = ThemeDefaults::popupMenu(*theme).color.value_or(s.surface);
        ZDTextLayout::Options options;
        options.wrap = false;
        options.fade = true;
        options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // One line, no wrapping, and text too long for the inset rectangle is faded rather than
        // wrapped.
        ZDTextLayout::paint(*painter, QRectF(option.rect).adjusted(kRowPadding, 0, -kRowPadding, 0),
                            index.data().toString(), ZDDefaultTextStyle::font(m_owner, style),
                            selected ? ZDContrast::readable(s.primary, text, menu) : text, options);
        painter->restore();
    }

private:
    QWidget *m_owner;
    std::optional<int> m_selected;
};

}  // namespace

SelectDialog::SelectDialog(QStringList items, std::optional<int> selected, std::function<void(int)> onPick,
                           std::optional<double> defaultHeight, QWidget *parent)
    : QWidget(parent), m_items(std::move(items)), m_selected(selected), m_onPick(std::move(onPick)),
      m_defaultHeight(defaultHeight)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_model = new QStringListModel(m_items, this);
    m_list = new QListView;
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TileDelegate(this, selected));
    m_list->setFrameShape(QFrame::NoFrame);
    // The scroll bar is always on, so the text area's width does not change with the number of
    // items.
    m_list->setVerticalScrollBar(new ZDScrollbar(Qt::Vertical));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No selection is kept because the highlight comes from the delegate; the current index still
    // moves with the keyboard and is what Enter picks.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Without mouse tracking the view would not set State_MouseOver, and rows would get no hover
    // overlay.
    m_list->setMouseTracking(true);
    m_list->setAutoFillBackground(false);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setUniformItemSizes(true);
    m_list->setCursor(Qt::PointingHandCursor);
    // clicked comes from the list's own mouse handler: the receiver defers any deleting.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { m_onPick(index.row()); });
    // The filter is what turns Enter on the list into a pick; see eventFilter.
    m_list->installEventFilter(this);
    column->addWidget(m_list);
    m_empty = new QLabel(DropdownSelectionModel<QString>::kEmptyText);
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty);
    m_list->setVisible(!m_items.isEmpty());
    m_empty->setVisible(m_items.isEmpty());
    // Focusing the dialog gives keyboard focus to the list, so arrow keys and Enter reach it.
    setFocusProxy(m_list);
}

QStringList SelectDialog::shownItems() const { return m_model->stringList(); }

bool SelectDialog::showsEmptyText() const { return m_items.isEmpty(); }

int SelectDialog::listHeight(const QSizeF &window) const
{
    // Five items measure 280; with a default height of 224 that is used instead, and in a 1280x720
    // window the cap is 576.
    const double measured = static_cast<double>(m_items.size()) * kRowHeight;
    return qRound(ZDPopupMenuLayout::listHeight(m_defaultHeight, measured, window));
}

QSize SelectDialog::sizeHint() const
{
    const QWidget *window = this->window();
    // Without a separate top-level window the size falls back to 1280x720, giving a width of 0.7 ×
    // 1280 = 896.
    const QSizeF area = window && window != this ? QSizeF(window->size()) : QSizeF(1280, 720);
    return {static_cast<int>(ZDPopupMenuLayout::listWidth(area)), listHeight(area)};
}

bool SelectDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter with no current row falls through to the list; a handled Enter is consumed so the
        // view does not act on it too.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            m_onPick(m_list->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SelectDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A selected index outside the items is ignored, leaving no current row.
    if (m_selected && *m_selected >= 0 && *m_selected < m_items.size()) {
        const QModelIndex index = m_model->index(*m_selected);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index, QAbstractItemView::EnsureVisible);
    }
    // The empty text in the theme's colour for text.
    QPalette p = m_empty->palette();
    // This is set on each show, so the label follows the ambient text colour of wherever the
    // dialog is shown; black is used when there is none.
    p.setColor(QPalette::WindowText, ZDDefaultTextStyle::of(this).color.value_or(Qt::black));
    m_empty->setPalette(p);
}
