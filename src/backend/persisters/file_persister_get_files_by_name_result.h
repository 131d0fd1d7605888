#pragma once

#include "backend/gateway/result.h"

#include <QStringList>

#include <optional>

// After success json holds "ids": the ids of the matching file records.
class FilePersisterGetFilesByNameResult : public Result {
public:
    // A new list of the ids; empty when "ids" is absent. None when "ids" is not a list of texts.
    std::optional<QStringList> ids() const;
};
