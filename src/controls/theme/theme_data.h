#pragma once

#include "app_bar_theme.h"
#include "button_style.h"
#include "color_scheme.h"
#include "dialog_theme.h"
#include "drawer_theme.h"
#include "floating_action_button_theme.h"
#include "icon_theme_data.h"
#include "popup_menu_theme.h"
#include "snack_bar_theme.h"
#include "tab_bar_theme.h"
#include "text_theme.h"
#include "theme_extension.h"
#include "tooltip_theme.h"

#include <QColor>

#include <memory>
#include <optional>

// One complete look of the window: the colour scheme, the scalar colours, the text sizes, the
// component styles and the firm's extensions. A plain value; themes hand it out as
// std::shared_ptr<const ThemeData>. Component fields hold what the theme sets; an unset field means
// the toolkit's default, which ThemeDefaults resolves (widgets should read through ThemeDefaults).
struct ThemeData {
    ColorScheme colorScheme;

    QColor primaryColor;
    QColor primaryColorDark;
    QColor primaryColorLight;
    QColor highlightColor;
    QColor indicatorColor;
    QColor disabledColor;
    QColor scaffoldBackgroundColor;
    QColor canvasColor;
    QColor cardColor;
    QColor dialogBackgroundColor;

    TextTheme textTheme;         // on the window's background
    TextTheme primaryTextTheme;  // on the primary colour
    IconThemeData iconTheme;

    AppBarTheme appBarTheme;
    DrawerTheme drawerTheme;
    DialogTheme dialogTheme;
    std::optional<ButtonStyle> elevatedButtonTheme;
    std::optional<ButtonStyle> filledButtonTheme;
    std::optional<ButtonStyle> textButtonTheme;
    std::optional<ButtonStyle> outlinedButtonTheme;
    SnackBarTheme snackBarTheme;
    FloatingActionButtonTheme floatingActionButtonTheme;
    TabBarTheme tabBarTheme;
    TooltipTheme tooltipTheme;
    PopupMenuTheme popupMenuTheme;

    ThemeExtensions extensions;  // in order; each kind at most once

    // The toolkit's Material 3 theme data for a colour scheme, with no component styles and no
    // extensions (the base that themes start from).
    static ThemeData material3(const ColorScheme &scheme);
    // The toolkit's light default: material3 of the baseline light scheme.
    static std::shared_ptr<const ThemeData> fallback();

    // Light when the colour scheme's brightness is light, whatever else the data hold.
    bool isLight() const { return colorScheme.brightness == Brightness::light; }

    // The extension of exactly that kind, or nullptr.
    template <class T>
    const T *extension() const
    {
        for (const auto &e : extensions)
            if (e && e->kind() == typeid(T))
                return static_cast<const T *>(e.get());
        return nullptr;
    }

    bool operator==(const ThemeData &other) const;

    // The toolkit's guess whether text on the colour should be light or dark.
    static Brightness estimateBrightnessForColor(const QColor &color);
};
