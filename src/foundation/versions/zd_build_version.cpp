/*
 * Builds the display strings of a build-version record by prefixing each raw value with its label,
 * and keeps two records for the whole process: this build's, from the values fixed at build time,
 * and a placeholder one.
 */
#include "zd_build_version.h"

#include "zd_build_config.h"

ZDBuildVersion ZDBuildVersion::make(const QString &name, const QString &date, const QString &time,
                                    const QString &revisionNumber, const QString &semanticVersion)
{
    // Date and time share one stamp. For example, make("app", "2024-01-02", "13:14:15", "42",
    // "1.2.3") gives "Build 2024-01-02 - 13:14:15", "Revision 42" and "Version 1.2.3".
    return {name, QStringLiteral("Build ") + date + QStringLiteral(" - ") + time,
            QStringLiteral("Revision ") + revisionNumber, QStringLiteral("Version ") + semanticVersion};
}

const ZDBuildVersion &ZDBuildVersion::current()
{
    // Made on the first call and kept, so every later call returns the same object.
    static const ZDBuildVersion version = make(QStringLiteral(ZD_BUILD_NAME), QStringLiteral(ZD_BUILD_DATE),
                                               QStringLiteral(ZD_BUILD_TIME), QStringLiteral(ZD_BUILD_REVISION),
                                               QStringLiteral(ZD_BUILD_VERSION));
    return version;
}

const ZDBuildVersion &ZDBuildVersion::defaultVersion()
{
    static const ZDBuildVersion version = make(QStringLiteral("unknown"), QStringLiteral("1970-01-01"),
                                               QStringLiteral("00:00:00"), QStringLiteral("0"), QStringLiteral("0.0.0"));
    return version;
}
