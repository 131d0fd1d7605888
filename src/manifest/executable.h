#pragma once

#include "manifest/key_value.h"

// A command the package installs: its name and the script it runs (none: the same name).
class Executable : public KeyValue<QString> {
public:
    Executable(const QString &name, std::optional<QString> script) : KeyValue<QString>(name, false)
    {
        value = std::move(script);
    }
};
