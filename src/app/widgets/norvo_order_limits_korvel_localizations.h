#pragma once

#include "app/text/norvo_order_limits_korvel_text.h"
#include "controls/base/localizations_delegate.h"

#include <memory>

class QWidget;

// NorvoOrderLimitsKorvelText in the window's language. The texts live in zd_app (no widgets, so
// that a run can carry them into the background worker); their lookup from a widget and their
// localisation delegate live here.
namespace NorvoOrderLimitsKorvelLocalizations {

// The texts of the localisations provided above the context; throws when there are none, or when
// their delegates did not load these texts.
const NorvoOrderLimitsKorvelText &of(QWidget *context);

// The delegate that the program (app/main/) hands to the shell, first of its two (the back-end
// client's follows): English and Dutch, by language code.
std::shared_ptr<const LocalizationsDelegateBase> delegate();

}  // namespace NorvoOrderLimitsKorvelLocalizations
