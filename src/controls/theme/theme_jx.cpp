/*
 * Builds the ThemeJX singleton. The constructor hands BaseTheme four colours and the options from
 * options(), and instance() creates the theme once and passes it through finish. options() sets a
 * white app bar with pink on it and turns on withDefaultButtonShapes. It also supplies extensions
 * for both modes, plus one list for light and one for dark. from() keeps whatever BaseTheme::from
 * produces and, in dark mode only, replaces the app-bar theme with withDarkAppBarColors.
 */
#include "theme_jx.h"

#include "colors/color_extension.h"
#include "zd_application_scaffold_theme_extension.h"
#include "zd_button_theme_extension.h"
#include "zd_campaign_theme_extension.h"
#include "zd_customer_storage_used_indicator_theme_extension.h"
#include "zd_desktop_theme_extension.h"
#include "zd_drawer_menu_item_theme_extension.h"
#include "zd_drawer_menu_theme_extension.h"
#include "zd_form_field_theme_extension.h"

// options() is static, so it can run while the BaseTheme part is still being built.
ThemeJX::ThemeJX()
    : BaseTheme(QColor::fromRgba(0xFFED2E1C), QColor::fromRgba(0xFFE4007A), QColor::fromRgba(0xFFF7F7F7),
                QColor::fromRgba(0xFFFADCEC), options())
{
}

const ThemeJX &ThemeJX::instance()
{
    // A function-local static: it is built on the first call under the language's thread-safe
    // initialisation and kept for the rest of the process. The constructor is private, which is
    // why this uses new rather than make_shared.
    static const std::shared_ptr<const ThemeJX> theme = finish(std::shared_ptr<ThemeJX>(new ThemeJX));
    return *theme;
}

BaseTheme::Options ThemeJX::options()
{
    const QColor pink = QColor::fromRgba(0xFFE4007A);
    const QColor white(Qt::white);
    Options o;
    o.appBar = white;
    o.onAppBar = pink;
    o.withDefaultButtonShapes = true;
    o.extensions = {
        std::make_shared<ZDButtonThemeExtension>(50, 37.5, 10, 5, false, false, false),
        std::make_shared<ZDCustomerStorageUsedIndicatorThemeExtension>(QColor::fromRgba(0xFFFADCEC), pink,
                                                                       QColor::fromRgba(0xFF000000)),
        std::make_shared<ZDCampaignThemeExtension>(
            QColor::fromRgba(0xFFF7F7F7), QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFFFFFFFF),
            QColor::fromRgba(0xFFF7F7F7), pink, QColor::fromRgba(0xFF707070), QColor::fromRgba(0xFFC0C0C0)),
        std::make_shared<ZDDesktopThemeExtension>(50, QColor::fromRgba(0xFFF7F7F7), QColor::fromRgba(0xDD000000)),
        std::make_shared<ZDFormFieldThemeExtension>(EdgeInsets{0, 5, 0, 5},
                                                    BoxDecoration{QColor::fromRgba(0xFFF6F5F5), std::nullopt, 0}),
    };
    // The light and dark lists hold the same three kinds, none of which is in extensions. The dark
    // list darkens the light backgrounds by 200 and 100 with ColorExtension::darken and keeps the
    // black, white and pink values unchanged.
    o.extensionsLight = {
        std::make_shared<ZDApplicationScaffoldThemeExtension>(QColor::fromRgba(0xFFF7F7F7), QColor::fromRgba(0xFFF0F0F0)),
        std::make_shared<ZDDrawerMenuThemeExtension>(white, white),
        std::make_shared<ZDDrawerMenuItemThemeExtension>(white, QColor::fromRgba(0xFF000000), white, pink),
    };
    o.extensionsDark = {
        std::make_shared<ZDApplicationScaffoldThemeExtension>(ColorExtension::darken(QColor::fromRgba(0xFFF7F7F7), 200),
                                                              ColorExtension::darken(QColor::fromRgba(0xFFF0F0F0), 100)),
        std::make_shared<ZDDrawerMenuThemeExtension>(ColorExtension::darken(white, 200), ColorExtension::darken(white, 100)),
        std::make_shared<ZDDrawerMenuItemThemeExtension>(ColorExtension::darken(white, 200), QColor::fromRgba(0xFF000000),
                                                         white, pink),
    };
    return o;
}

ThemeData ThemeJX::from(const ThemeData &base) const
{
    ThemeData d = BaseTheme::from(base);
    // The base rule would give white text on the white app bar.
    if (!d.isLight())
        d.appBarTheme = withDarkAppBarColors(d.appBarTheme);
    return d;
}
