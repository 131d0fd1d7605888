/*
 * Parameters for finding file records by name within one customer.
 */
#pragma once

#include "backend/gateway/parameters.h"

class FilePersisterGetFilesByNameParameters : public Parameters {
public:
    /* Stored under "customer". */
    void customer(const QString &customerRid) { json.set(QStringLiteral("customer"), customerRid); }
    void name(const QString &fileName) { json.set(QStringLiteral("name"), fileName); }
};
