/*
 * Builds the worker's parameters from the form state on the thread that holds the back-end
 * registrations. It checks that the form is the order-limits form and has a file and a sheet. It
 * then copies the registered configuration, event bus and user model, shares Korvel, and copies
 * the form's file, sheet, records and dry-run flag.
 */
#include "norvo_order_limits_korvel_worker_parameters.h"

#include "app/form/my_form_parameters_provider.h"
#include "backend/bus/vertx_event_bus.h"
#include "backend/config/configuration.h"
#include "backend/gateway/korvel.h"
#include "backend/users/zd_api_user_model.h"
#include "foundation/platform/service_locator.h"
#include "runner/failure/programming_error.h"

NorvoOrderLimitsKorvelWorkerParameters::NorvoOrderLimitsKorvelWorkerParameters(const WorkerParameters &base)
    : WorkerParameters(base)
{
}

std::shared_ptr<NorvoOrderLimitsKorvelWorkerParameters> NorvoOrderLimitsKorvelWorkerParameters::fromForm(
    const WorkerParameters &base, const FormParametersProvider &form, const NorvoOrderLimitsKorvelText &texts)
{
    // A provider of any other type yields null here and is refused, rather than read for fields it
    // lacks.
    const auto *myForm = dynamic_cast<const MyFormParametersProvider *>(&form);
    if (!myForm)
        throw ProgrammingError(QStringLiteral("The form state is not the order-limits form"));
    if (!myForm->file() || !myForm->sheet())
        throw ProgrammingError(QStringLiteral("The form state has no spreadsheet or no sheet"));

    const ServiceLocator &locator = ServiceLocator::instance();
    auto parameters = std::make_shared<NorvoOrderLimitsKorvelWorkerParameters>(base);
    parameters->korvel = locator.get<Korvel>();  // stateless; shared, not copied
    // The configuration is plain values; its socket address (which needs the window's user model)
    // is not asked for on the worker's thread.
    const auto configuration = std::dynamic_pointer_cast<Configuration>(locator.get<IConfiguration>());
    if (!configuration)
        throw ProgrammingError(QStringLiteral("The registered IConfiguration cannot be copied for the worker"));
    parameters->configuration = std::make_shared<Configuration>(*configuration);
    // Copy-constructed, so later changes the window makes to its own registered instances never
    // reach the worker.
    parameters->vertxEventBus = std::make_shared<VertxEventBus>(*locator.get<VertxEventBus>());
    parameters->userModel = std::make_shared<ZDApiUserModel>(*locator.get<ZDApiUserModel>());
    parameters->file = *myForm->file();
    parameters->sheet = *myForm->sheet();
    parameters->patchData = myForm->patchData();
    parameters->restoreData = myForm->restoreData();
    parameters->dryRun = myForm->dryRun();
    // Only a pointer is kept, so the texts must outlive these parameters.
    parameters->norvoOrderLimitsKorvelText = &texts;
    return parameters;
}
