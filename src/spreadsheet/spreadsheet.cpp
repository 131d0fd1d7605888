#include "spreadsheet/spreadsheet.h"

#include "foundation/text/file_extension.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/huge_pages.h"
#include "spreadsheet/spreadsheet_budget.h"
#include "spreadsheet/spreadsheet_decoder.h"
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/utf8.h"

#include <QFile>
#include <QHash>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

QString lowerExtension(const QString &file)
{
    return FileExtension::getExtension(file).toLower();
}

}  // namespace

// The bytes of a whole file. A large file is read into memory of its own that takes huge pages,
// so that it is not faulted in 4 KiB at a time; bytes() then views that memory, and is valid
// while this object holds it.
class Spreadsheet::FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(const QString &path);
    ~FileBytes() { HugePages::unmap(m_mapped, m_mappedSize); }
    FileBytes(FileBytes &&other) noexcept { swap(other); }
    FileBytes &operator=(FileBytes &&other) noexcept
    {
        FileBytes moved(std::move(other));
        swap(moved);
        return *this;
    }

    QByteArray bytes() const
    {
        return m_mapped ? QByteArray::fromRawData(static_cast<const char *>(m_mapped), m_size) : m_small;
    }

private:
    void swap(FileBytes &other) noexcept
    {
        m_small.swap(other.m_small);
        std::swap(m_mapped, other.m_mapped);
        std::swap(m_mappedSize, other.m_mappedSize);
        std::swap(m_size, other.m_size);
    }

    QByteArray m_small;
    void *m_mapped = nullptr;
    std::size_t m_mappedSize = 0;
    qsizetype m_size = 0;
};

Spreadsheet::FileBytes::FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open " + path.toStdString() + ": " + file.errorString().toStdString());
    const qint64 size = file.size();
    if (size > SpreadsheetLimits::kMaxFileBytes)
        throw std::runtime_error("The file " + path.toStdString() + " is too large to read ("
                                 + std::to_string(size) + " bytes; the limit is "
                                 + std::to_string(SpreadsheetLimits::kMaxFileBytes) + ")");
    if (size >= qint64(HugePages::kMapFrom))  // read into memory of its own, not the heap
        m_mapped = HugePages::map(std::size_t(size));
    if (m_mapped != nullptr) {
        m_mappedSize = std::size_t(size);
        char *const to = static_cast<char *>(m_mapped);
        while (m_size < size) {
            const qint64 got = file.read(to + m_size, size - m_size);
            if (got <= 0)
                break;
            m_size += qsizetype(got);
        }
        // A file that grew since its size was taken is read to its end, as readAll would.
        if (file.error() == QFileDevice::NoError && !file.atEnd()) {
            m_small = QByteArray(to, m_size) + file.readAll();
            HugePages::unmap(std::exchange(m_mapped, nullptr), std::exchange(m_mappedSize, 0));
        }
    } else {
        m_small = file.readAll();
    }
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
}

namespace {

std::runtime_error passwordProtected(const QString &path)
{
    return std::runtime_error("The file " + path.toStdString()
                              + " is password-protected (encrypted); save it without a password to read it");
}

// Office's encrypted xlsx (a password set when saving) is no zip archive but an OLE compound file
// holding the encrypted package, and so is an old binary workbook saved under a new extension.
// Both are named for what they are instead of failing as "not a readable zip archive". The names
// of the streams that only encryption writes stand in the compound file's directory in UTF-16LE.
void refuseCompoundFile(const QByteArray &bytes, const QString &path)
{
    static const QByteArray magic = QByteArray::fromHex("d0cf11e0a1b11ae1");
    if (!bytes.startsWith(magic))
        return;
    const auto utf16le = [](const char *name) {
        QByteArray out;
        for (const char *c = name; *c; ++c)
            out.append(*c).append('\0');
        return out;
    };
    static const QByteArray encryptedPackage = utf16le("EncryptedPackage");
    static const QByteArray encryptionInfo = utf16le("EncryptionInfo");
    if (bytes.contains(encryptedPackage) || bytes.contains(encryptionInfo))
        throw passwordProtected(path);
    throw std::runtime_error("The file " + path.toStdString()
                             + " is an older binary office file (such as .xls), not xlsx, xlsm or ods");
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
    FileBytes file(m_file);
    if (m_extension == QLatin1String("csv") || m_extension == QLatin1String("tsv"))
        parseDelimitedText(std::move(file));  // an empty text file is a sheet without rows
    else {
        // An archive of 0 bytes is no workbook at all; saying so beats "not a readable zip archive".
        if (file.bytes().isEmpty())
            throw std::runtime_error("The file " + m_file.toStdString() + " is empty");
        refuseCompoundFile(file.bytes(), m_file);
        parseWithSpreadsheetDecoder(std::move(file));
    }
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

namespace {

// Delimited text as it is read: valid UTF-8 without the byte-order marks that decoding drops,
// and the number of UTF-16 units it decodes to, which the limits count.
struct DelimitedText {
    QByteArrayView bytes;
    qsizetype length = 0;
};

// The separator that the first line uses most outside quoted fields, or none.
std::optional<QChar> separatorOfFirstLine(const DelimitedText &text, const QList<CSV> &passes)
{
    qsizetype end = 0;
    while (end < text.bytes.size() && text.bytes[end] != '\n' && text.bytes[end] != '\r')
        ++end;
    const QString line = QString::fromUtf8(text.bytes.first(end));
    std::optional<QChar> best;
    qsizetype bestCount = 0;
    for (const CSV &settings : passes) {
        qsizetype count = 0;
        bool quoted = false;
        for (const QChar c : line) {
            if (c == settings.quote())
                quoted = !quoted;
            else if (!quoted && c == settings.separator())
                ++count;
        }
        if (count > bestCount) {
            best = settings.separator();
            bestCount = count;
        }
    }
    return best;
}

// One pass of the delimited-text reader over the whole text, within a budget of its own. A text
// that might pass the limits is counted first, so that a file of too many cells or characters
// fails before anything is built; one that cannot is built at once. Built only when asked.
struct DelimitedPass {
    std::optional<std::runtime_error> failure;
    qsizetype firstRowFields = -1;
    bool built = false;
    SheetTexts rows;

    void run(const CSV &settings, const DelimitedText &text, bool build)
    {
        SpreadsheetBudget budget;
        try {
            // Every cell takes at least one character (a separator or a line end), so a short text
            // needs no count.
            const bool mayPassLimits = text.length > budget.textCharactersLeft()
                                       || (text.length >= budget.cellsLeft() && settings.cellBoundUtf8(text.bytes) > budget.cellsLeft());
            if (mayPassLimits || !build) {
                const CSV::Count count = settings.countUtf8(text.bytes, budget);
                budget.checkGrid(count.rows, count.longestRow, QStringLiteral("Sheet1"));
                firstRowFields = count.firstRowFields;
                if (!build)
                    return;
            }
            rows = settings.parseUtf8(text.bytes, CSV::FieldText::Cleaned);
            built = true;
            firstRowFields = rows.rowCount() == 0 ? -1 : rows.rowLength(0);
            if (!mayPassLimits) {
                // Rows are evened out to the longest one: that grid must fit as well.
                qsizetype longest = 0;
                for (qsizetype r = 0; r < rows.rowCount(); ++r)
                    longest = std::max(longest, rows.rowLength(r));
                budget.checkGrid(rows.rowCount(), longest, QStringLiteral("Sheet1"));
            }
        } catch (const std::runtime_error &error) {
            failure = error;
            rows = SheetTexts();
            built = false;
        }
    }
};

}  // namespace

namespace {

// The rows of delimited text: tab-separated, or with the separator the text turns out to use.
SheetTexts delimitedRows(const QByteArray &bytes, bool tabSeparated)
{
    // Read a line at a time from the bytes: the whole text is never decoded at once.
    DelimitedText text;
    text.bytes = Utf8::checkedText(bytes, "The file");
    text.length = Utf8::utf16Length(text.bytes);
    SheetTexts rows;
    if (tabSeparated) {
        DelimitedPass pass;
        pass.run(CSV::tab(), text, true);
        if (pass.failure)
            throw *pass.failure;
        rows = std::move(pass.rows);
    } else {
        // Comma first, then semicolon, then tab. A pass that fails does not stop the next one; its
        // failure is reported only when no later pass finds more than one column, so that a
        // broken file never reads as a silently truncated single column. Passes after the first
        // are only counted until one is chosen; only the chosen one is built.
        const QList<CSV> passes = {CSV::comma(), CSV::semicolon(), CSV::tab()};
        QList<std::optional<std::runtime_error>> failures;
        bool anyFailure = false;
        bool decided = false;
        DelimitedPass pass;
        for (qsizetype i = 0; i < passes.size(); ++i) {
            pass = DelimitedPass();
            pass.run(passes[i], text, i == 0);
            failures.append(pass.failure);
            if (pass.failure) {
                anyFailure = true;
                continue;
            }
            // After a failed pass only a clear split into columns counts; otherwise anything but
            // exactly one field in the first row does.
            decided = anyFailure ? pass.firstRowFields > 1 : pass.firstRowFields != 1 && pass.firstRowFields != -1;
            if (decided)
                break;
        }
        if (!decided && anyFailure) {
            // Report the pass that the file was meant for: the separator its first line uses.
            const std::optional<QChar> separator = separatorOfFirstLine(text, passes);
            for (qsizetype i = 0; i < passes.size(); ++i) {
                if (separator && passes[i].separator() == *separator && failures[i])
                    throw *failures[i];
            }
            for (const auto &failure : std::as_const(failures)) {
                if (failure)
                    throw *failure;
            }
        }
        if (!pass.built)
            pass.run(passes[failures.size() - 1], text, true);
        if (pass.failure)
            throw *pass.failure;
        rows = std::move(pass.rows);
    }
    return rows;
}

}  // namespace

void Spreadsheet::parseDelimitedText(FileBytes file)
{
    SheetTexts rows = delimitedRows(file.bytes(), m_extension == QLatin1String("tsv"));
    file = FileBytes();  // the cells hold the texts now
    Sheet::StyleRows styles;
    styles.reserve(std::size_t(rows.rowCount()));
    // Rows of one length share one style row.
    QList<Style> shared;
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        if (shared.size() != rows.rowLength(r))
            shared = QList<Style>(rows.rowLength(r), Style());
        styles.push_back(shared);
    }
    Sheet sheet(std::move(rows), std::move(styles), Sheet::Texts::Cleaned);
    m_sheets.insert(QStringLiteral("Sheet1"), std::move(sheet));
}

void Spreadsheet::parseWithSpreadsheetDecoder(FileBytes file)
{
    std::unique_ptr<SpreadsheetDecoder> decoder;
    try {
        decoder = SpreadsheetDecoder::decodeBytes(file.bytes(), SpreadsheetBudget(), SpreadsheetDecoder::Keep::Texts);
    } catch (const PasswordProtectedWorkbook &) {
        throw passwordProtected(m_file);  // an ODS package saved with a password
    }
    file = FileBytes();  // the decoder keeps nothing of the archive: its memory can serve the sheets
    // Every table is decoded before the first sheet is made, so a failure adds no sheet.
    QList<std::pair<QString, Sheet>> sheets;
    const Style defaultStyle;
    for (auto &[name, table] : decoder->tables()) {
        // One Style per palette entry in use, shared by every cell that uses it; made on first use,
        // since a palette may be far larger than what the table's cells use.
        QHash<std::int32_t, Style> styles;
        const auto styleOf = [&, &palette = table.stylePalette](std::int32_t id) -> Style {
            if (id < 0 || id >= palette.size())
                return defaultStyle;
            auto found = styles.constFind(id);
            if (found == styles.constEnd()) {
                const CellStyle &cellStyle = palette.at(id);
                found = styles.insert(id, Style(QStringLiteral("left"), cellStyle.foreground(), cellStyle.background(), false, false));
            }
            return *found;
        };
        Sheet::StyleRows style;
        // Rows styled alike share one style row.
        QList<std::int32_t> previousIds;
        QList<Style> previousStyles;
        bool hasPrevious = false;
        style.reserve(std::size_t(table.maxRows));
        for (qsizetype r = 0; r < table.maxRows; ++r) {
            const QList<std::int32_t> *styleRow = r < qsizetype(table.styles.size()) ? &table.styles[std::size_t(r)] : nullptr;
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
            style.push_back(previousStyles);
        }
        SheetTexts texts = std::move(table.texts);
        table = SpreadsheetTable();
        sheets.append({name, Sheet(std::move(texts), std::move(style), Sheet::Texts::Cleaned)});
    }
    for (auto &[name, sheet] : sheets)
        m_sheets.insert(name, std::move(sheet));
}
