#pragma once

#include <QString>

// Where a patch or restore record came from. All texts; a plain value, safe to copy into the
// background worker.
struct Metadata {
    QString fileName;          // the spreadsheet's name with its extension
    QString filePath;          // the absolute, resolved path of the spreadsheet's folder
    QString lineNumber;        // the row's index in the sheet, from 0 at its first row
    QString parentName;        // the name of the spreadsheet's folder
    QString modificationDate;  // the file's last change, local time, "2024-03-07T14:05:01.123"

    // The metadata of a row of the spreadsheet file; the modification time is read from the
    // file system now ("" when the file cannot be found).
    static Metadata of(const QString &spreadsheetFile, int rowIndex);

    // "Metadata(fileName: …, filePath: …, lineNumber: …, parentName: …, modificationDate: …, "
    // without a closing parenthesis: the form the run log and older logs show.
    QString toString() const;

    bool operator==(const Metadata &other) const = default;
};
