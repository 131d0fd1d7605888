#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Short cell texts written one after another into shared blocks instead of one heap allocation
// each: a sheet of a million cells then costs a few ten thousand allocations, and much less
// memory to fault in. Every text handed out is an ordinary QString that shares its block the way
// copies of a QString share their data (the block's reference count counts its texts), so a
// block is freed with the last text that uses it, wherever that text was copied to: no text can
// outlive its characters, and the arena itself may go at any time.
//
// Blocks are kept small on purpose. A text keeps its whole block alive, and Qt gives a copy of a
// text that is then grown (`cell + ": "`) room for the text's offset in its block as well; both
// stay within a block, about half a kilobyte. Texts of kLongText characters or more are
// allocated on their own, as QString does.
//
// A short text equal to one made shortly before (the same name, quantity or flag down a column)
// is that text again rather than a copy: a table of recent texts, found by a hash of the
// characters, remembers one per slot.
//
// Handing out a text costs no atomic operation: the arena takes references to a block from its
// count a batch at a time and hands them out one by one, and gives back those it did not hand
// out when it goes. Until then it keeps every block it made, so that a recent text can be handed
// out again from any of them.
class CellTextArena {
public:
    static constexpr qsizetype kLongText = 64;  // a power of two

    CellTextArena();
    ~CellTextArena();
    CellTextArena(const CellTextArena &) = delete;
    CellTextArena &operator=(const CellTextArena &) = delete;

    // The text as QString(text) would give it: null for a null view, empty for an empty one.
    QString add(QStringView text)
    {
        const qsizetype length = text.size();
        if (length == 0 || length >= kLongText || length >= m_end - m_next)
            return addElsewhere(text);
        copyShort(text.utf16(), length, m_next);
        return commit(length);
    }
    // Latin-1 bytes, as QString::fromLatin1 would give them.
    QString addLatin1(std::string_view text);
    // UTF-8 bytes, as QString::fromUtf8 would give them (malformed bytes become U+FFFD).
    QString addUtf8(std::string_view utf8);

    // Writing a text in place: room for at most `maxLength` characters, written from the pointer
    // returned, then finish(length) with the number actually written gives the text (an empty
    // one for 0). One text at a time: nothing else of the arena may be used in between.
    char16_t *start(qsizetype maxLength)
    {
        if (maxLength >= kLongText || maxLength >= m_end - m_next)
            return startElsewhere(maxLength);
        m_writingAlone = false;
        return m_next;
    }
    QString finish(qsizetype length)
    {
        if (length == 0 || m_writingAlone)
            return finishElsewhere(length);
        return commit(length);
    }

private:
    using Block = QTypedArrayData<char16_t>;
    static constexpr qsizetype kBlockCharacters = 240;  // with Qt's header and terminator: 498 bytes
    static constexpr int kReferenceBatch = 256;
    static constexpr int kRecentBits = 12;

    struct BlockReferences {
        Block *block;
        int held;  // taken from the block's count and not handed out; at least one, the arena's own
    };
    struct Recent {
        const char16_t *text = nullptr;
        std::uint32_t check = 0;  // bits of the text's hash and its length (commit); 0 while unused
        std::int32_t block = 0;   // in m_blocks
    };

    QString addElsewhere(QStringView text);
    char16_t *startElsewhere(qsizetype maxLength);
    QString finishElsewhere(qsizetype length);
    // Copies a short text (1 to kLongText - 1 units) eight bytes at a time, the last eight bytes
    // overlapping: for texts this short a call to memcpy costs more than the copy.
    static void copyShort(const char16_t *from, qsizetype length, char16_t *to)
    {
        if (length >= 4) {
            qsizetype i = 0;
            for (; i < length - 4; i += 4)
                std::memcpy(to + i, from + i, 8);
            std::memcpy(to + length - 4, from + length - 4, 8);
            return;
        }
        to[0] = from[0];
        if (length > 1)
            to[1] = from[1];
        if (length > 2)
            to[2] = from[2];
    }
    // Whether two short texts of that length are equal, compared as copyShort copies.
    static bool equalShort(const char16_t *a, const char16_t *b, qsizetype length)
    {
        if (length < 4)
            return a[0] == b[0] && (length < 2 || a[1] == b[1]) && (length < 3 || a[2] == b[2]);
        std::uint64_t x;
        std::uint64_t y;
        for (qsizetype i = 0; i < length - 4; i += 4) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return false;
        }
        std::memcpy(&x, a + length - 4, 8);
        std::memcpy(&y, b + length - 4, 8);
        return x == y;
    }

    // The next `length` characters of the block, written: a recent text equal to them, or else
    // they as a text of their own, then remembered.
    QString commit(qsizetype length)
    {
        char16_t *const text = m_next;
        const std::uint64_t hash = hashOf(text, length);
        Recent &recent = m_recent[hash >> (64 - kRecentBits)];
        // Other bits of the hash and the length, kept in the slot: most texts that are not the
        // slot's are told apart without reading the slot's text.
        const std::uint32_t check = (std::uint32_t(hash) & ~std::uint32_t(kLongText - 1)) | std::uint32_t(length);
        if (recent.check == check && equalShort(recent.text, text, length))
            return textIn(recent.block, recent.text, length);
        // Qt expects a text's data to end with a terminator (utf16() hands it out as a C string),
        // so each text has one.
        text[length] = u'\0';
        m_next = text + length + 1;
        const std::int32_t block = std::int32_t(m_blocks.size() - 1);
        recent = Recent{text, check, block};
        return textIn(block, text, length);
    }
    // A text of the block: one of the references held, taken more of first when only the
    // arena's own is left.
    QString textIn(std::int32_t block, const char16_t *text, qsizetype length)
    {
        BlockReferences &references = m_blocks[std::size_t(block)];
        if (references.held == 1) {
            references.block->ref_.fetchAndAddRelaxed(kReferenceBatch);
            references.held += kReferenceBatch;
        }
        --references.held;
        return QString(QString::DataPointer(references.block, const_cast<char16_t *>(text), length));
    }
    static std::uint64_t hashOf(const char16_t *text, qsizetype length)
    {
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;
        std::uint64_t hash = std::uint64_t(length) * kMix;
        std::uint64_t word;
        if (length >= 4) {
            for (qsizetype i = 0; i < length - 4; i += 4) {
                std::memcpy(&word, text + i, sizeof word);
                hash = (hash ^ word) * kMix;
            }
            std::memcpy(&word, text + length - 4, sizeof word);
        } else {
            word = text[0] | (length > 1 ? std::uint64_t(text[1]) << 16 : 0) | (length > 2 ? std::uint64_t(text[2]) << 32 : 0);
        }
        hash = (hash ^ word) * kMix;
        return hash ^ (hash >> 32);
    }

    std::vector<BlockReferences> m_blocks;  // every block made, the one being filled last
    char16_t *m_next = nullptr;
    char16_t *m_end = nullptr;
    QString m_alone;        // a long text being written
    bool m_writingAlone = false;
    std::unique_ptr<Recent[]> m_recent;  // 1 << kRecentBits texts
};
