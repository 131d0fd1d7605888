/*
 * Configures the identify check with its tool name and the brew install hint for ImageMagick.
 */
#include "image_info_service.h"

ImageInfoService::ImageInfoService()
    : PlainToolService(QStringLiteral("identify"),
                       QStringLiteral("Use 'brew install imagemagick' to install ImageMagick."))
{
}

ImageInfoService &ImageInfoService::instance()
{
    static ImageInfoService singleton;
    return singleton;
}
