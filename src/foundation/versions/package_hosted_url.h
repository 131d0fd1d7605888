#pragma once

#include <QString>

#include <stdexcept>

// The settings file looked for from the working directory upwards. Its key "PUBLISH_TO" names
// the package server in place of the build's default (ZD_PUBLISH_TO_DEFAULT).
inline constexpr char kSettingsFileName[] = "zd_settings.json";

// A settings file that cannot be read, is not valid JSON or holds no JSON object. The message
// names the file and the problem.
class SettingsFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The package server's base address; paths beginning with "/" are appended to it. Worked out
// once, at the first successful read. Throws SettingsFileException (again at each read) while the
// settings file is unusable.
QString kPackageHostedUrl();

// The address worked out afresh, searching from the given folder upwards: the "PUBLISH_TO" value
// of the nearest settings file, else the build's default. Throws SettingsFileException.
QString stringFromEnvironment(const QString &startFolder);
