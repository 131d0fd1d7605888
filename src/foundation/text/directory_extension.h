#pragma once

#include <QString>

// Helpers on folder paths.
namespace DirectoryExtension {

// The text after the last "/" ("" for a path ending in "/"; the whole path without any "/").
QString getName(const QString &path);
// As FileExtension::resolvedPath.
QString resolvedPath(const QString &path);

}  // namespace DirectoryExtension
