#pragma once

#include "runner/worker/worker_parameters.h"

#include <memory>

class FormParametersProvider;
class QWidget;

// The order-limits worker's parameters at Start, on the user-interface thread: copies of the
// form's values and of this thread's back-end registrations (IConfiguration, VertxEventBus,
// ZDApiUserModel; the stateless Korvel is shared), with the application's texts of the language
// active at the context. The program (app/main/) hands it to the shell with
// myWorkerCallbackWith(its options) (app/run/my_worker_callbacks.h), and the shell makes the
// Worker of the two.
std::shared_ptr<WorkerParameters> myWorkerParametersCallback(QWidget *context, FormParametersProvider &form,
                                                             const WorkerParameters &parameters);
