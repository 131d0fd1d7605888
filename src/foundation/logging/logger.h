#pragma once

#include "log_level.h"
#include "log_record.h"

#include <functional>
#include <optional>

// Named loggers with one shared record stream. Every logger without a level of its own uses the
// root logger's level. Loggers live for the whole process; any thread may log. Listeners are
// called synchronously on the logging thread, outside the logger's lock.
class Logger {
public:
    using Listener = std::function<void(const LogRecord &)>;

    static Logger &root();
    static Logger &get(const QString &name);  // the one logger of that name; "" is the root

    const QString &name() const { return m_name; }

    LogLevel level() const;                    // effective level
    void setLevel(std::optional<LogLevel> level);  // nullopt: follow the root (not for the root)
    bool isLoggable(const LogLevel &level) const;

    void log(const LogLevel &level, const QString &message);
    void finest(const QString &m) { log(LogLevel::FINEST, m); }
    void finer(const QString &m) { log(LogLevel::FINER, m); }
    void fine(const QString &m) { log(LogLevel::FINE, m); }
    void config(const QString &m) { log(LogLevel::CONFIG, m); }
    void info(const QString &m) { log(LogLevel::INFO, m); }
    void warning(const QString &m) { log(LogLevel::WARNING, m); }
    void severe(const QString &m) { log(LogLevel::SEVERE, m); }
    void shout(const QString &m) { log(LogLevel::SHOUT, m); }

    // The record stream of all loggers. Returns a handle for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int handle);
    static void clearListeners();

    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

private:
    explicit Logger(QString name);
    QString m_name;
    std::optional<LogLevel> m_level;
};
