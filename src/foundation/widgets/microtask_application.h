#pragma once

#include <QApplication>

// The UI application. Around every event it delivers it tells the thread's MicrotaskQueue, so
// that microtasks (and then the frame pass) run after each event handler has returned to the
// event loop and before the next event. An exception that escapes a handler is reported to
// UncaughtErrorHandler instead of unwinding through Qt.
class MicrotaskApplication : public QApplication {
    Q_OBJECT
public:
    MicrotaskApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
