/*
 * Builds save parameters whose "@payload" names the user held by the thread's ZDApiUserModel.
 */
#include "file_persister_save_parameters.h"

#include "backend/users/zd_api_user_model.h"

#include "foundation/platform/service_locator.h"

FilePersisterSaveParameters::FilePersisterSaveParameters() { setPayload(); }

void FilePersisterSaveParameters::setPayload()
{
    const QString user = ServiceLocator::instance().get<ZDApiUserModel>()->userId();
    json.set(QStringLiteral("@payload"), JsonObject::fromMap({{QStringLiteral("user"), user}}));
}

FilePersisterSaveParameters FilePersisterSaveParameters::fromMap(const JsonObject &record)
{
    // The constructor has already set "@payload"; the copy loop may overwrite it.
    FilePersisterSaveParameters parameters;
    for (const auto &[key, value] : record.entries())
        parameters.json.set(key, value);
    // Set again last, so a "@payload" taken from the record never survives.
    parameters.setPayload();
    return parameters;
}
