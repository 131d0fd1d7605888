#pragma once

#include "foundation/ordering/single_shot_timer.h"
#include "foundation/runlog/error_severity.h"
#include "foundation/runlog/zd_log_info.h"
#include "foundation/runlog/zd_log_viewer_store.h"
#include "foundation/state/zd_action_subscription.h"

#include <QAbstractListModel>
#include <QColor>

#include <chrono>
#include <limits>
#include <memory>

// The rows of the log viewer: the last maxItems entries of a run-log store (all of them for an
// infinite maximum), in arrival order. It follows the store's add and clear actions with the
// smallest model changes (rows inserted at the end, the oldest rows removed from the front), so
// that a view repaints only what changed. The store's entries are read, never copied.
//
// With a finite maximum, every added entry asks for a scroll to the bottom through a debounce of
// 150 ms: a burst of entries gives one scrollToBottomRequested() 150 ms after the last of them.
// (Entries added within one turn of the event loop count as added when the turn is over.)
// With an infinite maximum the view does not scroll by itself. Destroying the model cancels a
// pending scroll and both subscriptions.
class ZDLogViewerModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        TimeRole = Qt::UserRole + 1,  // the entry's time text
        MessageRole,                  // the message (also Qt::DisplayRole)
        SeverityRole,                 // ErrorSeverity as int
        BoldRole,                     // bool
        IdRole,                       // the entry's id: a stable key for the row
        SeverityColorRole,            // QColor of the message (also Qt::ForegroundRole)
    };

    static constexpr std::chrono::milliseconds kScrollDebounce{150};
    static constexpr std::chrono::milliseconds kScrollDelay{50};  // the scroll container's own wait
    static constexpr unsigned kTimeColor = 0xFFDC3545;
    static constexpr int kTimeColumnWidth = 170;   // the message column is the width less 230
    static constexpr int kMessageColumnInset = 230;
    static constexpr int kPadding = 10;
    static constexpr int kFontPointSize = 11;      // "RobotoMono" for both columns

    static QColor severityColor(ErrorSeverity severity);

    // maxItems: how many of the latest entries to show; infinity (or not a number) shows all.
    // Throws std::invalid_argument for a negative maximum.
    explicit ZDLogViewerModel(ZDLogViewerStore &store,
                              double maxItems = std::numeric_limits<double>::infinity(),
                              SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter(),
                              QObject *parent = nullptr);
    ~ZDLogViewerModel() override;

    double maxItems() const { return m_maxItems; }
    // The runner switches between 100 while busy and all entries afterwards: the rows are reset.
    void setMaxItems(double maxItems);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The entry of a shown row (0 <= row < rowCount()).
    ZDLogInfo entry(int row) const;
    // Whether a debounced scroll is waiting.
    bool scrollPending() const { return m_cancelScroll || m_cancelTurn; }

signals:
    // Time to scroll the view to its end (the scroll container waits its own 50 ms first).
    void scrollToBottomRequested();

private:
    void onAddItem();
    void onClear();
    void requestScroll();
    // The number of the store's entries; 0 once the store is gone.
    qsizetype storeSize() const;
    qsizetype windowSize(qsizetype entries) const;
    void resetRows();

    ZDLogViewerStore &m_store;
    std::weak_ptr<void> m_storeAlive;
    double m_maxItems;
    SingleShotTimer::Starter m_startTimer;
    SingleShotTimer::Cancel m_cancelScroll;
    SingleShotTimer::Cancel m_cancelTurn;  // the end of the turn in which entries were added
    ZDActionSubscription m_addSubscription;
    ZDActionSubscription m_clearSubscription;
    // Dispatches already queued keep a copy of the listeners: they check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The shown rows are the store's entries [m_first, m_first + m_count).
    qsizetype m_first = 0;
    qsizetype m_count = 0;
    qsizetype m_storeSize = 0;  // the store's size when the rows were last brought up to date
};
