/*
 * Gives widgets their KorvelText and hands out one shared English and Dutch localisation delegate.
 */
#include "korvel_localizations.h"

#include "controls/base/localizations.h"

namespace KorvelLocalizations {

const KorvelText &of(QWidget *context)
{
    return Localizations::of<KorvelText>(context);
}

std::shared_ptr<const LocalizationsDelegateBase> delegate()
{
    // Built once, on the first call; every later call returns the same object.
    static const auto d = std::make_shared<const EnglishDutchDelegate<KorvelText, lookupKorvelText>>();
    return d;
}

}  // namespace KorvelLocalizations
