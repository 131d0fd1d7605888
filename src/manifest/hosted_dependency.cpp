/*
 * Writes a hosted dependency into the manifest map and compares it with other dependencies.
 * Without a hosted server the entry is just the constraint, as in name: ^1.2.0. With one it
 * becomes a map, {hosted: url, version: constraint}.
 */
#include "hosted_dependency.h"

HostedDependency::HostedDependency(const QString &name, std::optional<VersionConstraint> constraint,
                                   std::optional<UriReference> hostedUrl)
    : KeyValue<VersionConstraint>(name, false)
{
    value = std::move(constraint);
    hosted.value = std::move(hostedUrl);
}

void HostedDependency::toJson(ManifestValue &map) const
{
    // A missing constraint is written as null, so the key still appears.
    const ManifestValue constraint = value ? EntryValue::toValue(*value) : ManifestValue();
    // hosted is an optional entry, so a server URL with empty text counts as absent and the short
    // form is used.
    if (!hosted.isPresent()) {
        map.set(key, constraint);
        return;
    }
    ManifestValue entry = ManifestValue::map();
    entry.set(QStringLiteral("hosted"), EntryValue::toValue(*hosted.value));
    entry.set(QStringLiteral("version"), constraint);
    map.set(key, std::move(entry));
}

bool HostedDependency::equals(const Dependency &other) const
{
    // Only another hosted dependency can be equal; the base comparison covers name, constraint and
    // optional.
    const auto *o = dynamic_cast<const HostedDependency *>(&other);
    return o && KeyValue::operator==(*o) && hosted == o->hosted;
}
