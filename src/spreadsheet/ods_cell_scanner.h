#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Reads one table cell of the common shapes straight from the bytes of an ODS "content.xml", in
// one pass: `<table:table-cell ../>`, or `<table:table-cell ..>` holding nothing, white space or
// paragraphs of plain text (`<text:p ..>..</text:p>`, `<text:p/>`) and then its end tag; the same
// for `table:covered-table-cell`. Anything else (marks or spans inside a paragraph, comments,
// references in attribute values, other children, a cell cut at the end of the bytes) is left to
// the general XML reader: the scanner then consumes nothing. What it accepts is well-formed and
// means what the general reader's tokens would make of it.
class OdsCellScanner {
public:
    struct Cell {
        // The start tag's attributes as written (raw values), in order.
        std::vector<std::pair<std::string_view, std::string_view>> attributes;
        // Every paragraph's raw text, in order (entities not decoded).
        std::vector<std::string_view> paragraphs;

        // The first attribute of that name, as XmlReader::rawAttribute gives it.
        std::optional<std::string_view> attribute(std::string_view name) const;
    };

    // White space, then one cell from the start of `bytes`: the number of bytes taken, or 0 when
    // the bytes do not start with a cell of a shape handled here.
    static std::size_t scan(std::string_view bytes, Cell &cell);
};
