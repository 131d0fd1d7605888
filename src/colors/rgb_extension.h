#pragma once

#include "rgb.h"

#include <QColor>

// Joins RGB values to Qt's colour type.
namespace RgbExtension {

// The sRGB colour of the low 8 bits of each channel: RGB(300, -1, 0) gives (44, 255, 0).
QColor toColor(const RGB &rgb);

}  // namespace RgbExtension
