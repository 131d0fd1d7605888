/*
 * Configures the pdftops check with its tool name and the brew install hint for the Poppler
 * utilities.
 */
#include "pdf_custom_colors_service.h"

PdfCustomColorsService::PdfCustomColorsService()
    : PlainToolService(QStringLiteral("pdftops"),
                       QStringLiteral("Use 'brew install poppler' to install Poppler PDF utilities."))
{
}

PdfCustomColorsService &PdfCustomColorsService::instance()
{
    static PdfCustomColorsService singleton;
    return singleton;
}
