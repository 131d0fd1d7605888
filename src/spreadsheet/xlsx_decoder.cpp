/*
 * Decodes an xlsx package from a ZIP archive into named spreadsheet tables. The constructor runs a
 * fixed order of steps: it reads the workbook relationships to find the styles, shared-strings and
 * worksheet parts; then the style tables (number-format ids per cell format, format codes,
 * palette, fill colours, cell styles); then the shared strings; and last each sheet of the
 * workbook through parseTable. Small parts are parsed whole with pugixml. Shared strings and
 * worksheets are streamed through XmlReader, with XlsxCellScanner taking the common element shapes
 * straight from the bytes. Failures are std::runtime_error, and m_budget is charged for sheets,
 * cells and text throughout.
 */
#include "spreadsheet/xlsx_decoder.h"

#include "foundation/text/real_number_text.h"
#include "foundation/text/string_extension.h"
#include "spreadsheet/civil_days.h"
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/utf8.h"
#include "spreadsheet/xlsx_cell_scanner.h"
#include "spreadsheet/xml_namespace_resolver.h"
#include "spreadsheet/xml_reader.h"
#include "spreadsheet/xml_value_text.h"
#include "spreadsheet/zip_entry_stream.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

const char *const kRelationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Relationship types are compared as whole strings; a relationship of any other type is ignored.
const char *const kStylesType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char *const kWorksheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char *const kSharedStringsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

// The default indexed colours 0 to 63 (ECMA-376 Part 1, 18.8.27), as RRGGBB.
const char *const kDefaultPalette[64] = {
    "000000", "FFFFFF", "FF0000", "00FF00", "0000FF", "FFFF00", "FF00FF", "00FFFF", "000000", "FFFFFF",
    "FF0000", "00FF00", "0000FF", "FFFF00", "FF00FF", "00FFFF", "800000", "008000", "000080", "808000",
    "800080", "008080", "C0C0C0", "808080", "9999FF", "993366", "FFFFCC", "CCFFFF", "660066", "FF8080",
    "0066CC", "CCCCFF", "000080", "FF00FF", "FFFF00", "00FFFF", "800080", "800000", "008080", "0000FF",
    "00CCFF", "CCFFFF", "CCFFCC", "FFFF99", "99CCFF", "FF99CC", "CC99FF", "FFCC99", "3366FF", "33CCCC",
    "99CC00", "FFCC00", "FF9900", "FF6600", "666699", "969696", "003366", "339966", "003300", "333300",
    "993300", "993366", "333399", "333333"};

// Every message gets the "xlsx: " prefix, which passesUnchanged recognises, so a failure wrapped
// once with its part's path is not wrapped again further out.
[[noreturn]] void fail(const std::string &message)
{
    throw std::runtime_error("xlsx: " + message);
}

// Parses the text as an integer or fails; the message quotes at most 40 bytes of it.
std::int64_t requireInteger(std::string_view text, const char *what)
{
    const auto value = XmlValueText::parseInteger(text);
    if (!value)
        fail(std::string(what) + " '" + std::string(text.substr(0, 40)) + "' is not an integer");
    return *value;
}

// The number of a text: whole when it is an integer literal, else real; otherwise a failure.
CellValue parseNumber(std::string_view text)
{
    if (const auto whole = XmlValueText::parseInteger(text))
        return CellValue(*whole);
    // The integer parse comes first, so "3" becomes a whole value; the date and time conversions
    // then take the exact integer path.
    if (const auto real = XmlValueText::parseReal(text))
        return CellValue(*real);
    fail("'" + std::string(text.substr(0, 40)) + "' is not a number");
}

// Stands for a missing attribute. An attribute whose value is the text "null" compares equal to
// it.
QString nullText()
{
    return QStringLiteral("null");
}

QString attributeOrNull(const pugi::xml_node &node, const char *name)
{
    const pugi::xml_attribute attr = node.attribute(name);
    return attr ? QString::fromUtf8(attr.value()) : nullText();
}

using CivilDays::civilFromDays;

constexpr std::int64_t kMsPerDay = 86400000;
// The range of dates the reader accepts: a hundred million days either side.
constexpr double kMaxMs = 8.64e15;

// Converts a serial day count to milliseconds, truncated toward zero. Example: serial 1.5 gives
// 129600000. Whole serials are range-checked before the multiplication, so the integer product
// cannot overflow. The limit is 8.64e15 / 86400000, which is 1e8 days.
std::int64_t serialToMs(double serial, bool isWhole)
{
    double ms;
    if (isWhole) {
        if (std::fabs(serial) > kMaxMs / kMsPerDay)
            fail("a date serial number is out of range");
        // With |serial| at most 1e8, the product is at most 8.64e15 and fits an int64 exactly.
        ms = double(std::int64_t(serial) * 24 * 3600 * 1000);
    } else {
        ms = serial * 24 * 3600 * 1000;
        // The negated comparison also rejects NaN, for which every comparison is false.
        if (!(std::fabs(ms) <= kMaxMs))
            fail("a date serial number is out of range");
    }
    return std::int64_t(std::trunc(ms));
}

// Writes the magnitude with std::to_chars and puts the sign before the zero padding; width counts
// digits only. Example: -5 with width 4 gives "-0005".
void appendPadded(QString &out, std::int64_t value, int width)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value);
    const int length = int(result.ptr - buffer);
    if (value < 0)
        out += QLatin1Char('-');
    for (int i = length; i < width; ++i)
        out += QLatin1Char('0');
    out += QLatin1String(buffer, length);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

XlsxDecoder::XlsxDecoder(ZipArchive &archive, const SpreadsheetBudget &budget, Keep keep)
    : SpreadsheetDecoder(budget, keep)
{
    // Runs first, because every later step reads the targets it records.
    parseRelations(archive);
    pugi::xml_document styles;
    // Order matters here: parseColors fills m_palette before parsePatternFills resolves indexed
    // colours through it, and parsePatternFills fills m_fillBackgrounds before
    // parseCellStyleDefinitions reads it.
    if (loadStyles(archive, styles)) {
        parseFormattingIndexes(styles);
        parseNumberFormatting(styles);
        parseColors(styles);
        parsePatternFills(styles);
        parseCellStyleDefinitions(styles);
    } else {
        // The document is empty here, so no indexedColors is found and the palette is the 64
        // defaults.
        parseColors(styles);  // the default palette
    }
    // Comes before the sheets, because shared-string cells index m_sharedStrings as they are
    // finished.
    parseSharedStrings(archive);
    parseContent(archive);
}

std::string XlsxDecoder::resolveTarget(const QString &target)
{
    // A leading "/" names a path from the package root; anything else is relative to "xl/".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1).toStdString();
    // Example: "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "/xl/styles.xml"
    // gives "xl/styles.xml". Other path segments are passed through as they stand.
    return "xl/" + target.toStdString();
}

namespace {

// Parses a small part with pugixml: white-space text kept, no line-end rewriting, only the
// predefined entities and character references decoded (no document type, so no entity expansion).
bool loadPart(ZipArchive &archive, const std::string &path, pugi::xml_document &document)
{
    // An absent part gives false; each caller decides whether that is fatal.
    if (!archive.hasEntry(path.c_str()))
        return false;
    const QByteArray bytes = archive.read(path.c_str(), SpreadsheetLimits::kMaxWholePartBytes);
    if (!Utf8::isValid(bytes))
        fail("the part " + path + " is not valid UTF-8");
    // A byte-order mark is skipped, so pugixml's error offsets count from after it.
    const qsizetype start = Utf8::bomLength(bytes);
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.constData() + start, size_t(bytes.size() - start), options, pugi::encoding_utf8);
    if (!result)
        fail("the part " + path + " is not well-formed XML: " + result.description() + " at offset "
             + std::to_string(result.offset));
    return true;
}

}  // namespace

// A styles or shared-strings relationship records a single target, so a later one of the same type
// replaces an earlier one. Worksheets are keyed by Id, and insert replaces a duplicate Id. Without
// this part nothing is recorded, and every sheet then fails its relationship lookup in
// parseContent.
void XlsxDecoder::parseRelations(ZipArchive &archive)
{
    pugi::xml_document document;
    if (!loadPart(archive, "xl/_rels/workbook.xml.rels", document))
        return;
    for (const pugi::xpath_node &found : document.select_nodes("//Relationship")) {
        const pugi::xml_node relation = found.node();
        const std::string_view type = relation.attribute("Type").value();
        const bool isStyles = type == kStylesType;
        const bool isWorksheet = type == kWorksheetType;
        const bool isSharedStrings = type == kSharedStringsType;
        // Other types are skipped before Target is required, so only the three kinds used here
        // must have one.
        if (!isStyles && !isWorksheet && !isSharedStrings)
            continue;
        const pugi::xml_attribute target = relation.attribute("Target");
        if (!target)
            fail("a workbook relationship has no Target");
        const QString targetText = QString::fromUtf8(target.value());
        if (isStyles) {
            m_stylesTarget = targetText;
        } else if (isSharedStrings) {
            m_sharedStringsTarget = targetText;
        } else {
            const pugi::xml_attribute id = relation.attribute("Id");
            if (!id)
                fail("a worksheet relationship has no Id");
            m_worksheetTargets.insert(QString::fromUtf8(id.value()), targetText);
        }
    }
}

// False when no styles relationship was recorded or its part is absent; a malformed part throws
// instead.
bool XlsxDecoder::loadStyles(ZipArchive &archive, pugi::xml_document &document)
{
    return m_stylesTarget && loadPart(archive, resolveTarget(*m_stylesTarget), document);
}

// One entry per xf, in cellXfs order, so a cell's s attribute indexes m_numFormatIds. A missing
// numFmtId counts as 0, which kindOfFormatId reads as a plain number. When a styles part exists,
// it must have a cellXfs.
void XlsxDecoder::parseFormattingIndexes(const pugi::xml_document &styles)
{
    const pugi::xml_node cellXfs = styles.select_node("//cellXfs").node();
    if (!cellXfs)
        fail("the styles part has no cellXfs");
    for (const pugi::xml_node xf : cellXfs.children("xf")) {
        const pugi::xml_attribute id = xf.attribute("numFmtId");
        m_numFormatIds.append(id ? requireInteger(id.value(), "numFmtId") : 0);
    }
}

// Maps numFmtId to formatCode; a later duplicate id replaces the earlier one. A missing formatCode
// is stored as "null", which matches no code in kindOfFormat, so such an id falls back to its id
// range.
void XlsxDecoder::parseNumberFormatting(const pugi::xml_document &styles)
{
    const pugi::xml_node numFmts = styles.select_node("//numFmts").node();
    if (!numFmts)
        return;
    for (const pugi::xml_node numFmt : numFmts.children("numFmt")) {
        const pugi::xml_attribute id = numFmt.attribute("numFmtId");
        if (!id)
            continue;
        m_numFormats.insert(requireInteger(id.value(), "numFmtId"), attributeOrNull(numFmt, "formatCode"));
    }
}

// With 64 or more indexedColors entries, the file's list replaces the palette as written.
// Otherwise the 64 defaults, each prefixed "FF" to make ARGB, come first and the file's colours
// follow. Example: a file with 3 colours gives 67 entries, the file's at 64 to 66.
void XlsxDecoder::parseColors(const pugi::xml_document &styles)
{
    QList<QString> fileColors;
    if (const pugi::xml_node indexed = styles.select_node("//indexedColors").node()) {
        for (const pugi::xml_node color : indexed.children("rgbColor"))
            fileColors.append(attributeOrNull(color, "rgb"));
    }
    if (fileColors.size() >= 64) {
        m_palette = fileColors;
        return;
    }
    m_palette.clear();
    for (const char *rgb : kDefaultPalette)
        m_palette.append(QStringLiteral("FF") + QLatin1String(rgb));
    m_palette.append(fileColors);
}

// A pattern fill with no child adds its patternType, or "null". A fill with children adds one
// entry per bgColor child. That entry is its rgb when present; otherwise its indexed value
// resolved through m_palette, or the indexed text itself when it is not a valid index. Example:
// indexed="10" gives m_palette[10].
void XlsxDecoder::parsePatternFills(const pugi::xml_document &styles)
{
    for (const pugi::xpath_node &found : styles.select_nodes("//patternFill")) {
        const pugi::xml_node fill = found.node();
        // White-space text is kept when parsing, so a fill holding only white space counts as
        // having a child.
        if (!fill.first_child()) {
            m_fillBackgrounds.append(attributeOrNull(fill, "patternType"));
            continue;
        }
        for (const pugi::xml_node bgColor : fill.children("bgColor")) {
            const QString rgb = attributeOrNull(bgColor, "rgb");
            const QString indexed = attributeOrNull(bgColor, "indexed");
            // rgb takes precedence. With neither attribute present, rgb's "null" is what gets
            // appended.
            if (rgb != nullText() || indexed == nullText()) {
                m_fillBackgrounds.append(rgb);
                continue;
            }
            bool ok = false;
            // The index is trimmed before parsing; a failed parse or an out-of-range index keeps
            // the raw text.
            const qint64 index = indexed.trimmed().toLongLong(&ok);
            m_fillBackgrounds.append(ok && index >= 0 && index < m_palette.size() ? m_palette.at(index) : indexed);
        }
    }
}

// Only when cellStyleXfs exists: one CellStyle per cellXfs xf, with a black foreground. The
// background is looked up by fillId: first in m_fillBackgrounds, then in m_palette at the same
// index, else white. A non-integer fillId counts as 1 when it reads "true", else as 0.
void XlsxDecoder::parseCellStyleDefinitions(const pugi::xml_document &styles)
{
    if (!styles.select_node("//cellStyleXfs"))
        return;
    // Never null here: parseFormattingIndexes has already failed on a styles part with no cellXfs.
    const pugi::xml_node cellXfs = styles.select_node("//cellXfs").node();
    for (const pugi::xml_node xf : cellXfs.children("xf")) {
        std::int64_t fill = 0;
        if (const pugi::xml_attribute fillId = xf.attribute("fillId")) {
            const auto parsed = XmlValueText::parseInteger(fillId.value());
            fill = parsed ? *parsed : (QString::fromUtf8(fillId.value()).trimmed().toLower() == QLatin1String("true") ? 1 : 0);
        }
        if (fill < 0)
            fail("a fill index is negative");
        QString color;
        if (fill < m_fillBackgrounds.size())
            color = m_fillBackgrounds.at(fill);
        else if (fill < m_palette.size())
            color = m_palette.at(fill);
        else
            color = QStringLiteral("FFFFFFFF");
        // "none", empty text and integer text all become opaque white. Example: fillId 0 whose
        // pattern fill is "none" gives "FFFFFFFF".
        const QString background =
            color == QLatin1String("none") || color.isEmpty() || StringExtension::isInteger(color) ? QStringLiteral("FFFFFFFF") : color;
        m_cellStyles.append(CellStyle(QStringLiteral("FF000000"), background));
    }
}

namespace {

// The text of an element's direct text children, CR LF turned into LF.
void appendValueText(std::string_view raw, std::string &out)
{
    // Fast path: with no reference and no CR, the bytes are taken as they are. Otherwise entities
    // are decoded first, then a CR directly before an LF is dropped; a lone CR is kept. Example:
    // "a\r\nb" gives "a\nb".
    if (raw.find('&') == std::string_view::npos && raw.find('\r') == std::string_view::npos) {
        out.append(raw);
        return;
    }
    std::string decoded;
    XmlReader::decodeEntities(raw, decoded);
    for (size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == '\r' && i + 1 < decoded.size() && decoded[i + 1] == '\n')
            continue;
        out += decoded[i];
    }
}

// The same for the whole text of an element: the raw bytes themselves when they hold no
// reference and no CR, which is almost always so, else decoded into `out` (empty before).
std::string_view valueText(std::string_view raw, std::string &out)
{
    // The returned view points into raw or into out, so it stays valid only as long as both are
    // left unchanged.
    for (const char c : raw) {
        if (c == '&' || c == '\r') {
            appendValueText(raw, out);
            return out;
        }
    }
    return raw;
}

QString toQString(std::string_view utf8)
{
    // The length is passed explicitly, so the view needs no terminator.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Failures that already say what is wrong with the file: limits, the archive's and the part's own.
bool passesUnchanged(const std::runtime_error &error)
{
    const std::string_view what = error.what();
    for (const std::string_view prefix : {"xlsx: ", "The sheet", "The file", "The archive", "The part"}) {
        if (what.substr(0, prefix.size()) == prefix)
            return true;
    }
    return false;
}

}  // namespace

// Streams the shared-strings part. With no target, or no such entry, there are no strings, and any
// "s" cell then fails as out of range. Each si yields one string: the text of its t elements,
// joined in order, so rich-text runs are concatenated. An si with no t yields an empty string,
// which keeps the later indices aligned.
void XlsxDecoder::parseSharedStrings(ZipArchive &archive)
{
    if (!m_sharedStringsTarget)
        return;
    const std::string path = resolveTarget(*m_sharedStringsTarget);
    if (!archive.hasEntry(path.c_str()))
        return;
    ZipEntryStream stream(archive, path.c_str());
    XmlReader reader(stream);
    std::string text;
    int siDepth = 0;
    int tDepth = 0;
    // Caps the number of strings at maxCells, then charges the string's length in UTF-16 units to
    // the text budget.
    const auto addString = [&]() {
        // A file needs no more distinct strings than it may have cells.
        if (m_sharedStrings.size() >= m_budget.maxCells())
            throw std::runtime_error("The file is too large: it holds more than " + std::to_string(m_budget.maxCells())
                                     + " shared strings");
        QString string = m_sharedStringTexts.addUtf8(text);
        m_budget.spendText(string.size());
        m_sharedStrings.append(std::move(string));
    };
    try {
        for (;;) {
            // The fast path runs only outside an si and once the root is open. The callback
            // returns the bytes it took; 0 leaves those bytes to the token loop.
            if (siDepth == 0 && reader.openElements() > 0) {
                // Strings of one run straight from the bytes; the tokens below take the rest.
                reader.scanAhead([&](std::string_view bytes) {
                    std::string_view raw;
                    const size_t length = XlsxCellScanner::scanSharedString(bytes, raw);
                    if (length) {
                        text.clear();
                        // The raw size is checked before decoding, so an oversized run fails
                        // without being copied.
                        m_budget.checkTextBytes(std::int64_t(raw.size()));
                        appendValueText(raw, text);
                        addString();
                    }
                    return length;
                });
            }
            const XmlReader::Token token = reader.next();
            if (token == XmlReader::Token::EndOfDocument)
                break;
            if (token == XmlReader::Token::StartElement) {
                // Records the depth of the si, so its own end tag is told apart from those of the
                // elements inside it.
                if (siDepth == 0 && reader.name() == "si") {
                    siDepth = reader.depth();
                    text.clear();
                } else if (siDepth && tDepth == 0 && reader.name() == "t") {
                    tDepth = reader.depth();
                }
            } else if (token == XmlReader::Token::EndElement) {
                if (reader.depth() == tDepth)
                    tDepth = 0;
                else if (reader.depth() == siDepth) {
                    siDepth = 0;
                    addString();
                }
            } else if (token == XmlReader::Token::Text && tDepth && reader.depth() == tDepth) {
                appendValueText(reader.rawText(), text);
                // Checked on the accumulated text, so a string built from many runs is bounded as
                // a whole.
                m_budget.checkTextBytes(std::int64_t(text.size()));
            }
        }
    } catch (const std::runtime_error &error) {
        if (passesUnchanged(error))
            throw;
        fail("the part " + path + ": " + error.what());
    }
}

// Without workbook.xml there are no tables and no failure. Sheets are read in document order; each
// must have a name and an r:id whose relationship is a worksheet.
void XlsxDecoder::parseContent(ZipArchive &archive)
{
    pugi::xml_document workbook;
    if (!loadPart(archive, "xl/workbook.xml", workbook))
        return;
    const pugi::xpath_node_set sheets = workbook.select_nodes("//sheet");
    // Counted first: a workbook of too many sheets fails before any is read.
    for (size_t i = 0; i < sheets.size(); ++i)
        m_budget.spendSheet();
    for (const pugi::xpath_node &found : sheets) {
        const pugi::xml_node sheet = found.node();
        const pugi::xml_attribute name = sheet.attribute("name");
        if (!name)
            fail("a sheet has no name");
        // Looked up by namespace, so any prefix bound to the relationships namespace is accepted.
        const pugi::xml_attribute id = XmlNamespaceResolver::attribute(sheet, kRelationshipsNamespace, "id");
        if (!id)
            fail(std::string("the sheet '") + name.value() + "' has no relationship id");
        const QString rid = QString::fromUtf8(id.value());
        const auto target = m_worksheetTargets.constFind(rid);
        if (target == m_worksheetTargets.constEnd())
            fail(std::string("the sheet '") + name.value() + "' names no worksheet relationship");
        parseTable(archive, QString::fromUtf8(name.value()).trimmed(), *target);
    }
}

namespace {

// A cell reference of the common form, up to seven upper-case letters then one to 18 digits, read
// in one pass; false for any other form. The row is worked out only when asked for.
bool readCommonCellId(std::string_view id, std::int64_t &column, std::int64_t *row)
{
    // The letters form a bijective base-26 number; at most 7 are read. Example: "AB12" gives
    // column 1*26+2 = 28 and row 12. Lower case, "$" or an eighth letter make this return false,
    // leaving the general path to handle the reference.
    const char *p = id.data();
    const char *const end = p + id.size();
    const char *const lettersEnd = p + std::min<size_t>(id.size(), 7);
    column = 0;
    while (p < lettersEnd && unsigned(*p - 'A') < 26)
        column = column * 26 + (*p++ - 'A' + 1);
    // False when there is no letter, no digit, or more than 18 digits. At most 18 digits stay
    // below the int64 limit.
    if (p == id.data() || end - p < 1 || end - p > 18)
        return false;
    std::int64_t number = 0;
    for (; p < end; ++p) {
        const unsigned digit = unsigned(*p - '0');
        if (digit > 9)
            return false;
        // Without a row pointer, the digits are still checked but not summed.
        if (row)
            number = number * 10 + digit;
    }
    if (row)
        *row = number;
    return true;
}

// The column of a cell reference, the common form without a call.
std::int64_t columnOfCellId(std::string_view id)
{
    std::int64_t column;
    if (readCommonCellId(id, column, nullptr))
        return column;
    return XlsxDecoder::cellCoordsFromCellId(id).first;
}

}  // namespace

// General path: letters are taken from anywhere in the reference and upper-cased; the row is read
// from the text after as many bytes as there are letters. Example: "ab12" gives letters "AB" and
// row text "12", so (28, 12).
std::pair<std::int64_t, std::int64_t> XlsxDecoder::cellCoordsFromCellId(std::string_view id)
{
    std::int64_t column;
    std::int64_t commonRow;
    if (readCommonCellId(id, column, &commonRow))
        return {column, commonRow};
    std::string letters;
    for (const char c : id) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            letters += char(c & ~0x20);
    }
    const std::string_view rowText = id.substr(std::min(letters.size(), id.size()));
    const auto row = XmlValueText::parseInteger(rowText);
    if (!row)
        fail("the cell reference '" + std::string(id.substr(0, 20)) + "' has no row number");
    return {lettersToNumeric(letters), *row};
}

// Expects upper-case A to Z. Example: "ZZ" gives 26*26+26 = 702. The check after each step keeps
// the value below 2^40*26+26, far inside int64.
std::int64_t XlsxDecoder::lettersToNumeric(std::string_view letters)
{
    std::int64_t value = 0;
    for (const char c : letters) {
        value = value * 26 + (c - 'A' + 1);
        // Far past any real column; stops the arithmetic from overflowing.
        if (value > (std::int64_t(1) << 40))
            fail("the column '" + std::string(letters.substr(0, 20)) + "' is out of range");
    }
    return value;
}

// Renders a serial day count as "YYYY-MM-DDTHH:MM:SS.mmm". Example: serial 1.5 gives day 1 and
// rest 43200000; day 1-25569 is 1899-12-31, so the result is "1899-12-31T12:00:00.000".
QString XlsxDecoder::serialToDateText(double serial, bool isWhole)
{
    const std::int64_t ms = serialToMs(serial, isWhole);
    // 1899-12-30 is day -25569 from 1970-01-01.
    std::int64_t days = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    // Rounds the division down. Example: ms -1 gives day -1 and rest 86399999, that is
    // 23:59:59.999 of the previous day.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    std::int64_t year;
    unsigned month;
    unsigned day;
    civilFromDays(days - 25569, year, month, day);
    QString text;
    // 23 is the length of the full date-time text.
    text.reserve(23);
    appendPadded(text, year, 4);
    text += QLatin1Char('-');
    appendPadded(text, month, 2);
    text += QLatin1Char('-');
    appendPadded(text, day, 2);
    text += QLatin1Char('T');
    appendPadded(text, rest / 3600000, 2);
    text += QLatin1Char(':');
    appendPadded(text, rest / 60000 % 60, 2);
    text += QLatin1Char(':');
    appendPadded(text, rest / 1000 % 60, 2);
    text += QLatin1Char('.');
    appendPadded(text, rest % 1000, 3);
    return text;
}

// Keeps only the time of day, with the milliseconds dropped. Example: 0.75 gives "18:00:00", and
// -0.25 gives -21600000, moved up to 64800000, which is also "18:00:00".
QString XlsxDecoder::serialToTimeText(double serial, bool isWhole)
{
    std::int64_t rest = serialToMs(serial, isWhole) % kMsPerDay;
    if (rest < 0)
        rest += kMsPerDay;
    QString text;
    text.reserve(8);
    appendPadded(text, rest / 3600000, 2);
    text += QLatin1Char(':');
    appendPadded(text, rest / 60000 % 60, 2);
    text += QLatin1Char(':');
    appendPadded(text, rest / 1000 % 60, 2);
    return text;
}

namespace {

enum class NumberKind { Number, Date, Time, Text, OneDecimal };

// Ids 14 to 17 and 22 read as dates, 18 to 21 and 45 to 47 as times, and all others as numbers.
NumberKind kindOfFormatId(std::int64_t id)
{
    if ((id >= 14 && id <= 17) || id == 22)
        return NumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return NumberKind::Time;
    return NumberKind::Number;
}

// A custom format code is consulted first, but only a few exact codes are recognised. A code
// containing "#0" is a number, and any other code falls back to the id ranges. Example: id 164
// with code "yyyy-mm-dd" reads as a Number; id 14 with no code reads as a Date.
NumberKind kindOfFormat(std::int64_t id, const QHash<std::int64_t, QString> &formats)
{
    const auto code = formats.constFind(id);
    if (code == formats.constEnd())
        return kindOfFormatId(id);
    if (*code == QLatin1String("General"))
        return NumberKind::Number;
    if (*code == QLatin1String("0.0"))
        return NumberKind::OneDecimal;
    if (*code == QLatin1String("@"))
        return NumberKind::Text;
    if (*code == QLatin1String("dd/mm/yy") || *code == QLatin1String("dd/mm/yyyy"))
        return NumberKind::Date;
    if (*code == QLatin1String("hh:mm:ss"))
        return NumberKind::Time;
    if (code->contains(QLatin1String("#0")))
        return NumberKind::Number;
    return kindOfFormatId(id);
}

}  // namespace

namespace {

// Element names compared without a library call: the hot loop below makes millions of these.
template <size_t N>
inline bool isName(std::string_view name, const char (&literal)[N])
{
    // N counts the literal's terminating zero, hence N - 1.
    if (name.size() != N - 1)
        return false;
    for (size_t i = 0; i < N - 1; ++i) {
        if (name[i] != literal[i])
            return false;
    }
    return true;
}

}  // namespace

namespace {

enum class CellType { Number, SharedString, Boolean, Error, String, InlineString };

CellType cellTypeOf(std::optional<std::string_view> t)
{
    if (!t)
        return CellType::Number;
    if (isName(*t, "s"))
        return CellType::SharedString;
    if (isName(*t, "b"))
        return CellType::Boolean;
    if (isName(*t, "e"))
        return CellType::Error;
    if (isName(*t, "str"))
        return CellType::String;
    if (isName(*t, "inlineStr"))
        return CellType::InlineString;
    return CellType::Number;  // any other type reads as a number
}

// Used only in failure messages; every type not listed, including String, prints as "str".
const char *typeName(CellType type)
{
    switch (type) {
    case CellType::SharedString:
        return "s";
    case CellType::Boolean:
        return "b";
    case CellType::Error:
        return "e";
    default:
        return "str";
    }
}

}  // namespace

void XlsxDecoder::parseTable(ZipArchive &archive, const QString &name, const QString &target)
{
    // An earlier table of the same trimmed name is replaced.
    m_tables.insert(name, SpreadsheetTable());
    SpreadsheetTable &table = *m_tables.find(name);
    // One palette for all tables: a workbook of many sheets and many cell formats must not copy
    // the formats once per sheet.
    if (m_tablePalette.isEmpty()) {
        // Taken over rather than copied: there may be many formats.
        m_cellStyleCount = m_cellStyles.size();
        m_tablePalette = std::exchange(m_cellStyles, QList<CellStyle>());
        m_tablePalette.append(CellStyle());
    }
    // QList is implicitly shared, so every table refers to the one palette's data.
    table.stylePalette = m_tablePalette;
    const std::int32_t defaultStyleId = std::int32_t(m_cellStyleCount);

    const std::string path = resolveTarget(target);
    // A missing worksheet is fatal, unlike a missing shared-strings part.
    if (!archive.hasEntry(path.c_str()))
        fail("the worksheet " + path + " of the sheet '" + name.toStdString() + "' is missing");
    // Scanned while it is being inflated, through a window of fixed size: the worksheet is by far
    // the largest part, and what it holds besides cells (white space, say) costs nothing.
    ZipEntryStream stream(archive, path.c_str());
    XmlReader reader(stream);

    // Per-cell state, reused from cell to cell. Nothing in it points into the reader's window,
    // which moves on while a cell is read token by token.
    std::string vText;
    // vText and tText receive decoded value and inline text when the raw bytes need decoding, or
    // when tokens deliver the text piece by piece.
    std::string tText;
    // The cell's value and inline text: views of the bytes read, or of the two above.
    std::string_view vView;
    std::string_view tView;
    QList<CellValue> valueRow;
    // Always empty; appended for rows without values and for each row of a gap.
    QList<CellValue> noValues;
    QList<std::int32_t> styleRow;
    // The style list of the last row appended, shared by later rows styled alike.
    QList<std::int32_t> lastStyleRow;
    std::int64_t rowNumber = 0;
    bool sawSheetData = false;
    bool inSheetData = false;
    bool inRow = false;
    bool inCell = false;
    bool cellHasChild = false;
    bool vFound = false;
    int vDepth = 0;  // depth of the first v while inside it
    bool tFound = false;
    int tDepth = 0;
    CellType cellType = CellType::Number;
    bool cellHasStyle = false;
    std::int64_t cellStyleIndex = 0;
    // Used to reserve room for the next row's values and styles.
    qsizetype lastRowLength = 0;

    // A text kept for one cell counts against the file's characters.
    const auto keptText = [&](std::string_view utf8) {
        QString text = toQString(utf8);
        m_budget.spendText(text.size());
        return CellValue(std::move(text));
    };

    // Turns the current cell's state into one value and one style entry. A cell with no content,
    // such as <c r="A1" s="3"/>, adds nothing; the padding of a later cell in the row fills its
    // column.
    const auto finishCell = [&]() {
        if (!cellHasChild)
            return;  // a cell with no content adds neither a value nor a style entry
        CellValue value;
        if (cellType == CellType::InlineString) {
            // An inline string needs a t, although that t may be empty.
            if (!tFound)
                fail("an inline-string cell in the sheet '" + name.toStdString() + "' has no text");
            value = keptText(tView);
        } else if (cellType != CellType::Number) {
            if (!vFound)
                fail(std::string("a cell of type '") + typeName(cellType) + "' in the sheet '" + name.toStdString()
                     + "' has no value");
            if (cellType == CellType::SharedString) {
                // The index must name a string read by parseSharedStrings.
                const std::int64_t index = requireInteger(vView, "a shared-string index");
                if (index < 0 || index >= m_sharedStrings.size())
                    fail("the shared-string index " + std::to_string(index) + " is out of range");
                value = CellValue(m_sharedStrings[index]);  // every cell shares the one text
            } else if (cellType == CellType::Boolean) {
                // Only the exact text "1" is true; any other text, "true" included, is false.
                value = CellValue(vView == "1");
            } else {
                // Error and str cells keep their value as text.
                value = keptText(vView);
            }
        } else {
            if (!vFound)
                fail("a number cell in the sheet '" + name.toStdString() + "' has no value");
            NumberKind kind = NumberKind::Number;
            if (cellHasStyle) {
                const std::int64_t s = cellStyleIndex;
                // With no styles part, m_numFormatIds is empty, so any s on a number cell fails
                // here.
                if (s < 0 || s >= m_numFormatIds.size())
                    fail("the style index " + std::to_string(s) + " names no cell format");
                kind = kindOfFormat(m_numFormatIds.at(s), m_numFormats);
            }
            const std::string_view v = vView;
            // An empty value text (a formula whose value was never computed, as scripts write
            // them) leaves the cell empty rather than failing the whole workbook.
            if (!v.empty()) {
                switch (kind) {
                case NumberKind::Number:
                    value = parseNumber(v);
                    break;
                case NumberKind::Text:
                    value = keptText(v);
                    break;
                case NumberKind::OneDecimal: {
                    const auto real = XmlValueText::parseReal(v);
                    if (!real)
                        fail("'" + std::string(v.substr(0, 40)) + "' is not a number");
                    // When the formatted real ends in ".0", for example "3.0", the cell becomes
                    // the text "3"; otherwise it keeps the real.
                    const QString text = doubleToString(*real);
                    value = text.endsWith(QLatin1String(".0")) ? CellValue(text.left(text.lastIndexOf(QLatin1Char('.'))))
                                                               : CellValue(*real);
                    break;
                }
                case NumberKind::Date:
                case NumberKind::Time: {
                    // Whole serials take the exact integer conversion in serialToMs.
                    const CellValue number = parseNumber(v);
                    const bool whole = number.isInteger();
                    const double serial = whole ? double(number.integer()) : number.real();
                    value = CellValue(kind == NumberKind::Date ? serialToDateText(serial, whole)
                                                               : serialToTimeText(serial, whole));
                    break;
                }
                }
            }
        }
        valueRow.append(std::move(value));
        // No s, or a negative s, gives the default style; an s below the style count is kept as it
        // is.
        if (!cellHasStyle) {
            styleRow.append(defaultStyleId);
        } else {
            const std::int64_t s = cellStyleIndex;
            if (s < 0)
                styleRow.append(defaultStyleId);
            else if (s < m_cellStyleCount)
                styleRow.append(std::int32_t(s));
        }
        // Every finished cell costs one unit of the cell budget.
        m_budget.spendCells(1, name);
        countFilledColumn(table, valueRow, valueRow.back());
    };

    // Appends the finished row to the table. If the row has a value and its number jumps ahead,
    // the missing rows are filled first. Example: with 2 rows in the table and r=5, gap = 5-1-2 =
    // 2 empty rows, then this row becomes the fifth. A number at or below the next position adds
    // no gap; the row is simply appended.
    const auto finishRow = [&]() {
        const bool hasValue = isNotEmptyRow(valueRow);
        // Compared as size + 1 so that the least row number cannot overflow.
        if (hasValue && table.rowCount() + 1 < rowNumber) {
            const qsizetype gap = qsizetype(rowNumber - 1 - table.rowCount());
            m_budget.spendCells(gap, name);  // one for each row of the gap
            appendRow(table, noValues, gap);
            table.styles.insert(table.styles.end(), std::size_t(gap), QList<std::int32_t>());
        }
        // Cells count, not rows: a row costs one only when it holds no cell.
        if (valueRow.isEmpty())
            m_budget.spendCells(1, name);
        // Rows with no value are stored as empty lists, so trailing empty cells add no styles.
        if (hasValue) {
            lastRowLength = valueRow.size();
            appendRow(table, valueRow);
            // Rows styled alike share one list; the next row's styles then reuse this storage.
            if (styleRow == lastStyleRow) {
                table.styles.push_back(lastStyleRow);
            } else {
                lastStyleRow = std::move(styleRow);
                table.styles.push_back(lastStyleRow);
                styleRow = QList<std::int32_t>();
            }
        } else {
            lastRowLength = 0;
            appendRow(table, noValues);
            table.styles.push_back(QList<std::int32_t>());
        }
        // A row kept as texts leaves its values here: their room serves the next row.
        valueRow.clear();
        styleRow.clear();
        valueRow.reserve(lastRowLength);
        styleRow.reserve(lastRowLength);
        if (hasValue && table.rowCount() > table.maxRows)
            table.maxRows = int(table.rowCount());  // as countFilledRow, whose row is gone
    };

    // Starts a cell: it requires r, and pads the row up to the column before this one. Padded
    // cells get empty values and kNoStyle, and each costs one cell. Example: one value in the row
    // and a cell in column D pad to 3 entries, charging 2. A column at or before the row's end
    // pads nothing, and the cell is appended at the end.
    const auto startCell = [&](std::optional<std::string_view> r, std::optional<std::string_view> t,
                               std::optional<std::string_view> s) {
        if (!r)
            fail("a cell of the sheet '" + name.toStdString() + "' has no reference (r)");
        const std::int64_t column = columnOfCellId(*r);
        if (valueRow.size() < column - 1) {
            m_budget.spendCells(column - 1 - valueRow.size(), name);
            valueRow.resize(column - 1);
            styleRow.resize(column - 1, SpreadsheetTable::kNoStyle);
        }
        cellType = cellTypeOf(t);
        cellHasStyle = s.has_value();
        // When present, s must be an integer, whatever the cell type.
        if (cellHasStyle)
            cellStyleIndex = requireInteger(*s, "the style index");
        cellHasChild = vFound = tFound = false;
        vDepth = tDepth = 0;
        vText.clear();
        tText.clear();
        vView = tView = {};
    };

    // Cells of the common shapes are read straight from the bytes; the scanner leaves anything
    // else (and a cell cut at the end of the reader's window) to the tokens below.
    XlsxCellScanner::Cell scanned;
    // Each scanned cell runs startCell, takes its state from the scanner, then finishCell. This
    // happens inside the callback, because rawValue and rawText may point into the reader's
    // window, which moves once the callback returns.
    const auto scanCells = [&]() {
        reader.scanAhead([&](std::string_view bytes) {
            const size_t length = XlsxCellScanner::scan(bytes, scanned);
            if (length) {
                startCell(scanned.r, scanned.t, scanned.s);
                cellHasChild = scanned.hasChild;
                vFound = scanned.hasValue;
                tFound = scanned.hasText;
                if (vFound)
                    vView = valueText(scanned.rawValue, vText);
                if (tFound)
                    tView = valueText(scanned.rawText, tText);
                finishCell();
            }
            return length;
        });
    };

    // Rows of such cells likewise, while the reader is right inside sheetData or a row.
    const auto scanRows = [&]() {
        for (;;) {
            if (!XmlReader::markupAhead(reader.unread()) && reader.unread().size() >= XmlReader::kScanReserve)
                return;
            if (!inRow) {
                std::string_view r;
                std::string_view rowName;
                const size_t length = XlsxCellScanner::scanRowStart(reader.unread(), r, rowName);
                if (length == 0) {
                    if (reader.unread().size() >= XmlReader::kScanReserve || !reader.readMore())
                        return;
                    continue;
                }
                // The row number is read as in the token path. The reader is told that the row is
                // open, so the depth checks of the token loop stay in step.
                rowNumber = requireInteger(r, "the row number");
                inRow = true;
                reader.skipUnreadAndOpen(length, rowName);
            }
            scanCells();
            if (!XmlReader::markupAhead(reader.unread()) && reader.unread().size() >= XmlReader::kScanReserve)
                return;
            const size_t length = XlsxCellScanner::scanRowEnd(reader.unread());
            if (length == 0) {
                if (reader.unread().size() >= XmlReader::kScanReserve || !reader.readMore())
                    return;
                continue;
            }
            // The reader is told that the row is closed, keeping its element count in step with
            // the tag just skipped.
            reader.skipUnreadAndClose(length);
            inRow = false;
            finishRow();
        }
    };

    try {
        bool first = true;
        for (;;) {
            // The fast path runs only between cells: directly inside sheetData (worksheet and
            // sheetData open) or directly inside a row.
            if (inSheetData && !inCell && reader.openElements() == (inRow ? 3 : 2))
                scanRows();
            const XmlReader::Token token = reader.next();
            if (token == XmlReader::Token::EndOfDocument)
                break;
            const int depth = reader.depth();
            if (first) {
                // The first token that is not document-level text is the root.
                if (token == XmlReader::Token::StartElement) {
                    if (!isName(reader.name(), "worksheet"))
                        fail("the root of " + path + " is not a worksheet");
                    first = false;
                }
                continue;
            }
            if (inCell) {
                // The end of the c at depth 4 ends the cell. The views then point at the texts
                // gathered from the tokens.
                if (token == XmlReader::Token::EndElement && depth == 4) {
                    inCell = false;
                    vView = vText;
                    tView = tText;
                    finishCell();
                    continue;
                }
                // Any token inside the cell, white-space text included, counts as content.
                cellHasChild = true;
                if (token == XmlReader::Token::StartElement) {
                    // Only the first v directly inside the c is taken; any later v is ignored.
                    if (depth == 5 && !vFound && isName(reader.name(), "v")) {
                        vFound = true;
                        vDepth = 5;
                    } else if (tDepth == 0 && isName(reader.name(), "t")) {
                        tFound = true;
                        tDepth = depth;
                    }
                } else if (token == XmlReader::Token::EndElement) {
                    if (depth == vDepth)
                        vDepth = 0;
                    if (depth == tDepth)
                        tDepth = 0;
                } else if (token == XmlReader::Token::Text) {
                    if (vDepth && depth == vDepth) {
                        appendValueText(reader.rawText(), vText);
                        m_budget.checkTextBytes(std::int64_t(vText.size()));
                    } else if (tDepth && depth == tDepth) {
                        appendValueText(reader.rawText(), tText);  // every run of an inline string joins in
                        m_budget.checkTextBytes(std::int64_t(tText.size()));
                    }
                }
                continue;
            }
            if (token == XmlReader::Token::StartElement) {
                // Only the first sheetData directly under the root is read; anything after it is
                // skipped.
                if (depth == 2 && !sawSheetData && isName(reader.name(), "sheetData")) {
                    sawSheetData = inSheetData = true;
                } else if (inSheetData && depth == 3 && isName(reader.name(), "row")) {
                    // The token path also requires the row's number.
                    const auto r = reader.rawAttribute("r");
                    if (!r)
                        fail("a row of the sheet '" + name.toStdString() + "' has no number (r)");
                    rowNumber = requireInteger(*r, "the row number");
                    inRow = true;
                } else if (inRow && depth == 4 && isName(reader.name(), "c")) {
                    startCell(reader.rawAttribute("r"), reader.rawAttribute("t"), reader.rawAttribute("s"));
                    inCell = true;
                }
            } else if (token == XmlReader::Token::EndElement) {
                if (inRow && depth == 3) {
                    inRow = false;
                    finishRow();
                } else if (inSheetData && depth == 2) {
                    inSheetData = false;
                }
            }
        }
    } catch (const std::runtime_error &error) {
        if (passesUnchanged(error))
            throw;
        fail("the worksheet " + path + ": " + error.what());
    }
    // A worksheet must have a sheetData, even an empty one.
    if (!sawSheetData)
        fail("the worksheet " + path + " has no sheetData");
    checkNormalizedSize(table, name);
    normalizeTable(table);
}
