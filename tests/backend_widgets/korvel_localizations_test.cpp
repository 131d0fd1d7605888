/*
 * Checks the login dialog's localized texts: every string in English and Dutch as resolved through
 * a Localizations provider, that only the language part of a locale picks the table, and that the
 * delegate refuses other languages so lookup throws. It also checks that the login dialog
 * environment reads the texts and the locale at each call instead of once. textsUnder replaces the
 * provider's value and looks the texts up again from its child, so one provider serves several
 * languages in a row.
 */
#include "backend/widgets/korvel_localizations.h"
#include "backend/widgets/login_dialog_environment.h"
#include "controls/base/localizations.h"
#include "controls/text/intl_locale.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/widgets/zd_provider.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// Every text of the login dialog and its siblings, as the window shows it in a language.
QStringList allTexts(const KorvelText &t)
{
    // The list order fixes which expected string is compared with which text. newPasswordEmailedTo
    // is given an address, so its formatted message can be checked whole.
    return {t.login(),
            t.username(),
            t.password(),
            t.forgotPassword(),
            t.restorePassword(),
            t.restore(),
            t.cancel(),
            t.email(),
            t.length(),
            t.remove(),
            t.supplyValidCredentials(),
            t.supplyValidRestoreCredentials(),
            t.connectionRefused(),
            t.newPasswordEmailedTo("jan@norvo.nl")};
}

const KorvelText &textsUnder(const char *locale, ZDProvider<Localizations> &provider)
{
    // Each call installs a fresh Localizations that holds only the Korvel delegate for the given
    // locale, so the lookup below resolves against it.
    provider.setValue(std::make_shared<Localizations>(
        QLocale(locale), Localizations::Delegates{KorvelLocalizations::delegate()}));
    return KorvelLocalizations::of(provider.child());
}

}  // namespace

TEST(KorvelLocalizations, AllTextsInBothLanguages)
{
    // The initial value has no delegates; textsUnder replaces it before any lookup.
    ZDProvider<Localizations> provider(
        [](QWidget *) { return std::make_shared<Localizations>(QLocale("en_US"), Localizations::Delegates{}); }, false,
        new QWidget);

    EXPECT_EQ(allTexts(textsUnder("en_US", provider)),
              QStringList({"Login", "Username", "Password", "Forgot password?", "Restore password", "Restore", "Cancel",
                           "E-Mail", "Length", "Remove", "Supply valid credentials...",
                           "Supply valid restore credentials...", "Connection refused (server is down?)",
                           "A new password is emailed to jan@norvo.nl"}));
    // The Dutch connection-refused text has two spaces after its first word, and the comparison
    // requires them exactly.
    EXPECT_EQ(allTexts(textsUnder("nl_NL", provider)),
              QStringList({"Inloggen", "Gebruikersnaam", "Wachtwoord", "Wachtwoord vergeten?", "Wachtwoord herstellen",
                           "Herstellen", "Annuleren", "E-Mail", "Lengte", "Verwijderen",
                           "Voer valide inlog gegevens in...", "Voer valide herstel gegevens in...",
                           "Verbinding  geweigerd (server onbereikbaar?)",
                           "Een nieuw wachtwoord is u toegezonden naar jan@norvo.nl"}));
    // Only the language code counts.
    EXPECT_EQ(textsUnder("nl_BE", provider).login(), "Inloggen");
    // en_GB gets the same English table as en_US.
    EXPECT_EQ(textsUnder("en_GB", provider).login(), "Login");
}

TEST(KorvelLocalizations, DelegateSupportsEnglishAndDutchOnly)
{
    const auto delegate = KorvelLocalizations::delegate();
    EXPECT_TRUE(delegate->isSupported(QLocale("en_US")));
    EXPECT_TRUE(delegate->isSupported(QLocale("nl_NL")));
    EXPECT_FALSE(delegate->isSupported(QLocale("de_DE")));
    // Compared with itself, the delegate asks for no reload.
    EXPECT_FALSE(delegate->shouldReload(*delegate));
    EXPECT_EQ(delegate->type(), typeid(KorvelText));

    ZDProvider<Localizations> german(
        [](QWidget *) {
            return std::make_shared<Localizations>(QLocale("de_DE"),
                                                   Localizations::Delegates{KorvelLocalizations::delegate()});
        },
        false, new QWidget);
    // No KorvelText can be had for de_DE, and of() reports that by throwing instead of returning
    // other texts.
    EXPECT_THROW(KorvelLocalizations::of(german.child()), std::logic_error);
}

TEST(KorvelLocalizations, TheLoginDialogsStateReadsTheWindowsLanguageAtEachUse)
{
    ZDProvider<Localizations> provider(
        [](QWidget *) {
            return std::make_shared<Localizations>(QLocale("nl_NL"), Localizations::Delegates{KorvelLocalizations::delegate()});
        },
        false, new QWidget);
    QStringList shown;
    // The environment is built once. The checks that follow show that it keeps reading through the
    // provider's child and does not hold the texts it saw at construction.
    const ZDLoginDialogState::Environment environment =
        LoginDialogEnvironment::of(provider.child(), [&](const QString &message) { shown << message; });
    EXPECT_EQ(environment.texts().connectionRefused(), "Verbinding  geweigerd (server onbereikbaar?)");
    // Only the switch of the provider to English matters here; the returned texts are discarded.
    textsUnder("en_US", provider);
    EXPECT_EQ(environment.texts().connectionRefused(), "Connection refused (server is down?)");

    // Clears any chosen default locale, so localeText falls back to the system's.
    IntlLocale::resetForTest();
    EXPECT_EQ(environment.localeText(), IntlLocale::systemLocale());  // the system's until a choice
    IntlLocale::setDefaultLocale("nl_NL");
    EXPECT_EQ(environment.localeText(), "nl_NL");
    IntlLocale::resetForTest();

    environment.showSnackBar("x");
    EXPECT_EQ(shown, QStringList{"x"});
    // Built without an override, the environment waits one second before a request.
    EXPECT_EQ(environment.requestDelay, std::chrono::milliseconds(1000));
}
