#pragma once

#include "controls/theme/text_style.h"

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// A text that blinks between two colours: 500 ms from the begin to the end colour, 500 ms back,
// and again, from its creation on. With a number of runs above 0 it stops at the begin colour
// after that many blinks; 0 blinks for as long as it is shown.
class BlinkText : public QWidget {
    Q_OBJECT

public:
    BlinkText(QString text, TextStyle style, QColor begin, QColor end, int runs = 0, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    // The colour drawn now.
    QColor currentColor() const;
    bool isBlinking() const { return m_tick.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::chrono::milliseconds elapsed() const;
    QFont textFont() const;

    QString m_text;
    TextStyle m_style;
    QColor m_begin;
    QColor m_end;
    int m_runs;
    QElapsedTimer m_clock;
    QTimer m_tick;
};
