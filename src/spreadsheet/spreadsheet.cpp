#include "spreadsheet/spreadsheet.h"

#include "foundation/file_extension.h"
#include "spreadsheet/cell_text_cache.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/spreadsheet_decoder.h"
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/utf8.h"

#include <QFile>
#include <QHash>

#include <memory>
#include <stdexcept>

namespace {

QString lowerExtension(const QString &file)
{
    return FileExtension::getExtension(file).toLower();
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open " + path.toStdString() + ": " + file.errorString().toStdString());
    if (file.size() > SpreadsheetLimits::kMaxFileBytes)
        throw std::runtime_error("The file " + path.toStdString() + " is too large to read ("
                                 + std::to_string(file.size()) + " bytes; the limit is "
                                 + std::to_string(SpreadsheetLimits::kMaxFileBytes) + ")");
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return bytes;
}

bool isMultiColumn(const QList<QStringList> &rows)
{
    return !rows.isEmpty() && rows.first().size() != 1;
}

}  // namespace

Spreadsheet::Spreadsheet(const QString &file)
    : m_file(file), m_extension(lowerExtension(file))
{
    if (!getSupportedFileExtensions().contains(m_extension))
        throw std::runtime_error("Unhandled format '." + m_extension.toStdString() + "'.");
}

QStringList Spreadsheet::getSupportedFileExtensions()
{
    return {QStringLiteral("xlsx"), QStringLiteral("xlsm"), QStringLiteral("ods"), QStringLiteral("csv"),
            QStringLiteral("tsv")};
}

Spreadsheet &Spreadsheet::readSync()
{
    const QByteArray bytes = readWholeFile(m_file);
    if (m_extension == QLatin1String("csv") || m_extension == QLatin1String("tsv"))
        parseDelimitedText(bytes);
    else
        parseWithSpreadsheetDecoder(bytes);
    return *this;
}

QStringList Spreadsheet::getSheets() const
{
    return m_sheets.keys();
}

Sheet Spreadsheet::getSheet(const QString &name) const
{
    const Sheet *sheet = m_sheets.find(name);
    return sheet ? *sheet : Sheet();
}

void Spreadsheet::parseDelimitedText(const QByteArray &bytes)
{
    const QString text = Utf8::decode(bytes, "The file");
    const QList<QStringView> lines = CSV::splitLines(text);
    QList<QStringList> rows;
    if (m_extension == QLatin1String("tsv")) {
        rows = CSV::tab().parseLines(lines);
    } else {
        // Comma first, then semicolon, then tab. A pass that fails does not stop the next one;
        // its failure is reported only when no later pass finds more than one column, so that a
        // broken file never reads as a silently truncated single column.
        std::optional<std::runtime_error> firstFailure;
        bool decided = false;
        for (const CSV &settings : {CSV::comma(), CSV::semicolon(), CSV::tab()}) {
            try {
                rows = settings.parseLines(lines);
            } catch (const std::runtime_error &failure) {
                if (!firstFailure)
                    firstFailure = failure;
                rows.clear();
                continue;
            }
            // After a failed pass only a clear split into columns counts.
            if (firstFailure ? (!rows.isEmpty() && rows.first().size() > 1) : isMultiColumn(rows)) {
                decided = true;
                break;
            }
        }
        if (!decided && firstFailure)
            throw *firstFailure;
    }
    QList<QList<Style>> styles;
    styles.reserve(rows.size());
    // Rows of one length share one style row.
    QList<Style> shared;
    for (const QStringList &row : std::as_const(rows)) {
        if (shared.size() != row.size())
            shared = QList<Style>(row.size(), Style());
        styles.append(shared);
    }
    Sheet sheet(std::move(rows), std::move(styles));
    m_sheets.insert(QStringLiteral("Sheet1"), std::move(sheet));
}

void Spreadsheet::parseWithSpreadsheetDecoder(const QByteArray &bytes)
{
    std::unique_ptr<SpreadsheetDecoder> decoder = SpreadsheetDecoder::decodeBytes(bytes);
    // Every table is decoded before the first sheet is made, so a failure adds no sheet.
    QList<std::pair<QString, Sheet>> sheets;
    const Style defaultStyle;
    const auto cache = std::make_unique<CellTextCache>();
    for (auto &[name, table] : decoder->tables()) {
        // One Style per palette entry in use, shared by every cell that uses it; made on first use,
        // since a palette may be far larger than what the table's cells use.
        QHash<std::int32_t, Style> styles;
        const auto styleOf = [&](std::int32_t id) -> Style {
            if (id < 0 || id >= table.stylePalette.size())
                return defaultStyle;
            auto found = styles.constFind(id);
            if (found == styles.constEnd()) {
                const CellStyle &cellStyle = table.stylePalette.at(id);
                found = styles.insert(id, Style(QStringLiteral("left"), cellStyle.foreground(), cellStyle.background(), false, false));
            }
            return *found;
        };
        QList<QStringList> data;
        QList<QList<Style>> style;
        // Rows styled alike share one style row.
        QList<std::int32_t> previousIds;
        QList<Style> previousStyles;
        bool hasPrevious = false;
        data.reserve(table.maxRows);
        style.reserve(table.maxRows);
        for (qsizetype r = 0; r < table.maxRows; ++r) {
            QList<CellValue> &valueRow = table.rows[r];
            const QList<std::int32_t> *styleRow = r < table.styles.size() ? &table.styles.at(r) : nullptr;
            QStringList texts;
            texts.reserve(table.maxCols);
            for (qsizetype c = 0; c < table.maxCols; ++c)
                texts.append(cache->take(valueRow[c]));
            valueRow = QList<CellValue>();  // frees the decoded row as soon as it is converted
            data.append(std::move(texts));
            if (!hasPrevious || !styleRow || *styleRow != previousIds) {
                QList<Style> rowStyles;
                rowStyles.reserve(table.maxCols);
                for (qsizetype c = 0; c < table.maxCols; ++c) {
                    const std::int32_t id = styleRow && c < styleRow->size() ? styleRow->at(c) : SpreadsheetTable::kNoStyle;
                    rowStyles.append(styleOf(id));
                }
                previousIds = styleRow ? *styleRow : QList<std::int32_t>();
                previousStyles = rowStyles;
                hasPrevious = styleRow != nullptr;
            }
            style.append(previousStyles);
        }
        table = SpreadsheetTable();
        sheets.append({name, Sheet(std::move(data), std::move(style))});
    }
    for (auto &[name, sheet] : sheets)
        m_sheets.insert(name, std::move(sheet));
}
