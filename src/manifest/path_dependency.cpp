/*
 * Builds and writes a dependency on a local folder: the key names the package, and the optional
 * path goes into a nested map.
 */
#include "path_dependency.h"

PathDependency::PathDependency(const QString &name, std::optional<UriReference> path) : KeyValue<UriReference>(name, false)
{
    value = std::move(path);
}

void PathDependency::toJson(ManifestValue &map) const
{
    ManifestValue entry = ManifestValue::map();
    // An absent path still writes the package key, with a null under path.
    entry.set(QStringLiteral("path"), value ? EntryValue::toValue(*value) : ManifestValue());
    map.set(key, std::move(entry));
}

bool PathDependency::equals(const Dependency &other) const
{
    const auto *o = dynamic_cast<const PathDependency *>(&other);
    return o && KeyValue::operator==(*o);
}
