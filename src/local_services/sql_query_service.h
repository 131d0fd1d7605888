#pragma once

#include "local_services/abstract_service.h"

#include <QFuture>
#include <QString>

#include <memory>

class QObject;
class QProcess;

// The local SQL connector, a .NET program run with mono on the port of SqlApplicationPorts::example.
// At most one connector is held; it is stopped through its process handle.
class SqlQueryService : public AbstractService {
public:
    static SqlQueryService &instance();
    ~SqlQueryService() override;

    // Whether mono and the connector program are there; a missing mono fails with its hint, a
    // missing connector program answers false.
    bool isPresent() override;

    // Starts the connector and, after the start wait, answers its process id; -1 when it reported
    // an address conflict (it is stopped again), is already gone, or could not be started.
    // Its standard output and error are echoed as they come.
    QFuture<qint64> start();
    // Terminates the held connector, forgets it and completes after the stop wait; completes at
    // once when none is held.
    QFuture<void> stop();

    const QString &monoPath() const { return m_path; }
    const QString &connectorPath() const { return m_connectorPath; }
    // The connector held now, or -1.
    qint64 processId() const;

    // The folder of the connector: beside the program in its asset folder, else "." or the
    // environment's SQL_CONNECTOR; no trailing "/".
    static QString findBinFolder();

protected:
    void resetState() override;

private:
    SqlQueryService();

    std::unique_ptr<QObject> m_context;  // parent of the processes and receiver of their signals
    QProcess *m_process = nullptr;
    QString m_connectorPath;
    QString m_output;
};
