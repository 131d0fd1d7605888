#include "sql_query_service.h"

#include "local_services/executable_lookup.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_tool_environment.h"
#include "local_services/sql_application_ports.h"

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

template <class T>
QFuture<T> finished(T value)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(value);
    promise.finish();
    return promise.future();
}

QFuture<void> finishedVoid()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

}  // namespace

SqlQueryService::SqlQueryService() : m_context(std::make_unique<QObject>())
{
}

SqlQueryService::~SqlQueryService()
{
    // The context owns the processes; deleting it ends any that still run.
    m_process = nullptr;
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
}

qint64 SqlQueryService::processId() const
{
    return m_process ? m_process->processId() : -1;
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
    auto *process = new QProcess(m_context.get());
    process->setProcessEnvironment(env.environment);
    process->setProgram(m_path);
    process->setArguments({m_connectorPath, QString::number(port(SqlApplicationPorts::example))});
    m_process = process;
    m_output.clear();

    auto echo = [this, process](const QString &chunk) {
        if (chunk.isEmpty())
            return;
        if (m_process == process)
            m_output += chunk;
        LocalToolEnvironment::current().writeOut(chunk);
    };
    auto outDecoder = std::make_shared<StreamDecoder>();
    auto errDecoder = std::make_shared<StreamDecoder>();
    QObject::connect(process, &QProcess::readyReadStandardOutput, m_context.get(),
                     [=] { echo((*outDecoder)(process->readAllStandardOutput())); });
    QObject::connect(process, &QProcess::readyReadStandardError, m_context.get(),
                     [=] { echo((*errDecoder)(process->readAllStandardError())); });
    QObject::connect(process, &QProcess::finished, m_context.get(), [=, this] {
        echo((*outDecoder)(process->readAllStandardOutput()) + outDecoder->finish());
        echo((*errDecoder)(process->readAllStandardError()) + errDecoder->finish());
        if (m_process != process)
            process->deleteLater();  // already forgotten by stop
    });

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

    QObject::connect(process, &QProcess::errorOccurred, m_context.get(), [=, this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || m_process != process)
            return;
        m_process = nullptr;
        process->deleteLater();
        answer(-1);
    });
    process->start(QIODevice::ReadOnly);
    if (m_process != process)  // failed to start, already answered
        return future;

    QTimer::singleShot(env.connectorStartWait, m_context.get(), [=, this] {
        if (m_process != process) {  // stopped meanwhile
            answer(-1);
            return;
        }
        if (m_output.contains(QLatin1String("Address already in use"))
            || m_output.contains(QLatin1String("System.Net.Sockets.SocketException"))) {
            stop().then(m_context.get(), [=] { answer(-1); });
            return;
        }
        if (process->state() == QProcess::NotRunning) {  // gone already: nothing to hand out
            m_process = nullptr;
            process->deleteLater();
            answer(-1);
            return;
        }
        answer(process->processId());
    });
    return future;
}

QFuture<void> SqlQueryService::stop()
{
    QProcess *process = m_process;
    if (!process)
        return finishedVoid();
    m_process = nullptr;
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return finishedVoid();
    }
    // Through the handle, never a stored id: an id may by now belong to another process.
    process->terminate();

    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QTimer::singleShot(LocalToolEnvironment::current().connectorStopWait, m_context.get(),
                       [promise] { promise->finish(); });
    return future;
}
