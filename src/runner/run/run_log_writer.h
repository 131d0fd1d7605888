#pragma once

#include "foundation/runlog/zd_log_info.h"
#include "foundation/runlog/zd_log_viewer_store.h"

#include <QList>
#include <QString>
#include <QStringList>

// Writes the run-log files of ended runs away from the user-interface thread, one after the other
// in the order asked: a whole run's log and the disk's sync would hold the window for tens of
// milliseconds. A file that cannot be written becomes an error line of the run log, added on the
// user-interface thread as soon as it is back at its event loop, unless a Start takes it first
// (waitForWritesTakingFailures). Writes still waiting when the program ends normally (main
// returns, std::exit) are finished first; a crash, a kill, std::_Exit or std::quick_exit loses
// them.
class RunLogWriter {
public:
    // The file's text (ZDLogViewerStore::fileTextOfBlocks of the entries and then of more) is made
    // on the writer's thread too: a long run's log is megabytes. Any thread.
    static void write(const QString &file, ZDLogViewerStore::EntryBlocks entries, QList<ZDLogInfo> more);
    // Waits until every write asked for so far is done and adds their error lines now.
    // User-interface thread.
    static void waitForWrites();
    // Waits as waitForWrites() does, but hands back the error lines not added yet instead of adding
    // them. Start calls it before it deletes the previous run's file, which may still be being
    // written, and shows them elsewhere: it clears the run log at once. User-interface thread.
    static QStringList waitForWritesTakingFailures();
};
