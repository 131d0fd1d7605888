/*
 * A pull reader for XML streamed from a Source through one window of bytes. next() tokenizes the
 * window; when a token is cut off at the window's end and the stream is not finished, the parsing
 * code throws NeedMoreInput, next() rewinds to m_tokenStart, refill() drops the consumed bytes and
 * reads more, and the token is parsed again. The stack of open element names checks nesting and is
 * copied out of the window before the window changes. Long text and CDATA come out in pieces,
 * comments and instructions are skipped, and entities are decoded only when an attribute or text
 * is asked for.
 */
#include "spreadsheet/xml_reader.h"

#include "spreadsheet/utf8.h"
#include "spreadsheet/xml_char_class.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// A piece of a long text or CDATA section is at least this long (all but the last).
constexpr size_t kMinPiece = 64 * 1024;

using XmlCharClass::isNameChar;
using XmlCharClass::isSpace;

// Callers pass only code points from 1 to 0x10FFFF outside the surrogates. Example: U+00E9 gives
// 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string &out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one reference starting at raw[i] == '&'; returns the length consumed, 0 when it is
// not a predefined entity or a valid character reference (the '&' then stays literal).
size_t decodeReference(std::string_view raw, size_t i, std::string &out)
{
    const size_t semicolon = raw.find(';', i + 1);
    // The body may be at most 11 characters, which holds every predefined name and any valid
    // character reference such as "#1114111".
    if (semicolon == std::string_view::npos || semicolon - i > 12)
        return 0;
    const std::string_view body = raw.substr(i + 1, semicolon - i - 1);
    if (body == "lt")
        out += '<';
    else if (body == "gt")
        out += '>';
    else if (body == "amp")
        out += '&';
    else if (body == "apos")
        out += '\'';
    else if (body == "quot")
        out += '"';
    else if (body.size() >= 2 && body[0] == '#') {
        std::uint32_t cp = 0;
        // Only a lowercase 'x' marks hex: with "&#X41;" the digits are "X41", the 'X' is not a
        // decimal digit and the reference stays literal.
        const bool hex = body[1] == 'x';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        for (const char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return 0;
            cp = cp * (hex ? 16 : 10) + std::uint32_t(d);
            // Checked after every digit, so cp never exceeds 0x10FFFF before the next multiply and
            // cannot overflow 32 bits.
            if (cp > 0x10FFFF)
                return 0;
        }
        // A reference to NUL or to a surrogate is not decoded; its '&' is kept literally.
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        appendUtf8(out, cp);
    } else {
        return 0;
    }
    // The length counts the '&' and the ';': for "&amp;" it is 4 + 1 = 5.
    return semicolon - i + 1;
}

}  // namespace

// A hinted window is one byte larger than the source, so the read after the last byte returns 0
// and marks the input complete instead of filling the window exactly and making refill() grow it;
// a zero hint takes the full window size.
XmlReader::XmlReader(Source &source)
    : m_source(source),
      m_capacity(source.sizeHint() ? std::clamp<size_t>(source.sizeHint() + 1, 4096, kWindowBytes) : kWindowBytes)
{
    m_window.reset(new char[m_capacity]);
    m_doc = std::string_view(m_window.get(), 0);
    m_stack.reserve(32);
    m_attributes.reserve(16);
}

// The offset counts the bytes already dropped from the window, so it is a position in the whole
// stream.
void XmlReader::fail(const char *what) const
{
    // Report where: helps anyone looking at the broken part.
    const std::int64_t at = m_discarded + std::int64_t(std::min(m_pos, m_doc.size()));
    throw std::runtime_error(std::string("malformed XML: ") + what + " (at byte " + std::to_string(at) + ")");
}

// Running out of bytes is an error only once the stream has ended; before that NeedMoreInput makes
// next() parse the token again with more input.
void XmlReader::failAtEnd(const char *what) const
{
    if (!m_complete)
        throw NeedMoreInput();
    fail(what);
}

// Returns true only when new bytes arrived. keepNames() must come first: the memmove overwrites
// the window bytes that stack names may point into. Only the stack is moved; name, text and
// attribute views of the last token point at the old bytes, so they must be used before the next
// token is read.
bool XmlReader::refill()
{
    if (m_complete)
        return false;
    keepNames();
    char *const window = m_window.get();
    // Forget what has been read.
    if (m_pos > 0) {
        m_discarded += std::int64_t(m_pos);
        std::memmove(window, window + m_pos, m_doc.size() - m_pos);
        m_doc = std::string_view(window, m_doc.size() - m_pos);
        m_tokenStart -= std::min(m_tokenStart, m_pos);
        m_pos = 0;
    }
    // The window is full with nothing consumed only when one token starts at byte 0 and spans it
    // all; the window then doubles, up to kMaxMarkupBytes.
    if (m_doc.size() == m_capacity) {
        // One token fills the window.
        if (m_capacity >= kMaxMarkupBytes)
            throw std::runtime_error("an XML tag or declaration is longer than "
                                     + std::to_string(kMaxMarkupBytes >> 20) + " MiB");
        const size_t grown = std::min(2 * m_capacity, kMaxMarkupBytes);
        std::unique_ptr<char[]> larger(new char[grown]);
        std::memcpy(larger.get(), window, m_doc.size());
        m_window = std::move(larger);
        m_capacity = grown;
        m_doc = std::string_view(m_window.get(), m_doc.size());
    }
    size_t size = m_doc.size();
    const size_t before = size;
    // Reads until the window is full or the source returns 0, which alone marks the stream as
    // complete.
    while (size < m_capacity) {
        const size_t got = m_source.read(m_window.get() + size, m_capacity - size);
        if (got == 0) {
            m_complete = true;
            break;
        }
        size += got;
    }
    m_doc = std::string_view(m_window.get(), size);
    return size > before;
}

// Fetches more input between tokens; nothing is read while an empty element's end is still
// pending, after the end of the stream, or when an unread token already fills the window, which is
// left for next() to grow.
bool XmlReader::readMore()
{
    if (m_pendingEnd || m_complete || (m_pos == 0 && m_doc.size() == m_capacity))
        return false;
    return refill();
}

void XmlReader::open(std::string_view name)
{
    if (m_stack.size() >= kMaxDepth)
        fail("elements nested too deep");
    m_stack.push_back(name);
}

// Copies every stack name, including those already in m_kept, into one new block, but only when at
// least one name lies in the window; the old block is freed only after all views point into the
// new one.
void XmlReader::keepNames()
{
    const char *const window = m_window.get();
    bool inWindow = false;
    size_t size = 0;
    for (const std::string_view name : m_stack) {
        inWindow = inWindow || (name.data() >= window && name.data() < window + m_capacity);
        size += name.size();
    }
    if (!inWindow)
        return;
    // All names into fresh storage: the views into the old one stay valid until it is replaced.
    std::unique_ptr<char[]> kept(new char[std::max<size_t>(size, 1)]);
    size_t at = 0;
    for (std::string_view &name : m_stack) {
        std::memcpy(kept.get() + at, name.data(), name.size());
        name = std::string_view(kept.get() + at, name.size());
        at += name.size();
    }
    m_kept = std::move(kept);
}

inline void XmlReader::skipSpace()
{
    const char *const data = m_doc.data();
    const size_t size = m_doc.size();
    size_t pos = m_pos;
    while (pos < size && isSpace(data[pos]))
        ++pos;
    m_pos = pos;
}

inline std::string_view XmlReader::readName()
{
    const size_t start = m_pos;
    const char *const data = m_doc.data();
    const size_t size = m_doc.size();
    m_pos = size_t(XmlCharClass::nameEnd(data + m_pos, data + size) - data);
    if (m_pos >= size)
        failAtEnd("name expected");  // the name may go on
    if (m_pos == start)
        fail("name expected");
    return m_doc.substr(start, m_pos - start);
}

// Attribute values are stored as raw views without decoding; a repeated attribute name is not
// rejected, and rawAttribute() returns the first one.
void XmlReader::readStartTag()
{
    // m_pos is just after '<'.
    m_name = readName();
    m_attributes.clear();
    for (;;) {
        const size_t before = m_pos;
        skipSpace();
        if (m_pos >= m_doc.size())
            failAtEnd("unterminated start tag");
        const char c = m_doc[m_pos];
        if (c == '>') {
            ++m_pos;
            m_pendingEnd = false;
            break;
        }
        if (c == '/') {
            if (m_pos + 1 >= m_doc.size())
                failAtEnd("bad empty-element tag");
            if (m_doc[m_pos + 1] != '>')
                fail("bad empty-element tag");
            m_pos += 2;
            m_pendingEnd = true;
            break;
        }
        // No white space was skipped after the tag name or the last value, so something other than
        // a name follows directly.
        if (m_pos == before)
            fail("space expected between attributes");
        const std::string_view attrName = readName();
        skipSpace();
        if (m_pos >= m_doc.size())
            failAtEnd("'=' expected after attribute name");
        if (m_doc[m_pos] != '=')
            fail("'=' expected after attribute name");
        ++m_pos;
        skipSpace();
        if (m_pos >= m_doc.size())
            failAtEnd("quoted attribute value expected");
        if (m_doc[m_pos] != '"' && m_doc[m_pos] != '\'')
            fail("quoted attribute value expected");
        const char quote = m_doc[m_pos++];
        const size_t close = m_doc.find(quote, m_pos);
        // A '<' before the closing quote (or before the window's end, when it is not there).
        const size_t lt = m_doc.substr(0, close).find('<', m_pos);
        // Tested before the missing quote, so a '<' already in the window fails at once instead of
        // waiting for more input.
        if (lt != std::string_view::npos)
            fail("'<' in attribute value");
        if (close == std::string_view::npos)
            failAtEnd("unterminated attribute value");
        const std::string_view value = m_doc.substr(m_pos, close - m_pos);
        m_attributes.emplace_back(attrName, value);
        m_pos = close + 1;
    }
    // An element opening at stack depth zero is a root; a second one is an error.
    if (m_stack.empty()) {
        if (m_seenRoot)
            fail("more than one root element");
        m_seenRoot = true;
    }
    open(m_name);
    // The depth counts the element itself: the root's start tag reports 1.
    m_depth = int(m_stack.size());
}

void XmlReader::readEndTag()
{
    // m_pos is just after "</".
    m_name = readName();
    skipSpace();
    if (m_pos >= m_doc.size())
        failAtEnd("unterminated end tag");
    if (m_doc[m_pos] != '>')
        fail("unterminated end tag");
    ++m_pos;
    if (m_stack.empty() || m_stack.back() != m_name)
        fail("mismatched end tag");
    // Taken before the pop, so an end tag reports the same depth as its start tag.
    m_depth = int(m_stack.size());
    m_stack.pop_back();
}

// Chooses where a piece of long text ends so that each piece decodes on its own. The look-back of
// 12 bytes matches the longest reference decodeReference() accepts: with "...x&am" at the end the
// piece ends before the '&', and the reference comes whole in the next piece. A UTF-8 sequence cut
// at the end is also left for the next piece.
size_t XmlReader::pieceEnd(size_t from, size_t end) const
{
    // Not inside a reference: a reference is short, so an '&' near the end without its ';'.
    const size_t near = end - std::min<size_t>(end - from, 12);
    const size_t amp = m_doc.substr(near, end - near).rfind('&');
    if (amp != std::string_view::npos && m_doc.substr(near + amp, end - near - amp).find(';') == std::string_view::npos)
        end = near + amp;
    end -= size_t(Utf8::incompleteTail(QByteArrayView(m_doc.data() + from, qsizetype(end - from))));
    // Not between the two characters of a CR LF.
    if (end > from && m_doc[end - 1] == '\r')
        --end;
    return end;
}

XmlReader::Token XmlReader::next()
{
    // The byte order mark is looked for once, after reading until at least three bytes are there
    // or the stream ends.
    if (!m_started) {
        m_started = true;
        while (m_doc.size() < 3 && refill()) {
        }
        if (m_doc.substr(0, 3) == "\xEF\xBB\xBF")
            m_pos = 3;
    }
    for (;;) {
        m_tokenStart = m_pos;
        try {
            return readToken();
        } catch (const NeedMoreInput &) {
            // Nothing of the cut token was taken over: read it again once more bytes are there.
            m_pos = m_tokenStart;
            refill();
        }
    }
}

bool XmlReader::readPiecewise(Token &token)
{
    // Comments and instructions are consumed and dropped, CDATA is returned. Without the
    // terminator, the last terminator-length minus one bytes stay unread in case they begin it:
    // for "]]>" the final two bytes, which may be "]]".
    const std::string_view terminator = m_piecewise == Piecewise::Comment ? std::string_view("-->")
                                        : m_piecewise == Piecewise::Instruction ? std::string_view("?>")
                                                                                : std::string_view("]]>");
    const bool data = m_piecewise == Piecewise::CData;
    const size_t at = m_doc.find(terminator, m_pos);
    if (at != std::string_view::npos) {
        m_text = m_doc.substr(m_pos, at - m_pos);
        m_pos = at + terminator.size();
        m_tokenStart = m_pos;
        m_piecewise = Piecewise::None;
    } else {
        if (m_complete)
            fail(m_piecewise == Piecewise::Comment ? "unterminated comment"
                 : m_piecewise == Piecewise::Instruction ? "unterminated processing instruction"
                                                        : "unterminated CDATA section");
        // All but what may be the start of the terminator is read.
        const size_t end = m_doc.size() - std::min(terminator.size() - 1, m_doc.size() - m_pos);
        // A comment or instruction moves m_tokenStart past what it consumed, so the retry neither
        // reads it again nor grows the window. A CDATA remainder shorter than kMinPiece waits for
        // more input; a longer one is returned as a piece.
        if (!data || end - m_pos < kMinPiece) {
            if (!data)
                m_pos = end;
            m_tokenStart = m_pos;
            throw NeedMoreInput();
        }
        m_text = m_doc.substr(m_pos, end - m_pos);
        m_pos = end;
        m_tokenStart = m_pos;
    }
    if (!data)
        return false;
    // A CDATA piece reports the depth of its enclosing element, as text does.
    m_depth = int(m_stack.size());
    token = Token::CData;
    return true;
}

XmlReader::Token XmlReader::readToken()
{
    // After "<a/>" the start token is followed by this end token, at the same depth and with the
    // same name.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_depth = int(m_stack.size());
        m_name = m_stack.back();
        m_stack.pop_back();
        return Token::EndElement;
    }
    for (;;) {
        if (m_piecewise != Piecewise::None) {
            Token token;
            if (readPiecewise(token))
                return token;
            continue;
        }
        if (m_pos >= m_doc.size()) {
            if (!m_complete)
                throw NeedMoreInput();
            if (!m_stack.empty())
                fail("unclosed element at end of document");
            if (!m_seenRoot)
                fail("no root element");
            return Token::EndOfDocument;
        }
        if (m_doc[m_pos] != '<') {
            const size_t lt = m_doc.find('<', m_pos);
            size_t end = lt == std::string_view::npos ? m_doc.size() : lt;
            // Text with no '<' in the window may go on: under kMinPiece bytes it waits for more
            // input, otherwise a piece is cut by pieceEnd(). Once the stream has ended, the text
            // runs to the end of the input.
            if (lt == std::string_view::npos && !m_complete) {
                // The text may go on past the window: a long one comes in pieces.
                if (m_doc.size() - m_pos < kMinPiece)
                    throw NeedMoreInput();
                end = pieceEnd(m_pos, end);
            }
            const std::string_view text = m_doc.substr(m_pos, end - m_pos);
            m_pos = end;
            // White space between top-level markup is dropped, and m_tokenStart moves past it so a
            // retry does not scan it again.
            if (m_stack.empty()) {
                for (const char c : text) {
                    if (!isSpace(c))
                        fail("text outside the root element");
                }
                m_tokenStart = m_pos;
                continue;
            }
            m_text = text;
            m_depth = int(m_stack.size());
            return Token::Text;
        }
        const std::string_view rest = m_doc.substr(m_pos);
        // Nine bytes is the length of "<![CDATA[" and "<!DOCTYPE", the longest prefixes tested
        // below.
        if (rest.size() < 9 && !m_complete)
            throw NeedMoreInput();  // too short to tell the kind of markup
        if (rest.size() >= 2 && rest[1] == '/') {
            m_pos += 2;
            readEndTag();
            return Token::EndElement;
        }
        if (rest.size() >= 4 && rest.substr(0, 4) == "<!--") {
            m_pos += 4;
            m_piecewise = Piecewise::Comment;
            continue;
        }
        if (rest.size() >= 9 && rest.substr(0, 9) == "<![CDATA[") {
            if (m_stack.empty())
                fail("CDATA outside the root element");
            m_pos += 9;
            m_piecewise = Piecewise::CData;
            continue;
        }
        // This also covers the XML declaration, which is skipped like any processing instruction.
        if (rest.size() >= 2 && rest[1] == '?') {
            m_pos += 2;
            m_piecewise = Piecewise::Instruction;
            continue;
        }
        if (rest.size() >= 9 && rest.substr(0, 9) == "<!DOCTYPE") {
            if (m_seenRoot)
                fail("document type declaration inside the document");
            // Skipped whole, internal subset included: its entities are never used.
            m_pos += 9;
            // Brackets count the internal subset, and quoted strings are jumped over so that a '>'
            // or bracket inside quotes does not end it. A cut declaration is parsed again from its
            // '<', so the whole declaration must fit in the window.
            int brackets = 0;
            bool closed = false;
            while (m_pos < m_doc.size()) {
                const char c = m_doc[m_pos++];
                if (c == '[')
                    ++brackets;
                else if (c == ']')
                    --brackets;
                else if (c == '>' && brackets <= 0) {
                    closed = true;
                    break;
                } else if (c == '"' || c == '\'') {
                    const size_t close = m_doc.find(c, m_pos);
                    if (close == std::string_view::npos)
                        failAtEnd("unterminated document type declaration");
                    m_pos = close + 1;
                }
            }
            if (!closed)
                failAtEnd("unterminated document type declaration");
            m_tokenStart = m_pos;
            continue;
        }
        // Any other "<!" form, such as a declaration outside a DOCTYPE, is rejected.
        if (rest.size() >= 2 && rest[1] == '!')
            fail("unexpected markup declaration");
        ++m_pos;
        readStartTag();
        return Token::StartElement;
    }
}

// Names are compared byte for byte as written, prefix included; the value is returned undecoded.
std::optional<std::string_view> XmlReader::rawAttribute(std::string_view name) const
{
    for (const auto &[attrName, value] : m_attributes) {
        if (attrName.size() == name.size() && std::memcmp(attrName.data(), name.data(), name.size()) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<QString> XmlReader::attribute(std::string_view name) const
{
    const auto raw = rawAttribute(name);
    if (!raw)
        return std::nullopt;
    return decodeToQString(*raw);
}

// A reference that is not recognized keeps its '&' and decoding resumes right after it. Example:
// "a&lt;b&x" becomes "a<b&x": "lt" decodes to '<', then the second '&' has no ';' and is copied.
void XmlReader::decodeEntities(std::string_view raw, std::string &out)
{
    size_t from = 0;
    for (size_t amp = raw.find('&'); amp != std::string_view::npos; amp = raw.find('&', from)) {
        out.append(raw.data() + from, amp - from);
        const size_t used = decodeReference(raw, amp, out);
        if (used == 0) {
            out += '&';
            from = amp + 1;
        } else {
            from = amp + used;
        }
    }
    out.append(raw.data() + from, raw.size() - from);
}

QString XmlReader::decodeToQString(std::string_view raw)
{
    // Without any '&' nothing needs decoding, and the raw bytes convert directly.
    if (raw.find('&') == std::string_view::npos)
        return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    std::string decoded;
    decoded.reserve(raw.size());
    decodeEntities(raw, decoded);
    return QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
}

// Appends instead of replacing, so the pieces of a long text can be joined into one string;
// pieceEnd() keeps each reference within a single piece.
void XmlReader::appendText(std::string &out) const
{
    decodeEntities(m_text, out);
}
