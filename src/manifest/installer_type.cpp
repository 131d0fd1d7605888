/*
 * Chooses the installer kind for a platform word and the machine's processor, and gives each kind
 * its name. fromPlatform asks isArm64 only for words other than mobile, console and web.
 */
#include "installer_type.h"

#include "local_services/cpu_architecture_service.h"

bool InstallerType::isArm64()
{
    auto &cpu = CpuArchitectureService::instance();
    // If the architecture service is not present, the result is false, so such machines get dmg.
    return cpu.isPresent() && cpu.getCpuArchitecture() == CpuArchitecture::arm64;
}

InstallerType InstallerType::fromPlatform(const QString &platform)
{
    if (platform == QLatin1String("mobile"))
        return apk;
    if (platform == QLatin1String("console"))
        return exe;
    if (platform == QLatin1String("web"))
        return zip;
    return isArm64() ? dmg64 : dmg;
}

QString InstallerType::toString() const
{
    // The names are indexed by m_value, so their order must match the order of the enum Value.
    static const char *const names[] = {"apk", "deb", "dmg", "dmg64", "exe", "msix", "zip", "none"};
    return QStringLiteral("InstallerType.") + QLatin1String(names[m_value]);
}
