/*
 * Sizes and paints ZDIconButton: an icon at the theme's icon size and an optional upper-case
 * caption in a centred row, with the gap only when both show. The ink is a circle without caption
 * and a rectangle otherwise. It is drawn under the content only when there is a base colour and
 * the button is tappable and hovered, pressed or focused. The icon pixmap comes from m_cache,
 * which is cleared when the icon changes.
 */
#include "zd_icon_button.h"

#include "controls/icons/zd_icon.h"
#include "controls/icons/zd_icon_painter.h"
#include "controls/text/zd_default_text_style.h"
#include "controls/text/zd_text_layout.h"
#include "controls/theme/theme_scope.h"
#include "zd_button_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

ZDIconButton::ZDIconButton(ZDIcons icon, std::function<void()> onTap, const Options &options, QWidget *parent)
    : ZDButtonBase(std::move(onTap), parent), m_icon(icon), m_options(options)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setDisabled(options.disabled);
}

void ZDIconButton::setIconValue(ZDIcons icon)
{
    // The same icon returns early and keeps the cached pixmap.
    if (icon == m_icon)
        return;
    m_icon = icon;
    m_cache.clear();
    update();
}

void ZDIconButton::setLabel(ZDTextProvider label)
{
    m_options.label = std::move(label);
    // Lays out again, since the caption changes the size hint and whether the ink is a circle.
    rebuild();
}

void ZDIconButton::setColor(std::optional<QColor> color)
{
    m_options.color = std::move(color);
    // Only repaints: the colour does not affect the size, and the cache is looked up with the
    // colour.
    update();
}

bool ZDIconButton::showsIcon() const
{
    // The icon always exists here, so only the theme rule and the caption decide.
    return ZDButtonRules::showIcon(ZDButtonTheme::of(this), ZDButtonRules::ButtonKind::icon, caption());
}

bool ZDIconButton::inkIsCircle() const
{
    // An absent label counts as no caption, which gives the circle.
    return ZDButtonRules::iconButtonInkIsCircle(m_options.label ? std::optional<QString>(caption()) : std::nullopt);
}

// The ambient default style alone, without the labelLarge merge the filled button uses.
QFont ZDIconButton::captionFont() const { return ZDDefaultTextStyle::font(this, ZDDefaultTextStyle::of(this)); }

QSize ZDIconButton::sizeHint() const
{
    const double iconSize = ThemeScope::iconSize(this);
    const QString text = caption().toUpper();
    double width = 0;
    double height = 0;
    int children = 0;
    if (showsIcon()) {
        width += iconSize;
        height = iconSize;
        ++children;
    }
    if (m_options.label) {
        const QSizeF textSize = ZDTextLayout::size(text, captionFont(), 0, {});
        width += textSize.width();
        height = std::max(height, textSize.height());
        ++children;
    }
    if (children == 2)
        width += ZDButtonRules::gap(ZDButtonTheme::of(this));
    // No padding or minimum: the hint is the content itself, so an icon alone at 24 gives 24 x 24.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void ZDIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    const ZDButtonRules::InkColors ink = ZDButtonRules::iconButtonInk(m_options.color, theme->iconTheme.color);
    if (ink.base && inkActive()) {
        QPainterPath shape;
        if (inkIsCircle()) {
            // The diameter is the shorter side, centred, so the circle stays round in a wider
            // widget.
            const double d = std::min(width(), height());
            shape.addEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
        } else {
            shape.addRect(QRectF(rect()));
        }
        // Focus counts as hover, so keyboard focus shows the 8 % fill; pressing adds the 1 %
        // highlight over it.
        for (const QColor &fill : ZDButtonRules::iconButtonInkFills(ink, isHovered() || hasFocus(), isDown()))
            painter.fillPath(shape, fill);
    }

    // The children, spaced, centred in a row.
    const QSize content = sizeHint();
    // sizeHint is the content size, so half of the spare width goes to the left of it.
    double x = (width() - content.width()) / 2.0;
    const double iconSize = ThemeScope::iconSize(this);
    if (showsIcon()) {
        const QColor color = ZDIcon::colorFor(this, m_options.color);
        const qreal ratio = devicePixelRatioF();
        const QPixmap pixmap =
            m_cache.get(iconSize, color, ratio, [&] { return ZDIconPainter::pixmap(m_icon, iconSize, color, ratio); });
        painter.drawPixmap(QPointF(x, (height() - iconSize) / 2), pixmap);
        x += iconSize + ZDButtonRules::gap(ZDButtonTheme::of(this));
    }
    if (m_options.label) {
        const TextStyle style = ZDDefaultTextStyle::of(this);
        ZDTextLayout::Options options;
        options.wrap = false;
        options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // The caption takes the default style's colour, else black, not the ink colour.
        ZDTextLayout::paint(painter, QRectF(x, 0, width() - x, height()), caption().toUpper(),
                            ZDDefaultTextStyle::font(this, style), style.color.value_or(QColor(Qt::black)), options);
    }
}
