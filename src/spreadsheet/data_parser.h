/*
 * parse() sets everything the other members read: the sheet positions, the chosen sheet, the
 * header row and the header columns. Before it runs, getField throws for every header. The row
 * mapper receives the parser itself, so it calls getField and getUnmatched while parse is still
 * running, one data row at a time. The checks run in a fixed order (sheets, then headers, then
 * duplicates), so a sheet failing several of them reports only the first.
 */
#pragma once

#include "foundation/text/list_extension.h"
#include "spreadsheet/duplicate_headers_exception.h"
#include "spreadsheet/missing_headers_exception.h"
#include "spreadsheet/missing_sheets_exception.h"
#include "spreadsheet/ordered_map.h"
#include "spreadsheet/spreadsheet.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>

// Maps the rows of one sheet to records by header texts. S is the caller's sheet enumeration, H
// its header enumeration, R the record type. Enumeration values are written by an overload
// `QString toString(E)` ("EnumName.valueName") found by argument-dependent lookup.
//
// parse() finds the sheet, then the header row among the sheet's first ten rows, rejects a
// header row that repeats a non-empty text, and hands every row below it to the row mapper.
template <typename S, typename H, typename R>
class DataParser {
public:
    using RowMapper = std::function<R(const QStringList &row, int rowIndex, const DataParser &parser)>;

    // The spreadsheet is held by reference, so it must outlive the parser.
    DataParser(RowMapper rowMapper, OrderedMap<QString, H> headerMap, OrderedMap<QString, S> sheetMap,
               const Spreadsheet &spreadsheet, S sheetKey)
        : m_rowMapper(std::move(rowMapper)), m_headerMap(std::move(headerMap)), m_sheetMap(std::move(sheetMap)),
          m_spreadsheet(spreadsheet), m_sheetKey(sheetKey)
    {
    }

    // Throws MissingSheetsException, MissingHeadersException or DuplicateHeadersException; a
    // failure of the row mapper passes through unchanged.
    QList<R> parse()
    {
        parseSheetIndexes();
        // Every sheet-map value has been found by now, so a miss means the key is not a value of
        // the sheet map at all: a caller error rather than a missing sheet.
        const auto position = m_sheetIndexes.find(m_sheetKey);
        if (position == m_sheetIndexes.end())
            throw std::invalid_argument(("The sheet key " + toString(m_sheetKey) + " is not in the sheet map").toStdString());
        // The stored position indexes getSheets(), so it is turned back into the sheet's name for
        // getSheet.
        m_sheet = m_spreadsheet.getSheet(m_spreadsheet.getSheets().at(position->second));
        parseHeaderIndexes();
        throwDuplicateHeaders();
        return parseDataRows();
    }

    // The row's text in the column of the header value.
    QString getField(const QStringList &row, H header) const
    {
        // Once parse has passed the header check, every header-map value has a column, so this
        // throws only for a value absent from the map, or before parse.
        const auto column = m_headerIndexes.find(header);
        if (column == m_headerIndexes.end())
            throw std::out_of_range(("No column for " + toString(header)).toStdString());
        return row.at(column->second);
    }

    // Header text -> cell text for every column that no header value claims, in column order.
    OrderedMap<QString, QString> getUnmatched(const QStringList &row) const
    {
        QSet<int> claimed;
        for (const auto &[header, column] : m_headerIndexes)
            claimed.insert(column);
        OrderedMap<QString, QString> unmatched;
        // Loops over the sheet's column count and names each column by its cell in the header row,
        // so the row passed in needs that many entries.
        for (int column = 0; column < m_sheet.getColumnCount(); ++column) {
            if (!claimed.contains(column))
                unmatched.insert(m_sheet.cell(m_headerRowIndex, column), row.at(column));
        }
        return unmatched;
    }

    const Spreadsheet &spreadsheet() const { return m_spreadsheet; }
    S sheetKey() const { return m_sheetKey; }
    int headerRowIndex() const { return m_headerRowIndex; }
    const std::map<H, int> &headerIndexes() const { return m_headerIndexes; }
    const std::map<S, int> &sheetIndexes() const { return m_sheetIndexes; }

    // "{", the members' texts joined by ", ", "}".
    template <typename T>
    static QString setText(const QList<T> &members)
    {
        QStringList texts;
        for (const T &member : members) {
            if constexpr (std::is_same_v<T, QString>)
                texts.append(member);
            else
                texts.append(toString(member));
        }
        // For example, the texts A and B give "{A, B}", and an empty list gives "{}".
        return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }

private:
    static constexpr int kHeaderSearchRows = 10;

    // Gives each value once, in the order of its first text; several texts may name the same
    // value.
    template <typename T>
    static QList<T> distinctValues(const OrderedMap<QString, T> &map)
    {
        QList<T> values;
        for (const auto &[key, value] : map) {
            if (!values.contains(value))
                values.append(value);
        }
        return values;
    }

    void parseSheetIndexes()
    {
        const QStringList names = m_spreadsheet.getSheets();
        // When two sheet names map to the same value, the later sheet's position wins.
        for (int position = 0; position < names.size(); ++position) {
            if (const S *value = m_sheetMap.find(names.at(position)))
                m_sheetIndexes[*value] = position;
        }
        if (qsizetype(m_sheetIndexes.size()) != m_sheetMap.size())
            throwMissingSheets();
    }

    void throwMissingSheets() const
    {
        QList<S> missing;
        for (const S &value : distinctValues(m_sheetMap)) {
            if (!m_sheetIndexes.count(value))
                missing.append(value);
        }
        throw MissingSheetsException(setText(missing));
    }

    // Tries at most the first kHeaderSearchRows rows, one by one, and the first row whose texts
    // cover every distinct header value becomes the header row. Otherwise the row with the most
    // matches (the later one on a tie) is left in m_headerIndexes, so the exception lists what
    // that row lacks. On an empty sheet no row is tried.
    void parseHeaderIndexes()
    {
        const qsizetype needed = distinctValues(m_headerMap).size();
        std::map<H, int> best;
        const int candidates = std::min(m_sheet.rowCount(), kHeaderSearchRows);
        for (int r = 0; r < candidates; ++r) {
            m_headerIndexes.clear();
            const QStringList row = m_sheet.getRow(r);
            for (const QString &text : row) {
                if (const H *value = m_headerMap.find(text))
                    m_headerIndexes[*value] = int(row.indexOf(text));
            }
            if (qsizetype(m_headerIndexes.size()) == needed) {
                m_headerRowIndex = r;
                return;
            }
            if (m_headerIndexes.size() >= best.size())
                best = m_headerIndexes;
        }
        m_headerIndexes = best;
        throwMissingHeaders();
    }

    void throwMissingHeaders() const
    {
        QList<H> missing;
        for (const H &value : distinctValues(m_headerMap)) {
            if (!m_headerIndexes.count(value))
                missing.append(value);
        }
        throw MissingHeadersException(setText(missing));
    }

    void throwDuplicateHeaders() const
    {
        QList<QString> texts;
        // Empty texts are left out, so blank header cells may repeat.
        for (const QString &text : m_sheet.row(m_headerRowIndex)) {
            if (!text.isEmpty())
                texts.append(text);
        }
        const QList<QString> duplicates = ListExtension::duplicates(texts);
        if (!duplicates.isEmpty())
            throw DuplicateHeadersException(setText(duplicates));
    }

    QList<R> parseDataRows() const
    {
        QList<R> records;
        // Rows above the header row are skipped, and the mapper gets each row's index in the
        // sheet, not its index among the records.
        for (int r = m_headerRowIndex + 1; r < m_sheet.rowCount(); ++r)
            records.append(m_rowMapper(m_sheet.getRow(r), r, *this));
        return records;
    }

    RowMapper m_rowMapper;
    OrderedMap<QString, H> m_headerMap;
    OrderedMap<QString, S> m_sheetMap;
    const Spreadsheet &m_spreadsheet;
    S m_sheetKey;
    std::map<H, int> m_headerIndexes;
    std::map<S, int> m_sheetIndexes;
    int m_headerRowIndex = -1;
    // Holds the chosen sheet once parse has set it.
    Sheet m_sheet;
};
