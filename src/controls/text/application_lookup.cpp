/*
 * Looks for the application above the navigator's current context first, and falls back to the
 * service locator when there is no context or no provider there.
 */
#include "application_lookup.h"

#include "foundation/platform/service_locator.h"
#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/zd_provider.h"

namespace ApplicationLookup {

std::shared_ptr<IApplication> find()
{
    if (QWidget *navigator = navigatorKey().currentContext())
        if (std::shared_ptr<IApplication> app = ZDProvider<IApplication>::maybeOf(navigator))
            return app;
    return ServiceLocator::instance().maybeGet<IApplication>();
}

}  // namespace ApplicationLookup
