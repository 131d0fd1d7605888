#pragma once

#include "backend/gateway/parameters.h"

// The parameters of a save: the whole record, with "@payload" first naming the current user.
class FilePersisterSaveParameters : public Parameters {
public:
    // Holds only "@payload". Needs a ZDApiUserModel registered in the calling thread's service
    // locator (throws std::logic_error otherwise).
    FilePersisterSaveParameters();
    // Every top-level entry of the record (nested values shared), then "@payload" set anew,
    // whatever the record held under that key.
    static FilePersisterSaveParameters fromMap(const JsonObject &record);

private:
    void setPayload();
};
