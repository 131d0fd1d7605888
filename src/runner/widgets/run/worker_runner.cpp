/*
 * Assembles the runner from three roles in one object: the controller's context, the controller
 * itself, and the owner of the view. The view sits inside a provider of the controller's model.
 * The model is built lazily, either when the provider first asks for it or on a rebuild after a
 * dependency changed. performRebuild then hands the new model to the provider.
 */
#include "worker_runner.h"

#include "runner/widgets/context/simple_runner_environment.h"
#include "runner/widgets/context/simple_runner_localizations.h"
#include "runner/widgets/notices/zd_toast_overlay.h"
#include "worker_runner_view.h"

#include "foundation/widgets/zd_provider.h"

#include <QVBoxLayout>

namespace {

ProvidedWorkerRunnerContext::TextsLookup activeTexts()
{
    return [](QWidget *context) -> const SimpleRunnerText & { return SimpleRunnerLocalizations::of(context); };
}

ProvidedWorkerRunnerContext::Toast windowToast()
{
    return [](QWidget *context, const QString &message) {
        // Without a toast overlay above the widget the message is dropped.
        if (ZDToastOverlay *toasts = ZDToastOverlay::maybeOf(context))
            toasts->showExceptionToast(message);
    };
}

// The port-close timer of the environment provided above the widget when it fires.
WorkerRunnerController::Options optionsAt(QWidget *widget)
{
    WorkerRunnerController::Options options;
    options.startTimer = [widget](std::chrono::milliseconds delay, std::function<void()> callback) {
        return SimpleRunnerEnvironment::of(widget).startTimer(delay, std::move(callback));
    };
    return options;
}

}  // namespace

WorkerRunner::WorkerRunner(FormLookup form, bool busy, QWidget *parent)
    : QWidget(parent),
      ProvidedWorkerRunnerContext(this, activeTexts(), windowToast()),
      WorkerRunnerController(static_cast<ProvidedWorkerRunnerContext &>(*this), optionsAt(this)),
      m_form(std::move(form)),
      m_busy(busy)
{
    setObjectName(QStringLiteral("zdWorkerRunner"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    m_view = new WorkerRunnerView(this);
    m_modelProvider = new ZDProvider<WorkerRunnerModel>(
        [this](QWidget *) {
            // The provider may ask before the first rebuild; the model is then built here.
            if (!model())
                refreshModel();
            return model();
        },
        false, m_view);
    column->addWidget(m_modelProvider);
    markNeedsBuild();
}

WorkerRunner::~WorkerRunner()
{
    // The view goes before the model it shows.
    delete m_modelProvider;
}

void WorkerRunner::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Only the view rebuilds, because the busy flag does not change the model.
    m_view->markNeedsBuild();
}

void WorkerRunner::didChangeDependencies()
{
    // The flag defers the new model to the next performRebuild.
    m_dependenciesChanged = true;
    markNeedsBuild();
}

void WorkerRunner::refreshModel()
{
    m_dependenciesChanged = false;
    WorkerRunnerController::didChangeDependencies();
}

void WorkerRunner::performRebuild()
{
    // A changed dependency or a missing model leads to a fresh model, which then replaces the
    // provider's value.
    if (m_dependenciesChanged || !model()) {
        refreshModel();
        m_modelProvider->setValue(model());
    }
}

// The form is looked up at the moment of the press, with this widget as the context.
void WorkerRunner::start() { ON_Process(m_form(this)); }
