#pragma once

#include <QString>

// The header texts of the order-limits sheets, in one place: a patch sheet has the article number
// and the order amount; a restore sheet, a backup file read back, has the record id as well. The
// backup file writes these columns, and the description beside them, so that it reads back as a
// restore sheet.
namespace SheetColumns {

inline QString articleNumber() { return QStringLiteral("artikelnr."); }
inline QString orderAmount() { return QStringLiteral("max. bestel. Hoev."); }
inline QString rid() { return QStringLiteral("@rid"); }
// Written by the backup beside the others; a restore reads it among the unmatched columns.
inline QString description() { return QStringLiteral("@description"); }

}  // namespace SheetColumns
