/*
 * Answers two platform questions: the login name from the environment, and the platform's short
 * name.
 */
#include "platform_util.h"

#include <QSysInfo>
#include <QtGlobal>

std::optional<QString> PlatformUtil::username()
{
    // A function-local static, so the environment is read at the first call only and later changes
    // are not seen.
    static const std::optional<QString> name = usernameFromEnvironment();
    return name;
}

std::optional<QString> PlatformUtil::usernameFromEnvironment()
{
    // USER wins when both are set; a variable set to empty still counts and gives an empty name.
    for (const char *variable : {"USER", "USERNAME"}) {
        if (qEnvironmentVariableIsSet(variable))
            return qEnvironmentVariable(variable);
    }
    return std::nullopt;
}

QString PlatformUtil::operatingSystemName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QSysInfo::kernelType();
#endif
}
