#pragma once

#include "xml_char_class.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

// Reading the plain values of the readers' XML (attribute values and element texts such as
// counts, indexes and numbers): the xlsx and the ods decoder must agree on what a number is.
namespace XmlValueText {

// Without the XML white space (blank, tab, CR, LF) around it.
inline std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && XmlCharClass::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && XmlCharClass::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// An integer literal: an optional sign and decimal digits, white space around it allowed; none
// for anything else and for a number out of the 64-bit range.
inline std::optional<std::int64_t> parseInteger(std::string_view text)
{
    // The common case, a short run of digits, without the general path's calls.
    if (!text.empty() && text.size() <= 18) {
        std::int64_t value = 0;
        size_t i = 0;
        for (; i < text.size(); ++i) {
            const unsigned digit = unsigned(text[i]) - '0';
            if (digit > 9)
                break;
            value = value * 10 + digit;
        }
        if (i == text.size())
            return value;
    }
    text = trimmed(text);
    // from_chars takes a "-" but no "+": one sign at the most.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A real-number literal: an optional sign, then digits with an optional point and exponent, or
// "NaN" or "Infinity" (the spellings of the sheets' XML), white space around it allowed; none for
// anything else.
inline std::optional<double> parseReal(std::string_view text)
{
    text = trimmed(text);
    if (text == "NaN")
        return std::nan("");
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity")
        return negative ? -HUGE_VAL : HUGE_VAL;
    // from_chars would also take "inf" and "nan" spellings; a number starts with a digit or point.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace XmlValueText
