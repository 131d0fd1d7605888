/*
 * Declares the fc-query check as a singleton reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "fc-query".
class FontInfoService : public PlainToolService {
public:
    static FontInfoService &instance();

private:
    FontInfoService();
};
