/*
 * Picks the English or Dutch window texts for a locale by its language code, failing for any other
 * language.
 */
#include "norvo_order_limits_korvel_text.h"

#include "norvo_order_limits_korvel_text_en.h"
#include "norvo_order_limits_korvel_text_nl.h"

#include "foundation/text/english_or_dutch.h"

bool NorvoOrderLimitsKorvelText::isSupported(const QLocale &locale)
{
    return isEnglishOrDutch(locale);
}

const NorvoOrderLimitsKorvelText &lookupNorvoOrderLimitsKorvelText(const QLocale &locale)
{
    // The text is handed to the shared lookup for its failure case.
    return lookupEnglishOrDutch<NorvoOrderLimitsKorvelText, NorvoOrderLimitsKorvelTextEn, NorvoOrderLimitsKorvelTextNl>(
        locale, "NorvoOrderLimitsKorvelText.delegate failed to load unsupported locale");
}
