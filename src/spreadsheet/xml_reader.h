#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A forward-only XML reader for the large parts of a spreadsheet (worksheets, shared strings, ODS
// content). It pulls the document from a source through a window of fixed size that forgets what
// has been read, and builds no tree, so its memory does not grow with the document: a long text
// comes in several Text tokens, a long comment or CDATA section is read in pieces. Only a single
// tag (or document type declaration) must fit the window, which grows for one up to
// kMaxMarkupBytes; elements nest at most kMaxDepth deep.
//
// Names are reported as written (prefix included). Only the five predefined entities and
// character references are decoded; a document type declaration is skipped and its entities are
// never expanded (an unknown reference stays literal text). Comments and processing
// instructions are skipped; a byte-order mark at the start is dropped. Malformed structure
// (unbalanced or mismatched tags, bad attributes, text outside the root, no root) throws
// std::runtime_error, as does a source's own failure.
class XmlReader {
public:
    // Where the bytes of a document come from, in pieces.
    class Source {
    public:
        virtual ~Source() = default;
        // Copies up to `size` further bytes of the document to `to`: how many, 0 at its end.
        virtual size_t read(char *to, size_t size) = 0;
        // About how long the document is, when known (0 otherwise): a short one gets a smaller
        // window to begin with.
        virtual size_t sizeHint() const { return 0; }
    };

    enum class Token { StartElement, EndElement, Text, CData, EndOfDocument };

    static constexpr size_t kWindowBytes = 256 * 1024;
    static constexpr size_t kMaxMarkupBytes = 64 * 1024 * 1024;
    // Elements open at once: real documents nest a few dozen deep at most.
    static constexpr size_t kMaxDepth = 10000;

    // The source must outlive the reader.
    explicit XmlReader(Source &source);

    // The next token. The views it gives (name, attributes, text) stay valid until the next call
    // of next() or readMore().
    Token next();

    // For a caller that reads some well-formed markup itself: the bytes after the current token
    // that the window holds (none while a self-closing element still owes its end token), more
    // of them (false when the document has no more or the window is full), the number of open
    // elements, and stepping over what it read: complete elements only; or those and then the
    // start tag of `name`, which stays open; or those and then the end tag of the innermost
    // open element.
    std::string_view unread() const { return m_pendingEnd ? std::string_view() : m_doc.substr(m_pos); }
    bool readMore();
    int openElements() const { return int(m_stack.size()); }
    void skipUnread(size_t count) { m_pos += count; }
    void skipUnreadAndOpen(size_t count, std::string_view name)
    {
        m_pos += count;
        open(name);
    }
    void skipUnreadAndClose(size_t count)
    {
        m_pos += count;
        m_stack.pop_back();
    }

    // For a caller that reads runs of complete elements of simple shapes itself: while markup is
    // near, `scanOne` is handed the unread bytes and answers how many it took, 0 to stop. What it
    // took is stepped over; when it stops near the end of the window, where the next element may
    // be cut, the window is refilled and the scan goes on.
    template <typename ScanOne>
    void scanAhead(ScanOne &&scanOne)
    {
        for (;;) {
            const std::string_view bytes = unread();
            if (!markupAhead(bytes) && bytes.size() >= kScanReserve)
                return;
            size_t used = 0;
            while (const size_t length = scanOne(bytes.substr(used)))
                used += length;
            skipUnread(used);
            if (bytes.size() - used >= kScanReserve || !readMore())
                return;
        }
    }
    // Below this many unread bytes a scan that stops may have met the end of the window rather
    // than a shape it leaves to the tokens: the window is refilled first.
    static constexpr size_t kScanReserve = 4096;
    // Markup is near: a long run of white space is left to the reader, which steps over it fast,
    // rather than to the scanners, which look at each byte.
    static bool markupAhead(std::string_view bytes) { return bytes.substr(0, 256).find('<') != std::string_view::npos; }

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

    // Of the current text or CDATA token. A piece of a longer text never ends inside a
    // reference, a UTF-8 sequence or before the line feed of a CR LF.
    std::string_view rawText() const { return m_text; }
    // Appends the decoded text of the current token in UTF-8.
    void appendText(std::string &out) const;

    // Decodes the predefined entities and character references of a raw value into UTF-8.
    static void decodeEntities(std::string_view raw, std::string &out);
    static QString decodeToQString(std::string_view raw);

private:
    struct NeedMoreInput {};
    // Markup that is being read in pieces, across refills of the window.
    enum class Piecewise { None, Comment, Instruction, CData };

    [[noreturn]] void fail(const char *what) const;
    // A token runs past the window: more may come, unless the document has ended.
    [[noreturn]] void failAtEnd(const char *what) const;
    // Moves the unread bytes to the start of the window and reads more after them, growing the
    // window when one token fills it. False when the document has ended.
    bool refill();
    Token readToken();
    bool readPiecewise(Token &token);
    void readStartTag();
    void readEndTag();
    std::string_view readName();
    void skipSpace();
    void open(std::string_view name);
    // Copies the names of the open elements that lie in the window out of it, before it moves.
    void keepNames();
    // Where a piece of text that runs to the end of the window may end.
    size_t pieceEnd(size_t from, size_t end) const;

    Source &m_source;
    std::unique_ptr<char[]> m_window;
    size_t m_capacity = 0;
    std::string_view m_doc;  // the bytes in the window
    size_t m_pos = 0;
    size_t m_tokenStart = 0;  // where a token cut at the window's end is read again from
    std::int64_t m_discarded = 0;  // bytes before the window, for messages
    bool m_complete = false;   // the source has no more bytes
    bool m_started = false;
    Piecewise m_piecewise = Piecewise::None;
    int m_depth = 0;
    bool m_pendingEnd = false;  // a self-closing element still owes its end token
    bool m_seenRoot = false;
    std::string_view m_name;
    std::string_view m_text;
    // The names of the open elements: in the window, or in m_kept once the window has moved on.
    std::vector<std::string_view> m_stack;
    std::unique_ptr<char[]> m_kept;
    std::vector<std::pair<std::string_view, std::string_view>> m_attributes;
};
