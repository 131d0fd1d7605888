#pragma once

#include "app/text/norvo_order_limits_korvel_text.h"
#include "app/run/norvo_order_limits_korvel_worker.h"
#include "runner/worker/worker.h"

#include <functional>
#include <memory>

class QWidget;

// The two halves of the order-limits Worker. The program (app/main/) hands the shell
// myWorkerParametersCallback and myWorkerCallbackWith(its options), and the shell makes the Worker
// of them (runner/widgets/frame/simple_runner.cpp). myWorkerParametersCallback is in
// app/widgets/my_worker_parameters_callback.h: it looks the texts up through the window's
// localisations.

// The application's texts of the language active at the asking place in the window.
using NorvoOrderLimitsKorvelTextLookup = std::function<const NorvoOrderLimitsKorvelText &(QWidget *context)>;

// On the user-interface thread at Start: the run's parameters, copied from the form and from this
// thread's back-end registrations, with the texts that `texts` finds at the context.
Worker::ParametersCallback myWorkerParametersCallbackWith(NorvoOrderLimitsKorvelTextLookup texts);

// On the background worker's thread: one run with a new worker. Throws when the run fails.
void myWorkerCallback(std::shared_ptr<WorkerParameters> parameters);
// The same with other options (a shorter pause, a fixed clock).
Worker::Callback myWorkerCallbackWith(NorvoOrderLimitsKorvelWorker::Options options);
