#include "spreadsheet/utf8.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The code point of the multi-byte sequence at `p` (a byte of 0x80 or more) and its length, or 0
// when it is malformed: a bad lead or continuation byte, cut off, overlong, a surrogate or past
// U+10FFFF.
int sequence(const unsigned char *p, const unsigned char *end, char32_t &cp)
{
    const unsigned char c = *p;
    int length;
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

// The end of the run of ASCII bytes from `p`, looked at eight at a time.
const unsigned char *asciiRunEnd(const unsigned char *p, const unsigned char *end)
{
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

}  // namespace

namespace Utf8 {

bool isValid(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p < end) {
        p = asciiRunEnd(p, end);
        if (p >= end)
            break;
        char32_t cp;
        const int length = sequence(p, end, cp);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

qsizetype incompleteTail(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

qsizetype bomLength(QByteArrayView bytes)
{
    return bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF' ? 3 : 0;
}

QString decode(QByteArrayView bytes, const char *what)
{
    if (!isValid(bytes))
        throw std::runtime_error(std::string(what) + " is not valid UTF-8");
    return QString::fromUtf8(bytes.sliced(bomLength(bytes)));
}

QByteArrayView checkedText(QByteArrayView bytes, const char *what)
{
    if (!isValid(bytes))
        throw std::runtime_error(std::string(what) + " is not valid UTF-8");
    const QByteArrayView text = bytes.sliced(bomLength(bytes));
    return text.sliced(bomLength(text));
}

qsizetype decodeTo(QByteArrayView bytes, char16_t *out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    char16_t *const begin = out;
    while (p < end) {
        // A run of ASCII bytes, widened in a loop the compiler can vectorise.
        const unsigned char *const ascii = asciiRunEnd(p, end);
        for (; p < ascii; ++p)
            *out++ = *p;
        if (p == end)
            break;
        char32_t cp;
        const int length = sequence(p, end, cp);
        if (length == 0)
            return -1;
        if (cp >= 0x10000) {
            *out++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            *out++ = char16_t(cp);
        }
        p += length;
    }
    return out - begin;
}

qsizetype utf16Length(QByteArrayView bytes)
{
    // Every byte but a continuation byte starts a unit; a four-byte sequence makes two.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    qsizetype length = 0;
    while (p < end) {
        const unsigned char *const ascii = asciiRunEnd(p, end);
        length += ascii - p;
        for (p = ascii; p < end && *p >= 0x80; ++p)
            length += ((*p & 0xC0) != 0x80) + (*p >= 0xF0);
    }
    return length;
}

}  // namespace Utf8
