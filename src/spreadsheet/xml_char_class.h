#pragma once

#include <array>

// The byte classes of XML names and white space, by table: the readers test every byte of every
// name and gap, and the general reader and the cell scanner must agree on both.
namespace XmlCharClass {

enum : unsigned char { kSpace = 1, kNameChar = 2 };

inline constexpr auto kClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            classes[c] = kSpace;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_'
            || c == '-' || c == '.' || c >= 0x80)
            classes[c] = kNameChar;
    }
    return classes;
}();

inline bool isSpace(char c) { return kClasses[static_cast<unsigned char>(c)] & kSpace; }
inline bool isNameChar(char c) { return kClasses[static_cast<unsigned char>(c)] & kNameChar; }

// The end of the run of name characters from `p` (at most up to `end`).
inline const char *nameEnd(const char *p, const char *end)
{
    while (p < end && isNameChar(*p))
        ++p;
    return p;
}

}  // namespace XmlCharClass
