#pragma once

#include "backend/gateway/result.h"

// After success json holds "pathFragment": the file's folder path in the back end.
class FilePersisterGetPhysicalPathFragmentByIdResult : public Result {
public:
    // The text under "pathFragment", "" when absent. Throws JsonTypeError when it is not a text.
    QString pathFragment() const { return json.getString(QStringLiteral("pathFragment")); }
};
