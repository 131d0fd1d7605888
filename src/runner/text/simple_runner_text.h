#pragma once

#include <QLocale>
#include <QString>

// The shell's own texts, in the window's language. A variant holds no data, so the object that the
// run controller hands to the background worker answers the same texts there.
class SimpleRunnerText {
public:
    virtual ~SimpleRunnerText() = default;

    virtual QString startProcessing() const = 0;
    virtual QString processing() const = 0;
    virtual QString abortProcessing() const = 0;
    virtual QString error() const = 0;
    virtual QString processingIsAborted() const = 0;
    virtual QString ready() const = 0;
    virtual QString readyWithDuration(const QString &duration) const = 0;
    virtual QString completedWithErrors() const = 0;
    virtual QString completedWithWarnings() const = 0;
    virtual QString brewUpgradeHint() const = 0;
    virtual QString sqlConnectorAddressInUse() const = 0;
    // The connector could not be run, or ended during its start wait.
    virtual QString sqlConnectorCannotStart() const = 0;
    // The connector ended by itself after it had started.
    virtual QString sqlConnectorStopped() const = 0;

    // "en" and "nl", whatever the country.
    static bool isSupported(const QLocale &locale);
};

// The variant for the locale's language code: "en" English, "nl" Dutch. Throws
// std::invalid_argument ("SimpleRunnerText.delegate failed to load unsupported locale ...") for any
// other language.
const SimpleRunnerText &lookupSimpleRunnerText(const QLocale &locale);
