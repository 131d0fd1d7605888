#pragma once

#include "manifest/entry_value.h"
#include "manifest/manifest_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

// One manifest entry whose value is a list (or none). An empty list is present.
template <class T>
class KeyList {
public:
    explicit KeyList(QString key, bool optional = true) : key(std::move(key)), optional(optional) {}

    bool isPresent() const { return value.has_value(); }
    bool isEmpty() const { return !value || value->isEmpty(); }

    // The lists of texts and URIs: the "zd_before"/"zd_after" lists keep their order, all
    // others are written sorted by character code. The list kinds of their own replace this.
    void toJson(ManifestValue &map) const
    {
        if (!value)
            return;
        ManifestValue list = ManifestValue::list();
        if (key.startsWith(QLatin1String("zd_before")) || key.startsWith(QLatin1String("zd_after"))) {
            for (const T &item : *value)
                list.append(EntryValue::toValue(item));
        } else {
            QStringList texts;
            for (const T &item : *value)
                texts << EntryValue::text(item);
            std::stable_sort(texts.begin(), texts.end());
            for (const QString &t : texts)
                list.append(ManifestValue(t));
        }
        map.set(key, std::move(list));
    }

    bool operator==(const KeyList &other) const
    {
        return key == other.key && value == other.value && optional == other.optional;
    }

    QString key;
    std::optional<QList<T>> value;
    bool optional;
};
