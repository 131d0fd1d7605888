/*
 * Writes a git dependency into the manifest map and compares it with other dependencies. toJson
 * picks the short form, name: {git: url}, when neither ref nor path is present, and otherwise
 * nests url, ref and path in a map under "git".
 */
#include "git_dependency.h"

// The base entry is built as required, so isPresent, and with it dependencyPresent, is true even
// when url is none.
GitDependency::GitDependency(const QString &name, std::optional<UriReference> url, std::optional<QString> ref,
                             std::optional<QString> path)
    : KeyValue<UriReference>(name, false)
{
    value = std::move(url);
    this->ref.value = std::move(ref);
    this->path.value = std::move(path);
}

void GitDependency::toJson(ManifestValue &map) const
{
    // A missing url is written as null rather than leaving the key out.
    const ManifestValue url = value ? EntryValue::toValue(*value) : ManifestValue();
    ManifestValue entry = ManifestValue::map();
    // ref and path are optional entries, so an empty ref text counts as absent. Example: url u and
    // ref "main" give {git: {url: u, ref: main}}; with no ref and no path they give {git: u}.
    if (!ref.isPresent() && !path.isPresent()) {
        entry.set(QStringLiteral("git"), url);
    } else {
        ManifestValue git = ManifestValue::map();
        git.set(QStringLiteral("url"), url);
        ref.toJson(git);
        path.toJson(git);
        entry.set(QStringLiteral("git"), std::move(git));
    }
    map.set(key, std::move(entry));
}

bool GitDependency::equals(const Dependency &other) const
{
    // The cast is null for any other dependency kind, so a hosted or path dependency with the same
    // name is never equal to this one.
    const auto *o = dynamic_cast<const GitDependency *>(&other);
    return o && KeyValue::operator==(*o) && ref == o->ref && path == o->path;
}
