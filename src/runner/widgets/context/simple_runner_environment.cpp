/*
 * Copies the environment provided above the context, or returns the defaults when none is
 * provided.
 */
#include "simple_runner_environment.h"

#include "foundation/widgets/zd_provider.h"

SimpleRunnerEnvironment SimpleRunnerEnvironment::of(QWidget *context)
{
    if (const auto provided = ZDProvider<SimpleRunnerEnvironment>::maybeOf(context))
        return *provided;
    return {};
}
