#pragma once

#include "hsl.h"
#include "rgb.h"

#include <QString>

// Conversions between colour texts and the RGB and HSL models, and shading. None of them fails:
// what cannot be read counts as 0.

// The colour of a hex text: the last six digits after the first "#". A text whose digits are not
// exactly six long is logged at INFO on the "Colors" logger and read from the pairs that are there.
RGB HEX2RGB(const QString &text);

// The upper-cased last six characters after the first "#" ("transparent" stays as it is).
QString shortHex(const QString &text);

RGB HSL2RGB(const HSL &hsl);
HSL RGB2HSL(const RGB &rgb);  // alpha of the result is 255

// Lightness lowered or raised by amount/255, clamped to 0..1; the result is opaque.
RGB darken(const RGB &rgb, qint64 amount);
RGB lighten(const RGB &rgb, qint64 amount);
