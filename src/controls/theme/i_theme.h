#pragma once

#include "theme_data.h"

#include <memory>

// A named theme: its theme data for light and for dark mode, made once and never changed.
class ITheme {
public:
    virtual ~ITheme() = default;
    virtual std::shared_ptr<const ThemeData> light() const = 0;
    virtual std::shared_ptr<const ThemeData> dark() const = 0;
};
