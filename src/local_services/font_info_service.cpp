/*
 * Configures the fc-query check with its tool name and the brew install hint for fontconfig.
 */
#include "font_info_service.h"

FontInfoService::FontInfoService()
    : PlainToolService(QStringLiteral("fc-query"),
                       QStringLiteral("Use 'brew install fontconfig' to install font query utility."))
{
}

FontInfoService &FontInfoService::instance()
{
    static FontInfoService singleton;
    return singleton;
}
