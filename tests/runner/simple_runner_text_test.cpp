/*
 * Checks that the runner texts are chosen by the language code alone: every Dutch locale gives the
 * same Dutch texts, both English locales give the same English ones, and a locale of another
 * language is reported unsupported and makes the lookup throw std::invalid_argument naming that
 * locale.
 */
#include "runner/text/simple_runner_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(SimpleRunnerTextTest, TheLanguageCodeAloneChoosesTheVariant)
{
    // A country part and no country part must give identical strings.
    for (const char *name : {"nl_NL", "nl_BE", "nl"}) {
        const QLocale locale{QString::fromLatin1(name)};
        EXPECT_TRUE(SimpleRunnerText::isSupported(locale));
        const SimpleRunnerText &texts = lookupSimpleRunnerText(locale);
        EXPECT_EQ(texts.readyWithDuration(QStringLiteral("0:00:01.000000")), QStringLiteral("Klaar (0:00:01.000000)"));
        EXPECT_EQ(texts.abortProcessing(), QStringLiteral("Stop verwerking"));
        EXPECT_EQ(texts.error(), QStringLiteral("Fout"));
        EXPECT_EQ(texts.sqlConnectorCannotStart(), QStringLiteral("Error: Kan de SQL service connector niet starten."));
    }
    for (const char *name : {"en_US", "en_GB"}) {
        const SimpleRunnerText &texts = lookupSimpleRunnerText(QLocale(QString::fromLatin1(name)));
        EXPECT_EQ(texts.readyWithDuration(QStringLiteral("--")), QStringLiteral("Ready (--)"));
        EXPECT_EQ(texts.processingIsAborted(),
                  QStringLiteral("Processing is aborted, output may be incomplete (or removed)!"));
        EXPECT_EQ(texts.brewUpgradeHint(),
                  QStringLiteral("Please consider updating your brew dependencies in a terminal with the `brew "
                                 "upgrade` command..."));
    }
}

TEST(SimpleRunnerTextTest, AnotherLanguageFailsNamingTheLocale)
{
    const QLocale french(QStringLiteral("fr_FR"));
    EXPECT_FALSE(SimpleRunnerText::isSupported(french));
    // The lookup throws instead of falling back to another language; FAIL is reached only if it
    // returns.
    try {
        lookupSimpleRunnerText(french);
        FAIL() << "French has no texts";
    } catch (const std::invalid_argument &e) {
        const std::string message = e.what();
        // rfind from position 0 checks that the message starts with this prefix.
        EXPECT_EQ(message.rfind("SimpleRunnerText.delegate failed to load unsupported locale", 0), 0u) << message;
        EXPECT_NE(message.find("fr_FR"), std::string::npos) << message;
    }
}

}  // namespace
