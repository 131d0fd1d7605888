// The input is a colour text, as themes and configuration give them: a table name, a hex code, a
// list of components. None of the readers fails; the colour they give goes on through the
// conversions and shades that the controls apply to it.
#include "colors/color_conversions.h"
#include "colors/color_extension.h"
#include "colors/color_tables.h"
#include "colors/hsl.h"
#include "colors/rgb.h"
#include "colors/rgb_extension.h"
#include "foundation/logging/logger.h"

#include <QColor>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Logger::root().setLevel(LogLevel::ALL);
    colorsInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const RGB rgb = RGB::fromString(text);
    (void)rgb.toString();
    (void)rgb.monochrome();
    (void)rgb.mostContrastingBlackOrWhite();
    (void)RgbExtension::toColor(rgb);
    const HSL hsl = RGB2HSL(rgb);
    (void)hsl.toString();
    (void)HSL2RGB(hsl);
    (void)darken(rgb, 30);
    (void)lighten(rgb, 75);
    (void)HEX2RGB(text);
    (void)shortHex(text);
    (void)name2table(text);
    (void)name2hex(text);
    (void)ColorExtension::fromText(text);
    return 0;
}
