/*
 * Keeps a process-wide list of every constructed check, so that tests can clear all cached answers
 * at once; each check adds itself when built and removes itself when destroyed.
 */
#include "abstract_service.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<AbstractService *> &liveServices()
{
    static std::vector<AbstractService *> services;
    return services;
}

}  // namespace

AbstractService::AbstractService()
{
    liveServices().push_back(this);
}

AbstractService::~AbstractService()
{
    auto &all = liveServices();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AbstractService::resetState()
{
    m_present.reset();
    m_path.clear();
}

void AbstractService::resetAllForTesting()
{
    for (AbstractService *service : liveServices())
        service->resetState();
}
