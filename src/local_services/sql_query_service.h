#pragma once

#include "local_services/abstract_service.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QObject;
class QProcess;

// Why the SQL connector is not running.
struct SqlConnectorFailure {
    enum class Kind {
        addressInUse,  // it reported that its port is taken ("Address already in use" or a SocketException)
        ended,         // it ended by itself
        notStarted,    // mono could not be run at all
    };
    Kind kind = Kind::ended;
    // Whether start() had already answered with the connector's process id.
    bool afterStart = false;
    // What went wrong, in a few words, as it is logged.
    QString message;
};

// The local SQL connector, a .NET program run with mono on the port of SqlApplicationPorts::example.
// At most one connector is held; it is stopped through its process handle. Its output and its end
// are watched for as long as it is held, not only during the start wait: a connector that fails
// after start() has answered with its id is a failure too.
class SqlQueryService : public AbstractService {
public:
    using FailureListener = std::function<void(const SqlConnectorFailure &)>;

    static SqlQueryService &instance();
    ~SqlQueryService() override;

    // Whether mono and the connector program are there; a missing mono fails with its hint, a
    // missing connector program answers false.
    bool isPresent() override;

    // Starts the connector and, after the start wait, answers its process id; -1 when it reported
    // an address conflict (it is stopped), is already gone, could not be started, or was stopped
    // meanwhile. Its standard output and error are echoed as they come.
    QFuture<qint64> start();
    // Terminates the held connector, forgets it and completes after the stop wait; completes at
    // once when none is held. A stopped connector is no failure.
    QFuture<void> stop();

    const QString &monoPath() const { return m_path; }
    const QString &connectorPath() const { return m_connectorPath; }
    // The connector held now, or -1.
    qint64 processId() const;

    // Why the last start answered -1, or why the connector it handed out failed since; none while
    // it runs, after a stop and before the first start.
    const std::optional<SqlConnectorFailure> &failure() const { return m_failure; }

    // Listeners hear, on the UI thread, of a connector that fails after start() answered with its
    // id: it reported an address conflict (it is then stopped) or it ended. Every failure is also
    // logged (logger "SqlQueryService"). Returns a handle for removeFailureListener.
    int addFailureListener(FailureListener listener);
    void removeFailureListener(int handle);

    // The folder of the connector: beside the program in its asset folder, else "." or the
    // environment's SQL_CONNECTOR; no trailing "/".
    static QString findBinFolder();

protected:
    void resetState() override;

private:
    struct Run;

    SqlQueryService();
    // Records and logs the failure of the held connector and lets it go (stopped when it still
    // runs); listeners hear of it when start() had answered. Completes when it is let go.
    QFuture<void> fail(const std::shared_ptr<Run> &run, SqlConnectorFailure::Kind kind, const QString &message);

    std::unique_ptr<QObject> m_context;  // parent of the processes and receiver of their signals
    std::shared_ptr<Run> m_run;          // the connector held, if any
    QString m_connectorPath;
    std::optional<SqlConnectorFailure> m_failure;
    std::map<int, FailureListener> m_listeners;
    int m_nextListener = 1;
};
