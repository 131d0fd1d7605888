#pragma once

#include "backend/gateway/request_outcome.h"
#include "customer_persister_get_customer_by_name_parameters.h"
#include "customer_persister_get_customer_by_name_result.h"

// Gateway to the back end's customer records. Stateless; one instance serves every thread.
// Each operation sends one request from the calling thread and never throws.
class CustomerPersister {
public:
    RequestOutcome<CustomerPersisterGetCustomerByNameResult> GetCustomerByName(
        const CustomerPersisterGetCustomerByNameParameters &parameters) const;

private:
    CustomerPersister() = default;
    friend CustomerPersister &customerPersister();
};

CustomerPersister &customerPersister();
