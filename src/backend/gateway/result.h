#pragma once

#include "foundation/json/json_object.h"

// The result of one persister operation: empty when made, filled from the reply's "result".
class Result {
public:
    virtual ~Result() = default;
    JsonObject json;
};
