#pragma once

#include "manifest/dependency.h"
#include "manifest/key_value.h"

#include "manifest/uri_reference.h"

// A package from a git repository, optionally at a ref and in a folder of it.
class GitDependency : public KeyValue<UriReference>, public Dependency {
public:
    GitDependency(const QString &name, std::optional<UriReference> url, std::optional<QString> ref = std::nullopt,
                  std::optional<QString> path = std::nullopt);

    QString name() const override { return key; }
    QString sortKey() const override { return QStringLiteral("4: ") + key; }
    void toJson(ManifestValue &map) const override;
    bool dependencyPresent() const override { return isPresent(); }
    bool equals(const Dependency &other) const override;

    KeyValue<QString> ref{QStringLiteral("ref"), true};
    KeyValue<QString> path{QStringLiteral("path"), true};
};
