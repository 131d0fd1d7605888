/*
 * Builds ZDBoxDecoration values. all() does the work and the four shortcuts only fill in its
 * options, so the corner, border and shadow rules live in one place.
 */
#include "zd_border_decoration.h"

#include <cmath>

namespace {

const QColor kTransparent(0, 0, 0, 0);

}  // namespace

ZDBoxDecoration ZDBorderDecoration::all(const QColor &background, const QColor &border, double radius,
                                        const ZDBorderDecorationAllOptions &options)
{
    ZDBoxDecoration decoration;
    decoration.color = background;
    decoration.borderColor = border;
    decoration.borderWidth = options.borderWidth;
    // With radius 0 borderRadius stays empty, so outline() draws a plain rectangle even when
    // corners are flagged.
    if (radius != 0) {
        const auto corner = [radius](bool on) { return on ? radius : 0.0; };
        decoration.borderRadius = ZDCornerRadii{corner(options.topLeft), corner(options.topRight),
                                                corner(options.bottomLeft), corner(options.bottomRight)};
    }
    if (options.shadow) {
        QColor grey = QColor::fromRgba(kShadowGrey);
        // 0.8 × 255 rounds to 204, which replaces the grey's full alpha.
        grey.setAlpha(static_cast<int>(std::lround(kShadowOpacity * 255)));
        const bool allCorners = options.topLeft && options.topRight && options.bottomLeft && options.bottomRight;
        // The 3-pixel drop applies only when all four corners are rounded; partly rounded or
        // square boxes get a centred shadow.
        decoration.shadow = ZDBoxShadow{grey, kShadowBlur, kShadowSpread, QPointF(0, allCorners ? kShadowDrop : 0)};
    }
    return decoration;
}

ZDBoxDecoration ZDBorderDecoration::allRound(const QColor &border, const ZDBorderDecorationRoundOptions &options)
{
    return all(options.backgroundColor, border, options.borderRadius,
               {.borderWidth = options.borderWidth, .topLeft = true, .topRight = true, .bottomLeft = true,
                .bottomRight = true});
}

ZDBoxDecoration ZDBorderDecoration::shadowRound(const QColor &background, double borderRadius)
{
    const bool round = borderRadius != 0;
    // A radius of 0 clears every corner flag, which also makes allCorners false, so the shadow
    // then has no downward offset.
    return all(background, kTransparent, borderRadius,
               {.borderWidth = 0, .topLeft = round, .topRight = round, .bottomLeft = round, .bottomRight = round,
                .shadow = true});
}

ZDBoxDecoration ZDBorderDecoration::topRound(const QColor &background)
{
    // The unset bottom flags make corner() return 0, so only the top two corners get radius 10.
    return all(background, kTransparent, 10, {.borderWidth = 0, .topLeft = true, .topRight = true});
}

ZDBoxDecoration ZDBorderDecoration::bottomRound(const QColor &background)
{
    return all(background, kTransparent, 10, {.borderWidth = 0, .bottomLeft = true, .bottomRight = true});
}
