#pragma once

#include <QString>

#include <optional>

class PlatformUtil {
public:
    // The login name at the computer, worked out once: "USER", else "USERNAME", else none.
    static std::optional<QString> username();
    // The same lookup, done afresh.
    static std::optional<QString> usernameFromEnvironment();
    // The running platform's name: "linux", "macos", "windows", else the kernel's name.
    static QString operatingSystemName();
};
