/*
 * Builds the check for the "convert" tool with its ImageMagick install hint, and hands out one
 * shared instance.
 */
#include "pdf_to_jpg_service.h"

PdfToJpgService::PdfToJpgService()
    : PlainToolService(QStringLiteral("convert"),
                       QStringLiteral("Use 'brew install imagemagick' to install ImageMagick."))
{
}

PdfToJpgService &PdfToJpgService::instance()
{
    static PdfToJpgService singleton;
    return singleton;
}
