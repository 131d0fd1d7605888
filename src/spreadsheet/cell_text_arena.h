#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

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
class CellTextArena {
public:
    static constexpr qsizetype kLongText = 64;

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
    static constexpr qsizetype kBlockCharacters = 240;  // with Qt's header and terminator: 498 bytes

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
    static constexpr int kRecentBits = 12;

    // The next `length` characters of the block, written: a recent text equal to them, or else
    // they as a text of their own, then remembered.
    QString commit(qsizetype length)
    {
        char16_t *const text = m_next;
        QString &recent = m_recent[hashOf(text, length) >> (64 - kRecentBits)];
        if (recent.size() == length && std::memcmp(recent.utf16(), text, size_t(length) * sizeof(char16_t)) == 0)
            return recent;
        // One more reference to the block, pointing at the text. Qt expects a text's data to end
        // with a terminator (utf16() hands it out as a C string), so each text has one.
        text[length] = u'\0';
        m_next = text + length + 1;
        QString::DataPointer data(m_block.data_ptr());
        data.ptr = text;
        data.size = length;
        recent = QString(std::move(data));
        return recent;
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

    QString m_block;        // the block being filled (its own contents are never read)
    char16_t *m_next = nullptr;
    char16_t *m_end = nullptr;
    QString m_alone;        // a long text being written
    bool m_writingAlone = false;
    std::unique_ptr<QString[]> m_recent;  // 1 << kRecentBits texts
};
