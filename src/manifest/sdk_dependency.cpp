/*
 * Builds and writes a dependency supplied by an SDK: the key names the package, and the SDK name
 * goes into a nested map.
 */
#include "sdk_dependency.h"

SdkDependency::SdkDependency(const QString &name, std::optional<QString> sdk) : KeyValue<QString>(name, false)
{
    value = std::move(sdk);
}

void SdkDependency::toJson(ManifestValue &map) const
{
    ManifestValue entry = ManifestValue::map();
    // A missing SDK name still writes the package key, with a null under sdk.
    entry.set(QStringLiteral("sdk"), value ? ManifestValue(*value) : ManifestValue());
    map.set(key, std::move(entry));
}

bool SdkDependency::equals(const Dependency &other) const
{
    // Only another SdkDependency can be equal; the KeyValue comparison then decides.
    const auto *o = dynamic_cast<const SdkDependency *>(&other);
    return o && KeyValue::operator==(*o);
}
