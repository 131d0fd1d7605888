#pragma once

#include "i_theme.h"

#include <QColor>

#include <memory>
#include <optional>

// The named inputs of a BaseTheme (its four brand colours are positional).
struct BaseThemeOptions {
    std::optional<QColor> appBar;    // app-bar background, unchanged in both modes
    std::optional<QColor> onAppBar;  // app-bar foreground
    ThemeExtensions extensions;      // in both theme data
    ThemeExtensions extensionsLight;
    ThemeExtensions extensionsDark;
    bool withDefaultButtonShapes = false;  // leave button shapes to the toolkit
};

// The firm's look from four brand colours: which component takes which colour, greys for dark
// mode, text sizes, button shapes and the default button and dialog extensions.
//
// A theme is built in two phases: the constructor only stores the inputs, then create()/finish()
// computes light and dark through the virtual from(). (A virtual call from a base constructor
// would not reach a subclass's override, so those would be lost.)
class BaseTheme : public ITheme {
public:
    using Options = BaseThemeOptions;

    // A plain BaseTheme, complete.
    static std::shared_ptr<const BaseTheme> create(const QColor &indicatorColor, const QColor &primaryColor,
                                                   const QColor &secondaryColor, const QColor &tertiaryColor,
                                                   Options options = {});

    std::shared_ptr<const ThemeData> light() const override { return m_light; }
    std::shared_ptr<const ThemeData> dark() const override { return m_dark; }

    // The theme data on top of the toolkit's Material 3 data `base` (light or dark by its scheme).
    // Overrides call BaseTheme::from first and change its result.
    virtual ThemeData from(const ThemeData &base) const;

    static constexpr QRgb highlight = 0xFFCFD8DC;
    // The light grey of the firm's dark app bars: white darkened by 100.
    static QColor darkAppBarBackground();
    // The app bar on that grey with black text, icons and trailing icons.
    static AppBarTheme withDarkAppBarColors(AppBarTheme appBar);

    const QColor indicatorColor, primaryColor, secondaryColor, tertiaryColor;
    const Options options;

protected:
    BaseTheme(const QColor &indicatorColor, const QColor &primaryColor, const QColor &secondaryColor,
              const QColor &tertiaryColor, Options options);

    // Second phase: computes light, then dark, through from().
    template <class T>
    static std::shared_ptr<const T> finish(std::shared_ptr<T> theme)
    {
        theme->computeThemeData();
        return theme;
    }

private:
    void computeThemeData();

    std::shared_ptr<const ThemeData> m_light;
    std::shared_ptr<const ThemeData> m_dark;
};
