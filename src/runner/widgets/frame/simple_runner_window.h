#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

// The shell's top-level window and its controller. applyOptions() sets the window options (a
// normal title bar with the window buttons; out of full screen, maximised or minimised state; a
// least size of 1280 x 720; shown in the task bar; the title) and ready() shows it (restored
// first), focuses it and sizes it to 1280 x 720 without moving it. Closing the window tells the
// close listeners without waiting for them.
class SimpleRunnerWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    explicit SimpleRunnerWindow(QWidget *parent = nullptr);
    ~SimpleRunnerWindow() override;

    void applyOptions(const QString &title);
    void ready();

    // The whole user interface: the shell's provider stack, or the failure screen. The previous
    // content is deleted.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Runs the task once, from the event loop, after the window has been painted for the first
    // time: start-up work that the first picture does not need.
    void afterFirstPaint(std::function<void()> task);

    int addCloseListener(std::function<void()> listener);
    void removeCloseListener(int handle);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void runAfterFirstPaint();

    QWidget *m_content = nullptr;
    std::map<int, std::function<void()>> m_closeListeners;
    int m_nextHandle = 1;
    std::vector<std::function<void()>> m_afterFirstPaint;
    bool m_painted = false;
};
