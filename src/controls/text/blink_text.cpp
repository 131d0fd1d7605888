/*
 * Paints a single-line text in a colour that depends on the time since construction; a 33 ms timer
 * repaints it while it is shown and stops once the given number of runs is over.
 */
#include "blink_text.h"

#include "controls/base/zd_animation_rules.h"
#include "zd_default_text_style.h"
#include "zd_text_layout.h"

#include <QPainter>

BlinkText::BlinkText(QString text, TextStyle style, QColor begin, QColor end, int runs, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_style(std::move(style)), m_begin(std::move(begin)),
      m_end(std::move(end)), m_runs(std::max(0, runs))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_tick.setInterval(33);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        update();
        if (m_runs > 0 && elapsed() >= 2 * ZDAnimationRules::kBlinkHalfCycle * m_runs)
            m_tick.stop();
    });
    // The clock runs from construction whether or not the widget is shown, so the phase goes on
    // while no repaints happen.
    m_clock.start();
}

std::chrono::milliseconds BlinkText::elapsed() const
{
    const std::chrono::milliseconds ms(m_clock.elapsed());
    if (m_runs > 0)
        return std::min(ms, 2 * ZDAnimationRules::kBlinkHalfCycle * m_runs);
    return ms;
}

QColor BlinkText::currentColor() const { return ZDAnimationRules::blinkColor(m_begin, m_end, elapsed()); }

QFont BlinkText::textFont() const
{
    return ZDDefaultTextStyle::font(this, ZDDefaultTextStyle::of(this).merge(m_style));
}

QSize BlinkText::sizeHint() const { return ZDTextLayout::size(m_text, textFont(), 0, {}).toSize(); }

void BlinkText::showEvent(QShowEvent *event)
{
    // Showing restarts the repaints only while runs are left.
    if (m_runs == 0 || elapsed() < 2 * ZDAnimationRules::kBlinkHalfCycle * m_runs)
        m_tick.start();
    QWidget::showEvent(event);
}

void BlinkText::hideEvent(QHideEvent *event)
{
    m_tick.stop();
    QWidget::hideEvent(event);
}

void BlinkText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ZDTextLayout::Options options;
    options.wrap = false;
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    ZDTextLayout::paint(painter, QRectF(rect()), m_text, textFont(), currentColor(), options);
}
