#include "spreadsheet/ods_decoder.h"

#include "spreadsheet/cell_text_arena.h"
#include "spreadsheet/civil_days.h"
#include "spreadsheet/ods_cell_scanner.h"
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/xml_char_class.h"
#include "spreadsheet/xml_reader.h"
#include "spreadsheet/xml_value_text.h"
#include "spreadsheet/zip_entry_stream.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string &message)
{
    throw std::runtime_error("ods: " + message);
}

// Blanks that "text:s" may add to one file: far beyond any real sheet, small enough for memory.
constexpr std::int64_t kMaxGeneratedBlanks = 16 * 1024 * 1024;

// The repeat count of an element from the raw value of its attribute `attribute` (1 without one).
std::int64_t repeatCount(std::optional<std::string_view> raw, std::string_view attribute)
{
    if (!raw)
        return 1;
    const auto count = XmlValueText::parseInteger(*raw);
    if (!count || *count < 0)
        fail("the repeat count " + std::string(attribute) + "='" + std::string(raw->substr(0, 40)) + "' is no valid integer");
    return *count;
}

// The number of a text: whole when it is an integer literal, else real; otherwise a failure.
CellValue parseNumber(std::string_view text)
{
    if (const auto whole = XmlValueText::parseInteger(text))
        return CellValue(*whole);
    if (const auto real = XmlValueText::parseReal(text))
        return CellValue(*real);
    fail("'" + std::string(text.substr(0, 40)) + "' is not a number");
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

using CivilDays::civilFromDays;
using CivilDays::daysFromCivil;

void appendPadded(std::string &out, std::int64_t value, int width)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value);
    const int length = int(result.ptr - buffer);
    if (value < 0)
        out += '-';
    for (int i = length; i < width; ++i)
        out += '0';
    out.append(buffer, size_t(length));
}

// Style names as keys, looked up by the views the reader gives.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// What one cell contributes to its row before repetition.
struct CellRun {
    CellValue value;
    std::int32_t style;
    std::int64_t repeat;
};

}  // namespace

QString OdsDecoder::dateText(std::string_view iso)
{
    const std::string_view original = iso;
    const auto bad = [&]() -> QString { fail("'" + std::string(original.substr(0, 40)) + "' is not an ISO 8601 date"); };
    size_t i = 0;
    const auto digits = [&](size_t count, std::int64_t &out) {
        if (i + count > iso.size())
            return false;
        out = 0;
        for (size_t k = 0; k < count; ++k) {
            const char c = iso[i + k];
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + (c - '0');
        }
        i += count;
        return true;
    };
    iso = XmlValueText::trimmed(iso);
    bool negativeYear = false;
    if (!iso.empty() && (iso[0] == '+' || iso[0] == '-')) {
        negativeYear = iso[0] == '-';
        ++i;
    }
    std::int64_t year, month, day, hour = 0, minute = 0, second = 0, micros = 0;
    const size_t yearStart = i;
    while (i < iso.size() && iso[i] >= '0' && iso[i] <= '9')
        ++i;
    const size_t yearDigits = i - yearStart;
    i = yearStart;
    if (yearDigits < 4 || !digits(yearDigits == 8 ? 4 : std::min<size_t>(yearDigits, 6), year))
        return bad();
    if (negativeYear)
        year = -year;
    if (i < iso.size() && iso[i] == '-')
        ++i;
    if (!digits(2, month))
        return bad();
    if (i < iso.size() && iso[i] == '-')
        ++i;
    if (!digits(2, day))
        return bad();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return bad();
    std::int64_t offsetMinutes = 0;
    bool hasZone = false;
    if (i < iso.size()) {
        if (iso[i] != 'T' && iso[i] != 't' && iso[i] != ' ')
            return bad();
        ++i;
        if (!digits(2, hour))
            return bad();
        if (i < iso.size() && iso[i] == ':')
            ++i;
        if (i < iso.size() && iso[i] >= '0' && iso[i] <= '9') {
            if (!digits(2, minute))
                return bad();
            if (i < iso.size() && iso[i] == ':')
                ++i;
            if (i < iso.size() && iso[i] >= '0' && iso[i] <= '9') {
                if (!digits(2, second))
                    return bad();
                if (i < iso.size() && (iso[i] == '.' || iso[i] == ',')) {
                    ++i;
                    int count = 0;
                    while (i < iso.size() && iso[i] >= '0' && iso[i] <= '9') {
                        if (count < 6)
                            micros = micros * 10 + (iso[i] - '0');
                        ++count;
                        ++i;
                    }
                    if (count == 0)
                        return bad();
                    for (int k = std::min(count, 6); k < 6; ++k)
                        micros *= 10;
                }
            }
        }
        if (hour > 24 || minute > 59 || second > 59)
            return bad();
        if (i < iso.size() && iso[i] == ' ')
            ++i;
        if (i < iso.size()) {
            hasZone = true;
            if (iso[i] == 'Z' || iso[i] == 'z') {
                ++i;
            } else if (iso[i] == '+' || iso[i] == '-') {
                const int sign = iso[i] == '-' ? -1 : 1;
                ++i;
                std::int64_t zoneHours = 0, zoneMinutes = 0;
                if (!digits(2, zoneHours))
                    return bad();
                if (i < iso.size() && iso[i] == ':')
                    ++i;
                if (i < iso.size() && !digits(2, zoneMinutes))
                    return bad();
                offsetMinutes = sign * (zoneHours * 60 + zoneMinutes);
            } else {
                return bad();
            }
        }
        if (i != iso.size())
            return bad();
    }
    // Everything as microseconds since 1970 without zones; days past a month's end roll over.
    std::int64_t total = daysFromCivil(year, unsigned(month), 1) + (day - 1);
    std::int64_t us = ((total * 24 + hour) * 60 + minute - offsetMinutes) * 60 + second;
    // Dates more than a hundred million days from 1970 are out of range (and would overflow).
    constexpr std::int64_t kMaxSeconds = 8640000000000LL;
    if (us > kMaxSeconds || us < -kMaxSeconds)
        fail("'" + std::string(original.substr(0, 40)) + "' is out of the range of dates");
    us = us * 1000000 + micros;
    std::int64_t days = us / 86400000000LL;
    std::int64_t rest = us % 86400000000LL;
    if (rest < 0) {
        rest += 86400000000LL;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    std::string out;
    out.reserve(30);
    appendPadded(out, y, 4);
    out += '-';
    appendPadded(out, m, 2);
    out += '-';
    appendPadded(out, d, 2);
    out += 'T';
    appendPadded(out, rest / 3600000000LL, 2);
    out += ':';
    appendPadded(out, rest / 60000000 % 60, 2);
    out += ':';
    appendPadded(out, rest / 1000000 % 60, 2);
    out += '.';
    appendPadded(out, rest / 1000 % 1000, 3);
    if (rest % 1000)
        appendPadded(out, rest % 1000, 3);
    if (hasZone)
        out += 'Z';
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString OdsDecoder::timeText(std::string_view duration)
{
    if (duration.size() < 3)
        fail("'" + std::string(duration) + "' is not a time");
    const std::string_view inner = duration.substr(2, duration.size() - 3);
    QString text = QString::fromUtf8(inner.data(), qsizetype(inner.size()));
    text.replace(QLatin1Char('H'), QLatin1Char(':')).replace(QLatin1Char('M'), QLatin1Char(':')).replace(QLatin1Char('|'), QLatin1Char(':'));
    return text;
}

namespace {

// A package saved with a password lists, in its manifest, how each encrypted part was encrypted:
// an element "encryption-data" (in the manifest's namespace, under whatever prefix). A manifest
// that is missing, unreadable or over a megabyte counts as none.
bool isEncryptedPackage(ZipArchive &archive)
{
    static constexpr std::int64_t kMaxManifestBytes = std::int64_t(1) << 20;
    const char *const path = "META-INF/manifest.xml";
    if (!archive.hasEntry(path))
        return false;
    QByteArray manifest;
    try {
        manifest = archive.read(path, kMaxManifestBytes);
    } catch (const std::runtime_error &) {
        return false;
    }
    static const QByteArray name = QByteArrayLiteral("encryption-data");
    for (qsizetype at = manifest.indexOf(name); at >= 0; at = manifest.indexOf(name, at + 1)) {
        qsizetype start = at;
        while (start > 0 && XmlCharClass::isNameChar(manifest[start - 1]))
            --start;
        // The element's name: "encryption-data" alone or after one prefix and its colon.
        const QByteArrayView prefix(manifest.constData() + start, at - start);
        const bool prefixFits = prefix.isEmpty() || (prefix.endsWith(':') && prefix.count(':') == 1);
        const qsizetype end = at + name.size();
        const bool nameEnds = end < manifest.size()
                              && (XmlCharClass::isSpace(manifest[end]) || manifest[end] == '/' || manifest[end] == '>');
        if (start > 0 && manifest[start - 1] == '<' && prefixFits && nameEnds)
            return true;
    }
    return false;
}

}  // namespace

OdsDecoder::OdsDecoder(ZipArchive &archive, const SpreadsheetBudget &budget, Keep keep)
    : SpreadsheetDecoder(budget, keep)
{
    try {
        parseContent(archive);
    } catch (const std::runtime_error &) {
        // The parts of a package saved with a password are encrypted and fail as XML; its manifest
        // tells why. Asked only then, so a readable file costs nothing more.
        if (isEncryptedPackage(archive))
            throw PasswordProtectedWorkbook();
        throw;
    }
}

void OdsDecoder::parseContent(ZipArchive &archive)
{
    if (!archive.hasEntry("content.xml"))
        fail("the archive has no content.xml");
    // Streamed through a window of fixed size: what the part holds besides cells and styles (white
    // space, say) costs nothing, and nothing below points into the window once a token is done.
    ZipEntryStream stream(archive, "content.xml");
    XmlReader reader(stream);
    CellTextArena cellTexts;  // the short texts of text cells, in shared blocks

    // Style definitions may in principle follow their use, so cells keep style names and the
    // names are resolved once the whole part is read.
    struct TableContext {
        QString name;
        SpreadsheetTable table;
        std::vector<QString> styleNames;  // per style id; "" for none
        std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> styleIds;
        std::int64_t pendingEmptyRows = 0;
        QList<std::int32_t> lastStyleRow;  // rows styled alike share one list
    };
    // Counts past the cell limit are all the same: too many.
    const std::int64_t cap = m_budget.maxCells() + 1;
    std::vector<TableContext> open;    // nested tables: rows belong to the innermost
    std::vector<TableContext> done;
    std::int64_t generatedBlanks = 0;

    // Style under definition.
    int styleDepth = 0;
    QString styleName;
    bool styleHasCellProperties = false;
    std::optional<QString> styleBackground;

    // Row and cell under construction.
    int rowDepth = 0;
    std::int64_t rowRepeat = 1;
    std::vector<CellRun> runs;
    int cellDepth = 0;
    std::int64_t cellRepeat = 1;
    std::int32_t cellStyle = 0;
    // The value of a typed cell, read from its start tag: the reader's window moves on before the
    // cell ends.
    bool typed = false;
    CellValue typedValue;
    int paragraphDepth = 0;
    int paragraphs = 0;
    std::string cellText;

    const auto styleIdFor = [](TableContext &context, std::string_view name) -> std::int32_t {
        const auto found = context.styleIds.find(name);
        if (found != context.styleIds.end())
            return found->second;
        const auto id = std::int32_t(context.styleNames.size());
        context.styleNames.push_back(XmlReader::decodeToQString(name));
        context.styleIds.emplace(std::string(name), id);
        return id;
    };

    // A typed cell's value from its attributes, by "office:value-type"; any other type or none
    // reads the cell's paragraphs at its end. `attributeOf` gives a raw attribute of the cell.
    const auto readTypedValue = [&](const auto &attributeOf) {
        typed = false;
        const auto type = attributeOf("office:value-type");
        if (!type)
            return;
        if (*type == "float" || *type == "percentage" || *type == "currency") {
            const auto value = attributeOf("office:value");
            if (!value)
                fail("a " + std::string(*type) + " cell has no office:value");
            typedValue = parseNumber(*value);
            const auto formula = attributeOf("table:formula");
            if (formula && *formula == "of:=TRUE()")
                typedValue = CellValue(typedValue.isInteger() ? typedValue.integer() == 1 : typedValue.real() == 1.0);
        } else if (*type == "boolean") {
            const auto value = attributeOf("office:boolean-value");
            if (!value)
                fail("a boolean cell has no office:boolean-value");
            typedValue = CellValue(equalsIgnoreCase(*value, "true"));
        } else if (*type == "date") {
            const auto value = attributeOf("office:date-value");
            if (!value)
                fail("a date cell has no office:date-value");
            typedValue = CellValue(dateText(*value));
        } else if (*type == "time") {
            const auto value = attributeOf("office:time-value");
            if (!value)
                fail("a time cell has no office:time-value");
            typedValue = CellValue(timeText(*value));
        } else {
            return;
        }
        typed = true;
    };

    // A cell's start tag read: `attributeOf` gives its raw attributes.
    const auto startCell = [&](TableContext &context, const auto &attributeOf) {
        cellRepeat = repeatCount(attributeOf("table:number-columns-repeated"), "table:number-columns-repeated");
        const auto style = attributeOf("table:style-name");
        cellStyle = style ? styleIdFor(context, *style) : 0;
        readTypedValue(attributeOf);
        paragraphs = 0;
        cellText.clear();
    };
    const auto startParagraph = [&]() {
        if (paragraphs++ > 0)
            cellText += '\n';
    };
    const auto addParagraphText = [&](std::string_view raw) {
        const size_t from = cellText.size();
        XmlReader::decodeEntities(raw, cellText);
        // CR LF becomes LF.
        size_t out = from;
        for (size_t k = from; k < cellText.size(); ++k) {
            if (cellText[k] == '\r' && k + 1 < cellText.size() && cellText[k + 1] == '\n')
                continue;
            cellText[out++] = cellText[k];
        }
        cellText.resize(out);
        m_budget.checkTextBytes(std::int64_t(cellText.size()));
    };

    const auto finishCell = [&](TableContext &context) {
        CellValue cell;
        if (typed) {
            cell = std::move(typedValue);
        } else if (paragraphs > 0) {
            // One text for the cell element: its repeats share it.
            QString text = cellTexts.addUtf8(cellText);
            m_budget.spendText(text.size());
            cell = CellValue(std::move(text));
        }
        (void)context;
        runs.push_back(CellRun{std::move(cell), cellStyle, cellRepeat});
    };

    const auto finishRow = [&](TableContext &context) {
        while (!runs.empty() && !runs.back().value.isPresent())
            runs.pop_back();
        if (runs.empty()) {
            // Rows without a value wait: they only count when a row with a value follows.
            // Saturates past the limit: such rows are either trailing or too many anyway.
            context.pendingEmptyRows = std::min(context.pendingEmptyRows + std::min(rowRepeat, cap), cap);
            return;
        }
        SpreadsheetTable &table = context.table;
        if (context.pendingEmptyRows > 0) {
            m_budget.spendCells(context.pendingEmptyRows, context.name);
            QList<CellValue> noValues;
            appendRow(table, noValues, qsizetype(context.pendingEmptyRows));
            table.styles.insert(table.styles.end(), std::size_t(context.pendingEmptyRows), QList<std::int32_t>());
            context.pendingEmptyRows = 0;
        }
        std::int64_t length = 0;
        for (const CellRun &run : runs)
            length = std::min(length + std::min(run.repeat, cap), cap);
        m_budget.spendCells(length, context.name);
        QList<CellValue> valueRow;
        QList<std::int32_t> styleRow;
        valueRow.reserve(length);
        styleRow.reserve(length);
        for (CellRun &run : runs) {
            for (std::int64_t k = 0; k < run.repeat; ++k) {
                valueRow.append(run.value);
                styleRow.append(run.style);
            }
            countFilledColumn(table, valueRow, run.value);
        }
        runs.clear();
        if (styleRow == context.lastStyleRow)
            styleRow = context.lastStyleRow;
        else
            context.lastStyleRow = styleRow;
        if (rowRepeat > 0) {
            const std::int64_t width = std::max<std::int64_t>(length, 1);
            m_budget.spendCells(rowRepeat - 1 > cap / width ? cap : (rowRepeat - 1) * width, context.name);
            appendRow(table, valueRow, qsizetype(rowRepeat));
            table.styles.insert(table.styles.end(), std::size_t(rowRepeat), styleRow);
        }
        countFilledRow(table, valueRow);
    };

    // Cells of the common shapes are read straight from the bytes while the reader is right inside
    // a row; the scanner leaves anything else (and a cell cut at the end of the reader's window)
    // to the tokens below.
    OdsCellScanner::Cell scanned;
    const auto scanCells = [&](TableContext &context) {
        const auto attributeOf = [&](std::string_view attribute) { return scanned.attribute(attribute); };
        reader.scanAhead([&](std::string_view bytes) {
            const size_t length = OdsCellScanner::scan(bytes, scanned);
            if (length) {
                startCell(context, attributeOf);
                for (const std::string_view text : scanned.paragraphs) {
                    startParagraph();
                    if (!text.empty())  // the reader gives no token for an empty text
                        addParagraphText(text);
                }
                finishCell(context);
            }
            return length;
        });
    };

    try {
        for (;;) {
            if (!open.empty() && rowDepth && !cellDepth && reader.openElements() == rowDepth)
                scanCells(open.back());
            const XmlReader::Token token = reader.next();
            if (token == XmlReader::Token::EndOfDocument)
                break;
            const int depth = reader.depth();
            TableContext *context = open.empty() ? nullptr : &open.back();

            if (token == XmlReader::Token::Text) {
                if (paragraphDepth)
                    addParagraphText(reader.rawText());
                continue;
            }
            if (token == XmlReader::Token::CData)
                continue;

            const std::string_view name = reader.name();
            if (token == XmlReader::Token::StartElement) {
                if (paragraphDepth) {
                    // Marks inside a paragraph stand for characters.
                    if (name == "text:s") {
                        const auto count = reader.rawAttribute("text:c");
                        std::int64_t blanks = 1;
                        if (count) {
                            const auto parsed = XmlValueText::parseInteger(*count);
                            if (!parsed || *parsed < 0)
                                fail("the blank count text:c='" + std::string(count->substr(0, 40)) + "' is no valid integer");
                            blanks = *parsed;
                        }
                        if (blanks > kMaxGeneratedBlanks - generatedBlanks)
                            fail("the file repeats more than " + std::to_string(kMaxGeneratedBlanks) + " blanks");
                        generatedBlanks += blanks;
                        m_budget.checkTextBytes(std::int64_t(cellText.size()) + blanks);
                        cellText.append(size_t(blanks), ' ');
                    } else if (name == "text:tab") {
                        cellText += '\t';
                    } else if (name == "text:line-break") {
                        cellText += '\n';
                    }
                    continue;
                }
                if (styleDepth == 0 && name == "style:style") {
                    const auto styleNameAttr = reader.attribute("style:name");
                    if (!styleNameAttr || !reader.rawAttribute("style:family"))
                        fail("a style lacks style:name or style:family");
                    styleDepth = depth;
                    styleName = *styleNameAttr;
                    styleHasCellProperties = false;
                    styleBackground.reset();
                    continue;
                }
                if (styleDepth && !styleHasCellProperties && name == "style:table-cell-properties") {
                    styleHasCellProperties = true;
                    styleBackground = reader.attribute("fo:background-color");
                    continue;
                }
                if (name == "table:table") {
                    m_budget.spendSheet();
                    const auto tableName = reader.attribute("table:name");
                    if (!tableName)
                        fail("a table has no table:name");
                    TableContext fresh;
                    fresh.name = tableName->trimmed();
                    fresh.styleNames.push_back(QString());  // id 0: no style
                    m_tables.insert(fresh.name, SpreadsheetTable());
                    open.push_back(std::move(fresh));
                    continue;
                }
                if (!context)
                    continue;
                if (rowDepth == 0 && name == "table:table-row") {
                    rowDepth = depth;
                    rowRepeat = repeatCount(reader.rawAttribute("table:number-rows-repeated"), "table:number-rows-repeated");
                    runs.clear();
                    continue;
                }
                if (rowDepth && cellDepth == 0 && depth == rowDepth + 1
                    && (name == "table:table-cell" || name == "table:covered-table-cell")) {
                    cellDepth = depth;
                    startCell(*context, [&](std::string_view attribute) { return reader.rawAttribute(attribute); });
                    continue;
                }
                if (cellDepth && depth == cellDepth + 1 && name == "text:p") {
                    startParagraph();
                    paragraphDepth = depth;
                }
                continue;
            }

            // End of an element.
            if (paragraphDepth && depth == paragraphDepth) {
                paragraphDepth = 0;
            } else if (styleDepth && depth == styleDepth) {
                styleDepth = 0;
                if (styleHasCellProperties) {
                    if (styleBackground) {
                        QString color = *styleBackground;
                        const qsizetype hash = color.indexOf(QLatin1Char('#'));
                        if (hash >= 0)
                            color.remove(hash, 1);
                        m_cellStyles.insert(styleName, CellStyle(QStringLiteral("FF000000"), QStringLiteral("FF") + color.toUpper()));
                    } else {
                        m_cellStyles.insert(styleName, CellStyle());
                    }
                }
            } else if (context && cellDepth && depth == cellDepth) {
                cellDepth = 0;
                finishCell(*context);
            } else if (context && rowDepth && depth == rowDepth) {
                rowDepth = 0;
                finishRow(*context);
            } else if (context && name == "table:table") {
                // Rows waiting at the end of a table are dropped.
                context->table.rows.squeeze();
                done.push_back(std::move(*context));
                open.pop_back();
            }
        }
    } catch (const std::runtime_error &error) {
        // Limits and the archive's and the part's own failures say what is wrong already.
        const std::string_view what = error.what();
        for (const std::string_view prefix : {"ods: ", "The sheet", "The file", "The archive", "The part"}) {
            if (what.substr(0, prefix.size()) == prefix)
                throw;
        }
        fail("content.xml: " + std::string(what));
    }
    // Resolve style names now that every style is known, then normalise.
    for (TableContext &context : done) {
        SpreadsheetTable &table = context.table;
        for (size_t id = 0; id < context.styleNames.size(); ++id) {
            const auto found = m_cellStyles.constFind(context.styleNames[id]);
            table.stylePalette.append(id == 0 || found == m_cellStyles.constEnd() ? CellStyle() : *found);
        }
        checkNormalizedSize(table, context.name);
        normalizeTable(table);
        *m_tables.find(context.name) = std::move(table);
    }
}
