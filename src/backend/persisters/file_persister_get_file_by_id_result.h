#pragma once

#include "backend/gateway/result.h"

// After success json holds the file record.
class FilePersisterGetFileByIdResult : public Result {
};
