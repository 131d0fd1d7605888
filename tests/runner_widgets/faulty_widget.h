#pragma once

#include "runner/failure/programming_error.h"

#include <QEvent>
#include <QWidget>

// A widget whose handler of user events throws, as a faulty view would.
class FaultyWidget : public QWidget {
protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw ProgrammingError(QStringLiteral("row <7> vanished"));
        return QWidget::event(event);
    }
};
