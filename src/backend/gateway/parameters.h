#pragma once

#include "foundation/json/json_object.h"

// The parameters of one persister operation: the whole of json is what is sent.
class Parameters {
public:
    virtual ~Parameters() = default;
    JsonObject json;
};
