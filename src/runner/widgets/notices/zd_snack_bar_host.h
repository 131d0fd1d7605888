#pragma once

#include "zd_snack_bar.h"

#include "foundation/ordering/single_shot_timer.h"

#include <QWidget>

#include <deque>
#include <memory>
#include <optional>

// The window's snack bars: a bar along the bottom edge of the window over everything but the
// toasts and the feedback overlay, showing one message at a time in the theme's snack-bar colours
// (or the message's own), with the message's icon before its text. A message shown while another
// is showing waits for it; each stays for its duration. Pages reach it through of(context); code
// outside a page through navigatorKey()'s context.
class ZDSnackBarHost : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 16;
    static constexpr int kVerticalPadding = 14;
    static constexpr int kMinimumHeight = 48;
    static constexpr int kIconSize = 24;
    static constexpr int kIconGap = 20;
    static constexpr double kIconOpacity = 0.7;

    explicit ZDSnackBarHost(SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter(),
                            QWidget *parent = nullptr);
    ~ZDSnackBarHost() override;

    // The host of the context's window: throws std::logic_error (maybeOf: nullptr) when there is none.
    static ZDSnackBarHost *of(QWidget *context);
    static ZDSnackBarHost *maybeOf(QWidget *context);

    void showSnackBar(ZDSnackBar bar);
    // Removes the message shown and those waiting.
    void clearSnackBars();

    const std::optional<ZDSnackBar> &current() const { return m_current; }
    std::size_t waiting() const { return m_queue.size(); }

    // Expires when the host goes: for answers that arrive later from another thread.
    std::weak_ptr<void> aliveToken() const { return m_alive; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showNext();
    void place();
    QFont textFont() const;
    QColor textColor() const;
    int iconSpace() const;

    SingleShotTimer::Starter m_startTimer;
    SingleShotTimer::Cancel m_cancel;
    std::optional<ZDSnackBar> m_current;
    std::deque<ZDSnackBar> m_queue;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
