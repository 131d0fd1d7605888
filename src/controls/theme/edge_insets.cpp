/*
 * Interpolates optional insets side by side. For example, 8 and 16 at t 0.5 give 12 on each side,
 * and an unset value scales the other.
 */
#include "edge_insets.h"

#include "lerp.h"

std::optional<EdgeInsets> EdgeInsets::lerp(const std::optional<EdgeInsets> &a, const std::optional<EdgeInsets> &b,
                                           double t)
{
    if (!a && !b)
        return std::nullopt;
    if (!a)
        return b->scaled(t);
    if (!b)
        return a->scaled(1.0 - t);
    return EdgeInsets{Lerp::number(a->left, b->left, t), Lerp::number(a->top, b->top, t),
                      Lerp::number(a->right, b->right, t), Lerp::number(a->bottom, b->bottom, t)};
}
