#pragma once

#include "backend/text/korvel_text.h"
#include "controls/base/localizations_delegate.h"

#include <memory>

class QWidget;

// KorvelText in the window's language. The texts themselves live in zd_backend (no widgets);
// their lookup from a widget and their localisation delegate live here.
namespace KorvelLocalizations {

// The KorvelText of the localisations provided above the context; throws when there are none.
const KorvelText &of(QWidget *context);

// The delegate that the entry point hands to the shell: English and Dutch, by language code.
std::shared_ptr<const LocalizationsDelegateBase> delegate();

}  // namespace KorvelLocalizations
