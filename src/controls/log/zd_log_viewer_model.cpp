/*
 * Presents a sliding window over a run-log store as list rows, without copying the entries.
 * m_first and m_count pick the shown slice, and m_storeSize holds the store's size at the last
 * update. The constructor subscribes to the store's add and clear actions. Each add recomputes the
 * window and emits removals at the front and insertions at the end, with a full reset when the
 * store shrank or jumped past the window. A shared token, reset first in the destructor, makes
 * late callbacks and timers do nothing, and scroll requests pass through two single-shot timers
 * from the injected starter.
 */
#include "zd_log_viewer_model.h"

#include "foundation/logging/logger.h"
#include "foundation/logging/zd_tracer_mixin.h"

#include <cmath>
#include <stdexcept>

namespace {

Logger &logger() { return Logger::get(QStringLiteral("ZDLogViewer")); }

// NaN passes this check, because comparing it with 0 is false, and windowSize then shows every
// entry. Negative infinity throws.
double checkedMaximum(double maxItems)
{
    if (maxItems < 0)
        throw std::invalid_argument("ZDLogViewerModel: the maximum must not be negative");
    return maxItems;
}

}  // namespace

QColor ZDLogViewerModel::severityColor(ErrorSeverity severity)
{
    switch (severity) {
    case ErrorSeverity::error:
        return QColor::fromRgba(0xFFDC3545);
    case ErrorSeverity::warning:
        return QColor::fromRgba(0xFFFFC107);
    case ErrorSeverity::info:
        return QColor::fromRgba(0xFF2196F3);
    case ErrorSeverity::ok:
        return QColor::fromRgba(0xFF198754);
    }
    // Reached only for a severity value outside the enumerators; it gives the same colour as info.
    return QColor::fromRgba(0xFF2196F3);
}

ZDLogViewerModel::ZDLogViewerModel(ZDLogViewerStore &store, double maxItems, SingleShotTimer::Starter startTimer,
                                   QObject *parent)
    : QAbstractListModel(parent), m_store(store), m_storeAlive(store.lifeToken()),
      m_maxItems(checkedMaximum(maxItems)), m_startTimer(std::move(startTimer))
{
    ZDTracerMixin::trace(logger());
    // Listeners hold only a weak copy, so a dispatch that runs after destruction finds it expired
    // and skips the model.
    std::weak_ptr<bool> alive = m_alive;
    m_addSubscription = store.actions.add.listen([this, alive](const ZDLogInfo &) {
        if (!alive.expired())
            onAddItem();
    });
    m_clearSubscription = store.actions.clear.listen([this, alive] {
        if (!alive.expired())
            onClear();
    });
    // This is the same window as resetRows but without reset signals, since no view can be
    // attached yet.
    const qsizetype size = storeSize();
    m_storeSize = size;
    m_count = windowSize(size);
    m_first = size - m_count;
}

ZDLogViewerModel::~ZDLogViewerModel()
{
    // Reset before anything is cancelled, so a callback already on its way returns without
    // touching the model.
    m_alive.reset();
    if (m_cancelTurn)
        m_cancelTurn();
    if (m_cancelScroll)
        m_cancelScroll();
    m_addSubscription.cancel();
    m_clearSubscription.cancel();
}

void ZDLogViewerModel::setMaxItems(double maxItems)
{
    m_maxItems = checkedMaximum(maxItems);
    resetRows();
}

qsizetype ZDLogViewerModel::storeSize() const { return m_storeAlive.expired() ? 0 : m_store.size(); }

// Returns how many of the latest entries are shown. NaN, infinity or a maximum of at least the
// entry count shows all of them; otherwise the maximum is rounded down, so 2.7 with 5 entries
// gives 2.
qsizetype ZDLogViewerModel::windowSize(qsizetype entries) const
{
    if (std::isnan(m_maxItems) || std::isinf(m_maxItems) || m_maxItems >= static_cast<double>(entries))
        return entries;
    return static_cast<qsizetype>(std::floor(m_maxItems));
}

void ZDLogViewerModel::resetRows()
{
    beginResetModel();
    const qsizetype size = storeSize();
    m_storeSize = size;
    m_count = windowSize(size);
    m_first = size - m_count;
    endResetModel();
}

// With a maximum of 3, the rows are entries [2,5) of 5. If two adds land before this runs, size is
// 7, count 3, first 4 and dropped 2. Rows 0..1 are removed, leaving m_count 1, and then added 2
// inserts rows 1..2.
void ZDLogViewerModel::onAddItem()
{
    ZDTracerMixin::trace(logger());
    const qsizetype size = storeSize();
    // A store smaller than last seen cannot be expressed as removals at the front, so the whole
    // window is rebuilt.
    if (size < m_storeSize) {
        resetRows();  // the store changed behind the model's back
    } else {
        const qsizetype count = windowSize(size);
        const qsizetype first = size - count;
        const qsizetype dropped = first - m_first;
        // Either case forces a reset: more rows dropped than are shown, which happens when many
        // entries arrive at once, or a window that moved backwards.
        if (dropped > m_count || dropped < 0) {
            resetRows();
        } else {
            if (dropped > 0) {
                // The front rows leave before m_first moves, so the remaining rows keep showing
                // the same entries to the view.
                beginRemoveRows(QModelIndex(), 0, static_cast<int>(dropped - 1));
                m_first = first;
                m_count -= dropped;
                endRemoveRows();
            }
            const qsizetype added = count - m_count;
            if (added > 0) {
                beginInsertRows(QModelIndex(), static_cast<int>(m_count), static_cast<int>(count - 1));
                m_count = count;
                endInsertRows();
            }
            m_storeSize = size;
        }
    }
    // Only a bounded window follows the end; an unbounded one leaves scrolling to the user.
    if (std::isfinite(m_maxItems))
        requestScroll();
}

void ZDLogViewerModel::onClear()
{
    ZDTracerMixin::trace(logger());
    // Entries present after a clear mean the store refilled before this callback ran, so a reset
    // reads its current content.
    if (storeSize() != 0) {
        resetRows();
        return;
    }
    if (m_count > 0) {
        beginRemoveRows(QModelIndex(), 0, static_cast<int>(m_count - 1));
        m_first = 0;
        m_count = 0;
        endRemoveRows();
    }
    m_first = 0;
    m_storeSize = 0;
}

void ZDLogViewerModel::requestScroll()
{
    // A run adds many entries within one turn of the event loop: the wait is restarted once, when
    // the turn is over, rather than with a timer made and dropped for every entry.
    if (m_cancelTurn)
        return;
    std::weak_ptr<bool> alive = m_alive;
    // A zero delay fires once the current event-loop turn is over, so every add in that turn
    // causes a single restart.
    m_cancelTurn = m_startTimer(std::chrono::milliseconds(0), [this, alive] {
        if (alive.expired())
            return;
        m_cancelTurn = nullptr;
        // Each busy turn cancels the running wait and starts a new 150 ms one. The signal
        // therefore comes 150 ms after the last turn that added entries.
        if (m_cancelScroll)
            m_cancelScroll();
        m_cancelScroll = m_startTimer(kScrollDebounce, [this, alive] {
            if (alive.expired())
                return;
            m_cancelScroll = nullptr;
            emit scrollToBottomRequested();
        });
    });
}

int ZDLogViewerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_count);
}

ZDLogInfo ZDLogViewerModel::entry(int row) const { return m_store.at(m_first + row); }

QVariant ZDLogViewerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_count)
        return {};
    const qsizetype at = m_first + index.row();
    // The store can be smaller than the window if it shrank or went away before onAddItem or
    // onClear ran; such rows read as empty.
    if (at >= storeSize())
        return {};
    const ZDLogInfo &e = m_store.at(at);
    switch (role) {
    case Qt::DisplayRole:
    case MessageRole:
        return e.message();
    case TimeRole:
        return e.time();
    case SeverityRole:
        return static_cast<int>(e.severity());
    case BoldRole:
        return e.bold();
    case IdRole:
        return e.id();
    case Qt::ForegroundRole:
    case SeverityColorRole:
        return severityColor(e.severity());
    default:
        return {};
    }
}

QHash<int, QByteArray> ZDLogViewerModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(TimeRole, "time");
    names.insert(MessageRole, "message");
    names.insert(SeverityRole, "severity");
    names.insert(BoldRole, "bold");
    names.insert(IdRole, "id");
    names.insert(SeverityColorRole, "severityColor");
    return names;
}
