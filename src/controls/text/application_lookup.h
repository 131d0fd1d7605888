#pragma once

#include "foundation/application/i_application.h"

#include <memory>

namespace ApplicationLookup {

// The application object for code outside a build (the language model and picker): the one
// provided above the navigator (navigatorKey), else the one registered in the calling thread's
// service locator, so that it is found also before the navigator exists; nullptr when neither.
std::shared_ptr<IApplication> find();

}  // namespace ApplicationLookup
