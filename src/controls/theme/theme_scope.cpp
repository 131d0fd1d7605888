/*
 * Keeps the theme lookup for widgets. Each widget has at most one hidden ThemeOverride child,
 * which stores an optional theme and an optional icon theme. The lookups climb parentWidget()
 * through those children and end at the application theme. That theme is held in a static slot,
 * and ThemeData::fallback() is used while the slot is empty.
 */
#include "theme_scope.h"

#include <QPointer>
#include <QWidget>

namespace {

constexpr double kDefaultIconSize = 24;

// The overrides of one widget, kept as its child so that they go with it.
class ThemeOverride : public QObject {
public:
    // overrideOf and ensureOverride search for this object name. As a child of owner, the override
    // is deleted with it.
    explicit ThemeOverride(QWidget *owner) : QObject(owner) { setObjectName(QStringLiteral("zdThemeOverride")); }
    std::shared_ptr<const ThemeData> theme;
    std::optional<IconThemeData> icons;
};

const ThemeOverride *overrideOf(const QWidget *widget)
{
    // Only direct children are searched, so an override on a child widget is never taken for this
    // widget's own.
    return widget->findChild<ThemeOverride *>(QStringLiteral("zdThemeOverride"), Qt::FindDirectChildrenOnly);
}

ThemeOverride &ensureOverride(QWidget *widget)
{
    if (auto *found = widget->findChild<ThemeOverride *>(QStringLiteral("zdThemeOverride"), Qt::FindDirectChildrenOnly))
        return *found;
    return *new ThemeOverride(widget);
}

std::shared_ptr<const ThemeData> &applicationThemeSlot()
{
    static std::shared_ptr<const ThemeData> theme;
    return theme;
}

}  // namespace

std::shared_ptr<const ThemeData> ThemeScope::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const ThemeOverride *o = overrideOf(w); o && o->theme)
            return o->theme;
    return applicationTheme();
}

IconThemeData ThemeScope::iconThemeOf(const QWidget *widget)
{
    // Icon overrides found on the way up, nearest first; a theme override (or the application
    // theme) ends the walk with its icon theme underneath them.
    IconThemeData result;
    std::shared_ptr<const ThemeData> theme;
    // The walk stops at the first override that has a theme, after also taking that override's
    // icons. An override holding only icons, or one whose theme was reset to nullptr, lets the
    // walk continue upward.
    for (const QWidget *w = widget; w && !theme; w = w->parentWidget()) {
        if (const ThemeOverride *o = overrideOf(w)) {
            if (o->icons)
                result = o->icons->merge(result);
            theme = o->theme;
        }
    }
    if (!theme)
        theme = applicationTheme();
    result = theme->iconTheme.merge(result);
    if (!result.size)
        result.size = kDefaultIconSize;
    return result;
}

void ThemeScope::setTheme(QWidget *root, std::shared_ptr<const ThemeData> theme)
{
    ensureOverride(root).theme = std::move(theme);
    root->update();
}

void ThemeScope::setIconTheme(QWidget *root, std::optional<IconThemeData> icons)
{
    ensureOverride(root).icons = std::move(icons);
    root->update();
}

std::shared_ptr<const ThemeData> ThemeScope::applicationTheme()
{
    const auto &theme = applicationThemeSlot();
    // Setting nullptr brings back ThemeData::fallback().
    return theme ? theme : ThemeData::fallback();
}

void ThemeScope::setApplicationTheme(std::shared_ptr<const ThemeData> theme)
{
    applicationThemeSlot() = std::move(theme);
}
