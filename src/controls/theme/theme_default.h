#pragma once

#include "i_theme.h"

// The toolkit's default look with the colour schemes derived from its standard blue; no theme
// extensions, so the firm's widgets use their own defaults under it.
class ThemeDefault : public ITheme {
public:
    static constexpr QRgb seedColor = ColorScheme::blueSeed;

    static const ThemeDefault &instance();

    std::shared_ptr<const ThemeData> light() const override { return m_light; }
    std::shared_ptr<const ThemeData> dark() const override { return m_dark; }

private:
    ThemeDefault();
    std::shared_ptr<const ThemeData> m_light;
    std::shared_ptr<const ThemeData> m_dark;
};
