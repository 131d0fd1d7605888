/*
 * Builds the check for the "pdftotext" tool with its Poppler install hint, and hands out one
 * shared instance.
 */
#include "pdf_to_text_service.h"

PdfToTextService::PdfToTextService()
    : PlainToolService(QStringLiteral("pdftotext"),
                       QStringLiteral("Use 'brew install poppler' to install Poppler PDF utilities."))
{
}

PdfToTextService &PdfToTextService::instance()
{
    static PdfToTextService singleton;
    return singleton;
}
