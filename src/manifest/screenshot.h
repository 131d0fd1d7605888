#pragma once

#include "manifest/key_value.h"

#include "manifest/uri_reference.h"

// A screenshot of the package: a description and the path of the image.
class Screenshot {
public:
    Screenshot() = default;
    Screenshot(std::optional<QString> description, std::optional<UriReference> path);

    bool isPresent() const;
    void toJson(ManifestValue &map) const;
    bool operator==(const Screenshot &other) const = default;

    KeyValue<QString> description{QStringLiteral("description"), true};
    KeyValue<UriReference> path{QStringLiteral("path"), true};
    bool optional = true;
};
