#pragma once

#include "spreadsheet/cell_text_arena.h"
#include "spreadsheet/spreadsheet_decoder.h"
#include "spreadsheet/text_array.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace pugi {
class xml_document;
}

// Decodes an Office Open XML spreadsheet (xlsx, xlsm): relationships, styles (number formats,
// indexed colours, pattern fills), shared strings and every worksheet. The small parts go through
// pugixml (up to a size limit); worksheets and shared strings, which grow with the data, are
// streamed, and every cell of a shared string shares its one text.
class XlsxDecoder : public SpreadsheetDecoder {
public:
    explicit XlsxDecoder(ZipArchive &archive, const SpreadsheetBudget &budget = SpreadsheetBudget(), Keep keep = Keep::Values);

    // Column and row number (both from 1) of a reference such as "B7".
    static std::pair<std::int64_t, std::int64_t> cellCoordsFromCellId(std::string_view id);
    static std::int64_t lettersToNumeric(std::string_view letters);

    // Serial day numbers (days since 1899-12-30) as texts.
    static QString serialToDateText(double serial, bool isWhole);
    static QString serialToTimeText(double serial, bool isWhole);

private:
    void parseRelations(ZipArchive &archive);
    bool loadStyles(ZipArchive &archive, pugi::xml_document &document);
    void parseFormattingIndexes(const pugi::xml_document &styles);
    void parseNumberFormatting(const pugi::xml_document &styles);
    void parseColors(const pugi::xml_document &styles);
    void parsePatternFills(const pugi::xml_document &styles);
    void parseCellStyleDefinitions(const pugi::xml_document &styles);
    void parseSharedStrings(ZipArchive &archive);
    void parseContent(ZipArchive &archive);
    void parseTable(ZipArchive &archive, const QString &name, const QString &target);

    static std::string resolveTarget(const QString &target);

    QHash<QString, QString> m_worksheetTargets;
    std::optional<QString> m_stylesTarget;
    std::optional<QString> m_sharedStringsTarget;
    QList<std::int64_t> m_numFormatIds;
    QHash<std::int64_t, QString> m_numFormats;
    QList<QString> m_palette;
    QList<QString> m_fillBackgrounds;
    QList<CellStyle> m_cellStyles;
    qsizetype m_cellStyleCount = 0;
    QList<CellStyle> m_tablePalette;  // m_cellStyles and the default last, shared by every table
    TextArray m_sharedStrings;  // a large workbook holds a hundred thousand and more
    CellTextArena m_sharedStringTexts;  // the short ones' characters

    friend class XlsxSheetReader;
};
