/*
 * Caches the dark and light data of every named theme at construction, and notifies listeners only
 * on a real change of theme.
 */
#include "zd_theme_model.h"

#include "i_theme.h"

ZDThemeModel::ZDThemeModel()
{
    for (ZDTheme theme : ZDThemes::values) {
        const ITheme &named = ZDThemes::instance(theme);
        m_pairs[static_cast<std::size_t>(theme)] = {named.dark(), named.light()};
    }
}

void ZDThemeModel::setTheme(ZDTheme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    notifyListeners();
}
