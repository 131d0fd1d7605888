#pragma once

#include "fuzz_check.h"

#include "spreadsheet/spreadsheet.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

// The spreadsheet reader takes a file, as the program gives it the file the user chose: each input
// is written to one file in a folder of the process's own and read from there.
class FuzzInputFile {
public:
    explicit FuzzInputFile(const QString &extension)
        : m_path(m_dir.filePath(QStringLiteral("input.") + extension))
    {
        ZD_FUZZ_CHECK(m_dir.isValid());
    }

    const QString &path() const { return m_path; }

    void write(const char *data, qsizetype size) const
    {
        QFile file(m_path);
        ZD_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ZD_FUZZ_CHECK(file.write(data, size) == size);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// What one read gave: the failure's message, or the sheets' texts.
struct SpreadsheetReading {
    std::string failure;
    QList<std::pair<QString, QList<QStringList>>> sheets;
};

// Reads the file and checks what the reader promises of its result: a failure adds no sheet; a
// sheet's rows all have its column count, styles included; cell texts hold no line feed or tab
// (they become "&hrt" and "&tab;"); the index points at the rows and columns of its keys.
inline SpreadsheetReading readSpreadsheetAndCheck(const QString &path)
{
    SpreadsheetReading reading;
    Spreadsheet spreadsheet(path);
    try {
        spreadsheet.readSync();
    } catch (const std::runtime_error &error) {
        ZD_FUZZ_CHECK(spreadsheet.isEmpty());
        reading.failure = error.what();
        return reading;
    }
    for (const QString &name : spreadsheet.getSheets()) {
        const Sheet sheet = spreadsheet.getSheet(name);
        const qsizetype columns = sheet.getColumnCount();
        ZD_FUZZ_CHECK(sheet.style().size() == sheet.rowCount());
        for (qsizetype r = 0; r < sheet.rowCount(); ++r) {
            const std::span<const QString> row = sheet.row(r);
            ZD_FUZZ_CHECK(qsizetype(row.size()) == columns);
            ZD_FUZZ_CHECK(sheet.style().at(r).size() == columns);
            for (const QString &text : row)
                ZD_FUZZ_CHECK(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t')));
        }
        const Index &index = sheet.index();
        for (auto it = index.rowKeys.cbegin(); it != index.rowKeys.cend(); ++it)
            ZD_FUZZ_CHECK(sheet.cell(it.value(), 0) == it.key());
        for (auto it = index.columnKeys.cbegin(); it != index.columnKeys.cend(); ++it)
            ZD_FUZZ_CHECK(sheet.cell(0, it.value()) == it.key());
        reading.sheets.append({name, sheet.data()});
    }
    return reading;
}
