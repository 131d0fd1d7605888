#pragma once

#include "backend/config/command_line_results.h"
#include "backend/config/configuration.h"
#include "backend/users/zd_api_user_model.h"

#include "foundation/platform/service_locator.h"

#include <QString>

// What a host's worker registers in its own thread's locator before it sends back-end requests:
// the configuration pointing at the stand-in and the logged-in user's session.
inline void registerBackendOnThisThread(const QString &restUrl, const QString &sessionId)
{
    auto &locator = ServiceLocator::instance();
    auto configuration = std::make_shared<Configuration>();
    configuration->setResults(CommandLineResults::parse({QStringLiteral("--rest=") + restUrl}));
    locator.registerSingleton<IConfiguration>(configuration);
    auto user = std::make_shared<ZDApiUserModel>();
    user->setSessionId(sessionId);
    locator.registerSingleton<ZDApiUserModel>(user);
}

inline void unregisterBackendOnThisThread()
{
    ServiceLocator::instance().unregister<IConfiguration>();
    ServiceLocator::instance().unregister<ZDApiUserModel>();
}
