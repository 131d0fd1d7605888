#pragma once

#include <QPointer>
#include <QWidget>

// The key of the application's one navigator. The shell attaches its navigator widget; code that
// runs outside a build (start-up task, snack bars, the crash hook, the language model) reaches the
// navigator's context through it, e.g. ZDProvider<IApplication>::maybeOf(navigatorKey().currentContext()).
// User-interface thread only.
class NavigatorKey {
public:
    // The navigator widget: nullptr before the shell's window is built and after it is gone.
    QWidget *currentContext() const { return m_navigator.data(); }
    void attach(QWidget *navigator) { m_navigator = navigator; }

private:
    QPointer<QWidget> m_navigator;
};

// The one global key, created on first use.
NavigatorKey &navigatorKey();
