/*
 * Hosts the shell's single content widget in a margin-free layout, shows the window, and runs
 * queued tasks after its first paint and listeners on close. afterFirstPaint() only queues until
 * event() sees the first paint; the tasks then run from the event loop. Close listeners are called
 * in ascending handle order, which is the order they were added.
 */
#include "simple_runner_window.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

SimpleRunnerWindow::SimpleRunnerWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zdSimpleRunnerWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

SimpleRunnerWindow::~SimpleRunnerWindow()
{
    // The content goes first, while the window it lives in is still whole.
    delete m_content;
}

void SimpleRunnerWindow::applyOptions(const QString &title)
{
    // In Qt, changing the window flags hides a visible window, so ready() has to follow to show it
    // again.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    setMinimumSize(kWidth, kHeight);
    setWindowTitle(title);
}

void SimpleRunnerWindow::ready()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    resize(kWidth, kHeight);
}

void SimpleRunnerWindow::setContent(QWidget *content)
{
    // Setting the current content again does nothing; without this check it would be deleted and
    // then added back.
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

void SimpleRunnerWindow::afterFirstPaint(std::function<void()> task)
{
    m_afterFirstPaint.push_back(std::move(task));
    if (m_painted)
        runAfterFirstPaint();
}

void SimpleRunnerWindow::runAfterFirstPaint()
{
    // With this as context, the queued run is dropped if the window is destroyed first.
    // std::exchange empties the queue before the tasks run, so a task queued meanwhile gets a new
    // run of its own instead of being lost or run twice.
    QTimer::singleShot(0, this, [this] {
        const auto tasks = std::exchange(m_afterFirstPaint, {});
        for (const auto &task : tasks)
            task();
    });
}

bool SimpleRunnerWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        runAfterFirstPaint();
    }
    return QWidget::event(event);
}

int SimpleRunnerWindow::addCloseListener(std::function<void()> listener)
{
    const int handle = m_nextHandle++;
    m_closeListeners.emplace(handle, std::move(listener));
    return handle;
}

void SimpleRunnerWindow::removeCloseListener(int handle) { m_closeListeners.erase(handle); }

void SimpleRunnerWindow::closeEvent(QCloseEvent *event)
{
    // Iterates a copy so that a listener may remove itself or others without breaking the loop.
    const auto listeners = m_closeListeners;
    for (const auto &[handle, listener] : listeners)
        listener();
    event->accept();
}
