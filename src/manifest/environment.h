#pragma once

#include "foundation/versions/version_constraint.h"
#include "manifest/key_value.h"

// The section "environment": the SDK and toolkit versions the package needs.
class Environment {
public:
    void toJson(ManifestValue &map) const;
    bool operator==(const Environment &other) const = default;

    QString sectionKey = QStringLiteral("environment");
    KeyValue<VersionConstraint> sdk{QStringLiteral("sdk"), true};
    KeyValue<VersionConstraint> toolkit{QStringLiteral("vantre"), true};
    bool optional = false;
};
