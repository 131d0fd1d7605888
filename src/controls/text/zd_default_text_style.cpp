/*
 * Computes a widget's default text style from the theme and from overrides kept as named child
 * objects of the widgets on its parent chain; set() and clear() add, replace or remove the
 * override of one widget.
 */
#include "zd_default_text_style.h"

#include "controls/theme/theme_scope.h"

#include <QWidget>

#include <vector>

namespace {

const char *const kOverrideName = "zdDefaultTextStyle";

// The override of one widget, kept as its child so that it goes with it.
class TextStyleOverride : public QObject {
public:
    // The fixed object name is how overrideOf() finds the override among the widget's direct
    // children.
    explicit TextStyleOverride(QWidget *owner) : QObject(owner) { setObjectName(QLatin1String(kOverrideName)); }
    ZDDefaultTextStyle::Resolver style;
};

TextStyleOverride *overrideOf(const QWidget *widget)
{
    return widget->findChild<TextStyleOverride *>(QLatin1String(kOverrideName), Qt::FindDirectChildrenOnly);
}

}  // namespace

TextStyle ZDDefaultTextStyle::of(const QWidget *widget)
{
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(widget);
    TextStyle style = TextStyle{14, 400, theme->colorScheme.onSurface}.merge(theme->textTheme.bodyMedium);
    // Makes sure the result has a colour, whatever the merge left.
    if (!style.color)
        style.color = theme->colorScheme.onSurface;
    std::vector<const TextStyleOverride *> overrides;  // nearest first
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const TextStyleOverride *o = overrideOf(w); o && o->style)
            overrides.push_back(o);
    // Applied outermost first, so the nearest override wins: a dialog that sets the colour and a
    // child inside it that sets 18 px give that colour at 18 px.
    for (auto it = overrides.rbegin(); it != overrides.rend(); ++it)
        style = style.merge((*it)->style(*theme));
    return style;
}

void ZDDefaultTextStyle::set(QWidget *root, Resolver style)
{
    TextStyleOverride *o = overrideOf(root);
    if (!o)
        o = new TextStyleOverride(root);
    o->style = std::move(style);
    root->update();
}

void ZDDefaultTextStyle::set(QWidget *root, const TextStyle &style)
{
    set(root, [style](const ThemeData &) { return style; });
}

void ZDDefaultTextStyle::clear(QWidget *root)
{
    delete overrideOf(root);
    root->update();
}

QFont ZDDefaultTextStyle::font(const QWidget *widget, const TextStyle &style)
{
    QFont font = widget->font();
    if (style.fontSize && *style.fontSize > 0)
        font.setPixelSize(std::max(1, qRound(*style.fontSize)));
    if (style.fontWeight)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(*style.fontWeight, 100, 900)));
    if (style.fontFamily && !style.fontFamily->isEmpty())
        font.setFamilies({*style.fontFamily});
    return font;
}
