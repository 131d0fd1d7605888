#include "spreadsheet/cell_text_cleaning.h"

#include "foundation/text/string_extension.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using StringExtension::isTrimSpace;

constexpr char16_t kSoftHyphen = 0x00AD;

// Printable ASCII is never a trim space nor a soft hyphen: the common case skips the calls.
inline bool unusual(char16_t c)
{
    return c <= 0x20 || c >= 0x7F;
}

// Inside a text, only a unit up to the blank can need cleaning; four units are looked at at once
// for one. The subtraction sets the high bit of a lane below 0x21 (a borrow at most that of lanes
// above such a one).
constexpr std::uint64_t kOnes = 0x0001000100010001ULL;
constexpr std::uint64_t kHighs = 0x8000800080008000ULL;

inline std::uint64_t lowLanes(std::uint64_t word)
{
    return (word - kOnes * 0x21) & ~word & kHighs;
}

}  // namespace

namespace CellTextCleaning {

bool needsCleaning(QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return false;
    const char16_t *p = text.utf16();
    if (unusual(p[0]) && (isTrimSpace(p[0]) || p[0] == kSoftHyphen))
        return true;
    if (unusual(p[n - 1]) && isTrimSpace(p[n - 1]))
        return true;
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 4) {
            std::uint64_t low = 0;
            std::uint64_t word;
            for (qsizetype at = 0; at < n - 4 && !low; at += 4) {
                std::memcpy(&word, p + at, sizeof word);
                low = lowLanes(word);
            }
            std::memcpy(&word, p + n - 4, sizeof word);  // the last word may overlap the one before
            if (!low && !lowLanes(word))
                return false;
        }
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c > u' ')
            continue;
        if (c == u'\n' || c == u'\t')
            return true;
        if (c == u' ' && i + 1 < n && p[i + 1] == u' ')
            return true;
    }
    return false;
}

QString cleaned(const QString &text)
{
    if (!needsCleaning(text))
        return text;
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\n')
            result += QLatin1String("&hrt");
        else if (c == u'\t')
            result += QLatin1String("&tab;");
        else
            result += c;
    }
    QString collapsed = StringExtension::trimAll(result);
    if (collapsed.startsWith(QChar(kSoftHyphen)))
        collapsed.remove(0, 1);
    return collapsed;
}

QString cleanedInto(QStringView text, CellTextArena &arena)
{
    const qsizetype n = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 4 && n < CellTextArena::kLongText) {
            // Copied eight bytes at a time, the last eight overlapping, and looked at meanwhile.
            const char16_t *const from = text.utf16();
            char16_t *const to = arena.start(n);
            std::uint64_t low = 0;
            std::uint64_t word;
            for (qsizetype at = 0; at < n - 4; at += 4) {
                std::memcpy(&word, from + at, sizeof word);
                std::memcpy(to + at, &word, sizeof word);
                low |= lowLanes(word);
            }
            std::memcpy(&word, from + n - 4, sizeof word);
            std::memcpy(to + n - 4, &word, sizeof word);
            low |= lowLanes(word);
            if (!low && !unusual(from[0]) && !unusual(from[n - 1]))
                return arena.finish(n);
            if (!needsCleaning(text))
                return arena.finish(n);
            arena.finish(0);  // the copy is given up
        }
    }
    if (!needsCleaning(text))
        return arena.add(text);
    const QString result = cleaned(text.toString());
    return result.isEmpty() || result.size() >= CellTextArena::kLongText ? result : arena.add(result);
}

}  // namespace CellTextCleaning
