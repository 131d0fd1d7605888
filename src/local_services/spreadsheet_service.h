/*
 * A check for the "soffice" tool that is reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "soffice".
class SpreadsheetService : public PlainToolService {
public:
    static SpreadsheetService &instance();

private:
    SpreadsheetService();
};
