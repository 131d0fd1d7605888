/*
 * English wording for every KorvelText entry. Each method returns a fixed text, except
 * newPasswordEmailedTo, which appends the given address to a fixed sentence.
 */
#pragma once

#include "korvel_text.h"

class KorvelTextEn : public KorvelText {
public:
    QString login() const override { return QStringLiteral("Login"); }
    QString username() const override { return QStringLiteral("Username"); }
    QString password() const override { return QStringLiteral("Password"); }
    QString forgotPassword() const override { return QStringLiteral("Forgot password?"); }
    QString restorePassword() const override { return QStringLiteral("Restore password"); }
    QString restore() const override { return QStringLiteral("Restore"); }
    QString cancel() const override { return QStringLiteral("Cancel"); }
    /* The same text as the Dutch one. */
    QString email() const override { return QStringLiteral("E-Mail"); }
    QString length() const override { return QStringLiteral("Length"); }
    QString remove() const override { return QStringLiteral("Remove"); }
    /* Ends in three dots, as does the restore prompt below. */
    QString supplyValidCredentials() const override { return QStringLiteral("Supply valid credentials..."); }
    QString supplyValidRestoreCredentials() const override { return QStringLiteral("Supply valid restore credentials..."); }
    QString connectionRefused() const override { return QStringLiteral("Connection refused (server is down?)"); }
    /* Plain concatenation with no period added: given "E", it yields "A new password is emailed to
       E". */
    QString newPasswordEmailedTo(const QString &email) const override { return QStringLiteral("A new password is emailed to ") + email; }
};
