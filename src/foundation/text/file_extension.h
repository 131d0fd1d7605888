#pragma once

#include <QString>

// Helpers on file paths (texts; "/" separates unless the path holds a "\"). Only
// deleteSyncIfExists touches the file system.
namespace FileExtension {

// "\" when the path holds one, else "/".
QString getPathSeparator(const QString &path);
// The last segment of the path; without withExtension, the text before its last ".".
QString getName(const QString &path, bool withExtension = true);
// The text after the last "." of the name; "" when the name has none.
QString getExtension(const QString &path);
// The folder part of the path: "." for a bare name, "/" for a file in the root.
QString parentPath(const QString &path);
// The same folder, the name without its last extension, ".", and the extension (no second "."
// when the extension begins with one).
QString changeExtension(const QString &path, const QString &extension);
// The same folder, the name without its extension, the suffix, "." and the extension.
QString withSuffix(const QString &path, const QString &suffix);
// folder + "/" + path, with doubled "/" collapsed.
QString withParent(const QString &path, const QString &folder);
// Deletes the file when it exists and tells whether it did. Throws std::runtime_error with the
// reason when the file exists but cannot be deleted.
bool deleteSyncIfExists(const QString &path);
// The absolute path ("/" and the working directory first when relative) with "." and empty
// segments dropped and each ".." removed with the segment before it; a leading ".." stays.
QString resolvedPath(const QString &path);

}  // namespace FileExtension
