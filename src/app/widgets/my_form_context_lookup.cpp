/*
 * Supplies the form state's three window lookups, each given the asking widget: the validity
 * provider above it, its application texts, and the widget itself as a QObject.
 */
#include "my_form_context_lookup.h"

#include "norvo_order_limits_korvel_localizations.h"

#include "foundation/widgets/read_context.h"
#include "runner/shell/my_form_is_valid_provider.h"

#include <QWidget>

namespace MyFormContextLookup {

MyFormParametersProvider::ContextLookup fromWindow()
{
    return {
        [](QWidget *context) { return ReadContext::read<MyFormIsValidProvider>(context); },
        [](QWidget *context) -> const NorvoOrderLimitsKorvelText & {
            return NorvoOrderLimitsKorvelLocalizations::of(context);
        },
        [](QWidget *context) -> QObject * { return context; },
    };
}

}  // namespace MyFormContextLookup
