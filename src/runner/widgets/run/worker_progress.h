#pragma once

#include "runner/run/worker_progress_figures.h"

#include <QWidget>

class FramePacer;
class ZDProcessingAnimation;

// The progress box that the runner page lays over its content while a run goes on: 520 px wide,
// padding 20, a 1-px border in the primary colour with corners of radius 10, on the primary
// container colour darkened by 30; the turning gear (100 x 100), 20 px, and a column: the item
// counter, the item bar (358 x 10, light blue), 10 px, the stage bar (358 x 10, green) and the
// stage counter (WorkerProgressFigures decides what shows; what does not show keeps its space).
// New figures repaint at the next frame of its FramePacer, so a run that reports every item
// repaints the box (and what lies under it) at most once a frame.
class WorkerProgress : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 520;
    static constexpr int kPadding = 20;
    static constexpr int kBarWidth = 358;
    static constexpr int kBarHeight = 10;
    static constexpr int kGap = 10;
    static constexpr unsigned kItemColor = 0xFF03A9F4;
    static constexpr unsigned kStageColor = 0xFF4CAF50;

    explicit WorkerProgress(int total = 1, int current = 1, int totalSecondary = 1, int currentSecondary = 1,
                            QWidget *parent = nullptr);

    void setFigures(int total, int current, int totalSecondary, int currentSecondary);
    // The pacer of its repaints and its animation's (none: FramePacer::shared()); it must
    // outlive the box.
    void setFramePacer(FramePacer *pacer);
    const WorkerProgressFigures &figures() const { return m_figures; }
    ZDProcessingAnimation *animation() const { return m_animation; }

    // The box's colour for a theme: its primary container darkened by 30.
    static QColor backgroundFor(const struct ThemeData &theme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont counterFont() const;
    int counterHeight() const;

    WorkerProgressFigures m_figures;
    ZDProcessingAnimation *m_animation;
    FramePacer *m_pacer;
};
