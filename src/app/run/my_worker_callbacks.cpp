/*
 * Builds the two Worker callbacks. One copies the form into order-limits parameters, with the
 * texts found at the widget. The other runs a new worker on those parameters.
 */
#include "my_worker_callbacks.h"

#include "runner/failure/programming_error.h"

Worker::ParametersCallback myWorkerParametersCallbackWith(NorvoOrderLimitsKorvelTextLookup texts)
{
    return [texts = std::move(texts)](QWidget *context, FormParametersProvider &form,
                                      const WorkerParameters &parameters) -> std::shared_ptr<WorkerParameters> {
        return NorvoOrderLimitsKorvelWorkerParameters::fromForm(parameters, form, texts(context));
    };
}

Worker::Callback myWorkerCallbackWith(NorvoOrderLimitsKorvelWorker::Options options)
{
    return [options = std::move(options)](std::shared_ptr<WorkerParameters> parameters) {
        // Anything other than order-limits parameters, a null pointer included, ends in a
        // ProgrammingError before any worker is made.
        auto own = std::dynamic_pointer_cast<NorvoOrderLimitsKorvelWorkerParameters>(std::move(parameters));
        if (!own)
            throw ProgrammingError(QStringLiteral("The order-limits worker was given other parameters"));
        NorvoOrderLimitsKorvelWorker(std::move(own), options).run();
    };
}

void myWorkerCallback(std::shared_ptr<WorkerParameters> parameters)
{
    // Made once, on the first call, with default options.
    static const Worker::Callback callback = myWorkerCallbackWith({});
    callback(std::move(parameters));
}
