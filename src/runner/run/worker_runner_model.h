#pragma once

#include "runner/events/bread_crumb_item.h"
#include "runner/ports/abort_send_port.h"

#include "foundation/runlog/zd_log_info.h"
#include "foundation/runlog/zd_log_viewer_store.h"
#include "foundation/state/zd_change_notifier.h"
#include "foundation/versions/zd_build_version.h"

#include <QList>
#include <QString>

#include <optional>

// The run controller's model: what the worker runner view shows besides the shared run log and
// breadcrumbs. Notifications are deferred (ZDChangeNotifier) and stop after disposal.
class WorkerRunnerModel : public ZDChangeNotifier {
public:
    explicit WorkerRunnerModel(const ZDBuildVersion &version);

    const std::optional<QString> &buildName() const { return m_buildName; }
    const std::optional<QString> &versionNumber() const { return m_versionNumber; }

    // The current run's abort port, from its RegisterEvent. Notifies only on a change (ports are
    // equal when they lead to the same worker port).
    const std::optional<AbortSendPort> &abortPort() const { return m_abortPort; }
    void setAbortPort(std::optional<AbortSendPort> port);
    // An abort or a failure of the current run is under way. Notifies only on a change.
    bool aborting() const { return m_aborting; }
    void setAborting(bool aborting);

    // The header line of a run (LogHeader) with this model's build name and version number.
    QString logHeader() const;
    // Hands the entry to the run log's add action; the model itself does not notify.
    void addLogInfo(const ZDLogInfo &entry);
    // Appends to the breadcrumbs and notifies.
    void addCrumb(const BreadCrumbItem &item);
    // Leaves the aborting state (without a notification of its own), clears the run log and the
    // breadcrumbs, and notifies once. The abort port stays.
    void clear();

    // The run log and the breadcrumbs: shared by every model, made at first use, kept for the
    // life of the process. User-interface thread only.
    static ZDLogViewerStore &store();
    static const QList<BreadCrumbItem> &crumbs();

private:
    static QList<BreadCrumbItem> &crumbList();

    std::optional<QString> m_buildName;
    std::optional<QString> m_versionNumber;
    std::optional<AbortSendPort> m_abortPort;
    bool m_aborting = false;
};
