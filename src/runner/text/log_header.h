#pragma once

#include "foundation/versions/zd_build_version.h"

#include <QString>

#include <optional>

// The line that opens every run log and both mails:
//   build name "/" version number "/" login name "@" host name " (" operating system ")"
// with "--" for a missing build name, version number or login name.
class LogHeader {
public:
    static QString line(const ZDBuildVersion &version);
    static QString line(const std::optional<QString> &buildName, const std::optional<QString> &versionNumber);

    // The last blank-separated word of a version text ("Version 1.2.3" gives "1.2.3"); none for "".
    static std::optional<QString> versionNumber(const QString &versionText);
    // None for an empty name.
    static std::optional<QString> buildName(const ZDBuildVersion &version);
    // The running platform's name: "linux", "macos", "windows", else the kernel's name.
    static QString operatingSystemName();
};
