#pragma once

#include <QMargins>
#include <QWidget>

// The header's light/dark switch: an icon of `size` px showing the mode a tap selects (a moon
// while light, a sun while dark); a tap calls ZDDarkModeModel::toggleMode. Reads the model from
// a ZDProvider<ZDDarkModeModel> above it and follows it. The icon takes the theme's icon colour
// (ThemeScope), else the ambient icon colour, else black.
class ZDDarkModeToggleButton : public QWidget {
public:
    explicit ZDDarkModeToggleButton(double size = 24, const QMargins &padding = QMargins(0, 0, 12, 0),
                                    QWidget *parent = nullptr);

    // The icon shown now: "darkMode" or "lightMode" (the name of the kit's icon).
    QString iconName() const;
};
