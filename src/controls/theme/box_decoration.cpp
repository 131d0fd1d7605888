/*
 * Interpolates two optional box decorations. When only one is set, it fades in or out: its alpha,
 * border width and corner radius are all scaled.
 */
#include "box_decoration.h"

#include "lerp.h"

namespace {

BoxDecoration scaled(const BoxDecoration &d, double factor)
{
    BoxDecoration r = d;
    if (r.color)
        r.color = Lerp::scaleAlpha(*r.color, factor);
    if (r.border) {
        r.border->color = Lerp::scaleAlpha(r.border->color, factor);
        r.border->width *= factor;
    }
    r.borderRadius *= factor;
    return r;
}

}  // namespace

std::optional<BoxDecoration> BoxDecoration::lerp(const std::optional<BoxDecoration> &a,
                                                 const std::optional<BoxDecoration> &b, double t)
{
    if (!a && !b)
        return std::nullopt;
    if (!a)
        return scaled(*b, t);
    if (!b)
        return scaled(*a, 1.0 - t);
    // At exactly 0 or 1 the input is returned unchanged, so no channel truncation touches it.
    // Between the ends, the border switches at t 0.5.
    if (t == 0.0)
        return a;
    if (t == 1.0)
        return b;
    BoxDecoration r;
    r.color = Lerp::color(a->color, b->color, t);
    r.border = t < 0.5 ? a->border : b->border;
    r.borderRadius = Lerp::number(a->borderRadius, b->borderRadius, t);
    return r;
}
