#pragma once

// On the local bus: the mail queue has changed.
class MailQueueEvent {
};
