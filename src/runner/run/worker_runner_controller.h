#pragma once

#include "runner/events/exception_event.h"
#include "runner/events/form_error_event.h"
#include "runner/events/form_info_event.h"
#include "runner/failure/failure.h"
#include "runner/ports/port_channel.h"
#include "runner/ports/worker_message.h"
#include "worker_runner_context.h"
#include "worker_runner_model.h"

#include "foundation/ordering/event_bus_subscription.h"
#include "foundation/ordering/single_shot_timer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class FormParametersProvider;

// The run controller: starts a run of the host's worker on the background worker, turns the
// worker's messages into run-log entries, breadcrumbs and events, aborts a run on request, closes a
// run with its summary lines and the run-log file, and reports a failed run. Between runs it logs
// what the form reports through its events. User-interface thread only.
//
// The widget side derives its state object from it: it calls didChangeDependencies() when placed
// and whenever a provided value it read was replaced, provides model() to the view (without
// disposing it), and wires Start and Abort to ON_Process and ON_Abort.
class WorkerRunnerController {
public:
    struct Options {
        // Starts the timer that closes a run's receiving port after portCloseDelay.
        SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter();
        // Monotonic milliseconds for the run's stopwatch; empty for the steady clock.
        std::function<qint64()> clock;
        // How long a run's port hands over messages before it yields to the event loop.
        std::chrono::milliseconds portDeliveryBudget = PortChannel::defaultDeliveryBudget;
    };

    static constexpr std::chrono::milliseconds portCloseDelay{5000};

    explicit WorkerRunnerController(WorkerRunnerContext &context);
    WorkerRunnerController(WorkerRunnerContext &context, Options options);
    virtual ~WorkerRunnerController();

    // Reads the event bus and the build-version record anew, builds a fresh model (the old one is
    // disposed) and subscribes the five bus handlers again. The run log and breadcrumbs stay.
    void didChangeDependencies();
    // None until didChangeDependencies() first ran.
    const std::shared_ptr<WorkerRunnerModel> &model() const { return m_model; }

    WorkerRunnerController(const WorkerRunnerController &) = delete;
    WorkerRunnerController &operator=(const WorkerRunnerController &) = delete;

protected:
    // Start: lets the form bring itself up to date with its file, then validates and saves it,
    // opens the run's port and runs the worker. A Start while the form is still being brought up
    // to date for the one before does nothing (a form that is gone meanwhile no longer holds it
    // up). A Start while the previous run's end is still on its way through that run's port (its
    // lines, its run-log file) waits for it; of several such, the latest goes ahead.
    void ON_Process(const std::shared_ptr<FormParametersProvider> &form);
    // Abort: sets aborting and sends AbortEvent to the worker once it has registered.
    void ON_Abort();
    // One message of a run's receiving port, sent at sentAt (ms since the epoch).
    void ON_Event(const WorkerMessage &message, qint64 sentAt);
    // Bus handlers.
    void ON_Exception(const ExceptionEvent &event);
    void ON_ClearEvent();
    void ON_FormClearEvent();
    void ON_FormInfoEvent(const FormInfoEvent &event);
    void ON_FormErrorEvent(const FormErrorEvent &event);

    // "--" below 1 ms, else hours ":" minutes ":" seconds "." and six decimals (0:01:23.456000).
    static QString getFormattedDuration(qint64 milliseconds);

private:
    struct Run;

    void startPrepared(const std::shared_ptr<FormParametersProvider> &form);
    void ON_Error(const Failure &failure, Run &run);
    void finishRun(Run &run, const std::optional<Failure> &failure);
    void endRun(Run &run);
    void markEnded(Run &run, std::function<void()> handOver = {});
    void endDelivered(Run &run);
    bool endUndelivered() const;
    void reportStartFailure(const Failure &failure);
    void cancelSubscriptions();

    WorkerRunnerContext &m_context;
    SingleShotTimer::Starter m_startTimer;
    std::function<qint64()> m_clock;
    std::chrono::milliseconds m_portDeliveryBudget;
    std::shared_ptr<WorkerRunnerModel> m_model;
    std::vector<EventBusSubscription> m_subscriptions;
    std::vector<std::shared_ptr<Run>> m_runs;  // runs whose port is still open
    std::weak_ptr<FormParametersProvider> m_preparing;     // a Start waits for this form's answer
    quint64 m_preparation = 0;                             // which Start's answer is awaited
    std::weak_ptr<FormParametersProvider> m_waitingStart;  // a Start waits for the previous run's end
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // a form's late answer finds it gone
};
