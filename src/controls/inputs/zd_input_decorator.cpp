/*
 * Draws a rounded outline around one child widget, with a caption that either sits on the outline
 * or inside the field. The decoration is a callback evaluated whenever padding, size or paint
 * needs it, so theme or label changes show on the next layout or paint without extra stored state.
 * The owner reports empty, focused and disabled through setters, each of which repaints only on a
 * real change; paintEvent picks the outline from those flags and clips a gap where the floating
 * caption crosses it.
 */
#include "zd_input_decorator.h"

#include "controls/text/zd_default_text_style.h"
#include "controls/text/zd_text_layout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kLabelGapPadding = 4;  // room around the caption where the outline breaks
// Left edge of the caption; the outline gap starts kLabelGapPadding before it.
constexpr double kLabelIndent = 12;
constexpr double kFocusedWidth = 2;

}  // namespace

ZDInputDecorator::ZDInputDecorator(DecorationOf decoration, QWidget *child, QWidget *parent)
    : QWidget(parent), m_decoration(std::move(decoration)), m_child(child)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    // Margins come from the decoration as it is now; paintEvent re-applies them if the
    // decoration's padding changes later.
    layout->setContentsMargins(padding());
    if (child)
        layout->addWidget(child);
}

QMargins ZDInputDecorator::padding() const { return m_decoration(this).contentPadding.value_or(kDefaultPadding); }

void ZDInputDecorator::setEmpty(bool empty)
{
    if (empty == m_empty)
        return;
    m_empty = empty;
    update();
}

void ZDInputDecorator::setFocused(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    update();
}

void ZDInputDecorator::setFieldDisabled(bool disabled)
{
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    update();
}

int ZDInputDecorator::outlineTop(const QString &label, QFont font)
{
    if (label.isEmpty())
        return 0;
    font.setPixelSize(kFloatingLabelSize);
    // Half the floating caption's height, rounded up, so the outline's top edge runs through the
    // caption's middle: a 15-pixel caption gives 8, and no caption gives 0.
    return static_cast<int>(std::ceil(ZDTextLayout::size(label, font, 0, {}).height() / 2));
}

QSize ZDInputDecorator::sizeHint() const
{
    const QMargins m = padding();
    const QSize child = m_child ? m_child->sizeHint() : QSize(0, 0);
    QFont font = this->font();
    font.setPixelSize(kFloatingLabelSize);
    const int label = static_cast<int>(std::ceil(ZDTextLayout::size(m_decoration(this).labelText, font, 0, {}).width()));
    // The width also leaves room for the caption plus 32 pixels (indent and gap on both sides): a
    // 60-pixel caption needs at least 92.
    return {std::max(child.width() + m.left() + m.right(), label + 2 * static_cast<int>(kLabelIndent + kLabelGapPadding)),
            child.height() + m.top() + m.bottom()};
}

QSize ZDInputDecorator::minimumSizeHint() const
{
    const QMargins m = padding();
    const QSize child = m_child ? m_child->minimumSizeHint() : QSize(0, 0);
    // Clamps a negative child height, such as an invalid hint's -1, to 0.
    return {child.width() + m.left() + m.right(), std::max(child.height(), 0) + m.top() + m.bottom()};
}

void ZDInputDecorator::paintEvent(QPaintEvent *)
{
    const ZDInputDecoration d = m_decoration(this);
    if (layout()->contentsMargins() != padding())
        layout()->setContentsMargins(padding());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const bool floats = labelFloats();
    QFont floatingFont = font();
    floatingFont.setPixelSize(kFloatingLabelSize);
    const QSizeF labelSize = ZDTextLayout::size(d.labelText, floatingFont, 0, {});
    const bool hasLabel = !d.labelText.isEmpty();

    // The outline, broken where the floating caption stands on it.
    // Focused: the decoration's general outline, 2 pixels wide (light themes: the given colour;
    // dark ones: near white, which stands out where the brand grey would not).
    ZDOutlineInputBorder border = d.enabledBorder;
    // Disabled wins over focused; the enabled outline is the default.
    if (m_disabled)
        border = d.disabledBorder.value_or(d.enabledBorder);
    else if (m_focused)
        border = {d.border.color, d.border.radius, kFocusedWidth};
    const QColor labelColor = m_disabled ? d.disabledLabelColor.value_or(d.labelColor) : d.labelColor;
    // Insetting by half the pen width keeps the whole stroke inside the widget.
    const double half = border.width / 2;
    const double top = hasLabel ? outlineTop(d.labelText, font()) : half;
    const QRectF box = QRectF(rect()).adjusted(half, top, -half, -half);
    painter.save();
    if (floats && hasLabel) {
        QPainterPath clip;
        clip.addRect(QRectF(rect()));
        QPainterPath gap;
        // The gap spans the caption plus 4 pixels on each side and reaches from the top to just
        // below the stroke, so the line is cut cleanly.
        gap.addRect(QRectF(kLabelIndent - kLabelGapPadding, 0, labelSize.width() + 2 * kLabelGapPadding, top + border.width + 1));
        painter.setClipPath(clip.subtracted(gap));
    }
    painter.setPen(QPen(border.color, border.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, border.radius, border.radius);
    painter.restore();

    if (!hasLabel)
        return;
    ZDTextLayout::Options options;
    options.wrap = false;
    options.fade = true;
    if (floats) {
        ZDTextLayout::paint(painter, QRectF(kLabelIndent, 0, width() - 2 * kLabelIndent, labelSize.height()), d.labelText,
                            floatingFont, labelColor, options);
    } else {
        QFont inside = font();
        // Rounded to whole pixels and kept at 1 or more, since QFont needs a positive pixel size.
        inside.setPixelSize(std::max(1, qRound(d.labelFontSize)));
        const QMargins m = padding();
        options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        ZDTextLayout::paint(painter, QRectF(rect()).adjusted(m.left(), top, -m.right(), 0), d.labelText, inside, labelColor,
                            options);
    }
}
