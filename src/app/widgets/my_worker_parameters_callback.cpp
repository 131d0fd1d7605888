/*
 * Forwards each Start to one callback, built on first use with the window-text lookup.
 */
#include "my_worker_parameters_callback.h"

#include "norvo_order_limits_korvel_localizations.h"

#include "app/run/my_worker_callbacks.h"

std::shared_ptr<WorkerParameters> myWorkerParametersCallback(QWidget *context, FormParametersProvider &form,
                                                             const WorkerParameters &parameters)
{
    // This is a function-local static, so the callback is built once, thread-safely, on the first
    // call.
    static const Worker::ParametersCallback callback =
        myWorkerParametersCallbackWith(&NorvoOrderLimitsKorvelLocalizations::of);
    return callback(context, form, parameters);
}
