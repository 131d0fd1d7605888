#pragma once

#include "spreadsheet/xml_char_class.h"

#include <cstddef>
#include <cstring>
#include <string_view>

// Reads markup of the simple shapes that the cell scanners take straight from the bytes, past the
// general XML reader. It accepts only what is well-formed and means what the reader's tokens
// would make of it; for anything else its calls answer false, and the scanner leaves the bytes to
// the reader.
class XmlCursor {
public:
    XmlCursor(const char *p, const char *end) : m_p(p), m_end(end) {}

    const char *position() const { return m_p; }
    bool atEnd() const { return m_p >= m_end; }
    char peek() const { return *m_p; }
    // After "<name": true when the name ends there.
    bool nameEnds() const { return !atEnd() && !XmlCharClass::isNameChar(peek()); }
    void skipSpace()
    {
        while (m_p < m_end && XmlCharClass::isSpace(*m_p))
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
            while (m_p < m_end && XmlCharClass::isSpace(*m_p))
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
            m_p = XmlCharClass::nameEnd(m_p, m_end);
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
