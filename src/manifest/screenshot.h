#pragma once

#include "manifest/key_value.h"

#include <QUrl>

// A screenshot of the package: a description and the path of the image.
class Screenshot {
public:
    Screenshot() = default;
    Screenshot(std::optional<QString> description, std::optional<QUrl> path);

    bool isPresent() const;
    void toJson(ManifestValue &map) const;
    bool operator==(const Screenshot &other) const = default;

    KeyValue<QString> description{QStringLiteral("description"), true};
    KeyValue<QUrl> path{QStringLiteral("path"), true};
    bool optional = true;
};
