/*
 * Checks the English and Dutch text sets and how Localizations finds them. It covers lookups by
 * locale, the delegates that load only supported languages, and lookups from a widget through a
 * ZDProvider of Localizations. Changing that provider's value rebuilds the widgets below it at the
 * next pump. Unsupported locales throw on a direct lookup but yield a null resource inside
 * Localizations.
 */
#include "test_support.h"

#include "controls/base/localizations.h"
#include "controls/text/locale_text.h"
#include "controls/text/widget_kit_text.h"
#include "foundation/widgets/provider_not_found_exception.h"
#include "foundation/widgets/zd_consumer.h"
#include "foundation/widgets/zd_provider.h"

#include <QLabel>

namespace {

const QString title = "NORVO - order limits (Korvel 3.0)";

Localizations::Delegates kitDelegates()
{
    return {WidgetKitText::delegate(), LocaleText::delegate()};
}

}  // namespace

TEST(WidgetKitText, AboutInBothLanguages)
{
    EXPECT_EQ(lookupWidgetKitText(QLocale("en_US")).about(title), "About NORVO - order limits (Korvel 3.0)");
    EXPECT_EQ(lookupWidgetKitText(QLocale("nl_NL")).about(title), "Over NORVO - order limits (Korvel 3.0)");
    EXPECT_EQ(lookupWidgetKitText(QLocale("nl_BE")).about("X"), "Over X") << "only the language counts";
    // German has no text set, so a direct lookup throws rather than falling back to another
    // language.
    EXPECT_THROW(lookupWidgetKitText(QLocale("de_DE")), std::invalid_argument);
}

TEST(LocaleText, CountryNamesAreTheSameInBothLanguages)
{
    for (const char *code : {"en_US", "nl_NL", "en_GB"}) {
        const LocaleText &t = lookupLocaleText(QLocale(code));
        EXPECT_EQ(t.countryNL(), "Nederlands");
        EXPECT_EQ(t.countryUS(), "English");
    }
    try {
        lookupLocaleText(QLocale("de_DE"));
        FAIL() << "German is no language of this system";
    } catch (const std::invalid_argument &e) {
        // The exception's message names the locale that was asked for.
        EXPECT_NE(std::string(e.what()).find("de_DE"), std::string::npos) << e.what();
    }
}

TEST(Localizations, DelegatesLoadOnlySupportedLanguages)
{
    for (const auto &d : kitDelegates()) {
        EXPECT_TRUE(d->isSupported(QLocale("en_US")));
        EXPECT_TRUE(d->isSupported(QLocale("nl_NL")));
        EXPECT_FALSE(d->isSupported(QLocale("de_DE")));
        // A delegate never asks for a reload when compared with itself.
        EXPECT_FALSE(d->shouldReload(*d));
    }
    const Localizations german(QLocale("de_DE"), kitDelegates());
    // An unsupported locale leaves the resource null instead of throwing.
    EXPECT_EQ(german.resource<WidgetKitText>(), nullptr);
    const Localizations dutch(QLocale("nl_NL"), kitDelegates());
    ASSERT_NE(dutch.resource<WidgetKitText>(), nullptr);
    EXPECT_EQ(dutch.resource<WidgetKitText>()->about("T"), "Over T");
}

TEST(Localizations, TextsFollowTheProvidedLanguageAtTheNextBuild)
{
    auto *provider = new ZDProvider<Localizations>(
        [](QWidget *) { return std::make_shared<Localizations>(QLocale("en_US"), kitDelegates()); }, false);
    QLabel *label = nullptr;
    // An int provider sits between Localizations and the leaf, so the lookup has to climb more
    // than one level.
    auto *consumer = new ZDProvider<int>([](QWidget *) { return std::make_shared<int>(0); }, false);
    // A leaf that reads its text at every build.
    auto *view = new ZDConsumer<int>([&label](QWidget *context, const std::shared_ptr<int> &, QWidget *) -> QWidget * {
        // The label is created once and reused, so later builds only change its text.
        if (!label)
            label = new QLabel;
        label->setText(WidgetKitText::of(context).about(title));
        return label;
    });
    consumer->setChild(view);
    provider->setChild(consumer);
    // Builds run on the pump, so the label exists only after this call.
    pump();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "About " + title);

    // Replacing the provider's value rebuilds the leaf at the next pump, and the leaf then reads
    // Dutch text.
    provider->setValue(std::make_shared<Localizations>(QLocale("nl_NL"), kitDelegates()));
    pump();
    EXPECT_EQ(label->text(), "Over " + title);
    delete provider;
}

TEST(Localizations, MissingLocalisationsAreAnError)
{
    QWidget lonely;
    // With no provider above the widget, the lookup throws ProviderNotFoundException.
    EXPECT_THROW(WidgetKitText::of(&lonely), ProviderNotFoundException);

    ZDProvider<Localizations> german(
        [](QWidget *) { return std::make_shared<Localizations>(QLocale("de_DE"), kitDelegates()); }, false);
    auto *child = new QWidget;
    german.setChild(child);
    // A provider is present here, but its Localizations holds no text for German, which gives
    // std::logic_error instead.
    EXPECT_THROW(LocaleText::of(child), std::logic_error);
}
