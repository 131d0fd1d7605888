/*
 * Reads the window texts from the localisations above a widget, and hands out one shared
 * English-or-Dutch delegate.
 */
#include "norvo_order_limits_korvel_localizations.h"

#include "controls/base/localizations.h"

namespace NorvoOrderLimitsKorvelLocalizations {

const NorvoOrderLimitsKorvelText &of(QWidget *context)
{
    return Localizations::of<NorvoOrderLimitsKorvelText>(context);
}

std::shared_ptr<const LocalizationsDelegateBase> delegate()
{
    // Made once on the first call; every caller gets the same delegate object.
    static const auto d =
        std::make_shared<const EnglishDutchDelegate<NorvoOrderLimitsKorvelText, lookupNorvoOrderLimitsKorvelText>>();
    return d;
}

}  // namespace NorvoOrderLimitsKorvelLocalizations
