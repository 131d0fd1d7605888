/*
 * Parameters of the customer lookup by name, kept in the inherited json.
 */
#pragma once

#include "backend/gateway/parameters.h"

class CustomerPersisterGetCustomerByNameParameters : public Parameters {
public:
    void name(const QString &value) { json.set(QStringLiteral("name"), value); }
};
