#pragma once

#include "manifest/manifest_value.h"

#include <QString>

// A package the manifest depends on, in one of four kinds (hosted, SDK, path, git).
class Dependency {
public:
    virtual ~Dependency() = default;

    virtual QString name() const = 0;
    // Orders the kinds (hosted, SDK, path, git) and, within a kind, the names.
    virtual QString sortKey() const = 0;
    virtual void toJson(ManifestValue &map) const = 0;
    virtual bool dependencyPresent() const = 0;
    virtual bool equals(const Dependency &other) const = 0;
};
