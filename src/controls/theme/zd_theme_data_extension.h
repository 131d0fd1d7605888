#pragma once

#include "theme_data.h"

namespace ZDThemeDataExtension {

// True when the colour scheme's brightness is light, whatever else the data hold.
inline bool isLight(const ThemeData &data)
{
    return data.isLight();
}

}  // namespace ZDThemeDataExtension
