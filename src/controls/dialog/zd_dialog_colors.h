#pragma once

#include <QColor>

struct ThemeData;

// The colours of the dialog frame: the dialog theme extension's, with the theme's colours where
// the extension or a field of it is absent. The header's foreground falls back to on-secondary
// for icons but to on-primary for text.
struct ZDDialogColors {
    QColor dialogBackground;   // the frame behind the parts: the theme's dialog background
    QColor headerBackground;   // secondary
    QColor headerText;         // on-primary
    QColor headerIcon;         // on-secondary
    QColor bodyBackground;     // the theme's dialog background
    QColor footerBackground;   // the theme's primary colour

    static ZDDialogColors of(const ThemeData &theme);
};
