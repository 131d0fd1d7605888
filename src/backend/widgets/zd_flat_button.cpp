/*
 * Draws a text-only button: the caption sits on one line between fixed side paddings, coloured
 * from the options or the theme and adjusted for contrast against a backdrop, with a rounded ink
 * under it while inkActive() holds. Size, colour and font are recomputed from m_options and the
 * theme in scope on each call, so the setters only store a value and then rebuild or repaint.
 */
#include "zd_flat_button.h"

#include "controls/buttons/zd_button_rules.h"
#include "controls/text/zd_default_text_style.h"
#include "controls/text/zd_text_layout.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_contrast.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Ink strength as a share of the caption colour: 8% while hovered, 12% while pressed.
constexpr double kHoverOpacity = 0.08;
constexpr double kPressedOpacity = 0.12;
constexpr double kRadius = 4;

}  // namespace

ZDFlatButton::ZDFlatButton(std::function<void()> onPressed, const Options &options, QWidget *parent)
    : ZDButtonBase(std::move(onPressed), parent), m_options(options)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setDisabled(options.disabled);
}

void ZDFlatButton::setLabel(ZDTextProvider label)
{
    m_options.label = std::move(label);
    // A new label can change sizeHint, so this rebuilds, whereas a colour change only repaints.
    rebuild();
}

void ZDFlatButton::setColor(std::optional<QColor> color)
{
    m_options.color = std::move(color);
    update();
}

QString ZDFlatButton::caption() const
{
    const QString text = textOf(m_options.label);
    return m_options.uppercase ? text.toUpper() : text;
}

QColor ZDFlatButton::textColor() const
{
    // Black is the last resort when neither the options nor the theme's text-button style give a
    // colour.
    QColor color = Qt::black;
    if (m_options.color) {
        color = *m_options.color;
    } else {
        const ButtonStyle style = ThemeDefaults::textButton(*ThemeScope::of(this));
        if (style.foregroundColor)
            color = style.foregroundColor->resolve({});
    }
    return m_options.backdrop ? ZDContrast::atLeast(color, m_options.backdrop()) : color;
}

QFont ZDFlatButton::captionFont() const
{
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    TextStyle style = ZDDefaultTextStyle::of(this).merge(theme->textTheme.labelLarge);
    if (m_options.fontSize)
        style.fontSize = *m_options.fontSize;
    QFont font = ZDDefaultTextStyle::font(this, style);
    font.setItalic(m_options.italic);
    return font;
}

QSize ZDFlatButton::sizeHint() const
{
    const QSizeF text = ZDTextLayout::size(caption(), captionFont(), 0, {});
    // For a caption of 50.3 x 17 px the hint is ceil(50.3) + 2 x 12 = 75 wide and max(32, 17) = 32
    // high.
    return {static_cast<int>(std::ceil(text.width())) + 2 * kHorizontalPadding,
            std::max(kHeight, static_cast<int>(std::ceil(text.height())))};
}

void ZDFlatButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = textColor();
    if (inkActive()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.fillPath(shape, ZDButtonRules::withOpacity(color, isDown() ? kPressedOpacity : kHoverOpacity));
    }
    ZDTextLayout::Options options;
    options.wrap = false;
    options.alignment = Qt::AlignCenter;
    // One line, centred in the rect less the side paddings, so a long caption is not wrapped.
    ZDTextLayout::paint(painter, QRectF(rect()).adjusted(kHorizontalPadding, 0, -kHorizontalPadding, 0), caption(),
                        captionFont(), color, options);
}
