/*
 * Helpers for the app tests that find committed fixtures, read a whole file as bytes, and parse
 * one sheet of a spreadsheet into patch or restore records with the column maps the form state
 * uses. This lets a written file be checked by reading it back as the application would.
 */
#pragma once

#include "app/sheets/patch_data.h"
#include "app/sheets/restore_data.h"
#include "spreadsheet/json_to_mapped_enum.h"
#include "spreadsheet/spreadsheet.h"

#include "../spreadsheet/test_files.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

// The committed order-limits fixtures (tests/data/app, see its README).
inline QString appFixture(const QString &name)
{
    // ZD_TEST_DATA_DIR must be a string literal, since it is joined to "/app/" at compile time;
    // the name is appended as given.
    return QStringLiteral(ZD_TEST_DATA_DIR "/app/") + name;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file throws instead of giving empty bytes, so a content comparison cannot pass
    // against a file that is not there.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test file");
    return file.readAll();
}

// The parses the form state makes: the same column maps and the chosen sheet as SheetNames.nothing.
inline QList<PatchData> parsePatch(const QString &file, const QString &sheet)
{
    Spreadsheet spreadsheet(file);
    // The parser reads from this local spreadsheet after it has been read, and parse() runs before
    // the spreadsheet goes out of scope.
    spreadsheet.readSync();
    // The single requested sheet is mapped to SheetNames::nothing, the same value passed last.
    PatchDataParser parser(&PatchData::fromRow,
                           jsonToMappedEnum<PatchDataHeaders>(
                               {{"artikelnr.", "articleNumber"}, {"max. bestel. Hoev.", "orderAmount"}},
                               patchDataHeadersValues()),
                           {{sheet, SheetNames::nothing}}, spreadsheet, SheetNames::nothing);
    return parser.parse();
}

inline QList<RestoreData> parseRestore(const QString &file, const QString &sheet)
{
    Spreadsheet spreadsheet(file);
    spreadsheet.readSync();
    // Like parsePatch, but it also maps the @rid column, which backups carry.
    RestoreDataParser parser(&RestoreData::fromRow,
                             jsonToMappedEnum<RestoreDataHeaders>({{"@rid", "rid"},
                                                                   {"artikelnr.", "articleNumber"},
                                                                   {"max. bestel. Hoev.", "orderAmount"}},
                                                                  restoreDataHeadersValues()),
                             {{sheet, SheetNames::nothing}}, spreadsheet, SheetNames::nothing);
    return parser.parse();
}
