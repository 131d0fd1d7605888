#pragma once

#include "manifest/dependency.h"
#include "manifest/key_value.h"

// A package that comes with an SDK, named by the SDK.
class SdkDependency : public KeyValue<QString>, public Dependency {
public:
    SdkDependency(const QString &name, std::optional<QString> sdk);

    QString name() const override { return key; }
    QString sortKey() const override { return QStringLiteral("1: ") + key; }
    void toJson(ManifestValue &map) const override;
    bool dependencyPresent() const override { return isPresent(); }
    bool equals(const Dependency &other) const override;
};
