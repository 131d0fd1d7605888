/*
 * A check for the "pdftotext" tool that is reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "pdftotext".
class PdfToTextService : public PlainToolService {
public:
    static PdfToTextService &instance();

private:
    PdfToTextService();
};
