#pragma once

#include "controls/icons/zd_icons.h"

#include <QColor>
#include <QString>

#include <chrono>
#include <optional>

// One message of the window's snack-bar host.
struct ZDSnackBar {
    QString text;
    std::optional<QColor> backgroundColor;  // none: the theme's snack-bar colour
    std::chrono::milliseconds duration{4000};
    // An icon before the text (24 px, in the text's colour at 70 %, 20 px before the text).
    std::optional<ZDIcons> icon = {};

    // The red of the shell's warnings (0xFFDC3545).
    static constexpr unsigned kRed = 0xFFDC3545;
};
