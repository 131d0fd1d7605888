/*
 * Connects LocaleText to the localisation machinery: the lookup picks the English or Dutch
 * variant, of() asks the context's localisations, and delegate() shares one delegate instance.
 */
#include "locale_text.h"

#include "controls/base/localizations.h"
#include "locale_text_en.h"
#include "locale_text_nl.h"

const LocaleText &lookupLocaleText(const QLocale &locale)
{
    return lookupEnglishOrDutch<LocaleText, LocaleTextEn, LocaleTextNl>(locale, "LocaleText: unsupported locale");
}

const LocaleText &LocaleText::of(QWidget *context)
{
    return Localizations::of<LocaleText>(context);
}

std::shared_ptr<const LocalizationsDelegateBase> LocaleText::delegate()
{
    static const auto d = std::make_shared<const EnglishDutchDelegate<LocaleText, lookupLocaleText>>();
    return d;
}
