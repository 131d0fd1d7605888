/*
 * Recognises, straight from raw xlsx XML bytes, the plainest forms of a cell, a row start, a row
 * end and a shared string. Each scan skips leading white space and returns the number of bytes it
 * took, counted from the start of the input. It returns 0 when the markup is in any form it does
 * not handle. The views it hands back point into the input, so they are valid only as long as
 * those bytes are.
 */
#include "spreadsheet/xlsx_cell_scanner.h"

#include "spreadsheet/xml_cursor.h"

#include <array>
#include <cstring>

namespace {

using XmlCharClass::isSpace;

// After the name of an element that ends with `</name>`: its text content, or none when it
// closes itself; false for attributes, children or an end tag not handled here.
template <std::size_t N>
bool textElement(XmlCursor &cursor, const char (&endTag)[N], std::string_view &text, bool attributesAllowed)
{
    bool selfClosing = false;
    bool anyAttribute = false;
    if (!cursor.attributes(selfClosing, [&](std::string_view, std::string_view) { anyAttribute = true; }))
        return false;
    // Attributes are read and then dropped. When the caller allows none, any attribute at all
    // makes this return false.
    if (anyAttribute && !attributesAllowed)
        return false;
    // The text is cleared first, so a self-closing element gives an empty text.
    text = {};
    if (selfClosing)
        return true;
    return cursor.text(text) && cursor.take(endTag);
}

}  // namespace

std::size_t XlsxCellScanner::scan(std::string_view bytes, Cell &cell)
{
    XmlCursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    // White space must follow the name, so a <col tag is not taken as a cell, and neither is a
    // bare <c> with no attributes.
    if (!cursor.take("<c") || cursor.atEnd() || !isSpace(cursor.peek()))
        return 0;
    // The cell is cleared so that no field of an earlier scan is left over.
    cell = Cell();
    bool selfClosing = false;
    const bool tagRead = cursor.attributes(selfClosing, [&](std::string_view name, std::string_view value) {
        // The first of repeated attributes counts, as with the general reader.
        if (name.size() != 1)
            return;
        // Only the single-letter names r, s and t are kept, so a prefixed name such as x:r is
        // ignored.
        std::optional<std::string_view> *const slot = name[0] == 'r' ? &cell.r : name[0] == 's' ? &cell.s
                                                      : name[0] == 't' ? &cell.t : nullptr;
        if (slot && !*slot)
            *slot = value;
    });
    if (!tagRead)
        return 0;
    if (selfClosing)
        return std::size_t(cursor.position() - bytes.data());
    bool hasFormula = false;
    bool hasInline = false;
    for (;;) {
        if (cursor.atEnd())
            return 0;
        if (cursor.peek() != '<') {
            std::string_view ignored;  // text directly in the cell counts as content
            if (!cursor.text(ignored))
                return 0;
            cell.hasChild = true;
            continue;
        }
        if (cursor.take("</c>"))
            return std::size_t(cursor.position() - bytes.data());
        cell.hasChild = true;
        // Each of <v>, <f> and <is> is handled once. A second one of any of them fails the scan,
        // as does every other child. nameEnds() keeps a longer name such as <vm from passing as
        // <v.
        if (!cell.hasValue && cursor.take("<v")) {
            if (!cursor.nameEnds() || !textElement(cursor, "</v>", cell.rawValue, false))
                return 0;
            cell.hasValue = true;
        } else if (!hasFormula && cursor.take("<f")) {
            std::string_view ignored;
            if (!cursor.nameEnds() || !textElement(cursor, "</f>", ignored, true))
                return 0;
            hasFormula = true;
        } else if (!hasInline && cursor.take("<is>")) {
            hasInline = true;
            for (;;) {
                if (cursor.atEnd())
                    return 0;
                if (cursor.peek() != '<') {
                    std::string_view ignored;  // white space between the runs is not part of them
                    if (!cursor.text(ignored))
                        return 0;
                    continue;
                }
                if (cursor.take("</is>"))
                    break;
                // Only one plain <t> run is taken. A second one, a rich-text run or any other
                // child fails the scan.
                if (cell.hasText || !cursor.take("<t") || !cursor.nameEnds()
                    || !textElement(cursor, "</t>", cell.rawText, true))
                    return 0;
                cell.hasText = true;
            }
        } else {
            return 0;
        }
    }
}

std::size_t XlsxCellScanner::scanRowStart(std::string_view bytes, std::string_view &r, std::string_view &name)
{
    XmlCursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    if (!cursor.take("<row") || cursor.atEnd() || !isSpace(cursor.peek()))
        return 0;
    // This points back at the row name inside the input, so `name` is a view of the tag name in
    // those bytes.
    const char *const nameStart = cursor.position() - 3;
    bool selfClosing = false;
    std::optional<std::string_view> number;
    const bool tagRead = cursor.attributes(selfClosing, [&](std::string_view attribute, std::string_view value) {
        if (!number && attribute == "r")
            number = value;
    });
    // A row without an r attribute gives 0, and so does a self-closing row, which has no cells.
    if (!tagRead || selfClosing || !number)
        return 0;
    r = *number;
    name = std::string_view(nameStart, 3);
    return std::size_t(cursor.position() - bytes.data());
}

std::size_t XlsxCellScanner::scanRowEnd(std::string_view bytes)
{
    XmlCursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    // Only an end tag written exactly as </row> is taken.
    if (!cursor.take("</row>"))
        return 0;
    return std::size_t(cursor.position() - bytes.data());
}

std::size_t XlsxCellScanner::scanSharedString(std::string_view bytes, std::string_view &rawText)
{
    XmlCursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    // Only a shared string made of one <t> text, with nothing but white space around it, is taken.
    if (!cursor.take("<si>"))
        return 0;
    cursor.skipSpace();
    if (!cursor.take("<t") || !cursor.nameEnds() || !textElement(cursor, "</t>", rawText, true))
        return 0;
    cursor.skipSpace();
    if (!cursor.take("</si>"))
        return 0;
    return std::size_t(cursor.position() - bytes.data());
}
