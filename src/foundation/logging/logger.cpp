/*
 * Keeps a process-wide registry of named loggers and listeners behind one mutex. get creates a
 * logger on first use. level falls back to the root's level. log numbers each passing record and
 * hands it to a snapshot of the listeners taken under the lock and called after it is released, so
 * a listener may log, add or remove listeners without deadlocking.
 */
#include "logger.h"

#include <QHash>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, Logger *> loggers;  // never freed: loggers live for the process
    // Handles only grow, so the ordered map calls listeners in registration order; shared_ptr
    // keeps a listener alive for a delivery already under way even if it is removed meanwhile.
    std::map<int, std::shared_ptr<Logger::Listener>> listeners;
    int nextHandle = 1;
    // Atomic so that log can number records without the mutex; across threads the numbers follow
    // fetch order, not delivery order.
    std::atomic<quint64> sequence{0};
};

Registry &registry()
{
    static auto *r = new Registry;  // outlives static destructors of other units that still log
    return *r;
}

}  // namespace

Logger::Logger(QString name) : m_name(std::move(name))
{
    // Only the root starts with a level (INFO), so level() always has a value to fall back on.
    if (m_name.isEmpty())
        m_level = LogLevel::INFO;
}

Logger &Logger::root()
{
    static Logger &r = get(QString());
    return r;
}

Logger &Logger::get(const QString &name)
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.loggers.find(name);
    if (it != r.loggers.end())
        return **it;
    auto *logger = new Logger(name);
    r.loggers.insert(name, logger);
    return *logger;
}

LogLevel Logger::level() const
{
    // Fetched before locking: root() goes through get, which takes the same non-recursive mutex.
    Logger &r = root();
    std::lock_guard lock(registry().mutex);
    return m_level ? *m_level : *r.m_level;
}

void Logger::setLevel(std::optional<LogLevel> level)
{
    std::lock_guard lock(registry().mutex);
    if (m_name.isEmpty() && !level)
        return;  // the root always has a level
    m_level = level;
}

bool Logger::isLoggable(const LogLevel &level) const
{
    const LogLevel own = this->level();
    // OFF blocks everything, even SHOUT; with an own level of WARNING (900), warning and severe
    // pass but info (800) does not.
    return own != LogLevel::OFF && level >= own;
}

void Logger::log(const LogLevel &level, const QString &message)
{
    if (!isLoggable(level))
        return;
    auto &r = registry();
    // Numbers are taken only after the level check, so filtered messages use up no sequence
    // numbers.
    LogRecord record{level, message, m_name, QDateTime::currentDateTime(), r.sequence.fetch_add(1)};
    std::vector<std::shared_ptr<Listener>> listeners;
    {
        std::lock_guard lock(r.mutex);
        for (auto &[_, l] : r.listeners)
            listeners.push_back(l);
    }
    for (auto &l : listeners)
        (*l)(record);
}

int Logger::addListener(Listener listener)
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    // Handles start at 1 and are never reused, so removing a stale handle cannot remove a newer
    // listener.
    const int handle = r.nextHandle++;
    r.listeners.emplace(handle, std::make_shared<Listener>(std::move(listener)));
    return handle;
}

void Logger::removeListener(int handle)
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    r.listeners.erase(handle);
}

void Logger::clearListeners()
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    r.listeners.clear();
}
