/*
 * Parameters for fetching one file record by its id.
 */
#pragma once

#include "backend/gateway/parameters.h"

class FilePersisterGetFileByIdParameters : public Parameters {
public:
    void file(const QString &fileRid) { json.set(QStringLiteral("file"), fileRid); }
    /* Stored under "_withFingerprint" as given. */
    void withFingerprint(bool on) { json.set(QStringLiteral("_withFingerprint"), on); }
};
