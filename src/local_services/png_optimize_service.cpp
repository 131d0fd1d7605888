/*
 * Builds the check for the "pngquant" tool with its install hint, and hands out one shared
 * instance.
 */
#include "png_optimize_service.h"

PngOptimizeService::PngOptimizeService()
    : PlainToolService(QStringLiteral("pngquant"),
                       QStringLiteral("Use 'brew install pngquant' to install PNG image optimizing utility."))
{
}

PngOptimizeService &PngOptimizeService::instance()
{
    static PngOptimizeService singleton;
    return singleton;
}
