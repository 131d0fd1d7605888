#include "sim_codec.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace SimCodec {

std::optional<std::string> base64Decode(const std::string &text)
{
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Padding is required: the length must be a multiple of 4, and '=' may only sit in the last
    // two places with nothing but '=' after it.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    unsigned int buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '=') {
            if (i + 2 < text.size())
                return std::nullopt;
            ++padding;
            continue;
        }
        if (padding)
            return std::nullopt;
        auto pos = alphabet.find(c);
        if (pos == std::string::npos)
            return std::nullopt;
        // Six bits per character accumulate and a byte is emitted once eight are available; "TWE="
        // yields 77 then 97, "Ma", and its two leftover bits are dropped.
        buffer = (buffer << 6) | static_cast<unsigned int>(pos);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

static int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> percentDecode(const std::string &text, bool plusIsBlank)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // A '%' needs two hex digits after it, so a trailing "%4" fails; "a%2Fb" decodes to
            // "a/b".
            if (i + 2 >= text.size())
                return std::nullopt;
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::vector<std::pair<std::string, std::string>>> formFields(const std::string &body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    // Without this check an empty body would split into one empty field.
    if (body.empty())
        return fields;
    for (const auto &part : split(body, '&')) {
        auto eq = part.find('=');
        auto name = percentDecode(part.substr(0, eq), true);
        // A part with no '=' becomes a field with an empty value, so "a=1&b" gives (a,1) and
        // (b,"").
        auto value = percentDecode(eq == std::string::npos ? std::string() : part.substr(eq + 1), true);
        if (!name || !value)
            return std::nullopt;
        fields.emplace_back(*name, *value);
    }
    return fields;
}

// Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        auto pos = text.find(separator, start);
        if (pos == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// Each random byte becomes two lowercase hex digits, so 16 bytes give a 32-character id.
std::string randomHex(int bytes)
{
    std::vector<unsigned char> raw(static_cast<size_t>(bytes));
    if (RAND_bytes(raw.data(), bytes) != 1)
        throw std::runtime_error("no random bytes");
    static const char *digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : raw) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace SimCodec
