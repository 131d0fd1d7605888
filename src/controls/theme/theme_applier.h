#pragma once

#include "theme_data.h"

#include <QPalette>
#include <QPointer>
#include <QVariantAnimation>

#include <memory>

class ZDDarkModeModel;
class ZDThemeModel;

// Puts a theme on the application: the Fusion style, the palette, the default font size and the
// generated style sheet for stock widgets, and the theme that ThemeScope gives the kit's widgets.
// A change after the first animates the palette over 200 ms and sets the style sheet once at the
// end; ThemeScope answers with the new theme from the start. User-interface thread only.
class ThemeApplier {
public:
    ThemeApplier();
    ~ThemeApplier();

    // Applies theme: at once the first time or with animate false, else animated. The same data
    // as the current do nothing.
    void apply(std::shared_ptr<const ThemeData> theme, bool animate = true);

    // Applies the theme model's data in the dark-mode model's mode now, and again whenever either
    // notifies. The applier holds both until it follows others (follow(nullptr, nullptr) stops).
    void follow(std::shared_ptr<ZDThemeModel> themes, std::shared_ptr<ZDDarkModeModel> darkMode);

    std::shared_ptr<const ThemeData> current() const { return m_current; }
    bool isAnimating() const { return m_animation && m_animation->state() == QAbstractAnimation::Running; }

    // Length of the transition (200 ms); 0 switches at once.
    void setDuration(int milliseconds) { m_duration = milliseconds; }

    ThemeApplier(const ThemeApplier &) = delete;
    ThemeApplier &operator=(const ThemeApplier &) = delete;

private:
    void applyFollowed();
    void unfollow();
    void finish();

    std::shared_ptr<const ThemeData> m_current;
    int m_duration = 200;
    QPointer<QVariantAnimation> m_animation;
    QPalette m_from, m_to;

    std::shared_ptr<ZDThemeModel> m_themes;
    std::shared_ptr<ZDDarkModeModel> m_darkMode;
    int m_themesListener = 0, m_darkModeListener = 0;
};
