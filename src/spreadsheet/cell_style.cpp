#include "spreadsheet/cell_style.h"

CellStyle::CellStyle() : m_foreground(QStringLiteral("FF000000")), m_background(QStringLiteral("FFFFFFFF")) {}

CellStyle::CellStyle(QString foreground, QString background)
    : m_foreground(std::move(foreground)), m_background(std::move(background))
{
}

QString CellStyle::toString() const
{
    // The default style gives "CellStyle(foreground: FF000000, background: FFFFFFFF)".
    return QStringLiteral("CellStyle(foreground: ") + m_foreground + QStringLiteral(", background: ")
           + m_background + QStringLiteral(")");
}
