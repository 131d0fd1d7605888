/*
 * Looks a tool up and caches whether it is there. The lookup tries the process PATH first when
 * asked, then the environment's tool search path; a tool that is not found throws its hint.
 */
#include "plain_tool_service.h"

#include "local_services/executable_lookup.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_tool_environment.h"

#include <QFileInfo>

PlainToolService::PlainToolService(QString toolName, QString hint, bool processPathFirst)
    : m_toolName(std::move(toolName)), m_hint(std::move(hint)), m_processPathFirst(processPathFirst)
{
}

bool PlainToolService::isPresent()
{
    // A cached answer skips the lookup entirely.
    if (m_present)
        return *m_present;
    const auto &env = LocalToolEnvironment::current();
    QString path;
    if (m_processPathFirst)
        path = ExecutableLookup::findOnProcessPath(m_toolName);
    // Still empty when the process-path lookup is off or found nothing, so the fixed search path
    // is tried.
    if (path.isEmpty())
        path = ExecutableLookup::findOnSearchPath(m_toolName, env.toolSearchPath);
    m_path = path;
    if (m_path.isEmpty())
        throw LocalServiceNotPresentException(m_hint);  // not cached: a later call looks again
    // A path that was found is cached even when no file is there, so later calls answer false
    // without looking again.
    m_present = QFileInfo::exists(m_path);
    return *m_present;
}
