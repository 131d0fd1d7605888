#pragma once

#include "backend/gateway/result.h"

// After success json holds whatever the back end answers to a save.
class FilePersisterSaveResult : public Result {
};
