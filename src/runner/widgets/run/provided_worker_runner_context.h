#pragma once

#include "runner/run/worker_runner_context.h"

#include <functional>

class QWidget;

// The run controller's context over the values that the shell provides above a widget (the
// provider framework): the event bus, the build-version record (the default record when none is
// provided) and the Worker. Looking them up makes the widget a dependant of their providers, so the
// widget hears (didChangeDependencies) when one is replaced. The texts of the active language and
// the toast come as functions from its owner (WorkerRunner: the window's localisations and toast
// overlay).
class ProvidedWorkerRunnerContext : public WorkerRunnerContext {
public:
    using TextsLookup = std::function<const SimpleRunnerText &(QWidget *context)>;
    using Toast = std::function<void(QWidget *context, const QString &message)>;

    ProvidedWorkerRunnerContext(QWidget *widget, TextsLookup texts, Toast toast);

    QWidget *buildContext() const override { return m_widget; }
    std::shared_ptr<EventBus> eventBus() const override;
    ZDBuildVersion buildVersion() const override;
    std::shared_ptr<Worker> worker() const override;
    const SimpleRunnerText &simpleRunnerText() const override { return m_texts(m_widget); }
    void showExceptionToast(const QString &message) override { m_toast(m_widget, message); }

private:
    QWidget *m_widget;
    TextsLookup m_texts;
    Toast m_toast;
};
