#pragma once

#include "spreadsheet/ordered_map.h"
#include "spreadsheet/sheet.h"

#include <QString>
#include <QStringList>

// The in-memory spreadsheet of one file: its sheets by name, in file order. Construction checks
// the extension only; readSync reads the file. A failed read adds no sheet.
class Spreadsheet {
public:
    // Throws std::runtime_error "Unhandled format '.<ext>'." for an unsupported extension.
    explicit Spreadsheet(const QString &file);

    static QStringList getSupportedFileExtensions();

    const QString &file() const { return m_file; }
    const OrderedMap<QString, Sheet> &sheets() const { return m_sheets; }

    // Reads the whole file; throws on any failure (unreadable file, an empty file, a
    // password-protected or older binary file, malformed content, a file past the size limits).
    Spreadsheet &readSync();

    QStringList getSheets() const;
    Sheet getSheet(const QString &name) const;
    bool isEmpty() const { return m_sheets.isEmpty(); }

private:
    class FileBytes;

    void parseWithSpreadsheetDecoder(FileBytes file);
    void parseDelimitedText(FileBytes file);

    QString m_file;
    QString m_extension;
    OrderedMap<QString, Sheet> m_sheets;
};
