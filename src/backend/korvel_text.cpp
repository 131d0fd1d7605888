/*
 * Picks the KorvelText for a locale's language, English or Dutch, from two instances kept for the
 * whole run.
 */
#include "korvel_text.h"

#include "korvel_text_en.h"
#include "korvel_text_nl.h"

#include <stdexcept>

const KorvelText &lookupKorvelText(const QLocale &locale)
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const KorvelTextEn english;
    static const KorvelTextNl dutch;
    switch (locale.language()) {
    case QLocale::English:
        return english;
    case QLocale::Dutch:
        return dutch;
    default:
        throw std::invalid_argument(
            QStringLiteral("KorvelText: unsupported locale \"%1\"").arg(locale.name()).toStdString());
    }
}
