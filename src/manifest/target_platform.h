#pragma once

#include "manifest/key_value.h"

// A platform the package supports, by name.
class TargetPlatform : public KeyValue<QString> {
public:
    explicit TargetPlatform(const QString &name) : KeyValue<QString>(name, false) {}
};
