#pragma once

#include "spreadsheet/cell_text_arena.h"

#include <QString>
#include <QStringView>

// How a sheet cleans its cell texts: line feed -> "&hrt", tab -> "&tab;", trimmed, blank runs
// collapsed, one leading soft hyphen dropped. Most texts need no change at all.
namespace CellTextCleaning {

bool needsCleaning(QStringView text);
QString cleaned(const QString &text);
// The cleaned form of a text that no other cell shares, short ones kept in the arena. The text
// is looked at while it is copied, so a text that needs no change costs one pass.
QString cleanedInto(QStringView text, CellTextArena &arena);

}  // namespace CellTextCleaning
