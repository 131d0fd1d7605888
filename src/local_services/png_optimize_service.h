/*
 * A check for the "pngquant" tool that is reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "pngquant".
class PngOptimizeService : public PlainToolService {
public:
    static PngOptimizeService &instance();

private:
    PngOptimizeService();
};
