/*
 * Runs the customer lookup through Korvel's request call and turns its callback into a return
 * value; customerPersister() hands out the single instance.
 */
#include "customer_persister.h"

#include "backend/gateway/korvel.h"

RequestOutcome<CustomerPersisterGetCustomerByNameResult> CustomerPersister::GetCustomerByName(
    const CustomerPersisterGetCustomerByNameParameters &parameters) const
{
    using R = CustomerPersisterGetCustomerByNameResult;
    // Filled only inside the callback, so reading it below requires the callback to have run
    // before vertxRequest returns.
    std::optional<RequestOutcome<R>> outcome;
    Korvel::vertxRequest<R>(QStringLiteral("zd.customer.persister.get.customer.by.name"), parameters, R(), true,
                            [&](RequestOutcome<R> done) { outcome.emplace(std::move(done)); });
    return std::move(*outcome);
}

CustomerPersister &customerPersister()
{
    static CustomerPersister persister;
    return persister;
}
