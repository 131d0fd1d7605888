/*
 * Sizes and paints ZDFilledButton from its options, the theme in scope and the button rules. Both
 * sizeHint and paintEvent go through contentSize, so the laid-out and painted widths agree; the
 * gap counts only when both icon and label show. Painting fills a rounded shape and lays a
 * translucent ink of the content colour over it while the ink is active. It then places the icon
 * pixmap from m_cache and the upper-case caption. Setters that can change the size call rebuild,
 * and the colour setter only repaints. Changing the icon or the colour clears the pixmap cache.
 */
#include "zd_filled_button.h"

#include "controls/icons/zd_icon_painter.h"
#include "controls/text/zd_default_text_style.h"
#include "controls/text/zd_text_layout.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "zd_button_theme.h"
#include "zd_tooltip.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Ink opacity over the fill while hovered; the pressed value is used for pressed or focused.
constexpr double kHoverOpacity = 0.08;
constexpr double kPressedOpacity = 0.1;

}  // namespace

ZDFilledButton::ZDFilledButton(std::function<void()> onPressed, const Options &options, QWidget *parent)
    : ZDButtonBase(std::move(onPressed), parent), m_options(options)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The tooltip reads the rule when the pointer comes, so it follows label and tooltip changes.
    new ZDTooltip([this] { return tooltipText().value_or(QString()); }, this);
    // Goes through setDisabled so the dimming and cursor follow the initial flag; it does nothing
    // for false because the flag starts false.
    setDisabled(options.disabled);
}

void ZDFilledButton::setLabel(ZDTextProvider label)
{
    m_options.label = std::move(label);
    // Lays out again, since the caption's width changes the size hint.
    rebuild();
}

// No rebuild needed: tooltipText calls the provider whenever the tooltip asks.
void ZDFilledButton::setTooltip(ZDTextProvider tooltip) { m_options.tooltip = std::move(tooltip); }

void ZDFilledButton::setColor(std::optional<QColor> color)
{
    m_options.color = std::move(color);
    // The cached pixmap is tinted with the content colour, which follows the fill.
    m_cache.clear();
    update();
}

void ZDFilledButton::setIconValue(std::optional<ZDIcons> icon)
{
    m_options.icon = icon;
    m_cache.clear();
    rebuild();
}

ZDButtonRules::FilledColors ZDFilledButton::colors() const
{
    return ZDButtonRules::filledButtonColors(m_options.color, ThemeScope::of(this)->colorScheme.primary);
}

bool ZDFilledButton::showsIcon() const
{
    return m_options.icon
           && ZDButtonRules::showIcon(ZDButtonTheme::of(this), ZDButtonRules::ButtonKind::filled, caption());
}

ZDButtonRules::ContentAlignment ZDFilledButton::alignment() const
{
    const bool rule = ZDButtonRules::showIcon(ZDButtonTheme::of(this), ZDButtonRules::ButtonKind::filled, caption());
    // Uses the rule without the m_options.icon check, so a labelled button without an icon still
    // starts at the left. For example, no icon, label "Save" and no extension gives start.
    return ZDButtonRules::filledButtonAlignment(rule, static_cast<bool>(m_options.label));
}

std::optional<QString> ZDFilledButton::tooltipText() const
{
    // Both providers are called now, so a tooltip equal to the current caption, in the current
    // language, is dropped.
    return ZDButtonRules::filledButtonTooltip(m_options.tooltip ? std::optional<QString>(m_options.tooltip()) : std::nullopt,
                                              m_options.label ? std::optional<QString>(caption()) : std::nullopt);
}

QFont ZDFilledButton::captionFont() const
{
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    // The ambient default style with the theme's labelLarge merged over it.
    TextStyle style = ZDDefaultTextStyle::of(this).merge(theme->textTheme.labelLarge);
    return ZDDefaultTextStyle::font(this, style);
}

QSizeF ZDFilledButton::contentSize() const
{
    double width = 0;
    double height = 0;
    int children = 0;
    if (showsIcon()) {
        width += m_options.iconSize;
        height = m_options.iconSize;
        ++children;
    }
    if (m_options.label) {
        // Measured upper-case, to match the text paintEvent draws.
        const QSizeF text = ZDTextLayout::size(caption().toUpper(), captionFont(), 0, {});
        width += text.width();
        height = std::max(height, text.height());
        ++children;
    }
    if (children == 2)
        width += ZDButtonRules::gap(ZDButtonTheme::of(this));
    return {width, height};
}

QSize ZDFilledButton::sizeHint() const
{
    const QSizeF content = contentSize();
    const QSizeF least = ZDButtonRules::minimumSize(ZDButtonTheme::of(this));
    // Padding is added to the content, then the theme minimum can only enlarge it: 99 + 20 + 20 =
    // 139 against a minimum of 0 gives 139.
    const double width = std::max(least.width(), content.width() + m_options.padding.left() + m_options.padding.right());
    // The height is never below kDefaultHeight; with a 24 px icon and no vertical padding it is
    // 40.
    const double height = std::max({least.height(), kDefaultHeight,
                                    content.height() + m_options.padding.top() + m_options.padding.bottom()});
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void ZDFilledButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    const ZDButtonRules::FilledColors c = colors();
    const ButtonStyle style = ThemeDefaults::filledButton(*theme);
    // The theme's corner radius is capped at half the height, so the ends are at most semicircles.
    // Without a shape it is a pill: a height of 40 gives a radius of 20.
    const double radius = std::min(style.shape ? style.shape->radius : height() / 2.0, height() / 2.0);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, c.fill);
    if (inkActive())
        painter.fillPath(shape, ZDButtonRules::withOpacity(c.content, isDown() || hasFocus() ? kPressedOpacity : kHoverOpacity));

    const QRectF inner = QRectF(rect()).adjusted(m_options.padding.left(), m_options.padding.top(),
                                                 -m_options.padding.right(), -m_options.padding.bottom());
    const QSizeF content = contentSize();
    // The centring offset is clamped at 0, so content wider than the inner rectangle starts at its
    // left edge.
    double x = alignment() == ZDButtonRules::ContentAlignment::start
                   ? inner.left()
                   : inner.left() + std::max(0.0, (inner.width() - content.width()) / 2);
    if (showsIcon()) {
        const qreal ratio = devicePixelRatioF();
        const double size = m_options.iconSize;
        // Looked up by size, content colour and device pixel ratio; the lambda paints a new pixmap
        // only when the cache has none.
        const QPixmap pixmap = m_cache.get(size, c.content, ratio,
                                           [&] { return ZDIconPainter::pixmap(*m_options.icon, size, c.content, ratio); });
        painter.drawPixmap(QPointF(x, inner.top() + (inner.height() - size) / 2), pixmap);
        x += size + ZDButtonRules::gap(ZDButtonTheme::of(this));
    }
    if (m_options.label) {
        ZDTextLayout::Options options;
        options.wrap = false;
        options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // The caption gets the room from x to the inner right edge, on one line, with the same
        // upper-case text that was measured.
        ZDTextLayout::paint(painter, QRectF(x, inner.top(), inner.right() - x, inner.height()), caption().toUpper(),
                            captionFont(), c.content, options);
    }
}
