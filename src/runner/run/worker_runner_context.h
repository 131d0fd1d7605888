#pragma once

#include "foundation/versions/zd_build_version.h"

#include <QString>

#include <memory>

class EventBus;
class QWidget;
class SimpleRunnerText;
class Worker;

// What the run controller reads from its place in the window, and the one effect it asks of the
// window. The widget side implements it over the provided values (ProvidedWorkerRunnerContext);
// tests implement it with fakes.
class WorkerRunnerContext {
public:
    virtual ~WorkerRunnerContext() = default;

    // The place handed to the form's doValidate and to the worker's parameters callback.
    virtual QWidget *buildContext() const = 0;
    // Throw when nothing is provided.
    virtual std::shared_ptr<EventBus> eventBus() const = 0;
    virtual ZDBuildVersion buildVersion() const = 0;
    virtual std::shared_ptr<Worker> worker() const = 0;
    // The shell's texts of the language active now.
    virtual const SimpleRunnerText &simpleRunnerText() const = 0;
    // The red exception toast at the top of the window, replacing one still shown.
    virtual void showExceptionToast(const QString &message) = 0;
};
