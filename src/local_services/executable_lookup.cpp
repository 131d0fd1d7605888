/*
 * Finds an executable by walking folders in order and returning the first regular file with an
 * execute bit set. The search-path variant puts the given folders before those of PATH.
 */
#include "executable_lookup.h"

#include "local_services/local_tool_environment.h"

#include <QDir>
#include <QFileInfo>

namespace ExecutableLookup {

QString find(const QString &name, const QStringList &folders)
{
    constexpr auto anyExec = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    for (const QString &folder : folders) {
        // Empty entries are skipped instead of being resolved against the current folder.
        if (folder.isEmpty())
            continue;
        const QFileInfo info(QDir(folder), name);
        // Any owner, group or other execute bit qualifies; the bits are not checked against this
        // process's own rights.
        if (info.isFile() && (info.permissions() & anyExec))
            return info.absoluteFilePath();
    }
    return {};
}

QString findOnSearchPath(const QString &name, const QStringList &searchPath)
{
    return find(name, searchPath + LocalToolEnvironment::current().processPath());
}

QString findOnProcessPath(const QString &name)
{
    return find(name, LocalToolEnvironment::current().processPath());
}

}  // namespace ExecutableLookup
