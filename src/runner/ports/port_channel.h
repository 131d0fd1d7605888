#pragma once

#include "worker_message.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <variant>

class QObject;

// The inside of a receiving port: a thread-safe FIFO of messages that any thread may send to, and
// whose items are handled on the thread that opened it (the user interface), one at a time.
// A posted event only wakes the receiving thread; the queue carries the messages. Before each item
// the thread's microtasks are drained, so what the previous item (or the code before the first)
// scheduled, such as bus events and run-log additions, takes effect before the next item.
// Items sent to a closed channel are dropped, and closing drops the items still queued. A message
// is stamped when it is sent: the handler gets that time (ms since the epoch) with it, so a text
// becomes a run-log line at the time it was sent, not at the later time it is handled.
class PortChannel : public std::enable_shared_from_this<PortChannel> {
public:
    using Handler = std::function<void(const WorkerMessage &message, qint64 sentAt)>;
    using Task = std::function<void()>;

    // After this much handling in one go the port yields to the event loop (painting, input) and
    // goes on in a later event: together with one frame's painting it stays well within a frame
    // (16 ms).
    static constexpr std::chrono::milliseconds defaultDeliveryBudget{4};

    // On the receiving thread. A budget of zero hands over one item per turn of the event loop
    // (tests act between the items).
    static std::shared_ptr<PortChannel> open(std::chrono::milliseconds deliveryBudget = defaultDeliveryBudget);
    ~PortChannel();

    // Any thread. False when the message was dropped because the channel is closed.
    bool send(WorkerMessage message);
    // Any thread: runs the task on the receiving thread after every item sent before it.
    bool runBehind(Task task);

    // Receiving thread only. Items wait until a handler listens.
    void listen(Handler handler);
    void close();
    bool isClosed() const;

    PortChannel(const PortChannel &) = delete;
    PortChannel &operator=(const PortChannel &) = delete;

private:
    struct Message {
        WorkerMessage message;
        qint64 sentAt;
    };
    using Item = std::variant<Message, Task>;
    class Waker;
    friend class Waker;

    explicit PortChannel(std::chrono::milliseconds deliveryBudget) : m_deliveryBudget(deliveryBudget) {}
    bool push(Item item);
    void postWakeLocked();
    void deliver();  // receiving thread: handles queued items

    const std::chrono::milliseconds m_deliveryBudget;
    mutable std::mutex m_mutex;
    std::deque<Item> m_items;
    bool m_closed = false;
    bool m_wakePending = false;
    QObject *m_waker = nullptr;  // lives on the receiving thread; set to null (under the mutex) when closed
    // Receiving thread only:
    Handler m_handler;
    bool m_delivering = false;
};
