#pragma once

#include "background_worker.h"
#include "worker_parameters.h"

#include <functional>
#include <memory>

class FormParametersProvider;
class QWidget;

// The pair of callbacks that makes up a host's worker, and the background thread it runs on.
class Worker {
public:
    // On the user-interface thread when a run starts: builds the worker's own parameters from the
    // form state, the place in the window (context) and the run's base parameters.
    using ParametersCallback = std::function<std::shared_ptr<WorkerParameters>(
        QWidget *context, FormParametersProvider &form, const WorkerParameters &parameters)>;
    // On the background worker's thread: one run. The run ends when it returns and fails when it
    // throws; it owns the parameters from then on.
    using Callback = std::function<void(std::shared_ptr<WorkerParameters> parameters)>;

    Worker(ParametersCallback workerParametersCallback, Callback workerCallback);

    const ParametersCallback &workerParametersCallback() const { return m_parametersCallback; }
    const Callback &workerCallback() const { return m_callback; }

    // The long-lived thread of the runs; the shell closes it when it goes.
    BackgroundWorker &background() const { return *m_background; }

private:
    ParametersCallback m_parametersCallback;
    Callback m_callback;
    std::shared_ptr<BackgroundWorker> m_background;
};
