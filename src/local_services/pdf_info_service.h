/*
 * Declares the pdfinfo check as a singleton reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "pdfinfo".
class PdfInfoService : public PlainToolService {
public:
    static PdfInfoService &instance();

private:
    PdfInfoService();
};
