/*
 * Reports the login name from the environment, read once and then cached for the rest of the
 * process.
 */
#include "platform_util.h"

#include <QtGlobal>

std::optional<QString> PlatformUtil::username()
{
    static const std::optional<QString> name = usernameFromEnvironment();
    return name;
}

std::optional<QString> PlatformUtil::usernameFromEnvironment()
{
    // USER wins over USERNAME when both are set, and neither being set gives no name.
    for (const char *variable : {"USER", "USERNAME"}) {
        if (qEnvironmentVariableIsSet(variable))
            return qEnvironmentVariable(variable);
    }
    return std::nullopt;
}
