#pragma once

#include "local_services/abstract_service.h"

// Presence of the mounted media volume: its folder exists and holds at least one entry.
class StowbayMountService : public AbstractService {
public:
    static StowbayMountService &instance();

    bool isPresent() override;

private:
    StowbayMountService() = default;
};
