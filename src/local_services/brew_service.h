#pragma once

#include "local_services/abstract_service.h"

// The package manager brew. Its absence is no failure: isPresent answers false without a hint.
class BrewService : public AbstractService {
public:
    static BrewService &instance();

    bool isPresent() override;
    // Whether "brew outdated" lists more than one formula. Runs brew on the calling thread, but
    // never longer than the tool time-out: a brew that does not finish counts as nothing outdated.
    bool hasOutdatedFormulae();

    const QString &path() const { return m_path; }

private:
    BrewService() = default;
};
