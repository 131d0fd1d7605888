#pragma once

#include "result.h"

// After success json holds the customer record.
class CustomerPersisterGetCustomerByNameResult : public Result {
};
