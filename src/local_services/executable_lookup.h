#pragma once

#include <QString>
#include <QStringList>

// Finding a tool by name in a list of folders.
namespace ExecutableLookup {

// The absolute path of the first folder's entry of that name that is a regular file (or a link
// to one) with an execute bit set; the empty text when there is none.
QString find(const QString &name, const QStringList &folders);

// The given folders first, then those of the environment's PATH.
QString findOnSearchPath(const QString &name, const QStringList &searchPath);
// The folders of the environment's PATH alone.
QString findOnProcessPath(const QString &name);

}  // namespace ExecutableLookup
