#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A forward-only XML reader over a UTF-8 document held in memory, for the large parts of a
// spreadsheet (worksheets, shared strings, ODS content): it builds no tree and allocates nothing
// per element once warmed up, so reading is bounded by the document's size.
//
// Names are reported as written (prefix included). Only the five predefined entities and
// character references are decoded; a document type declaration is skipped and its entities are
// never expanded (an unknown reference stays literal text). Comments and processing
// instructions are skipped. Malformed structure (unbalanced or mismatched tags, bad attributes,
// text outside the root, no root) throws std::runtime_error.
class XmlReader {
public:
    // NeedMore: only for an incomplete document, when the next token runs past the bytes given
    // so far; the reader stays before that token until `extend` gives it more.
    enum class Token { StartElement, EndElement, Text, CData, EndOfDocument, NeedMore };

    // The document must stay alive and unchanged while the reader is used. An incomplete
    // document is the start of one still arriving (see `extend`).
    explicit XmlReader(std::string_view document, bool complete = true);

    // The same document with more bytes: the bytes given before are a prefix of it. It may live
    // at another address, but the earlier storage must stay alive while the reader is used
    // (names of open elements still point into it).
    void extend(std::string_view document, bool complete);

    Token next();

    // For a caller that reads some well-formed markup itself: the bytes after the current token
    // (none while a self-closing element still owes its end token), the number of open elements,
    // and stepping over what it read: complete elements only; or those and then the start tag of
    // `name`, which stays open (`name` must lie in the document); or those and then the end tag
    // of the innermost open element.
    std::string_view unread() const { return m_pendingEnd ? std::string_view() : m_doc.substr(m_pos); }
    int openElements() const { return int(m_stack.size()); }
    void skipUnread(size_t count) { m_pos += count; }
    void skipUnreadAndOpen(size_t count, std::string_view name)
    {
        m_pos += count;
        m_stack.push_back(name);
    }
    void skipUnreadAndClose(size_t count)
    {
        m_pos += count;
        m_stack.pop_back();
    }

    // Of the current start or end element.
    std::string_view name() const { return m_name; }
    // Depth of the current element (the root is 1); for text, the depth of its parent.
    int depth() const { return m_depth; }

    // Of the current start element: an attribute's raw value (entities not decoded).
    std::optional<std::string_view> rawAttribute(std::string_view name) const;
    std::optional<QString> attribute(std::string_view name) const;
    const std::vector<std::pair<std::string_view, std::string_view>> &rawAttributes() const
    {
        return m_attributes;
    }

    // Of the current text or CDATA token.
    std::string_view rawText() const { return m_text; }
    // Appends the decoded text of the current token in UTF-8.
    void appendText(std::string &out) const;

    // Decodes the predefined entities and character references of a raw value into UTF-8.
    static void decodeEntities(std::string_view raw, std::string &out);
    static QString decodeToQString(std::string_view raw);

private:
    struct NeedMoreInput {};

    [[noreturn]] void fail(const char *what) const;
    // A token runs past the bytes given: more may come, unless the document is complete.
    [[noreturn]] void failAtEnd(const char *what) const;
    Token readToken();
    void skipPast(std::string_view terminator, const char *what);
    void readStartTag();
    void readEndTag();
    std::string_view readName();
    void skipSpace();

    std::string_view m_doc;
    size_t m_pos = 0;
    int m_depth = 0;
    bool m_pendingEnd = false;  // a self-closing element still owes its end token
    bool m_seenRoot = false;
    bool m_complete = true;
    std::string_view m_name;
    std::string_view m_text;
    std::vector<std::string_view> m_stack;
    std::vector<std::pair<std::string_view, std::string_view>> m_attributes;
};
