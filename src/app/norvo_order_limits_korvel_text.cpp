/*
 * Picks the application's texts by the locale's language: English and Dutch each map to one static
 * instance made on first use, and any other language is refused.
 */
#include "norvo_order_limits_korvel_text.h"

#include "norvo_order_limits_korvel_text_en.h"
#include "norvo_order_limits_korvel_text_nl.h"

#include <stdexcept>

bool NorvoOrderLimitsKorvelText::isSupported(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

const NorvoOrderLimitsKorvelText &lookupNorvoOrderLimitsKorvelText(const QLocale &locale)
{
    static const NorvoOrderLimitsKorvelTextEn english;
    static const NorvoOrderLimitsKorvelTextNl dutch;
    switch (locale.language()) {
    case QLocale::English:
        return english;
    case QLocale::Dutch:
        return dutch;
    // isSupported accepts the same two languages, so a caller that checks it first never reaches
    // this throw.
    default:
        throw std::invalid_argument(
            QStringLiteral("NorvoOrderLimitsKorvelText.delegate failed to load unsupported locale \"%1\"")
                .arg(locale.name())
                .toStdString());
    }
}
