/*
 * Shows a string in the ambient text style merged with its own style, and measures and paints it
 * through ZDTextLayout with options built from its settings. When it wraps it turns on
 * height-for-width, so layouts call heightForWidth for each width they try. sizeHint measures
 * without a width bound. minimumSizeHint narrows a wrapping text to its widest word, and lets a
 * faded text shrink to zero width. setText and setStyle change the state and then call rebuild().
 */
#include "zd_text.h"

#include "zd_default_text_style.h"

#include <QPainter>

#include <cmath>

ZDText::ZDText(QString text, const Options &options, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_text(std::move(text)), m_options(options)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (wraps()) {
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    setDisabled(options.disabled);
}

void ZDText::setText(const QString &text)
{
    // An equal text returns early, so an unchanged value causes no rebuild.
    if (text == m_text)
        return;
    m_text = text;
    rebuild();
}

void ZDText::setStyle(std::optional<TextStyle> style)
{
    m_options.style = std::move(style);
    rebuild();
}

TextStyle ZDText::resolvedStyle() const
{
    const TextStyle ambient = ZDDefaultTextStyle::of(this);
    return m_options.style ? ambient.merge(*m_options.style) : ambient;
}

QFont ZDText::resolvedFont() const { return ZDDefaultTextStyle::font(this, resolvedStyle()); }

ZDTextLayout::Options ZDText::layoutOptions() const
{
    ZDTextLayout::Options options;
    options.wrap = wraps();
    options.fade = m_options.fade;
    options.maxLines = m_options.maxLines;
    return options;
}

QSize ZDText::sizeHint() const
{
    return ZDTextLayout::size(m_text, resolvedFont(), 0, layoutOptions()).toSize();
}

QSize ZDText::minimumSizeHint() const
{
    const QFont font = resolvedFont();
    // A faded text keeps to one line, so its height stays fixed while its width may go down to
    // zero.
    if (m_options.fade)
        return {0, ZDTextLayout::size(m_text, font, 0, layoutOptions()).toSize().height()};
    if (!wraps())
        return sizeHint();
    // Example: a hint width of 300 and a widest word of 80 give 80, and the height is then that of
    // the text wrapped at 80.
    const int width = std::min(sizeHint().width(), static_cast<int>(ZDTextLayout::widestWord(m_text, font)));
    return {width, heightForWidth(width)};
}

int ZDText::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(ZDTextLayout::size(m_text, resolvedFont(), width, layoutOptions()).height()));
}

void ZDText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const TextStyle style = resolvedStyle();
    ZDTextLayout::paint(painter, QRectF(rect()), m_text, ZDDefaultTextStyle::font(this, style),
                        style.color.value_or(QColor(Qt::black)), layoutOptions());
}
