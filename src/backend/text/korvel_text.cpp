/*
 * Picks the English or Dutch KorvelText through the shared two-language lookup helper.
 */
#include "korvel_text.h"

#include "korvel_text_en.h"
#include "korvel_text_nl.h"

#include "foundation/text/english_or_dutch.h"

const KorvelText &lookupKorvelText(const QLocale &locale)
{
    return lookupEnglishOrDutch<KorvelText, KorvelTextEn, KorvelTextNl>(
        locale, "KorvelText: unsupported locale");
}
