/*
 * Scrolls a model's rows by a top row and a pixel offset. clamped keeps any Position between {0,
 * 0} and bottomPosition. setPosition stores the position, syncs the row-counting scroll bar and
 * repaints; scrollByPixels, dragBy, wheel events and the scroll bar all end in it. Row heights
 * come from the delegate through contentHeight and are kept per entry id for one row width, and
 * the first and last rows add the padding. Model, font, style and palette changes go through
 * scheduleLayout, which leaves the scroll-bar sync and the repaint to the frame pacer.
 */
#include "zd_log_list_view.h"

#include "controls/scroll/zd_scrollbar.h"
#include "zd_log_entry_delegate.h"
#include "zd_log_viewer_model.h"

#include "foundation/widgets/frame_pacer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// On reaching this many ids the whole height cache is cleared, not trimmed.
constexpr int kMaxCachedHeights = 20000;  // a whole run's ids are kept; beyond, the cache starts afresh

}  // namespace

ZDLogListView::ZDLogListView(QWidget *parent) : QAbstractItemView(parent), m_pacer(&FramePacer::shared())
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBar(new ZDScrollbar(Qt::Vertical));
    // With the bar always shown, the viewport width does not change when the bar would come or go,
    // so the kept heights stay valid.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    m_springBack.setDuration(300);
    m_springBack.setEasingCurve(QEasingCurve::OutCubic);
    m_springBack.setEndValue(0);
    // Each animation step moves m_pull towards 0 over 300 ms and repaints.
    connect(&m_springBack, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_pull = v.toInt();
        viewport()->update();
    });
}

void ZDLogListView::setPadding(int padding)
{
    // Heights are dropped because rowWidth depends on the padding.
    m_padding = std::max(0, padding);
    m_heights.clear();
    scheduleLayout();
}

void ZDLogListView::setEntryDelegate(ZDLogEntryDelegate *delegate)
{
    m_delegate = delegate;
    setItemDelegate(delegate);
    // Kept heights came from the previous delegate.
    m_heights.clear();
    scheduleLayout();
}

void ZDLogListView::setFramePacer(FramePacer *pacer)
{
    m_pacer = pacer ? pacer : &FramePacer::shared();
    scheduleLayout();
}

void ZDLogListView::setModel(QAbstractItemModel *model)
{
    // The old model's reset connection goes first, so a replaced model no longer writes
    // m_bottomBeforeReset.
    disconnect(m_resetConnection);
    QAbstractItemView::setModel(model);
    if (model)
        m_resetConnection = connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                    [this] { m_bottomBeforeReset = isAtBottom(); });
    reset();
}

int ZDLogListView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// Example: a viewport 300 wide with padding 10 gives rows 280 wide. It is never below 1.
int ZDLogListView::rowWidth() const { return std::max(1, viewport()->width() - 2 * m_padding); }

// Only called for a row below rowCount, so a model exists. Heights are keyed by id, not by row, so
// rows that shift index when older rows are removed keep their heights.
int ZDLogListView::contentHeight(int row) const
{
    const int width = rowWidth();
    if (width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = width;
    }
    const QModelIndex index = model()->index(row, 0, rootIndex());
    const QString id = index.data(ZDLogViewerModel::IdRole).toString();
    if (const auto found = m_heights.constFind(id); found != m_heights.constEnd())
        return *found;
    // Without a delegate, each row is one line of the view's font.
    const int height = m_delegate ? m_delegate->heightFor(index, width) : fontMetrics().height();
    if (m_heights.size() >= kMaxCachedHeights)
        m_heights.clear();
    m_heights.insert(id, height);
    return height;
}

int ZDLogListView::rowHeight(int row) const
{
    const int count = rowCount();
    if (row < 0 || row >= count)
        return 0;
    // Example: three rows with content 20 and padding 10 are 30, 20 and 30 high; a single row is
    // 40.
    return contentHeight(row) + (row == 0 ? m_padding : 0) + (row == count - 1 ? m_padding : 0);
}

// Sums heights upwards from the last row until they fill the view. Example: view 100 and last rows
// of 50, 40, 30: the sums are 30, 70, 120, giving {count - 3, 20}. If everything fits, the result
// is {0, 0}.
ZDLogListView::Position ZDLogListView::bottomPosition() const
{
    const int view = viewport()->height();
    int sum = 0;
    for (int row = rowCount() - 1; row >= 0; --row) {
        sum += rowHeight(row);
        if (sum >= view)
            return {row, sum - view};
    }
    return {0, 0};
}

bool ZDLogListView::isAtBottom() const { return clamped(m_position) == bottomPosition(); }

ZDLogListView::Position ZDLogListView::clamped(Position p) const
{
    const int count = rowCount();
    if (count == 0)
        return {0, 0};
    p.row = std::clamp(p.row, 0, count - 1);
    // The offset stays inside the row, so it is never as large as the row's height.
    p.offset = std::clamp(p.offset, 0, std::max(0, rowHeight(p.row) - 1));
    const Position bottom = bottomPosition();
    if (p.row > bottom.row || (p.row == bottom.row && p.offset > bottom.offset))
        return bottom;
    return p;
}

void ZDLogListView::setPosition(Position position)
{
    const Position next = clamped(position);
    const bool moved = !(next == m_position);
    // The scroll bar and the picture are refreshed even when nothing moved; only the listener
    // depends on an actual move.
    m_position = next;
    syncScrollBar();
    viewport()->update();
    if (moved && m_positionListener)
        m_positionListener();
}

void ZDLogListView::scrollToEnd() { setPosition(bottomPosition()); }

void ZDLogListView::scrollToStart() { setPosition({0, 0}); }

// Moves the offset across rows. Example: at {5, 10} with pixels -25 and row 4 20 high, the offset
// becomes -15, then row 4 with offset 5. Upward movement stops at row 0 with offset 0. Downward
// movement stops at the bottom row, and setPosition clamps the offset there.
void ZDLogListView::scrollByPixels(int pixels)
{
    Position p = clamped(m_position);
    p.offset += pixels;
    while (p.offset < 0 && p.row > 0) {
        --p.row;
        p.offset += rowHeight(p.row);
    }
    const Position bottom = bottomPosition();
    while (p.row < bottom.row && p.offset >= rowHeight(p.row)) {
        p.offset -= rowHeight(p.row);
        ++p.row;
    }
    if (p.offset < 0)
        p.offset = 0;
    setPosition(p);
}

void ZDLogListView::dragBy(int pixels)
{
    m_springBack.stop();
    if (m_pull != 0) {
        // Going back towards the rows first takes up the pull.
        const int before = m_pull;
        // Example: a pull of 30 and pixels of 50 leave a pull of 0, with 20 pixels left to scroll.
        m_pull = m_pull > 0 ? std::max(0, m_pull - pixels) : std::min(0, m_pull - pixels);
        pixels -= before - m_pull;
        viewport()->update();
        if (pixels == 0)
            return;
    }
    const Position before = clamped(m_position);
    scrollByPixels(pixels);
    // The pull grows only when scrolling did not move at all, so only at an end. It takes half the
    // drag and is kept within a third of the viewport's height.
    if (m_bouncing && clamped(m_position) == before) {
        const int limit = std::max(1, viewport()->height() / 3);
        m_pull = std::clamp(m_pull - pixels / 2, -limit, limit);
        viewport()->update();
    }
}

void ZDLogListView::releaseDrag()
{
    if (m_pull == 0)
        return;
    m_springBack.stop();
    // Springs back from wherever the pull is now.
    m_springBack.setStartValue(m_pull);
    m_springBack.start();
}

double ZDLogListView::approximateOffset() const
{
    // Example: row 50 with line height 14 and offset 3 gives 703, whatever the real heights of
    // rows 0 to 49.
    return static_cast<double>(m_position.row) * ZDLogEntryDelegate::lineHeight()
           + m_position.offset;
}

// The bar counts top rows. lastTop is one past bottom.row when the bottom has an offset, so only
// the true bottom maps to the maximum. Example: a bottom of {40, 12} gives the range 0 to 41.
// m_syncing stops scrollContentsBy from turning these setValue calls back into positions.
void ZDLogListView::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    const Position bottom = bottomPosition();
    m_position = clamped(m_position);
    m_syncing = true;
    const int lastTop = bottom.row + (bottom.offset > 0 ? 1 : 0);
    bar->setRange(0, lastTop);
    const int lineHeight = ZDLogEntryDelegate::lineHeight();
    bar->setPageStep(std::max(1, viewport()->height() / std::max(1, lineHeight)));
    bar->setSingleStep(1);
    bar->setValue(m_position == bottom ? lastTop : m_position.row);
    m_syncing = false;
}

void ZDLogListView::scheduleLayout()
{
    // The pacer runs this at a frame, so many model changes in one frame cost a single sync and
    // repaint.
    m_pacer->schedule(this, [this] {
        syncScrollBar();
        viewport()->update();
    });
}

void ZDLogListView::forgetLayouts()
{
    m_heights.clear();
    if (m_delegate)
        m_delegate->clearLayouts();
    scheduleLayout();
}

void ZDLogListView::changeEvent(QEvent *event)
{
    QAbstractItemView::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
        // The row heights also depend on the fonts, so the kept heights and the delegate's layouts
        // are dropped together.
        forgetLayouts();  // the kept texts were laid out for what is changing
        break;
    default:
        break;
    }
}

void ZDLogListView::updateGeometries()
{
    QAbstractItemView::updateGeometries();
    // The scroll bar's range depends on the viewport size the base class has just set.
    syncScrollBar();
}

// The bar's value is read as a top row with offset 0. The maximum means the bottom position, which
// may have an offset.
void ZDLogListView::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    const int value = verticalScrollBar()->value();
    setPosition(value >= verticalScrollBar()->maximum() ? bottomPosition() : Position{value, 0});
}

void ZDLogListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    // The position is left alone: rows added below do not move the view.
    scheduleLayout();
}

void ZDLogListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The top row keeps its index: with the oldest rows going, the view shows newer ones, as a
    // view that keeps its pixel offset over a shorter column would.
    scheduleLayout();
}

void ZDLogListView::reset()
{
    QAbstractItemView::reset();
    m_position = {0, 0};
    // The view returns to the bottom only if it was there when the reset began; the flag is then
    // cleared, so it applies to one reset only.
    if (m_bottomBeforeReset)
        m_position = bottomPosition();
    m_bottomBeforeReset = false;
    syncScrollBar();
    viewport()->update();
    // The listener is called even when the position did not change.
    if (m_positionListener)
        m_positionListener();
}

void ZDLogListView::resizeEvent(QResizeEvent *event)
{
    // Read before the base resize: afterwards bottomPosition is computed for the new height and
    // the old position may no longer match it.
    const bool bottom = isAtBottom();
    QAbstractItemView::resizeEvent(event);
    if (bottom)
        m_position = bottomPosition();
    syncScrollBar();
}

void ZDLogListView::wheelEvent(QWheelEvent *event)
{
    // A pixel delta is used when the event has one. Otherwise 120 angle units count as one notch
    // of wheelScrollLines lines. Example: one notch down (-120) with 3 lines of 14 pixels scrolls
    // 42 pixels.
    int pixels = -event->pixelDelta().y();
    if (pixels == 0) {
        const int lineHeight = ZDLogEntryDelegate::lineHeight();
        pixels = -event->angleDelta().y() * QApplication::wheelScrollLines() * lineHeight / 120;
    }
    scrollByPixels(pixels);
    event->accept();
}

QList<int> ZDLogListView::visibleRows() const
{
    QList<int> rows;
    const Position p = clamped(m_position);
    const int view = viewport()->height();
    int y = -p.offset;
    // Starts above the view by the top row's offset and stops once a row begins at or below the
    // view's bottom edge.
    for (int row = p.row; row < rowCount() && y < view; ++row) {
        rows << row;
        y += rowHeight(row);
    }
    return rows;
}

QRect ZDLogListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const Position p = clamped(m_position);
    const int view = viewport()->height();
    int y = -p.offset;
    // Only rows on screen get a rectangle; any other row gets an empty one. The rectangle leaves
    // out the padding: the first row is shifted down by it, and the height is the content only.
    for (int row = p.row; row < rowCount() && y < view; ++row) {
        const int height = rowHeight(row);
        if (row == index.row())
            return {m_padding, y + (row == 0 ? m_padding : 0), rowWidth(), contentHeight(row)};
        y += height;
    }
    return {};
}

void ZDLogListView::scrollTo(const QModelIndex &index, ScrollHint)
{
    // The hint is ignored: a row that is not visible becomes the top row with offset 0.
    if (index.isValid() && !visibleRows().contains(index.row()))
        setPosition({index.row(), 0});
}

QModelIndex ZDLogListView::indexAt(const QPoint &point) const
{
    for (int row : visibleRows()) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        if (visualRect(index).contains(point))
            return index;
    }
    return {};
}

// The view offers no keyboard navigation.
QModelIndex ZDLogListView::moveCursor(CursorAction, Qt::KeyboardModifiers) { return {}; }

void ZDLogListView::paintEvent(QPaintEvent *event)
{
    if (!model() || !m_delegate)
        return;
    // Rows may have come or gone since the last paint, so the position is clamped before drawing.
    m_position = clamped(m_position);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int view = viewport()->height();
    // A positive pull shifts the rows down, so fewer rows are needed to fill the view; hence the
    // loop stops at view - m_pull.
    painter.translate(0, m_pull);
    // Only the rows in the area to be painted (a small part when only the progress box over the
    // log changed).
    const QRect area = event->rect().translated(0, -m_pull);
    // Keeps the backdrop read once for every row of this paint.
    const ZDLogEntryDelegate::PaintScope scope(*m_delegate);
    int y = -m_position.offset;
    for (int row = m_position.row; row < rowCount() && y < view - m_pull; ++row) {
        const int height = rowHeight(row);
        option.rect = QRect(m_padding, y + (row == 0 ? m_padding : 0), rowWidth(), contentHeight(row));
        if (option.rect.intersects(area))
            m_delegate->paint(&painter, option, model()->index(row, 0, rootIndex()));
        y += height;
    }
}
