/*
 * Checks that the media folder from the environment is mounted, and caches a positive answer.
 */
#include "stowbay_mount_service.h"

#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_tool_environment.h"

#include <QDir>

StowbayMountService &StowbayMountService::instance()
{
    static StowbayMountService singleton;
    return singleton;
}

bool StowbayMountService::isPresent()
{
    if (m_present)
        return *m_present;
    m_path = LocalToolEnvironment::current().mediaFolder;
    const QDir folder(m_path);
    // Hidden and system entries count, so a folder holding only such entries is present; an
    // existing but empty folder counts as not mounted.
    if (folder.exists()
        && !folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty()) {
        m_present = true;
        return true;
    }
    // A failure is not cached, so a later call checks the folder again.
    throw LocalServiceNotPresentException(QStringLiteral("Be sure to mount the Stowbay volume on local path: ")
                                          + m_path + u'.');
}
