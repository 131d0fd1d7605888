#pragma once

#include "result.h"

// After success json holds the file record.
class FilePersisterGetFileByIdResult : public Result {
};
