/*
 * ThemeNorvo is a BaseTheme with its own four colours and default options. Its from() drops the
 * base app-bar theme and builds a new one: white in light mode, darkAppBarBackground() in dark
 * mode.
 */
#include "theme_norvo.h"

#include "colors/color_extension.h"

ThemeNorvo::ThemeNorvo()
    : BaseTheme(QColor::fromRgba(0xFFED2E1C), QColor::fromRgba(0xFF1E358C), QColor::fromRgba(0xFF001489),
                QColor::fromRgba(0xFFBEDCF9), {})
{
}

const ThemeNorvo &ThemeNorvo::instance()
{
    static const std::shared_ptr<const ThemeNorvo> theme = finish(std::shared_ptr<ThemeNorvo>(new ThemeNorvo));
    return *theme;
}

ThemeData ThemeNorvo::from(const ThemeData &base) const
{
    ThemeData d = BaseTheme::from(base);
    // A new app-bar theme: the base rule's toolbar height and trailing icon theme are not kept.
    AppBarTheme a;
    if (d.isLight()) {
        a.backgroundColor = QColor(Qt::white);
        a.foregroundColor = d.colorScheme.primary;
    } else {
        a.backgroundColor = darkAppBarBackground();
        a.foregroundColor = ColorExtension::mostContrastingBlackOrWhite(Qt::white);
    }
    // Icons share the text colour; their size is left unset.
    a.iconTheme = IconThemeData{a.foregroundColor, std::nullopt};
    d.appBarTheme = a;
    return d;
}
