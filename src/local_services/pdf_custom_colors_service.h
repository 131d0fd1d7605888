/*
 * Declares the pdftops check as a singleton whose private constructor is reached only through
 * instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "pdftops".
class PdfCustomColorsService : public PlainToolService {
public:
    static PdfCustomColorsService &instance();

private:
    PdfCustomColorsService();
};
