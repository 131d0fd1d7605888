#pragma once

#include "backend/gateway/result.h"

// After success json holds the customer record.
class CustomerPersisterGetCustomerByNameResult : public Result {
};
