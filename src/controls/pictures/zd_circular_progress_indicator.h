#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// An indeterminate circular progress indicator: an arc of the colour that turns while it grows
// and shrinks, in a box of `size` pixels. It animates only while it is visible.
class ZDCircularProgressIndicator : public QWidget {
    Q_OBJECT

public:
    static constexpr unsigned kGreen = 0xFF4CAF50;  // the material green of every use

    explicit ZDCircularProgressIndicator(QColor color = QColor::fromRgba(kGreen), double size = 32,
                                         double strokeWidth = 4, QWidget *parent = nullptr);

    const QColor &color() const { return m_color; }
    bool isAnimating() const { return m_tick.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color;
    double m_size;
    double m_strokeWidth;
    QTimer m_tick;
    QElapsedTimer m_clock;
};
