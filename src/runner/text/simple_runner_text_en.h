/*
 * English variant of the shell's texts. Each override returns a fixed literal, so the one instance
 * answers the same on any thread.
 */
#pragma once

#include "simple_runner_text.h"

class SimpleRunnerTextEn : public SimpleRunnerText {
public:
    QString startProcessing() const override { return QStringLiteral("Start processing"); }
    QString processing() const override { return QStringLiteral("Processing"); }
    QString abortProcessing() const override { return QStringLiteral("Abort processing"); }
    QString error() const override { return QStringLiteral("Error"); }
    QString processingIsAborted() const override
    {
        return QStringLiteral("Processing is aborted, output may be incomplete (or removed)!");
    }
    QString ready() const override { return QStringLiteral("Ready"); }
    /* The duration is inserted as given, so "2 min" becomes "Ready (2 min)"; the caller formats
       it. */
    QString readyWithDuration(const QString &duration) const override
    {
        return QStringLiteral("Ready (") + duration + QLatin1Char(')');
    }
    /* The two completion texts carry no duration, unlike readyWithDuration. */
    QString completedWithErrors() const override { return QStringLiteral("Completed with errors"); }
    QString completedWithWarnings() const override { return QStringLiteral("Completed with warnings"); }
    QString brewUpgradeHint() const override
    {
        return QStringLiteral("Please consider updating your brew dependencies in a terminal with the `brew upgrade` command...");
    }
    /* The three connector texts carry their own "Error: " prefix, while error() is the bare word. */
    QString sqlConnectorAddressInUse() const override
    {
        return QStringLiteral("Error: Cannot start SQL service connector. Address already in use.");
    }
    QString sqlConnectorCannotStart() const override
    {
        return QStringLiteral("Error: Cannot start SQL service connector.");
    }
    QString sqlConnectorStopped() const override
    {
        return QStringLiteral("Error: SQL service connector stopped unexpectedly.");
    }
};
