/*
 * A check for the "rembg" tool that is reached only through instance(); it is built privately.
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "rembg".
class RemoveBackgroundService : public PlainToolService {
public:
    static RemoveBackgroundService &instance();

private:
    RemoveBackgroundService();
};
