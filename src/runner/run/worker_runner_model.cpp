#include "worker_runner_model.h"

#include "runner/text/log_header.h"

WorkerRunnerModel::WorkerRunnerModel(const ZDBuildVersion &version)
    : m_buildName(LogHeader::buildName(version)), m_versionNumber(LogHeader::versionNumber(version.version))
{
}

void WorkerRunnerModel::setAbortPort(std::optional<AbortSendPort> port)
{
    if (port == m_abortPort)
        return;
    m_abortPort = std::move(port);
    notifyListeners();
}

void WorkerRunnerModel::setAborting(bool aborting)
{
    if (aborting == m_aborting)
        return;
    m_aborting = aborting;
    notifyListeners();
}

QString WorkerRunnerModel::logHeader() const { return LogHeader::line(m_buildName, m_versionNumber); }

// No future: nobody waits for an entry, and a run adds thousands of them a second.
void WorkerRunnerModel::addLogInfo(const ZDLogInfo &entry) { store().actions.add.post(entry); }

void WorkerRunnerModel::addCrumb(const BreadCrumbItem &item)
{
    crumbList().append(item);
    notifyListeners();
}

void WorkerRunnerModel::clear()
{
    m_aborting = false;
    store().actions.clear.call();
    crumbList().clear();
    notifyListeners();
}

ZDLogViewerStore &WorkerRunnerModel::store()
{
    // Never destroyed: views and pending microtasks may reach it until the process ends.
    static ZDLogViewerStore *const shared = new ZDLogViewerStore;
    return *shared;
}

const QList<BreadCrumbItem> &WorkerRunnerModel::crumbs() { return crumbList(); }

QList<BreadCrumbItem> &WorkerRunnerModel::crumbList()
{
    static QList<BreadCrumbItem> shared;
    return shared;
}
