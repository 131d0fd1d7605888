/*
 * Connects WidgetKitText to the localisation machinery: the lookup picks the English or Dutch
 * variant, of() asks the context's localisations, and delegate() hands out one delegate created on
 * the first call.
 */
#include "widget_kit_text.h"

#include "controls/base/localizations.h"
#include "widget_kit_text_en.h"
#include "widget_kit_text_nl.h"

const WidgetKitText &lookupWidgetKitText(const QLocale &locale)
{
    return lookupEnglishOrDutch<WidgetKitText, WidgetKitTextEn, WidgetKitTextNl>(locale, "WidgetKitText: unsupported locale");
}

const WidgetKitText &WidgetKitText::of(QWidget *context)
{
    return Localizations::of<WidgetKitText>(context);
}

std::shared_ptr<const LocalizationsDelegateBase> WidgetKitText::delegate()
{
    static const auto d = std::make_shared<const EnglishDutchDelegate<WidgetKitText, lookupWidgetKitText>>();
    return d;
}
