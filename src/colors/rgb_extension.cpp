/*
 * Converts RGB to QColor, keeping only each channel's low 8 bits.
 */
#include "rgb_extension.h"

namespace {

int low8(qint64 v)
{
    return int(quint64(v) & 0xFF);
}

}  // namespace

QColor RgbExtension::toColor(const RGB &rgb)
{
    return QColor::fromRgb(low8(rgb.red()), low8(rgb.green()), low8(rgb.blue()), low8(rgb.alpha()));
}
