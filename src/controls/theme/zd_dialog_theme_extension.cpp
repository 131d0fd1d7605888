/*
 * Constructor and interpolation of the dialog frame extension: lerpWith blends each of the six
 * optional fills and foregrounds with the same field of other through Lerp::color at fraction t.
 */
#include "zd_dialog_theme_extension.h"

#include "lerp.h"

#include <utility>

ZDDialogThemeExtension::ZDDialogThemeExtension(std::optional<QColor> headerBackground,
                                               std::optional<QColor> bodyBackground,
                                               std::optional<QColor> footerBackground,
                                               std::optional<QColor> headerForeground,
                                               std::optional<QColor> bodyForeground,
                                               std::optional<QColor> footerForeground)
    : headerBackground(std::move(headerBackground)), bodyBackground(std::move(bodyBackground)),
      footerBackground(std::move(footerBackground)), headerForeground(std::move(headerForeground)),
      bodyForeground(std::move(bodyForeground)), footerForeground(std::move(footerForeground))
{
}

ZDDialogThemeExtension ZDDialogThemeExtension::lerpWith(const ZDDialogThemeExtension &other, double t) const
{
    // The order must follow the constructor: the header, body and footer backgrounds, then the
    // header, body and footer foregrounds. Swapping two lines would still compile but would swap
    // colours.
    return {Lerp::color(headerBackground, other.headerBackground, t),
            Lerp::color(bodyBackground, other.bodyBackground, t),
            Lerp::color(footerBackground, other.footerBackground, t),
            Lerp::color(headerForeground, other.headerForeground, t),
            Lerp::color(bodyForeground, other.bodyForeground, t),
            Lerp::color(footerForeground, other.footerForeground, t)};
}
