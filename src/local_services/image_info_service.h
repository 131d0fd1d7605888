/*
 * Declares the identify check as a singleton reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "identify".
class ImageInfoService : public PlainToolService {
public:
    static ImageInfoService &instance();

private:
    ImageInfoService();
};
