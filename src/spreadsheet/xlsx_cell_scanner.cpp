#include "spreadsheet/xlsx_cell_scanner.h"

#include "spreadsheet/xml_char_class.h"

#include <array>
#include <cstring>

namespace {

using XmlCharClass::isNameChar;
using XmlCharClass::isSpace;

class Cursor {
public:
    Cursor(const char *p, const char *end) : m_p(p), m_end(end) {}

    const char *position() const { return m_p; }
    bool atEnd() const { return m_p >= m_end; }
    char peek() const { return *m_p; }
    void skipSpace()
    {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
    }

    template <std::size_t N>
    bool take(const char (&literal)[N])
    {
        if (std::size_t(m_end - m_p) < N - 1 || std::memcmp(m_p, literal, N - 1) != 0)
            return false;
        m_p += N - 1;
        return true;
    }

    // Text up to the next '<' (which must be there).
    bool text(std::string_view &out)
    {
        const void *lt = std::memchr(m_p, '<', std::size_t(m_end - m_p));
        if (!lt)
            return false;
        out = std::string_view(m_p, std::size_t(static_cast<const char *>(lt) - m_p));
        m_p = static_cast<const char *>(lt);
        return true;
    }

    // Attributes up to the end of a start tag, the element's name just read. `onAttribute` sees
    // each name and raw value. Sets `selfClosing`; false for anything not handled here.
    template <typename F>
    bool attributes(bool &selfClosing, F &&onAttribute)
    {
        for (;;) {
            const char *const before = m_p;
            while (m_p < m_end && isSpace(*m_p))
                ++m_p;
            if (m_p >= m_end)
                return false;
            if (*m_p == '>') {
                ++m_p;
                selfClosing = false;
                return true;
            }
            if (*m_p == '/') {
                if (m_end - m_p < 2 || m_p[1] != '>')
                    return false;
                m_p += 2;
                selfClosing = true;
                return true;
            }
            if (m_p == before)
                return false;  // no space between attributes
            const char *const nameStart = m_p;
            while (m_p < m_end && isNameChar(*m_p))
                ++m_p;
            if (m_p == nameStart || m_end - m_p < 2 || *m_p != '=')
                return false;
            const std::string_view name(nameStart, std::size_t(m_p - nameStart));
            ++m_p;
            const char quote = *m_p++;
            if (quote != '"' && quote != '\'')
                return false;
            const char *const valueStart = m_p;
            while (m_p < m_end && *m_p != quote) {
                if (*m_p == '<' || *m_p == '&')
                    return false;
                ++m_p;
            }
            if (m_p >= m_end)
                return false;
            onAttribute(name, std::string_view(valueStart, std::size_t(m_p - valueStart)));
            ++m_p;
        }
    }

private:
    const char *m_p;
    const char *m_end;
};

// After the name of an element that ends with `</name>`: its text content, or none when it
// closes itself; false for attributes, children or an end tag not handled here.
template <std::size_t N>
bool textElement(Cursor &cursor, const char (&endTag)[N], std::string_view &text, bool attributesAllowed)
{
    bool selfClosing = false;
    bool anyAttribute = false;
    if (!cursor.attributes(selfClosing, [&](std::string_view, std::string_view) { anyAttribute = true; }))
        return false;
    if (anyAttribute && !attributesAllowed)
        return false;
    text = {};
    if (selfClosing)
        return true;
    return cursor.text(text) && cursor.take(endTag);
}

// After "<name": true when the name ends there.
bool nameEnds(const Cursor &cursor)
{
    return !cursor.atEnd() && !isNameChar(cursor.peek());
}

}  // namespace

std::size_t XlsxCellScanner::scan(std::string_view bytes, Cell &cell)
{
    Cursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    if (!cursor.take("<c") || cursor.atEnd() || !isSpace(cursor.peek()))
        return 0;
    cell = Cell();
    bool selfClosing = false;
    const bool tagRead = cursor.attributes(selfClosing, [&](std::string_view name, std::string_view value) {
        // The first of repeated attributes counts, as with the general reader.
        if (name.size() != 1)
            return;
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
        if (!cell.hasValue && cursor.take("<v")) {
            if (!nameEnds(cursor) || !textElement(cursor, "</v>", cell.rawValue, false))
                return 0;
            cell.hasValue = true;
        } else if (!hasFormula && cursor.take("<f")) {
            std::string_view ignored;
            if (!nameEnds(cursor) || !textElement(cursor, "</f>", ignored, true))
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
                if (cell.hasText || !cursor.take("<t") || !nameEnds(cursor)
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
    Cursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    if (!cursor.take("<row") || cursor.atEnd() || !isSpace(cursor.peek()))
        return 0;
    const char *const nameStart = cursor.position() - 3;
    bool selfClosing = false;
    std::optional<std::string_view> number;
    const bool tagRead = cursor.attributes(selfClosing, [&](std::string_view attribute, std::string_view value) {
        if (!number && attribute == "r")
            number = value;
    });
    if (!tagRead || selfClosing || !number)
        return 0;
    r = *number;
    name = std::string_view(nameStart, 3);
    return std::size_t(cursor.position() - bytes.data());
}

std::size_t XlsxCellScanner::scanRowEnd(std::string_view bytes)
{
    Cursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    if (!cursor.take("</row>"))
        return 0;
    return std::size_t(cursor.position() - bytes.data());
}

std::size_t XlsxCellScanner::scanSharedString(std::string_view bytes, std::string_view &rawText)
{
    Cursor cursor(bytes.data(), bytes.data() + bytes.size());
    cursor.skipSpace();
    if (!cursor.take("<si>"))
        return 0;
    cursor.skipSpace();
    if (!cursor.take("<t") || !nameEnds(cursor) || !textElement(cursor, "</t>", rawText, true))
        return 0;
    cursor.skipSpace();
    if (!cursor.take("</si>"))
        return 0;
    return std::size_t(cursor.position() - bytes.data());
}
