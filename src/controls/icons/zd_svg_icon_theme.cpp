/*
 * Registers the dependency on any provided theme, then always returns null.
 */
#include "zd_svg_icon_theme.h"

#include "foundation/widgets/zd_provider.h"

const ZDSvgIconTheme *ZDSvgIconTheme::of(QWidget *context)
{
    ZDProvider<ZDSvgIconTheme>::maybeOf(context);
    return nullptr;
}
