#pragma once

#include <QPointer>
#include <QWidget>

class ZDAnimationWrapper;
class ZDDialog;

// Shows a dialog over a window, as the toolkit's dialog route does: a dimming barrier over the
// whole window that takes the input meant for what lies beneath, the dialog centred on it and
// entering with ZDAnimationWrapper. The keyboard focus stays inside the dialog while it shows.
// A tap on the barrier does nothing; the owner closes the route.
class ZDDialogRoute : public QWidget {
    Q_OBJECT

public:
    static constexpr unsigned kBarrierColor = 0x8A000000;  // black at 54 %

    // The route owns the dialog; it is a child of the window and deletes itself on close().
    static ZDDialogRoute *show(QWidget *window, ZDDialog *dialog);

    ZDDialog *dialog() const { return m_dialog; }
    ZDAnimationWrapper *wrapper() const { return m_wrapper; }
    // Hides the route and deletes it (and the dialog) once control is back in the event loop.
    void close();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZDDialogRoute(QWidget *window, ZDDialog *dialog);
    void fitWindow();
    void focusDialog();

    ZDDialog *m_dialog;
    ZDAnimationWrapper *m_wrapper;
    QPointer<QWidget> m_previousFocus;
};
