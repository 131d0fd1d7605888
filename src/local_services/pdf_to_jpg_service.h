/*
 * A check for the "convert" tool that is reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "convert".
class PdfToJpgService : public PlainToolService {
public:
    static PdfToJpgService &instance();

private:
    PdfToJpgService();
};
