#pragma once

#include "runner/text/simple_runner_text.h"

#include "controls/base/localizations_delegate.h"

#include <memory>

class QWidget;

// The shell's texts (SimpleRunnerText) in the window's language: their lookup from a widget and
// their localisation delegate, which the shell adds behind the host's delegates.
namespace SimpleRunnerLocalizations {

// The texts of the localisations provided above the context; throws when there are none.
const SimpleRunnerText &of(QWidget *context);

// English and Dutch, by language code.
std::shared_ptr<const LocalizationsDelegateBase> delegate();

}  // namespace SimpleRunnerLocalizations
