#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

// The red toast of a failed run: a box of 0xFFDC3545 with corners of radius 5 and padding 10, the
// message in white at 15 px (weight 400), aligned to the start and clipped to the box, which keeps
// a margin of 50 from the window's sides. Its outer edge (the margin included) lies 75 px below
// the window's top, so the box begins 125 px below it. It comes in and goes out within 250 ms on
// an ease-in curve: at progress t its opacity is min(1, t + 0.2) and it lies (1 - t) x 20 px lower.
// It takes no pointer input. The toast overlay places, times and removes it.
class ExceptionToast : public QWidget {
    Q_OBJECT

public:
    static constexpr unsigned kColor = 0xFFDC3545;
    static constexpr int kRadius = 5;
    static constexpr int kPadding = 10;
    static constexpr int kMargin = 50;
    static constexpr int kOffset = 75;  // of the outer edge, from the window's top
    static constexpr int kTextSize = 15;
    static constexpr int kShift = 20;   // how far below its place it starts
    static constexpr int kAnimationMs = 250;

    explicit ExceptionToast(QString message, QWidget *parent = nullptr);

    const QString &message() const { return m_message; }
    // Progress of the coming in (0 hidden, 1 in place), after the curve.
    double progress() const { return m_progress; }
    static double opacityAt(double t);
    static double shiftAt(double t);

    // Runs the animation to 1 (coming in) or to 0 (going out).
    void animateTo(double end);
    // The red box, in the overlay's coordinates, at full progress.
    QRect boxRect() const;
    // Fits the toast to the overlay's width.
    void place();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;

    QString m_message;
    double m_progress = 0;
    QVariantAnimation m_animation;
};
