/*
 * Gives the shell's texts for a widget and one shared English-Dutch delegate, built on first use
 * and returned by every later call.
 */
#include "simple_runner_localizations.h"

#include "controls/base/localizations.h"

namespace SimpleRunnerLocalizations {

const SimpleRunnerText &of(QWidget *context)
{
    return Localizations::of<SimpleRunnerText>(context);
}

std::shared_ptr<const LocalizationsDelegateBase> delegate()
{
    static const auto d = std::make_shared<const EnglishDutchDelegate<SimpleRunnerText, lookupSimpleRunnerText>>();
    return d;
}

}  // namespace SimpleRunnerLocalizations
