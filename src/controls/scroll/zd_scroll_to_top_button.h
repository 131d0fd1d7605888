#pragma once

#include "zd_scroll_to_top_prompt.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

// The scroll-to-top prompt over a scroll view: a round button with an upward arrow in the app
// bar's colour, at the view's lower right. It follows the view's scroll offset (ZDScrollToTopPrompt
// decides), grows and shrinks in 500 ms, and a tap calls onTap (the view scrolls to its top).
class ZDScrollToTopButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 40;
    static constexpr int kMargin = 16;

    // offset gives the view's scroll offset in pixels from the top.
    ZDScrollToTopButton(QAbstractScrollArea *area, std::function<double()> offset, std::function<void()> onTap);

    // Feeds the prompt the view's offset now.
    void follow();
    bool isPrompting() const { return m_prompt.visible(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QAbstractScrollArea *m_area;
    std::function<double()> m_offset;
    std::function<void()> m_onTap;
    ZDScrollToTopPrompt m_prompt;
    QVariantAnimation m_grow;  // 0: gone, 1: full size
    double m_scale = 0;
};
