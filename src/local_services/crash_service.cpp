/*
 * Caches false before throwing its hint, so only the first call throws and every later call
 * answers false.
 */
#include "crash_service.h"

#include "local_services/local_service_not_present_exception.h"

CrashService &CrashService::instance()
{
    static CrashService singleton;
    return singleton;
}

bool CrashService::isPresent()
{
    if (m_present)
        return *m_present;
    m_present = false;
    throw LocalServiceNotPresentException(
        QStringLiteral("Crash service should always throw the first time.\nLook here: " ZD_CRASH_PAGE));
}
