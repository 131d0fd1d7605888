#pragma once

#include "runner/worker/worker_parameters.h"

#include <memory>

class FormParametersProvider;
class QWidget;

// The order-limits worker's parameters at Start, on the user-interface thread: copies of the
// form's values and of this thread's back-end registrations (Korvel, IConfiguration,
// VertxEventBus, ZDApiUserModel), with the application's texts of the language active at the
// context. The entry point provides
//   std::make_shared<Worker>(&myWorkerParametersCallback, &myWorkerCallback)
// (myWorkerCallback: app/my_worker_callbacks.h).
std::shared_ptr<WorkerParameters> myWorkerParametersCallback(QWidget *context, FormParametersProvider &form,
                                                             const WorkerParameters &parameters);
