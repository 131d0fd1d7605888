#pragma once

#include <QString>
#include <QtGlobal>

// The notes the collect stage takes of one shop file before anything is changed: what the
// backup file holds and what the patch stage compares against.
struct BackupInfo {
    QString recordId;       // the file record's id, as listed by the search
    QString articleNumber;  // the article number of the patch row that found it
    qint64 amount = 0;      // the file's order limit at collection
    QString description;    // "media_land, media_formaat, media_omschrijving"

    bool operator==(const BackupInfo &other) const = default;
};
