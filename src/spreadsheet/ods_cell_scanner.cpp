/*
 * Reads one table cell, or covered table cell, of OpenDocument XML from the start of the bytes,
 * after white space. It reads the cell's attributes, then each text:p paragraph's text in order,
 * up to the matching end tag. The result is the number of bytes read through that end tag, or 0
 * when anything else is met, such as another child element or non-space text between paragraphs.
 */
#include "spreadsheet/ods_cell_scanner.h"

#include "spreadsheet/xml_cursor.h"

#include <cstring>

namespace {

// White space up to the next markup; false for any other text.
bool onlySpaceBefore(XmlCursor &cursor)
{
    std::string_view text;
    if (!cursor.text(text))
        return false;
    for (const char c : text) {
        if (!XmlCharClass::isSpace(c))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string_view> OdsCellScanner::Cell::attribute(std::string_view name) const
{
    for (const auto &[attributeName, value] : attributes) {
        // Sizes are compared first, so memcmp never reads past the shorter name; the first
        // attribute with the name wins.
        if (attributeName.size() == name.size() && std::memcmp(attributeName.data(), name.data(), name.size()) == 0)
            return value;
    }
    return std::nullopt;
}

std::size_t OdsCellScanner::scan(std::string_view bytes, Cell &cell)
{
    XmlCursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    bool covered = false;
    if (!cursor.take("<table:table-cell")) {
        if (!cursor.take("<table:covered-table-cell"))
            return 0;
        covered = true;
    }
    // Refuses a longer element name that merely begins with the same letters.
    if (!cursor.nameEnds())
        return 0;
    cell.attributes.clear();
    cell.paragraphs.clear();
    bool selfClosing = false;
    const bool tagRead = cursor.attributes(selfClosing, [&](std::string_view name, std::string_view value) {
        cell.attributes.emplace_back(name, value);
    });
    if (!tagRead)
        return 0;
    // A self-closing cell has no paragraphs, and the count ends right after its tag.
    if (selfClosing)
        return std::size_t(cursor.position() - bytes.data());
    for (;;) {
        if (cursor.atEnd())
            return 0;
        if (cursor.peek() != '<') {
            if (!onlySpaceBefore(cursor))
                return 0;
            continue;
        }
        if (covered ? cursor.take("</table:covered-table-cell>") : cursor.take("</table:table-cell>"))
            return std::size_t(cursor.position() - bytes.data());
        if (!cursor.take("<text:p") || !cursor.nameEnds())
            return 0;
        // A self-closing paragraph is kept as an empty text.
        bool emptyParagraph = false;
        if (!cursor.attributes(emptyParagraph, [](std::string_view, std::string_view) {}))
            return 0;
        std::string_view text;
        if (!emptyParagraph && !(cursor.text(text) && cursor.take("</text:p>")))
            return 0;
        cell.paragraphs.push_back(text);
    }
}
