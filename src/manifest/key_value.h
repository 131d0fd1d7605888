#pragma once

#include "manifest/entry_value.h"
#include "manifest/manifest_value.h"

#include <QString>

#include <optional>

// One manifest entry: its key, its value (or none) and whether it may be left out.
template <class T>
class KeyValue {
public:
    KeyValue(QString key, bool optional) : key(std::move(key)), optional(optional) {}
    virtual ~KeyValue() = default;
    KeyValue(const KeyValue &) = default;
    KeyValue &operator=(const KeyValue &) = default;

    // A required entry is always present; an optional one when its value has a non-empty text.
    bool isPresent() const { return !optional || (value && !EntryValue::text(*value).isEmpty()); }

    // Writes the value under the key when present and set.
    virtual void toJson(ManifestValue &map) const
    {
        if (isPresent() && value)
            map.set(key, EntryValue::toValue(*value));
    }

    QString toString() const { return key + QStringLiteral(": ") + (value ? EntryValue::text(*value) : QStringLiteral("null")); }

    bool operator==(const KeyValue &other) const
    {
        return key == other.key && value == other.value && optional == other.optional;
    }

    QString key;
    std::optional<T> value;
    bool optional;
};
