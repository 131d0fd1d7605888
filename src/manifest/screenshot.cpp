/*
 * Builds a screenshot from an optional description and path, and writes both into the caller's map
 * when either has text.
 */
#include "screenshot.h"

Screenshot::Screenshot(std::optional<QString> description, std::optional<UriReference> path)
{
    this->description.value = std::move(description);
    this->path.value = std::move(path);
}

bool Screenshot::isPresent() const
{
    // An empty description or empty path text counts as absent, so a screenshot with neither
    // leaves its map empty.
    return (description.value && !description.value->isEmpty())
        || (path.value && !EntryValue::text(*path.value).isEmpty());
}

void Screenshot::toJson(ManifestValue &map) const
{
    if (!isPresent())
        return;
    description.toJson(map);
    path.toJson(map);
}
