#pragma once

#include "foundation/ordering/single_shot_timer.h"

#include <QPointer>
#include <QWidget>

#include "exception_toast.h"

// The window's toast layer: it lies over all other content and lets pointer input pass through.
// One toast at a time: a new one removes the one still showing. The exception toast comes into
// view 30 ms after it is placed, starts to leave 5.75 s after it was placed and is removed after
// 6 s.
class ZDToastOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kEnterDelay{30};
    static constexpr std::chrono::milliseconds kLeaveAt{5750};
    static constexpr std::chrono::milliseconds kRemoveAt{6000};

    explicit ZDToastOverlay(SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter(),
                            QWidget *parent = nullptr);
    ~ZDToastOverlay() override;

    // The overlay of the context's window, or nullptr.
    static ZDToastOverlay *maybeOf(QWidget *context);

    void showExceptionToast(const QString &message);
    // The toast showing now, or nullptr.
    ExceptionToast *current() const { return m_toast; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cancelTimers();

    SingleShotTimer::Starter m_startTimer;
    std::vector<SingleShotTimer::Cancel> m_timers;
    QPointer<ExceptionToast> m_toast;
};
