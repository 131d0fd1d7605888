/*
 * Answers the run controller's lookups from what is provided above the widget. The event bus and
 * the Worker come through ReadContext, and the build version through its provider.
 */
#include "provided_worker_runner_context.h"

#include "runner/worker/worker.h"

#include "foundation/ordering/event_bus.h"
#include "foundation/widgets/read_context.h"

ProvidedWorkerRunnerContext::ProvidedWorkerRunnerContext(QWidget *widget, TextsLookup texts, Toast toast)
    : m_widget(widget), m_texts(std::move(texts)), m_toast(std::move(toast))
{
}

std::shared_ptr<EventBus> ProvidedWorkerRunnerContext::eventBus() const { return ReadContext::read<EventBus>(m_widget); }

ZDBuildVersion ProvidedWorkerRunnerContext::buildVersion() const
{
    const auto provided = ZDProvider<ZDBuildVersion>::maybeOf(m_widget);
    // maybeOf finds nothing when no provider lies above the widget, and the default record is used
    // then.
    return provided ? *provided : ZDBuildVersion::defaultVersion();
}

std::shared_ptr<Worker> ProvidedWorkerRunnerContext::worker() const { return ReadContext::read<Worker>(m_widget); }
