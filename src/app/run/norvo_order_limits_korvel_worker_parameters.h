#pragma once

#include "app/text/norvo_order_limits_korvel_text.h"
#include "app/sheets/patch_data.h"
#include "app/sheets/restore_data.h"
#include "runner/worker/worker_parameters.h"

#include <QList>
#include <QString>

#include <memory>

class IConfiguration;
class FormParametersProvider;
class Korvel;
class VertxEventBus;
class ZDApiUserModel;

// Everything one run of the order-limits worker needs, made on the user-interface thread and then
// handed whole to the background worker. Every member is a copy of its own (the back-end
// registrations included, but for the stateless Korvel), so the worker never reads an object the
// window still uses.
class NorvoOrderLimitsKorvelWorkerParameters : public WorkerParameters {
public:
    explicit NorvoOrderLimitsKorvelWorkerParameters(const WorkerParameters &base);

    // Takes copies of this thread's back-end registrations (IConfiguration, VertxEventBus,
    // ZDApiUserModel; Korvel is shared) and of the form's file, sheet, records and dry-run flag.
    // Throws when one of the registrations is missing, and ProgrammingError when the form has no
    // file or sheet (its validation requires both before Start) or is not the order-limits form.
    static std::shared_ptr<NorvoOrderLimitsKorvelWorkerParameters> fromForm(const WorkerParameters &base,
                                                                            const FormParametersProvider &form,
                                                                            const NorvoOrderLimitsKorvelText &texts);

    std::shared_ptr<Korvel> korvel;                  // carried along; the requests reach it statically
    std::shared_ptr<IConfiguration> configuration;   // the REST address
    std::shared_ptr<VertxEventBus> vertxEventBus;
    std::shared_ptr<ZDApiUserModel> userModel;       // session id of the requests, user id of saves
    QString file;                                    // the spreadsheet's path
    QString sheet;
    QList<PatchData> patchData;
    QList<RestoreData> restoreData;
    bool dryRun = true;
    // A variant without data (see NorvoOrderLimitsKorvelText): safe to use on any thread.
    const NorvoOrderLimitsKorvelText *norvoOrderLimitsKorvelText = nullptr;
};
