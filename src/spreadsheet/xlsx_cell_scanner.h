#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Reads one worksheet cell element (and the row tags around cells) of the common shapes straight from the bytes, in one pass:
// `<c r=".." s=".." t="..">` (attributes in any order, either quote) holding any of `<v>..</v>`
// or `<v/>`, `<f ..>..</f>` or `<f ../>`, and `<is>` with one `<t>`. Anything else (comments,
// CDATA, prefixed or unknown children, several text runs, white space around '=', references in
// attribute values, a cell cut at the end of the bytes) is left to the general XML reader: the
// scanner then consumes nothing. What it accepts is well-formed and means what the general
// reader's tokens would make of it.
class XlsxCellScanner {
public:
    struct Cell {
        std::optional<std::string_view> r;
        std::optional<std::string_view> s;
        std::optional<std::string_view> t;
        bool hasChild = false;  // any element or text inside the cell
        bool hasValue = false;  // a <v> child
        std::string_view rawValue;
        bool hasText = false;  // a <t> inside <is>
        std::string_view rawText;
    };

    // White space, then one cell from the start of `bytes`: the number of bytes taken, or 0 when
    // the bytes do not start with a cell of a shape handled here.
    static std::size_t scan(std::string_view bytes, Cell &cell);

    // White space, then the start tag of a row with its number `r` (`<row r=".." ...>`, not
    // self-closing): the bytes taken, or 0. `name` is the element's name within `bytes`.
    static std::size_t scanRowStart(std::string_view bytes, std::string_view &r, std::string_view &name);
    // White space, then `</row>`: the bytes taken, or 0.
    static std::size_t scanRowEnd(std::string_view bytes);

    // White space, then a shared string of one run, `<si><t ..>..</t></si>` (white space allowed
    // between the tags): the bytes taken and its raw text, or 0.
    static std::size_t scanSharedString(std::string_view bytes, std::string_view &rawText);
};
