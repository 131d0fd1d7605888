/*
 * Builds and splits path texts; only deleteSyncIfExists touches the file system. Name, extension
 * and parent are taken apart and put back together through withParent, so changeExtension and
 * withSuffix keep the folder.
 */
#include "file_extension.h"

#include "string_extension.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace FileExtension {

QString getPathSeparator(const QString &path)
{
    // One backslash anywhere makes backslash the separator for the whole path.
    return path.contains(QLatin1Char('\\')) ? QStringLiteral("\\") : QStringLiteral("/");
}

QString getName(const QString &path, bool withExtension)
{
    const QString name = path.split(getPathSeparator(path)).last();
    return withExtension ? name : StringExtension::beforeLast(name, QStringLiteral("."));
}

QString getExtension(const QString &path)
{
    const QString name = getName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension comes from the last segment only: "a.b/c" gives none, and "x.tar.gz" gives
    // "gz".
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString parentPath(const QString &path)
{
    // The last "/" run that has a name on both sides; trailing "/" are not separators here.
    const qsizetype rootEnd = path.startsWith(QLatin1Char('/')) ? 0 : -1;
    qsizetype pos = -1;
    // Example "/a/b/": scanning back, "b" follows a "/" and the slash run ends at "a", so pos is 1
    // and the result is "/a". For "/a" no name comes before its slash, so the result falls back to
    // "/".
    for (qsizetype i = path.size() - 1; i > 0; --i) {
        if (path.at(i) != QLatin1Char('/') && path.at(i - 1) == QLatin1Char('/')) {
            qsizetype j = i - 1;
            while (j >= 0 && path.at(j) == QLatin1Char('/'))
                --j;
            if (j >= 0) {
                pos = j;
                break;
            }
        }
    }
    if (pos > rootEnd)
        return path.left(pos + 1);
    if (rootEnd >= 0)
        return path.left(rootEnd + 1);
    return QStringLiteral(".");
}

QString changeExtension(const QString &path, const QString &extension)
{
    const QString base = getName(path, false);
    const QString dot = extension.startsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    // A bare name gets the parent ".", so "a.txt" becomes "./a.md".
    return withParent(base + dot + extension, parentPath(path));
}

QString withSuffix(const QString &path, const QString &suffix)
{
    return withParent(getName(path, false) + suffix + QLatin1Char('.') + getExtension(path), parentPath(path));
}

QString withParent(const QString &path, const QString &folder)
{
    QString joined = folder + QLatin1Char('/') + path;
    // Repeated because one replace pass turns "///" into "//".
    while (joined.contains(QLatin1String("//")))
        joined.replace(QLatin1String("//"), QLatin1String("/"));
    return joined;
}

bool deleteSyncIfExists(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a dangling link is checked separately and still removed.
    if (!info.exists() && !info.isSymLink())
        return false;
    QFile file(path);
    if (!file.remove())
        throw std::runtime_error(QStringLiteral("Cannot delete '%1': %2").arg(path, file.errorString()).toStdString());
    return true;
}

QString resolvedPath(const QString &path)
{
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QStringList kept;
    // Example "/a/./b/../c": keeps "a", drops "b" for the "..", keeps "c", and gives "/a/c".
    for (const QString &segment : absolute.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            // Removes a name or a ".." kept earlier; with nothing before it, it stays.
            if (kept.isEmpty())
                kept.append(segment);
            else
                kept.removeLast();
            continue;
        }
        kept.append(segment);
    }
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

}  // namespace FileExtension
