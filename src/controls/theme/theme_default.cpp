#include "theme_default.h"

namespace {

// The toolkit's default data of that brightness with only its colour scheme replaced.
std::shared_ptr<const ThemeData> seeded(Brightness brightness)
{
    ThemeData d = ThemeData::material3(ColorScheme::fromSeed(ColorScheme::baselineSeed, brightness));
    d.colorScheme = ColorScheme::fromSeed(ThemeDefault::seedColor, brightness);
    return std::make_shared<const ThemeData>(std::move(d));
}

}  // namespace

ThemeDefault::ThemeDefault() : m_light(seeded(Brightness::light)), m_dark(seeded(Brightness::dark)) {}

const ThemeDefault &ThemeDefault::instance()
{
    static const ThemeDefault theme;
    return theme;
}
