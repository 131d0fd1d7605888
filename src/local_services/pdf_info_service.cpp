/*
 * Configures the pdfinfo check with its tool name and the brew install hint for Poppler.
 */
#include "pdf_info_service.h"

PdfInfoService::PdfInfoService()
    : PlainToolService(QStringLiteral("pdfinfo"),
                       QStringLiteral("Use 'brew install poppler' to install Poppler PDF utilities."))
{
}

PdfInfoService &PdfInfoService::instance()
{
    static PdfInfoService singleton;
    return singleton;
}
