#include "sql_query_service.h"

#include "local_services/executable_lookup.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_tool_environment.h"
#include "local_services/sql_application_ports.h"

#include "foundation/logging/logger.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>

namespace {

// Names of this program's asset folder and framework bundle inside an installed application.
const QString assetFolder = QStringLiteral("assets");
const QString frameworkBundle = QStringLiteral("App.framework");

// A UTF-8 decoder that carries a sequence split across reads into the next read and replaces
// malformed bytes; at the end of the output an unfinished sequence becomes one replacement.
class StreamDecoder : public QStringDecoder {
public:
    StreamDecoder() : QStringDecoder(QStringConverter::Utf8) {}
    QString finish() { return state.remainingChars > 0 ? QString(QChar::ReplacementCharacter) : QString(); }
};

QString joinPath(const QString &base, const QString &candidate)
{
    QString path = base + u'/' + candidate;
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

QFuture<void> finishedVoid()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// What the connector prints when its port is taken.
const QLatin1String conflictReports[] = {QLatin1String("Address already in use"),
                                         QLatin1String("System.Net.Sockets.SocketException")};
constexpr qsizetype kLongestReport = sizeof("System.Net.Sockets.SocketException") - 1;

bool reportsConflict(const QString &text)
{
    for (const QLatin1String report : conflictReports)
        if (text.contains(report))
            return true;
    return false;
}

Logger &logger() { return Logger::get(QStringLiteral("SqlQueryService")); }

QString when(bool handedOut) { return handedOut ? QStringLiteral("after its start") : QStringLiteral("during its start"); }

QString conflictMessage(qint64 pid, bool handedOut)
{
    return QStringLiteral("SQL connector (process %1) reported an address conflict %2; it is stopped")
        .arg(QString::number(pid), when(handedOut));
}

}  // namespace

// One started connector. Its signals compare it with the one held, so that a connector that was
// stopped or has failed is only echoed from then on.
struct SqlQueryService::Run {
    QProcess *process = nullptr;
    qint64 pid = -1;
    bool handedOut = false;  // start() has answered with its id
    bool conflict = false;   // it has reported an address conflict
    QString tails[2];        // the end of the standard output and error read so far
};

SqlQueryService::SqlQueryService() : m_context(std::make_unique<QObject>())
{
}

SqlQueryService::~SqlQueryService()
{
    // The context owns the processes; deleting it ends any that still run.
    m_run.reset();
}

SqlQueryService &SqlQueryService::instance()
{
    static SqlQueryService singleton;
    return singleton;
}

void SqlQueryService::resetState()
{
    AbstractService::resetState();
    m_connectorPath.clear();
    m_failure.reset();
}

qint64 SqlQueryService::processId() const
{
    return m_run ? m_run->pid : -1;
}

QString SqlQueryService::findBinFolder()
{
    const auto &env = LocalToolEnvironment::current();
    const QString base = env.resolvedExecutableFolder();
    QString windowsLayout = QStringLiteral("data\\") + assetFolder + QStringLiteral("\\packages\\sql_connector");
    const QStringList candidates = {
        windowsLayout.replace(u'\\', u'/'),
        QStringLiteral("../Frameworks/") + frameworkBundle + QStringLiteral("/Resources/") + assetFolder
            + QStringLiteral("/packages/sql_connector"),
    };
    QString folder;
    for (const QString &candidate : candidates) {
        const QString path = joinPath(base, candidate);
        if (!base.isEmpty() && QFileInfo(path).isDir()) {
            folder = path;
            break;
        }
    }
    if (folder.isEmpty()) {
        folder = QStringLiteral(".");
        if (env.environment.contains(QStringLiteral("SQL_CONNECTOR")))
            folder = env.environment.value(QStringLiteral("SQL_CONNECTOR"));
    }
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool SqlQueryService::isPresent()
{
    if (m_present)
        return *m_present;
    m_path = ExecutableLookup::findOnSearchPath(QStringLiteral("mono"), LocalToolEnvironment::current().monoSearchPath);
    if (m_path.isEmpty())
        throw LocalServiceNotPresentException(QStringLiteral(
            "Go to '" ZD_MONO_HOME "' and follow the directions to install the Mono .NET framework."));
    if (!QFileInfo::exists(m_path)) {
        m_present = false;
        return false;
    }
    m_connectorPath = findBinFolder() + QStringLiteral("/bin/macos/Tolvaring.exe");
    m_present = QFileInfo::exists(m_connectorPath);
    return *m_present;
}

QFuture<qint64> SqlQueryService::start()
{
    const auto &env = LocalToolEnvironment::current();
    auto run = std::make_shared<Run>();
    auto *process = new QProcess(m_context.get());
    run->process = process;
    process->setProcessEnvironment(env.environment);
    process->setProgram(m_path);
    process->setArguments({m_connectorPath, QString::number(port(SqlApplicationPorts::example))});
    m_run = run;
    m_failure.reset();

    auto promise = std::make_shared<QPromise<qint64>>();
    promise->start();
    QFuture<qint64> future = promise->future();
    auto answered = std::make_shared<bool>(false);
    auto answer = [promise, answered](qint64 pid) {
        if (*answered)
            return;
        *answered = true;
        promise->addResult(pid);
        promise->finish();
    };

    // Every chunk is echoed. While the connector is held, a conflict report in its output is a
    // failure: noted during the start wait and acted on at its end, acted on at once after it.
    auto watch = [this, run](int stream, const QString &chunk) {
        if (chunk.isEmpty())
            return;
        LocalToolEnvironment::current().writeOut(chunk);
        if (m_run != run || run->conflict)
            return;
        const QString seen = run->tails[stream] + chunk;  // a report may be split over reads
        run->tails[stream] = seen.right(kLongestReport - 1);
        if (!reportsConflict(seen))
            return;
        run->conflict = true;
        if (run->handedOut)
            fail(run, SqlConnectorFailure::Kind::addressInUse, conflictMessage(run->pid, run->handedOut));
    };
    auto outDecoder = std::make_shared<StreamDecoder>();
    auto errDecoder = std::make_shared<StreamDecoder>();
    QObject::connect(process, &QProcess::readyReadStandardOutput, m_context.get(),
                     [=] { watch(0, (*outDecoder)(process->readAllStandardOutput())); });
    QObject::connect(process, &QProcess::readyReadStandardError, m_context.get(),
                     [=] { watch(1, (*errDecoder)(process->readAllStandardError())); });
    QObject::connect(process, &QProcess::finished, m_context.get(),
                     [=, this](int exitCode, QProcess::ExitStatus status) {
                         watch(0, (*outDecoder)(process->readAllStandardOutput()) + outDecoder->finish());
                         watch(1, (*errDecoder)(process->readAllStandardError()) + errDecoder->finish());
                         if (m_run != run) {  // stopped, or a conflict report after the start let it go
                             process->deleteLater();
                             return;
                         }
                         // A connector whose port is taken usually reports it and ends: the report
                         // says more than its end.
                         if (run->conflict) {
                             fail(run, SqlConnectorFailure::Kind::addressInUse,
                                  conflictMessage(run->pid, run->handedOut));
                         } else {
                             const QString how = status == QProcess::CrashExit
                                                     ? QStringLiteral("it crashed or was killed")
                                                     : QStringLiteral("exit code %1").arg(exitCode);
                             fail(run, SqlConnectorFailure::Kind::ended,
                                  QStringLiteral("SQL connector (process %1) ended %2 (%3)")
                                      .arg(QString::number(run->pid), when(run->handedOut), how));
                         }
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, m_context.get(), [=, this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || m_run != run)
            return;
        fail(run, SqlConnectorFailure::Kind::notStarted,
             QStringLiteral("SQL connector could not be started: ") + process->errorString());
        answer(-1);
    });

    process->start(QIODevice::ReadOnly);
    if (m_run != run)  // could not be started: already answered
        return future;
    run->pid = process->processId();

    env.startTimer(env.connectorStartWait, [=, this] {
        if (m_run != run) {  // it failed or was stopped meanwhile
            answer(-1);
            return;
        }
        if (run->conflict) {
            fail(run, SqlConnectorFailure::Kind::addressInUse, conflictMessage(run->pid, run->handedOut))
                .then(m_context.get(), [=] { answer(-1); });
            return;
        }
        // From now on a failure is told to the listeners.
        run->handedOut = true;
        answer(run->pid);
    });
    return future;
}

QFuture<void> SqlQueryService::fail(const std::shared_ptr<Run> &run, SqlConnectorFailure::Kind kind,
                                    const QString &message)
{
    const SqlConnectorFailure failure{kind, run->handedOut, message};
    m_failure = failure;
    logger().severe(message);
    QFuture<void> released = m_run == run ? stop() : finishedVoid();
    if (failure.afterStart) {
        const auto listeners = m_listeners;
        for (const auto &[handle, listener] : listeners)
            if (m_listeners.count(handle))  // not removed by an earlier listener
                listener(failure);
    }
    return released;
}

int SqlQueryService::addFailureListener(FailureListener listener)
{
    const int handle = m_nextListener++;
    m_listeners.emplace(handle, std::move(listener));
    return handle;
}

void SqlQueryService::removeFailureListener(int handle)
{
    m_listeners.erase(handle);
}

QFuture<void> SqlQueryService::stop()
{
    const std::shared_ptr<Run> run = std::exchange(m_run, nullptr);
    if (!run)
        return finishedVoid();
    QProcess *process = run->process;
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return finishedVoid();
    }
    // Through the handle, never a stored id: an id may by now belong to another process. Its end
    // is then no failure: it is no longer held.
    process->terminate();

    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QTimer::singleShot(LocalToolEnvironment::current().connectorStopWait, m_context.get(),
                       [promise] { promise->finish(); });
    return future;
}
