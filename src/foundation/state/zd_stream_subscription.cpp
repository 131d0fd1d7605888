/*
 * Clears all three callbacks before running cancel, so repeated calls do nothing.
 */
#include "zd_stream_subscription.h"

void ZDStreamSubscription::cancel()
{
    auto cancel = std::move(m_cancel);
    m_cancel = nullptr;
    m_pause = nullptr;
    m_resume = nullptr;
    if (cancel)
        cancel();
}
