/*
 * Dutch wording for every KorvelText entry. Each method returns a fixed text, except
 * newPasswordEmailedTo, which appends the given address to a fixed sentence.
 */
#pragma once

#include "korvel_text.h"

class KorvelTextNl : public KorvelText {
public:
    QString login() const override { return QStringLiteral("Inloggen"); }
    QString username() const override { return QStringLiteral("Gebruikersnaam"); }
    QString password() const override { return QStringLiteral("Wachtwoord"); }
    QString forgotPassword() const override { return QStringLiteral("Wachtwoord vergeten?"); }
    QString restorePassword() const override { return QStringLiteral("Wachtwoord herstellen"); }
    QString restore() const override { return QStringLiteral("Herstellen"); }
    QString cancel() const override { return QStringLiteral("Annuleren"); }
    /* The same text as the English one. */
    QString email() const override { return QStringLiteral("E-Mail"); }
    QString length() const override { return QStringLiteral("Lengte"); }
    QString remove() const override { return QStringLiteral("Verwijderen"); }
    /* Ends in three dots, as does the restore prompt below. */
    QString supplyValidCredentials() const override { return QStringLiteral("Voer valide inlog gegevens in..."); }
    QString supplyValidRestoreCredentials() const override { return QStringLiteral("Voer valide herstel gegevens in..."); }
    QString connectionRefused() const override { return QStringLiteral("Verbinding  geweigerd (server onbereikbaar?)"); }
    /* The address follows "naar " directly, with nothing after it. */
    QString newPasswordEmailedTo(const QString &email) const override { return QStringLiteral("Een nieuw wachtwoord is u toegezonden naar ") + email; }
};
