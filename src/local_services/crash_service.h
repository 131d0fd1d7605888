#pragma once

#include "local_services/abstract_service.h"

// A check that fails the first time it is asked and answers false ever after; it lets a host
// application try its failed-start screen.
class CrashService : public AbstractService {
public:
    static CrashService &instance();

    bool isPresent() override;

private:
    CrashService() = default;
};
