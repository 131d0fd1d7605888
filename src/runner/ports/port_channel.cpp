#include "port_channel.h"

#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/ordering/microtask_queue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

namespace {

const QEvent::Type wakeEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelt out for clang 14, which does not deduce an aggregate's template arguments.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

class PortChannel::Waker : public QObject {
public:
    explicit Waker(std::weak_ptr<PortChannel> channel) : m_channel(std::move(channel)) {}

    bool event(QEvent *event) override
    {
        if (event->type() != wakeEventType)
            return QObject::event(event);
        if (auto channel = m_channel.lock())
            channel->deliver();
        return true;
    }

private:
    std::weak_ptr<PortChannel> m_channel;
};

std::shared_ptr<PortChannel> PortChannel::open(std::chrono::milliseconds deliveryBudget)
{
    std::shared_ptr<PortChannel> channel(new PortChannel(deliveryBudget));
    channel->m_waker = new Waker(channel);
    return channel;
}

PortChannel::~PortChannel()
{
    // The receiving side closes before it lets go; a waker left here would belong to another thread.
    delete m_waker;
}

bool PortChannel::send(WorkerMessage message)
{
    return push(Item(std::in_place_index<0>, Message{std::move(message), QDateTime::currentMSecsSinceEpoch()}));
}

bool PortChannel::runBehind(Task task) { return push(Item(std::in_place_index<1>, std::move(task))); }

bool PortChannel::push(Item item)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    m_items.push_back(std::move(item));
    if (!m_wakePending)
        postWakeLocked();
    return true;
}

void PortChannel::postWakeLocked()
{
    // The waker cannot go while the mutex is held: close() takes it before deleting the waker.
    m_wakePending = true;
    QCoreApplication::postEvent(m_waker, new QEvent(wakeEventType));
}

void PortChannel::listen(Handler handler)
{
    m_handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    if (!m_closed && !m_items.empty() && !m_wakePending)
        postWakeLocked();
}

void PortChannel::close()
{
    std::deque<Item> dropped;  // destroyed outside the lock
    QObject *waker = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        m_closed = true;
        dropped.swap(m_items);
        waker = m_waker;
        m_waker = nullptr;
    }
    m_handler = nullptr;
    // Deleting the waker also removes its pending wake event. From inside its own event handler
    // it must wait for the event to return.
    if (m_delivering)
        waker->deleteLater();
    else
        delete waker;
}

bool PortChannel::isClosed() const
{
    std::lock_guard lock(m_mutex);
    return m_closed;
}

void PortChannel::deliver()
{
    if (m_delivering)
        return;  // a nested event loop inside a handler: the outer delivery goes on afterwards
    m_delivering = true;
    const auto self = shared_from_this();  // a handler may drop the last owner
    QElapsedTimer budget;
    budget.start();
    bool handledOne = false;
    for (;;) {
        MicrotaskQueue::current().drain();
        Item item;
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            if (m_closed || m_items.empty() || !m_handler) {
                m_wakePending = false;
                break;
            }
            if (handledOne && budget.elapsed() >= m_deliveryBudget.count()) {
                postWakeLocked();  // go on after the events waiting now
                break;
            }
            item = std::move(m_items.front());
            m_items.pop_front();
            handler = m_handler;
        }
        handledOne = true;
        try {
            std::visit(Overloaded{[&](const Message &message) { handler(message.message, message.sentAt); },
                                  [](const Task &task) { task(); }},
                       item);
        } catch (...) {
            UncaughtErrorHandler::report(std::current_exception());
        }
    }
    m_delivering = false;
}
