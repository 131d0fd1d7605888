/*
 * Draws the run's progress box: a rounded, bordered background, the processing animation as a
 * child at the left, and a column of counters and two bars beside it. setFigures turns the four
 * counts into figures through WorkerProgressFigures. It asks the frame pacer for a repaint only
 * when the new figures differ from the current ones. The box and its animation share one pacer,
 * and setFramePacer changes both.
 */
#include "worker_progress.h"

#include "colors/color_extension.h"
#include "controls/pictures/zd_processing_animation.h"
#include "controls/theme/theme_scope.h"
#include "foundation/widgets/frame_pacer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// Fills the whole rounded track in the colour at 25 % opacity, then fills the same shape again,
// clipped to the first `fill` share of the width, so the filled part keeps its round left end. For
// example, fill 0.5 on a 358-px bar clips at 179 px. A fill of zero or less draws only the track.
void paintBar(QPainter &painter, const QRectF &bar, double fill, const QColor &color)
{
    QPainterPath track;
    track.addRoundedRect(bar, WorkerProgress::kBarHeight / 2.0, WorkerProgress::kBarHeight / 2.0);
    QColor faint = color;
    faint.setAlphaF(0.25);
    painter.fillPath(track, faint);
    if (fill <= 0)
        return;
    painter.save();
    painter.setClipRect(QRectF(bar.topLeft(), QSizeF(bar.width() * fill, bar.height())));
    painter.fillPath(track, color);
    painter.restore();
}

}  // namespace

WorkerProgress::WorkerProgress(int total, int current, int totalSecondary, int currentSecondary, QWidget *parent)
    : QWidget(parent), m_animation(new ZDProcessingAnimation(this)), m_pacer(&FramePacer::shared())
{
    setObjectName(QStringLiteral("zdWorkerProgress"));
    // One pixel in from the padding, matching the +1 that paintEvent adds to the column's left
    // edge.
    m_animation->setGeometry(kPadding + 1, kPadding, ZDProcessingAnimation::kSize, ZDProcessingAnimation::kSize);
    m_figures = WorkerProgressFigures::of(total, current, totalSecondary, currentSecondary);
}

void WorkerProgress::setFigures(int total, int current, int totalSecondary, int currentSecondary)
{
    WorkerProgressFigures figures = WorkerProgressFigures::of(total, current, totalSecondary, currentSecondary);
    if (figures == m_figures)
        return;
    m_figures = std::move(figures);
    m_pacer->update(this);
}

void WorkerProgress::setFramePacer(FramePacer *pacer)
{
    m_pacer = pacer ? pacer : &FramePacer::shared();
    m_animation->setFramePacer(m_pacer);
}

QColor WorkerProgress::backgroundFor(const ThemeData &theme)
{
    return ColorExtension::darken(theme.colorScheme.primaryContainer, 30);
}

QFont WorkerProgress::counterFont() const
{
    QFont font = this->font();
    // Uses the theme's bodyMedium size, or 14 px when the theme sets none.
    font.setPixelSize(qRound(ThemeScope::of(this)->textTheme.bodyMedium.fontSize.value_or(14)));
    return font;
}

int WorkerProgress::counterHeight() const { return QFontMetrics(counterFont()).height(); }

QSize WorkerProgress::sizeHint() const
{
    // The height is twice the padding plus the animation's size plus 2 px, so the box fits the
    // animation.
    return {kWidth, 2 * kPadding + ZDProcessingAnimation::kSize + 2};
}

void WorkerProgress::paintEvent(QPaintEvent *)
{
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    const QColor background = backgroundFor(*theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Inset by half a pixel so the 1-px border lies on whole pixels instead of being spread over
    // two.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(box, background);
    painter.setPen(QPen(theme->colorScheme.primary, 1));
    painter.drawPath(box);

    // The column: counter, 10, item bar, 10, stage bar, 10, counter; centred on the gear.
    const int line = counterHeight();
    // For example, with a 17-px counter line: 2*17 + 3*10 + 2*10 = 84, and y starts at (height -
    // 84) / 2.
    const double columnHeight = 2 * line + 3 * kGap + 2 * kBarHeight;
    // One padding to the right of the animation, which itself starts at padding + 1.
    const double left = kPadding + 1 + ZDProcessingAnimation::kSize + kPadding;
    double y = (height() - columnHeight) / 2;
    const QColor text = ColorExtension::mostContrastingBlackOrWhite(background);
    painter.setFont(counterFont());
    painter.setPen(text);
    const auto counter = [&](const QString &value, double top) {
        painter.drawText(QRectF(left, top, kBarWidth, line), Qt::AlignCenter, value);
    };
    // A hidden counter or bar still advances y, so the other parts keep their places.
    if (m_figures.showItemCounter)
        counter(m_figures.itemCounter, y);
    y += line + kGap;
    if (m_figures.showItemBar)
        paintBar(painter, QRectF(left, y, kBarWidth, kBarHeight), m_figures.itemFill, QColor::fromRgba(kItemColor));
    y += kBarHeight + kGap;
    paintBar(painter, QRectF(left, y, kBarWidth, kBarHeight), m_figures.stageFill, QColor::fromRgba(kStageColor));
    y += kBarHeight + kGap;
    if (m_figures.showStageCounter)
        counter(m_figures.stageCounter, y);
}
