/*
 * Defines the fixed severity levels as constexpr name/value pairs. Loggers compare a record's
 * level with their own threshold through these operators, which look only at the value; ALL (0)
 * sits below every level and OFF (2000) above every level.
 */
#pragma once

#include <QString>

// Levels of the named loggers, ordered by value. ALL and OFF only bound a logger's level.
struct LogLevel {
    const char *name;
    int value;

    static const LogLevel ALL;
    static const LogLevel FINEST;
    static const LogLevel FINER;
    static const LogLevel FINE;
    static const LogLevel CONFIG;
    static const LogLevel INFO;
    static const LogLevel WARNING;
    static const LogLevel SEVERE;
    static const LogLevel SHOUT;
    static const LogLevel OFF;

    // The name plays no part, so two levels with the same value but different names compare equal.
    friend bool operator==(const LogLevel &a, const LogLevel &b) { return a.value == b.value; }
    friend auto operator<=>(const LogLevel &a, const LogLevel &b) { return a.value <=> b.value; }
    QString toString() const { return QString::fromLatin1(name); }
};

inline constexpr LogLevel LogLevel::ALL{"ALL", 0};
inline constexpr LogLevel LogLevel::FINEST{"FINEST", 300};
inline constexpr LogLevel LogLevel::FINER{"FINER", 400};
inline constexpr LogLevel LogLevel::FINE{"FINE", 500};
inline constexpr LogLevel LogLevel::CONFIG{"CONFIG", 700};
inline constexpr LogLevel LogLevel::INFO{"INFO", 800};
inline constexpr LogLevel LogLevel::WARNING{"WARNING", 900};
inline constexpr LogLevel LogLevel::SEVERE{"SEVERE", 1000};
inline constexpr LogLevel LogLevel::SHOUT{"SHOUT", 1200};
inline constexpr LogLevel LogLevel::OFF{"OFF", 2000};
