#pragma once

#include "foundation/versions/version_constraint.h"
#include "manifest/dependency.h"
#include "manifest/key_value.h"

#include "manifest/uri_reference.h"

// A package from a package server, by version constraint; hosted names a server other than the
// default one.
class HostedDependency : public KeyValue<VersionConstraint>, public Dependency {
public:
    HostedDependency(const QString &name, std::optional<VersionConstraint> constraint,
                     std::optional<UriReference> hostedUrl = std::nullopt);

    QString name() const override { return key; }
    QString sortKey() const override { return QStringLiteral("0: ") + key; }
    void toJson(ManifestValue &map) const override;
    bool dependencyPresent() const override { return isPresent(); }
    bool equals(const Dependency &other) const override;

    KeyValue<UriReference> hosted{QStringLiteral("hosted"), true};
};
