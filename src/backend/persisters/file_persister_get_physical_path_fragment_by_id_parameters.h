/*
 * Parameters for fetching one file record's folder path by its id.
 */
#pragma once

#include "backend/gateway/parameters.h"

class FilePersisterGetPhysicalPathFragmentByIdParameters : public Parameters {
public:
    void file(const QString &fileRid) { json.set(QStringLiteral("file"), fileRid); }
};
