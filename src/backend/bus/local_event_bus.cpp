/*
 * Creates the font-loader and mail-queue groups after the API bus's own three.
 */
#include "local_event_bus.h"

LocalEventBus::LocalEventBus()
    : m_fontLoaderEventHandling(std::make_unique<FontLoaderEventHandling>(*this)),
      m_mailQueueEventHandling(std::make_unique<MailQueueEventHandling>(*this))
{
}

LocalEventBus::~LocalEventBus() = default;
