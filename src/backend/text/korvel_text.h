#pragma once

#include <QLocale>
#include <QString>

// The texts that the back-end client shows, in the window's language.
class KorvelText {
public:
    virtual ~KorvelText() = default;

    virtual QString login() const = 0;
    virtual QString username() const = 0;
    virtual QString password() const = 0;
    virtual QString forgotPassword() const = 0;
    virtual QString restorePassword() const = 0;
    virtual QString restore() const = 0;
    virtual QString cancel() const = 0;
    virtual QString email() const = 0;
    virtual QString length() const = 0;
    virtual QString remove() const = 0;
    virtual QString supplyValidCredentials() const = 0;
    virtual QString supplyValidRestoreCredentials() const = 0;
    virtual QString connectionRefused() const = 0;
    virtual QString newPasswordEmailedTo(const QString &email) const = 0;
};

// By the locale's language code only: "en" English, "nl" Dutch. Throws std::invalid_argument
// naming the locale for any other language.
const KorvelText &lookupKorvelText(const QLocale &locale);
