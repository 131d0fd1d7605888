#pragma once

#include "foundation/ordering/single_shot_timer.h"
#include "foundation/state/zd_action_subscription.h"
#include "foundation/state/zd_store.h"
#include "zd_log_info.h"
#include "zd_log_viewer_actions.h"

#include <QList>
#include <QString>

#include <limits>

// The run log: entries in arrival order, each at a time no earlier than the one before it (an
// earlier one takes the time of the entry above it), changed only through its actions. An add or
// clear takes effect in a microtask after the dispatching code has returned, before the next
// event. Its change stream is throttled to windows of 100 ms.
class ZDLogViewerStore : public ZDStore {
public:
    explicit ZDLogViewerStore(SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter());
    ~ZDLogViewerStore() override;

    ZDLogViewerActions actions;

    // All entries (maximum infinite, of either sign, or not a number), or the last
    // floor(maximum) of them, in arrival order. A negative finite maximum throws
    // std::out_of_range.
    QList<ZDLogInfo> fetchAll(double maximum = std::numeric_limits<double>::infinity()) const;
    QList<ZDLogInfo> errors() const;
    QList<ZDLogInfo> warnings() const;
    bool hasErrors() const;
    bool hasWarnings() const;
    bool isEmpty() const { return m_size == 0; }
    qsizetype size() const { return m_size; }
    // The entry at a position from 0 to size() - 1.
    const ZDLogInfo &at(qsizetype position) const
    {
        return m_blocks.at(position / kBlockEntries).at(position % kBlockEntries);
    }

    // The entries are kept in blocks of kBlockEntries. Taking them as blocks copies no entry, and
    // an entry added afterwards copies only the last block, not the whole log (a long run's log is
    // tens of thousands of entries, and the run-log file is written from such a copy).
    using EntryBlocks = QList<QList<ZDLogInfo>>;
    EntryBlocks entryBlocks() const { return m_blocks; }

    // Writes the run-log file: for every entry its text form and a line feed, UTF-8, replacing
    // the file as a whole. Returns false, with a message for the user in *error, when the file
    // cannot be written; the caller reports that.
    [[nodiscard]] bool writeToFile(const QString &file, QString *error = nullptr) const;
    // The run-log file's text of the entries and then of more: for every entry its text form and
    // a line feed, UTF-8. Made without copying an entry (a run's log is tens of thousands).
    static QByteArray fileText(const QList<ZDLogInfo> &entries, const QList<ZDLogInfo> &more = {});
    static QByteArray fileTextOfBlocks(const EntryBlocks &entries, const QList<ZDLogInfo> &more = {});
    // Replaces the file with the text, as writeToFile does; any thread.
    [[nodiscard]] static bool writeFileText(const QString &file, const QByteArray &text, QString *error = nullptr);

private:
    void doAdd(const ZDLogInfo &entry);
    void doClear();

    QList<ZDLogInfo> withSeverity(ErrorSeverity severity) const;
    bool hasSeverity(ErrorSeverity severity) const;

    static constexpr qsizetype kBlockEntries = 4096;
    EntryBlocks m_blocks;
    qsizetype m_size = 0;
    ZDActionSubscription m_onAdd;
    ZDActionSubscription m_onClear;
};
