#pragma once

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

// The process-wide locale of the formatting service: the default locale that every formatter
// without an explicit locale follows (QLocale::setDefault), and the operating system's locale.
// User-interface thread only.
class IntlLocale {
public:
    // The default locale set so far, or none.
    static std::optional<QString> defaultLocale();
    // Sets the default locale ("nl_NL") and makes it QLocale's default.
    static void setDefaultLocale(const QString &code);

    // The system's locale as found by findSystemLocale, else QLocale::system()'s "ll_CC".
    static QString systemLocale();
    // Asks the operating system for its locale and keeps it as systemLocale().
    static QFuture<QString> findSystemLocale();

    // The default locale, or the system's while none is set.
    static QString current() { return defaultLocale().value_or(systemLocale()); }

    // Tests: forget the default and answer findSystemLocale with the finder (none: the system).
    using Finder = std::function<QString()>;
    static void resetForTest(Finder systemLocaleFinder = {});
};
