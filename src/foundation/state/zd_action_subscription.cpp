/*
 * Cancelling clears the remover before calling it, so it runs at most once.
 */
#include "zd_action_subscription.h"

void ZDActionSubscription::cancel()
{
    auto remove = std::move(m_remove);
    m_remove = nullptr;
    if (remove)
        remove();
}
