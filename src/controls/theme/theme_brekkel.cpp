/*
 * Defines one concrete theme. Four fixed colours and a set of options go to BaseTheme; the options
 * list extensions shared by light and dark, plus one scaffold extension per brightness. from()
 * adjusts icon and app bar colours after BaseTheme's own pass. The single instance is built on
 * first use and passed through BaseTheme::finish.
 */
#include "theme_brekkel.h"

#include "colors/color_extension.h"
#include "zd_application_scaffold_theme_extension.h"
#include "zd_button_theme_extension.h"
#include "zd_campaign_theme_extension.h"
#include "zd_customer_storage_used_indicator_theme_extension.h"
#include "zd_desktop_theme_extension.h"
#include "zd_drawer_menu_item_theme_extension.h"
#include "zd_drawer_menu_theme_extension.h"

ThemeBrekkel::ThemeBrekkel()
    : BaseTheme(QColor::fromRgba(0xFFD82331), QColor::fromRgba(0xFF1A255E), QColor::fromRgba(0xFFE9E9ED),
                QColor::fromRgba(0xFF7171B4), options())
{
}

const ThemeBrekkel &ThemeBrekkel::instance()
{
    // The constructor is private, so make_shared cannot reach it. The static is initialised once,
    // on the first call, and lives until exit.
    static const std::shared_ptr<const ThemeBrekkel> theme = finish(std::shared_ptr<ThemeBrekkel>(new ThemeBrekkel));
    return *theme;
}

BaseTheme::Options ThemeBrekkel::options()
{
    const QColor white(Qt::white);
    Options o;
    o.appBar = white;
    o.onAppBar = QColor::fromRgba(0xFF1A255E);
    o.withDefaultButtonShapes = true;
    // These instances are shared by the light and dark data; only the scaffold extension differs
    // by brightness.
    o.extensions = {
        std::make_shared<ZDButtonThemeExtension>(50, 37.5, 10, 5, false, false, false),
        std::make_shared<ZDCustomerStorageUsedIndicatorThemeExtension>(
            QColor::fromRgba(0xFFCCC9FF), QColor::fromRgba(0xFF7171B4), QColor::fromRgba(0xFF1A255E)),
        std::make_shared<ZDCampaignThemeExtension>(
            QColor::fromRgba(0x00000000), QColor::fromRgba(0x00000000), QColor::fromRgba(0xFF9E9CE3),
            QColor::fromRgba(0xFFCCC9FF), QColor::fromRgba(0xFF1A255E), QColor::fromRgba(0xFF7171B4),
            QColor::fromRgba(0xFF9E9CE3)),
        std::make_shared<ZDDrawerMenuThemeExtension>(QColor::fromRgba(0xFF1A255E), std::nullopt),
        std::make_shared<ZDDrawerMenuItemThemeExtension>(QColor::fromRgba(0xFF1A255E), QColor::fromRgba(0xFFE9EAEE),
                                                         QColor::fromRgba(0xFF9E9CE3), QColor::fromRgba(0xFFFFFFFF)),
        std::make_shared<ZDDesktopThemeExtension>(50, QColor::fromRgba(0x00000000), QColor::fromRgba(0xDD000000)),
    };
    o.extensionsLight = {std::make_shared<ZDApplicationScaffoldThemeExtension>(QColor::fromRgba(0xFFF7F7F7),
                                                                                QColor::fromRgba(0xFFF0F0F0))};
    // The dark scaffold colours derive from the light ones through ColorExtension::darken, by 200
    // and by 100.
    o.extensionsDark = {std::make_shared<ZDApplicationScaffoldThemeExtension>(
        ColorExtension::darken(QColor::fromRgba(0xFFF7F7F7), 200), ColorExtension::darken(QColor::fromRgba(0xFFF0F0F0), 100))};
    return o;
}

ThemeData ThemeBrekkel::from(const ThemeData &base) const
{
    // Everything BaseTheme sets stays unless it is overridden below.
    ThemeData d = BaseTheme::from(base);
    const bool light = d.isLight();
    // Icons are black in light mode and a fixed colour in dark mode. Only the colour is replaced;
    // the icon size is kept.
    d.iconTheme = d.iconTheme.withColor(light ? QColor(Qt::black) : QColor::fromRgba(0xFFC0C0C0));
    if (light) {
        // Only the light background is replaced; the other app bar fields stay as BaseTheme left
        // them.
        d.appBarTheme.backgroundColor = QColor::fromRgba(0xFFF7F7F7);
    } else {
        // Unlike the base rule, the trailing items are black too: white would stand on light grey.
        d.appBarTheme = withDarkAppBarColors(d.appBarTheme);
    }
    return d;
}
