/*
 * Finds brew on its own search folders and then PATH, caching the answer. It also asks brew for
 * outdated formulae by running "brew outdated" on the calling thread, bounded by the tool
 * time-out.
 */
#include "brew_service.h"

#include "foundation/logging/logger.h"
#include "local_services/executable_lookup.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_tool_environment.h"
#include "local_services/tool_process.h"

#include <QFileInfo>

BrewService &BrewService::instance()
{
    static BrewService singleton;
    return singleton;
}

bool BrewService::isPresent()
{
    if (m_present)
        return *m_present;
    m_path = ExecutableLookup::findOnSearchPath(QStringLiteral("brew"), LocalToolEnvironment::current().brewSearchPath);
    if (!m_path.isEmpty()) {
        // A path that no longer exists caches false and then throws the hint, so only this first
        // call throws and later calls answer false.
        m_present = QFileInfo::exists(m_path);
        if (!*m_present)
            throw LocalServiceNotPresentException(QStringLiteral(ZD_BREW_HOME "\nUse the instructions to install."));
        return true;
    }
    // Found in no folder: false is cached without a hint, since brew is optional.
    m_present = false;
    return false;
}

bool BrewService::hasOutdatedFormulae()
{
    const auto &env = LocalToolEnvironment::current();
    const QStringList args{QStringLiteral("outdated")};
    // m_path is set only by isPresent, so that check must run first; the command line is echoed to
    // the output sink before it runs.
    env.writeOut(ToolProcess::echoLine(m_path, args));
    const auto result = ToolProcess::run(m_path, args, env.toolTimeout);
    if (result.timedOut) {
        Logger::get(QStringLiteral("BrewService"))
            .warning(QStringLiteral("brew outdated did not finish within %1 ms").arg(env.toolTimeout.count()));
        return false;
    }
    const QStringList lines = QString::fromLocal8Bit(result.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    // Only non-empty lines count; e.g. a single output line gives false, and two lines give true.
    return lines.size() > 1;
}
