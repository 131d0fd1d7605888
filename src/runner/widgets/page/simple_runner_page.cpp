/*
 * Holds the runner page's state: the title, the host's form builder and lookup, and a shared page
 * model served through a ZDProvider to the SimpleRunnerPageView. The event-bus subscriptions are
 * made in performRebuild, once per dependency change. The three handlers turn run events into the
 * busy flag, the model's progress figures and snack bars. Teardown removes the view first, then
 * disposes the model and cancels the subscriptions.
 */
#include "simple_runner_page.h"

#include "runner/widgets/context/simple_runner_localizations.h"
#include "runner/widgets/notices/zd_snack_bar_host.h"
#include "simple_runner_page_view.h"

#include "runner/events/busy_event.h"
#include "runner/events/ready_event.h"
#include "runner/shell/busy_provider.h"

#include "foundation/ordering/event_bus.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/read_context.h"
#include "foundation/widgets/zd_provider.h"

#include <QVBoxLayout>

SimpleRunnerPage::SimpleRunnerPage(QString title, FormBuilder form, FormLookup formLookup, QWidget *parent)
    : QWidget(parent),
      m_title(std::move(title)),
      m_form(std::move(form)),
      m_formLookup(std::move(formLookup)),
      m_model(std::make_shared<SimpleRunnerPageModel>())
{
    setObjectName(QStringLiteral("zdSimpleRunnerPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_view = new SimpleRunnerPageView(this);
    // The provider hands out m_model with false passed, and the view is created as the provider's
    // child.
    m_modelProvider = new ZDProvider<SimpleRunnerPageModel>([this](QWidget *) { return m_model; }, false, m_view);
    column->addWidget(m_modelProvider);
    // Schedules the first performRebuild, where the subscriptions are made; m_dependenciesChanged
    // starts true so that this first rebuild does the subscribing.
    markNeedsBuild();
}

SimpleRunnerPage::~SimpleRunnerPage()
{
    delete m_modelProvider;  // the view goes before the model it shows
    m_model->dispose();
    cancelSubscriptions();
}

void SimpleRunnerPage::cancelSubscriptions()
{
    for (EventBusSubscription &s : m_subscriptions)
        s.cancel();
    m_subscriptions.clear();
}

void SimpleRunnerPage::didChangeDependencies()
{
    m_dependenciesChanged = true;
    markNeedsBuild();
}

void SimpleRunnerPage::performRebuild()
{
    // A rebuild not caused by a dependency change leaves the subscriptions as they are.
    if (!m_dependenciesChanged)
        return;
    m_dependenciesChanged = false;
    // The old subscriptions are cancelled first, so handlers are never left on a previous bus or
    // registered twice on the same one.
    cancelSubscriptions();
    const std::shared_ptr<EventBus> bus = ReadContext::read<EventBus>(this);
    m_subscriptions.push_back(bus->on<BusyEvent>([this](const BusyEvent &) { ON_BusyEvent(); }));
    m_subscriptions.push_back(bus->on<ReadyEvent>([this](const ReadyEvent &) { ON_ReadyEvent(); }));
    m_subscriptions.push_back(bus->on<ProgressEvent>([this](const ProgressEvent &e) { ON_ProgressEvent(e); }));
}

void SimpleRunnerPage::ON_BusyEvent()
{
    ReadContext::read<BusyProvider>(this)->setBusy(true);
    const std::weak_ptr<SimpleRunnerPageModel> model = m_model;
    // The reset runs later as a microtask holding only a weak pointer, so it does nothing if the
    // model has been destroyed by then.
    scheduleMicrotask([model] {
        if (const auto m = model.lock()) {
            m->setCurrent(1);
            m->setTotal(1);
        }
    });
    if (ZDSnackBarHost *snackBars = ZDSnackBarHost::maybeOf(this))
        snackBars->clearSnackBars();
}

void SimpleRunnerPage::ON_ReadyEvent()
{
    ReadContext::read<BusyProvider>(this)->setBusy(false);
    const std::weak_ptr<SimpleRunnerPageModel> model = m_model;
    scheduleMicrotask([model] {
        if (const auto m = model.lock()) {
            m->setCurrent(1);
            m->setTotal(1);
        }
        // The window context comes from navigatorKey when the microtask runs; the lambda never
        // touches this page.
        QWidget *window = navigatorKey().currentContext();
        ZDSnackBarHost *snackBars = ZDSnackBarHost::maybeOf(window);
        if (!snackBars)
            return;
        snackBars->clearSnackBars();
        snackBars->showSnackBar(
            {SimpleRunnerLocalizations::of(window).ready() + QStringLiteral("..."), std::nullopt, kReadySnackBar});
    });
}

void SimpleRunnerPage::ON_ProgressEvent(const ProgressEvent &event)
{
    // Secondary events drive the second bar; each event sets both figures, so value 3 with total
    // 10 shows 3 of 10.
    if (event.secondary) {
        m_model->setCurrentSecondary(event.value);
        m_model->setTotalSecondary(event.total);
    } else {
        m_model->setCurrent(event.value);
        m_model->setTotal(event.total);
    }
}
