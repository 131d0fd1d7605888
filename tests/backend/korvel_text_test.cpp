/*
 * Checks that lookupKorvelText chooses a text set by the locale's language alone, so Belgian Dutch
 * gets the Dutch texts and British English gets the English ones. It checks that a text with a
 * parameter puts that parameter into the sentence, and that a language without texts throws
 * std::invalid_argument.
 */
#include "backend/text/korvel_text.h"

#include <gtest/gtest.h>

namespace {

TEST(KorvelTextTest, LanguageCodeAloneChoosesTheTexts)
{
    const KorvelText &dutch = lookupKorvelText(QLocale(QStringLiteral("nl_BE")));
    EXPECT_EQ(dutch.login(), QStringLiteral("Inloggen"));
    // The double space inside the Dutch refusal text is part of the expected value, so the
    // comparison pins it exactly.
    EXPECT_EQ(dutch.connectionRefused(), QStringLiteral("Verbinding  geweigerd (server onbereikbaar?)"));
    EXPECT_EQ(dutch.newPasswordEmailedTo(QStringLiteral("a@b.nl")),
              QStringLiteral("Een nieuw wachtwoord is u toegezonden naar a@b.nl"));

    const KorvelText &english = lookupKorvelText(QLocale(QStringLiteral("en_GB")));
    EXPECT_EQ(english.supplyValidCredentials(), QStringLiteral("Supply valid credentials..."));
    EXPECT_EQ(english.newPasswordEmailedTo(QStringLiteral("a@b.nl")), QStringLiteral("A new password is emailed to a@b.nl"));

    try {
        lookupKorvelText(QLocale(QStringLiteral("fr_FR")));
        // If the lookup returns instead of throwing, FAIL ends the test; an exception of another
        // type escapes the catch and gtest reports that as a failure.
        FAIL() << "French has no texts";
    } catch (const std::invalid_argument &e) {
        // The message must contain the whole locale name, not just its language code.
        EXPECT_NE(std::string(e.what()).find("fr_FR"), std::string::npos);
    }
}

}  // namespace
