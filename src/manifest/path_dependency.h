/*
 * Declares a dependency that is both a keyed URI value and a Dependency, so its key serves as the
 * package name and its value as the folder.
 */
#pragma once

#include "manifest/dependency.h"
#include "manifest/key_value.h"

#include "manifest/uri_reference.h"

// A package in a local folder.
class PathDependency : public KeyValue<UriReference>, public Dependency {
public:
    PathDependency(const QString &name, std::optional<UriReference> path);

    QString name() const override { return key; }
    // The prefix "2: " places path dependencies after those prefixed "1: " when sort keys are
    // compared as text.
    QString sortKey() const override { return QStringLiteral("2: ") + key; }
    void toJson(ManifestValue &map) const override;
    bool dependencyPresent() const override { return isPresent(); }
    bool equals(const Dependency &other) const override;
};
