/*
 * Dutch variant of the shell's texts, mirroring the English one override for override, with fixed
 * literals and no state.
 */
#pragma once

#include "simple_runner_text.h"

class SimpleRunnerTextNl : public SimpleRunnerText {
public:
    QString startProcessing() const override { return QStringLiteral("Start verwerking"); }
    QString processing() const override { return QStringLiteral("Verwerken"); }
    QString abortProcessing() const override { return QStringLiteral("Stop verwerking"); }
    QString error() const override { return QStringLiteral("Fout"); }
    QString processingIsAborted() const override
    {
        return QStringLiteral("Verwerking is afgebroken, de uitvoer kan onvolledig zijn (of verwijderd)!");
    }
    QString ready() const override { return QStringLiteral("Klaar"); }
    QString readyWithDuration(const QString &duration) const override
    {
        /* Same shape as the English text: the duration goes between the parentheses unchanged, for
           example "Klaar (2 min)". */
        return QStringLiteral("Klaar (") + duration + QLatin1Char(')');
    }
    QString completedWithErrors() const override { return QStringLiteral("Voltooid met fouten"); }
    QString completedWithWarnings() const override { return QStringLiteral("Voltooid met waarschuwingen"); }
    QString brewUpgradeHint() const override
    {
        /* The command in backticks stays as typed, since it is entered in a terminal. */
        return QStringLiteral("Overweeg het updaten van uw brew-afhankelijkheden door in een terminal het commando `brew upgrade` uit te voeren...");
    }
    QString sqlConnectorAddressInUse() const override
    {
        /* Like the English connector texts, these three begin with "Error: ". */
        return QStringLiteral("Error: Kan de SQL service connector niet starten. Het adres is al in gebruik.");
    }
    QString sqlConnectorCannotStart() const override
    {
        return QStringLiteral("Error: Kan de SQL service connector niet starten.");
    }
    QString sqlConnectorStopped() const override
    {
        return QStringLiteral("Error: De SQL service connector is onverwacht gestopt.");
    }
};
