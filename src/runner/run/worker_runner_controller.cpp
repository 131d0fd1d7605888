#include "worker_runner_controller.h"

#include "run_log_writer.h"
#include "runner/events/busy_event.h"
#include "runner/events/clear_event.h"
#include "runner/events/form_clear_event.h"
#include "runner/events/ready_event.h"
#include "runner/failure/programming_error.h"
#include "runner/ports/receiving_port.h"
#include "runner/ports/reply_port_extension.h"
#include "runner/shell/form_parameters_provider.h"
#include "runner/text/simple_runner_text.h"
#include "runner/worker/worker.h"

#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/ordering/event_bus.h"
#include "foundation/text/file_extension.h"

#include <algorithm>
#include <chrono>
#include <utility>

using namespace ReplyPortExtension;

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelt out for clang 14, which does not deduce an aggregate's template arguments.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

constexpr quint32 exceptionCrumbColor = 0xFFDC3545;

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The entry that a plain text of one line without "#", "Error" or "Fout" at its start becomes.
ZDLogInfo plainLine(const QString &text) { return ZDLogInfo(ErrorSeverity::info, text, false); }

}  // namespace

struct WorkerRunnerController::Run {
    WorkerRunnerController *controller = nullptr;  // none once the controller is gone
    std::shared_ptr<FormParametersProvider> form;
    std::shared_ptr<EventBus> bus;
    const SimpleRunnerText *texts = nullptr;  // the language active at Start
    std::unique_ptr<ReceivingPort> port;
    ReplyPort reply;
    qint64 startedAt = 0;
    bool ended = false;
    bool endDelivered = false;  // the end's lines have been handled (or dropped by the port's close)
    bool failed = false;
};

WorkerRunnerController::WorkerRunnerController(WorkerRunnerContext &context) : WorkerRunnerController(context, Options())
{
}

WorkerRunnerController::WorkerRunnerController(WorkerRunnerContext &context, Options options)
    : m_context(context),
      m_startTimer(std::move(options.startTimer)),
      m_clock(options.clock ? std::move(options.clock) : std::function<qint64()>(&steadyMilliseconds)),
      m_portDeliveryBudget(options.portDeliveryBudget)
{
}

WorkerRunnerController::~WorkerRunnerController()
{
    if (m_model)
        m_model->dispose();
    cancelSubscriptions();
    // A run still going has nobody to report to: its port closes now. Ended runs keep their
    // timer, which closes their port at its time.
    for (const auto &run : m_runs) {
        run->controller = nullptr;
        if (!run->ended)
            run->port->close();
    }
}

void WorkerRunnerController::cancelSubscriptions()
{
    for (EventBusSubscription &s : m_subscriptions)
        s.cancel();
    m_subscriptions.clear();
}

void WorkerRunnerController::didChangeDependencies()
{
    const std::shared_ptr<EventBus> bus = m_context.eventBus();
    auto fresh = std::make_shared<WorkerRunnerModel>(m_context.buildVersion());
    if (m_model)
        m_model->dispose();
    m_model = std::move(fresh);
    cancelSubscriptions();
    m_subscriptions.push_back(bus->on<ExceptionEvent>([this](const ExceptionEvent &e) { ON_Exception(e); }));
    m_subscriptions.push_back(bus->on<ClearEvent>([this](const ClearEvent &) { ON_ClearEvent(); }));
    m_subscriptions.push_back(bus->on<FormErrorEvent>([this](const FormErrorEvent &e) { ON_FormErrorEvent(e); }));
    m_subscriptions.push_back(bus->on<FormInfoEvent>([this](const FormInfoEvent &e) { ON_FormInfoEvent(e); }));
    m_subscriptions.push_back(bus->on<FormClearEvent>([this](const FormClearEvent &) { ON_FormClearEvent(); }));
}

QString WorkerRunnerController::getFormattedDuration(qint64 milliseconds)
{
    if (milliseconds < 1)
        return QStringLiteral("--");
    const qint64 hours = milliseconds / 3600000;
    const qint64 minutes = milliseconds / 60000 % 60;
    const qint64 seconds = milliseconds / 1000 % 60;
    const qint64 millis = milliseconds % 1000;
    // Six decimals of the second, of which only the first three can be known.
    return QStringLiteral("%1:%2:%3.%4")
               .arg(hours)
               .arg(minutes, 2, 10, QLatin1Char('0'))
               .arg(seconds, 2, 10, QLatin1Char('0'))
               .arg(millis, 3, 10, QLatin1Char('0'))
           + QStringLiteral("000");
}

void WorkerRunnerController::ON_Process(const std::shared_ptr<FormParametersProvider> &form)
{
    // A form that is gone never answers: its preparation counts as ended.
    if (!m_preparing.expired())
        return;
    if (endUndelivered()) {
        m_waitingStart = form;
        return;
    }
    try {
        form->notifyListeners();
        const quint64 preparation = ++m_preparation;
        m_preparing = form;
        auto answer = [this, alive = std::weak_ptr<int>(m_alive), preparation,
                       weakForm = std::weak_ptr<FormParametersProvider>(form)](bool proceed) {
            if (alive.expired() || preparation != m_preparation)
                return;  // the controller is gone, or the answer is stale: it ends no newer preparation
            m_preparing.reset();
            const std::shared_ptr<FormParametersProvider> current = weakForm.lock();
            if (proceed && current)
                startPrepared(current);
        };
        form->doPrepareStart(m_context.buildContext(), std::move(answer));
    } catch (...) {
        m_preparing.reset();
        reportStartFailure(Failure::capture(std::current_exception()));
    }
}

void WorkerRunnerController::startPrepared(const std::shared_ptr<FormParametersProvider> &form)
{
    std::shared_ptr<Run> run;
    try {
        if (!form->doValidate(m_context.buildContext()))
            return;
        form->doWriteToGuiJson();
        run = std::make_shared<Run>();
        run->controller = this;
        run->form = form;
        run->bus = m_context.eventBus();
        run->texts = &m_context.simpleRunnerText();
        run->port = std::make_unique<ReceivingPort>(m_portDeliveryBudget);
        run->reply = run->port->sendPort();
    } catch (...) {
        // No port is open yet, so there is no run to fail: the failure becomes a line of the log.
        reportStartFailure(Failure::capture(std::current_exception()));
        return;
    }
    m_runs.push_back(run);
    const std::weak_ptr<Run> weak = run;
    try {
        run->port->listen([weak](const WorkerMessage &message, qint64 sentAt) {
            if (const auto r = weak.lock(); r && r->controller)
                r->controller->ON_Event(message, sentAt);
        });
        const std::shared_ptr<Worker> worker = m_context.worker();
        if (!worker)
            throw ProgrammingError(QStringLiteral("No worker is provided"));
        const WorkerParameters base(run->reply, *run->texts);
        std::shared_ptr<WorkerParameters> parameters =
            worker->workerParametersCallback()(m_context.buildContext(), *form, base);
        if (!parameters)
            throw ProgrammingError(QStringLiteral("The worker's parameters callback gave no parameters"));
        // The previous run's file may still be being written. A failure to write it goes on the
        // toast: the clearing below would wipe it from the log unseen, and it is no line of this run.
        if (const QStringList failures = RunLogWriter::waitForWritesTakingFailures(); !failures.isEmpty())
            m_context.showExceptionToast(failures.join(QLatin1Char('\n')));
        if (form->file())
            FileExtension::deleteSyncIfExists(FileExtension::changeExtension(*form->file(), QStringLiteral("log")));
        run->bus->fire(BusyEvent{});
        run->bus->fire(ClearEvent{});
        const ReplyPort &reply = run->reply;
        reply.send(m_model->logHeader());
        reply.send(QStringLiteral("."));
        sendBreadCrumb(reply, QStringLiteral("Start"));
        reply.send(QStringLiteral("Start"));
        reply.send(QStringLiteral("."));
        run->startedAt = m_clock();
        // The job holds the parameters, the port's channel and values; it reaches the run only
        // through a task that runs on this thread behind the worker's messages.
        const bool posted = worker->background().post(
            [callback = worker->workerCallback(), parameters = std::move(parameters),
             channel = run->port->channel(), weak]() mutable {
                std::optional<Failure> failure;
                try {
                    callback(std::move(parameters));
                } catch (...) {
                    failure = Failure::capture(std::current_exception());
                }
                parameters.reset();
                channel->runBehind([weak, failure] {
                    if (const auto r = weak.lock(); r && r->controller)
                        r->controller->finishRun(*r, failure);
                });
            });
        if (!posted)
            throw std::runtime_error("The background worker is closed");
    } catch (...) {
        ON_Error(Failure::capture(std::current_exception()), *run);
    }
}

void WorkerRunnerController::reportStartFailure(const Failure &failure)
{
    // A form error on the bus arrives behind the events the form fired while it validated (its
    // clearing of the log among them), so the failure is the last thing the log shows.
    std::shared_ptr<EventBus> bus;
    try {
        bus = m_context.eventBus();
    } catch (...) {
    }
    for (const QString &line : failure.text.split(QLatin1Char('\n'))) {
        if (bus)
            bus->fire(FormErrorEvent{line});
        else
            WorkerRunnerModel::store().actions.add.call(ZDLogInfo(ErrorSeverity::error, line));
    }
}

void WorkerRunnerController::finishRun(Run &run, const std::optional<Failure> &failure)
{
    if (failure) {
        ON_Error(*failure, run);
        return;
    }
    try {
        endRun(run);
    } catch (...) {
        ON_Error(Failure::capture(std::current_exception()), run);
    }
}

void WorkerRunnerController::endRun(Run &run)
{
    const qint64 elapsed = m_clock() - run.startedAt;
    const SimpleRunnerText &texts = *run.texts;
    const ReplyPort &reply = run.reply;
    const ZDLogViewerStore &store = WorkerRunnerModel::store();
    // The end's lines are made here, so that the run-log file can be written with exactly them, at
    // the times the log gives them (none earlier than the line above it).
    QList<ZDLogInfo> endLines;
    qint64 previous = store.isEmpty() ? 0 : store.at(store.size() - 1).millisecondsSinceEpoch();
    const auto sendLine = [&](const ZDLogInfo &made) {
        const ZDLogInfo entry = made.notEarlierThan(previous);
        previous = entry.millisecondsSinceEpoch();
        endLines.append(entry);
        reply.send(entry);
    };
    sendLine(plainLine(QStringLiteral(".")));
    sendLine(plainLine(texts.readyWithDuration(getFormattedDuration(elapsed))));
    sendBreadCrumb(reply, texts.ready());
    run.bus->fire(ReadyEvent{});
    if (m_model->aborting())
        sendLine(ZDLogInfo(ErrorSeverity::error, texts.processingIsAborted()));

    // Every worker message has been handled (this runs behind them), and none of the end's own.
    const bool errors = store.hasErrors();
    const bool warnings = store.hasWarnings();
    if (errors || warnings)
        sendLine(plainLine(QStringLiteral(".")));
    if (errors)
        sendLine(ZDLogInfo(ErrorSeverity::error, texts.completedWithErrors(), true));
    else if (warnings)
        sendLine(ZDLogInfo(ErrorSeverity::warning, texts.completedWithWarnings(), true));

    std::function<void()> write;
    if (run.form->file()) {
        // The lines as they are now (a new run clears them): the store's blocks are shared, not
        // copied, and the end's lines added next copy only the last block.
        const QString file = FileExtension::changeExtension(*run.form->file(), QStringLiteral("log"));
        write = [file, lines = store.entryBlocks(), endLines] { RunLogWriter::write(file, lines, endLines); };
    }
    m_model->setAbortPort(std::nullopt);
    m_model->setAborting(false);
    markEnded(run, std::move(write));
}

void WorkerRunnerController::ON_Error(const Failure &failure, Run &run)
{
    if (run.failed)
        return;
    run.failed = true;
    try {
        const SimpleRunnerText &texts = *run.texts;
        run.bus->fire(ReadyEvent{});
        m_model->setAborting(true);
        if (const auto &port = m_model->abortPort())
            port->send(AbortEvent{});
        sendException(run.reply, failure);
        sendBreadCrumb(run.reply, texts.error());
        run.reply.send(QStringLiteral("."));
        sendError(run.reply, texts.error());
        sendError(run.reply, texts.processingIsAborted());
    } catch (...) {
        UncaughtErrorHandler::report(std::current_exception());
    }
    markEnded(run);
}

void WorkerRunnerController::markEnded(Run &run, std::function<void()> handOver)
{
    if (run.ended)
        return;
    run.ended = true;
    const auto held = std::find_if(m_runs.begin(), m_runs.end(), [&](const auto &r) { return r.get() == &run; });
    if (held == m_runs.end())
        return;
    // Behind the end's lines: the run-log file goes to the writer (also when the controller is
    // gone), and a Start that waited for them goes ahead.
    run.port->channel()->runBehind([weak = std::weak_ptr<Run>(*held), handOver = std::move(handOver)] {
        if (handOver)
            handOver();
        if (const auto r = weak.lock(); r && r->controller)
            r->controller->endDelivered(*r);
    });
    m_startTimer(portCloseDelay, [run = *held] {
        run->port->close();
        if (WorkerRunnerController *controller = run->controller) {
            std::erase(controller->m_runs, run);
            if (!run->endDelivered)  // dropped with the port: a Start waiting for it must not be stranded
                controller->endDelivered(*run);
        }
    });
}

void WorkerRunnerController::endDelivered(Run &run)
{
    run.endDelivered = true;
    if (endUndelivered())
        return;
    if (const std::shared_ptr<FormParametersProvider> form = std::exchange(m_waitingStart, {}).lock())
        ON_Process(form);
}

bool WorkerRunnerController::endUndelivered() const
{
    return std::any_of(m_runs.begin(), m_runs.end(), [](const auto &r) { return r->ended && !r->endDelivered; });
}

void WorkerRunnerController::ON_Abort()
{
    m_model->setAborting(true);
    if (const auto &port = m_model->abortPort())
        port->send(AbortEvent{});
}

void WorkerRunnerController::ON_Event(const WorkerMessage &message, qint64 sentAt)
{
    const std::shared_ptr<EventBus> bus = m_context.eventBus();
    std::visit(Overloaded{
                   [&](const QString &text) {
                       const bool isError = text.startsWith(m_context.simpleRunnerText().error());
                       for (const QString &piece : text.split(QLatin1Char('\n')))
                           m_model->addLogInfo(ZDLogInfo(isError ? ErrorSeverity::error : ErrorSeverity::info, piece,
                                                         isError || piece.startsWith(QLatin1Char('#')), sentAt));
                   },
                   [&](const RegisterEvent &event) { m_model->setAbortPort(event.sendPort); },
                   [&](const ProgressEvent &event) { bus->fire(event); },
                   [&](const ClearEvent &) { m_model->clear(); },
                   [&](const AbortEvent &) { m_model->setAborting(false); },
                   [&](const ZDLogInfo &entry) { m_model->addLogInfo(entry); },
                   [&](const BreadCrumbItem &item) { m_model->addCrumb(item); },
                   [&](const ExceptionEvent &event) { bus->fire(event); },
               },
               message);
}

void WorkerRunnerController::ON_Exception(const ExceptionEvent &event)
{
    const Failure &e = event.exception;
    if (e.kind == FailureKind::other) {
        m_model->addLogInfo(ZDLogInfo(ErrorSeverity::error, e.text));
        return;
    }
    const QString message = e.message.isEmpty() ? e.text : e.message;
    m_model->addLogInfo(ZDLogInfo(ErrorSeverity::error, message, true));
    for (const QString &line : e.stack.split(QLatin1Char('\n')))
        if (!line.isEmpty())
            m_model->addLogInfo(ZDLogInfo(ErrorSeverity::error, line));
    m_context.showExceptionToast(message);
    m_model->addCrumb(BreadCrumbItem{QStringLiteral("Exception"), exceptionCrumbColor});
}

void WorkerRunnerController::ON_ClearEvent() { m_model->clear(); }

void WorkerRunnerController::ON_FormClearEvent() { m_model->clear(); }

void WorkerRunnerController::ON_FormInfoEvent(const FormInfoEvent &event)
{
    m_model->addLogInfo(ZDLogInfo(ErrorSeverity::info, event.message));
}

void WorkerRunnerController::ON_FormErrorEvent(const FormErrorEvent &event)
{
    m_model->addLogInfo(ZDLogInfo(ErrorSeverity::error, event.message));
}
