/*
 * Draws one rounded red message box that fades and slides up into place, driven by a single 0-to-1
 * animation whose value is stored in m_progress and repainted on each change. place() sizes the
 * widget from boxRect() and adds kShift pixels below for the slide; paintEvent() maps the progress
 * to opacity and offset.
 */
#include "exception_toast.h"

#include "controls/text/zd_text_layout.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The toolkit's ease-in: the cubic from (0, 0) through (0.42, 0) and (1, 1) to (1, 1).
QEasingCurve easeIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

ExceptionToast::ExceptionToast(QString message, QWidget *parent) : QWidget(parent), m_message(std::move(message))
{
    setObjectName(QStringLiteral("zdExceptionToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_animation.setDuration(kAnimationMs);
    m_animation.setEasingCurve(easeIn());
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
    place();
}

// At t = 0 the box is already 20 % opaque; from t = 0.8 on it is fully opaque.
double ExceptionToast::opacityAt(double t) { return std::min(1.0, t + 0.2); }

// At t = 0 the box is drawn 20 px lower, at t = 0.5 10 px lower, and at t = 1 in place.
double ExceptionToast::shiftAt(double t) { return (1 - t) * kShift; }

void ExceptionToast::animateTo(double end)
{
    m_animation.stop();
    // Forward runs the curve from 0, backward runs the same curve from the end, as a reversed
    // animation does.
    m_animation.setDirection(end >= 1 ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.start();
}

QFont ExceptionToast::textFont() const
{
    QFont font = this->font();
    font.setPixelSize(kTextSize);
    font.setWeight(QFont::Normal);
    return font;
}

QRect ExceptionToast::boxRect() const
{
    // Example: an 800 px wide parent and text 300.4 px wide unwrapped give maxWidth 700, width
    // ceil(300.4) + 20 = 321, x = (800 - 321) / 2 = 239 and y = 125. Text wider than maxWidth is
    // wrapped at maxWidth - 20 to get the height.
    const int available = parentWidget() ? parentWidget()->width() : 800;
    // The floor of 20 keeps the wrap width at zero or more when the parent is narrower than 120
    // px.
    const int maxWidth = std::max(2 * kPadding, available - 2 * kMargin);
    ZDTextLayout::Options options;
    const QSizeF natural = ZDTextLayout::size(m_message, textFont(), 0, options);
    const int width = std::min(maxWidth, int(std::ceil(natural.width())) + 2 * kPadding);
    const QSizeF wrapped = ZDTextLayout::size(m_message, textFont(), width - 2 * kPadding, options);
    const int height = int(std::ceil(wrapped.height())) + 2 * kPadding;
    return {(available - width) / 2, kOffset + kMargin, width, height};
}

void ExceptionToast::place()
{
    const QRect box = boxRect();
    // Room below the box for the shift while it comes in.
    setGeometry(box.x(), box.y(), box.width(), box.height() + kShift);
}

void ExceptionToast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacityAt(m_progress));
    painter.translate(0, shiftAt(m_progress));
    const QRectF box(0, 0, width(), height() - kShift);
    QPainterPath outline;
    outline.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(outline, QColor::fromRgba(kColor));
    painter.setClipPath(outline);
    ZDTextLayout::paint(painter, box.adjusted(kPadding, kPadding, -kPadding, -kPadding), m_message, textFont(),
                        Qt::white, ZDTextLayout::Options{});
}
