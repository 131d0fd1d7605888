#pragma once

#include "foundation/state/zd_change_notifier.h"
#include "theme_data.h"
#include "theme_mode.h"
#include "zd_theme.h"

#include <array>
#include <memory>
#include <utility>

// The selected named theme and its light and dark theme data. Oskeldam (the firm's own) until a
// login selects the customer's theme. Selecting another theme notifies the listeners (deferred);
// selecting the selected one does nothing. User-interface thread only.
class ZDThemeModel : public ZDChangeNotifier {
public:
    ZDThemeModel();  // builds all seven themes

    ZDTheme theme() const { return m_theme; }
    void setTheme(ZDTheme theme);

    std::shared_ptr<const ThemeData> light() const { return entry(m_theme).second; }
    std::shared_ptr<const ThemeData> dark() const { return entry(m_theme).first; }
    std::shared_ptr<const ThemeData> data(ThemeMode mode) const { return mode == ThemeMode::dark ? dark() : light(); }

private:
    using Pair = std::pair<std::shared_ptr<const ThemeData>, std::shared_ptr<const ThemeData>>;  // dark, light
    const Pair &entry(ZDTheme theme) const { return m_pairs[static_cast<std::size_t>(theme)]; }

    std::array<Pair, ZDThemes::values.size()> m_pairs;
    ZDTheme m_theme = ZDTheme::Oskeldam;
};
