#pragma once

#include "error_event_handling.h"
#include "font_loader_event_handling.h"
#include "local_api_event_bus.h"
#include "mail_queue_event_handling.h"
#include "user_event_handling.h"

#include <memory>

// The local bus of the desktop program: the API bus with the font-loader and mail-queue groups.
// The entry point registers one instance under both LocalEventBus and LocalApiEventBus.
class LocalEventBus : public LocalApiEventBus {
public:
    LocalEventBus();
    ~LocalEventBus() override;

    MailQueueEventHandling &mailQueueEventHandling() { return *m_mailQueueEventHandling; }

private:
    std::unique_ptr<FontLoaderEventHandling> m_fontLoaderEventHandling;
    std::unique_ptr<MailQueueEventHandling> m_mailQueueEventHandling;
};
