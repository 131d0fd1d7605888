#include "run_log_writer.h"

#include "worker_runner_model.h"

#include "foundation/runlog/zd_log_viewer_store.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <mutex>
#include <utility>

namespace {

struct Writer {
    std::mutex mutex;
    QStringList failures;  // error lines not yet added
    // Declared last, so destroyed first: its destructor waits for the writes still queued, which
    // use the members above.
    QThreadPool pool;  // one thread: the writes keep their order

    Writer() { pool.setMaxThreadCount(1); }
};

Writer &writer()
{
    // Destroyed when the program ends normally (main returns, std::exit): the writes still queued
    // are finished first. A crash, a kill, std::_Exit or std::quick_exit loses them.
    static Writer w;
    return w;
}

QStringList takeFailures()
{
    std::lock_guard lock(writer().mutex);
    return std::exchange(writer().failures, {});
}

void addFailures()
{
    for (const QString &failure : takeFailures())
        WorkerRunnerModel::store().actions.add.call(ZDLogInfo(ErrorSeverity::error, failure));
}

}  // namespace

void RunLogWriter::write(const QString &file, ZDLogViewerStore::EntryBlocks entries, QList<ZDLogInfo> more)
{
    writer().pool.start([file, entries = std::move(entries), more = std::move(more)] {
        QString error;
        if (ZDLogViewerStore::writeFileText(file, ZDLogViewerStore::fileTextOfBlocks(entries, more), &error))
            return;
        {
            std::lock_guard lock(writer().mutex);
            writer().failures.append(error);
        }
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &addFailures, Qt::QueuedConnection);
    });
}

void RunLogWriter::waitForWrites()
{
    writer().pool.waitForDone();
    addFailures();
}

QStringList RunLogWriter::waitForWritesTakingFailures()
{
    writer().pool.waitForDone();
    return takeFailures();
}
