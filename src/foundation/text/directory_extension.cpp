/*
 * Splits folder names on "/" only, unlike FileExtension::getName, and forwards path resolution
 * unchanged.
 */
#include "directory_extension.h"

#include "file_extension.h"
#include "string_extension.h"

namespace DirectoryExtension {

QString getName(const QString &path) { return StringExtension::afterLast(path, QStringLiteral("/")); }

QString resolvedPath(const QString &path) { return FileExtension::resolvedPath(path); }

}  // namespace DirectoryExtension
