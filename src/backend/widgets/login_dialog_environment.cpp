/*
 * Builds the login state's environment from a dialog: texts fetched through the dialog on each
 * call, the current locale on each call, and the given snack-bar function. The timer and delay
 * fields stay at their defaults for the caller to set.
 */
#include "login_dialog_environment.h"

#include "korvel_localizations.h"

#include "controls/text/intl_locale.h"

namespace LoginDialogEnvironment {

ZDLoginDialogState::Environment of(QWidget *dialog, std::function<void(const QString &message)> showSnackBar)
{
    ZDLoginDialogState::Environment environment;
    environment.texts = [dialog]() -> const KorvelText & { return KorvelLocalizations::of(dialog); };
    environment.localeText = [] { return IntlLocale::current(); };
    environment.showSnackBar = std::move(showSnackBar);
    return environment;
}

}  // namespace LoginDialogEnvironment
