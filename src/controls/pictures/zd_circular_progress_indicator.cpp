/*
 * Draws an indeterminate spinner from elapsed time alone. A 16 ms timer runs only between show and
 * hide and triggers repaints. Each paint computes the arc's start and length from m_clock, so no
 * animation state is kept between frames, and a paint after a pause simply jumps ahead.
 */
#include "zd_circular_progress_indicator.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr double kTurnMs = 1568;    // one turn of the whole arc
constexpr double kSweepMs = 1333;   // one grow-and-shrink of the arc
constexpr double kMinSweep = 10;    // degrees
constexpr double kMaxSweep = 270;

}  // namespace

ZDCircularProgressIndicator::ZDCircularProgressIndicator(QColor color, double size, double strokeWidth, QWidget *parent)
    : QWidget(parent), m_color(std::move(color)), m_size(size), m_strokeWidth(strokeWidth)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // 16 ms gives about sixty repaints a second.
    m_tick.setInterval(16);
    connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

QSize ZDCircularProgressIndicator::sizeHint() const
{
    // Rounded up so a fractional size still fits: 32.5 gives 33.
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void ZDCircularProgressIndicator::showEvent(QShowEvent *event)
{
    m_tick.start();
    QWidget::showEvent(event);
}

void ZDCircularProgressIndicator::hideEvent(QHideEvent *event)
{
    m_tick.stop();
    QWidget::hideEvent(event);
}

void ZDCircularProgressIndicator::paintEvent(QPaintEvent *)
{
    const double ms = static_cast<double>(m_clock.elapsed());
    // Runs from 0 to 1 over each grow-and-shrink period.
    const double phase = std::fmod(ms, kSweepMs) / kSweepMs;
    // Cosine easing: phase 0 gives 10°, phase 0.5 gives 270°, and phase 1 is back to 10°.
    const double sweep = kMinSweep + (kMaxSweep - kMinSweep) * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
    // One full turn per kTurnMs, plus up to 180° more within each sweep. At phase 0.5 that adds
    // 90°. fmod keeps the angle in [0, 360).
    const double start = std::fmod(ms / kTurnMs * 360.0 + phase * 180.0, 360.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_strokeWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // Half the stroke is inset on each side so the stroke stays inside the centred box.
    const double inset = m_strokeWidth / 2;
    const QRectF box((width() - m_size) / 2 + inset, (height() - m_size) / 2 + inset, m_size - m_strokeWidth,
                     m_size - m_strokeWidth);
    // drawArc takes sixteenths of a degree, positive counter-clockwise, so the negated values draw
    // clockwise.
    painter.drawArc(box, static_cast<int>(-start * 16), static_cast<int>(-sweep * 16));
}
