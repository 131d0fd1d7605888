/*
 * Gives a cell's text by the variant's alternative index, in the order the variant declares them.
 * takeText moves a held text out, leaving the value still a text.
 */
#include "spreadsheet/cell_value.h"

#include "foundation/text/real_number_text.h"

#include <charconv>

namespace {

QString formatInteger(std::int64_t value)
{
    // Twenty-four bytes hold INT64_MIN's twenty characters, so to_chars cannot run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, qsizetype(result.ptr - buffer));
}

}  // namespace

QString CellValue::toText() const
{
    switch (m_value.index()) {
    case 0:
        return QString();
    case 1:
        return std::get<QString>(m_value);
    case 2:
        return formatInteger(std::get<std::int64_t>(m_value));
    case 3:
        return doubleToString(std::get<double>(m_value));
    default:
        return std::get<bool>(m_value) ? QStringLiteral("true") : QStringLiteral("false");
    }
}

QString CellValue::takeText()
{
    if (auto *text = std::get_if<QString>(&m_value))
        return std::move(*text);
    return toText();
}
