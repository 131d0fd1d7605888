#pragma once

#include "manifest/dependency.h"
#include "manifest/key_list.h"

#include <memory>

// A dependency section: written as a map sorted by kind and then by name.
class DependencyList : public KeyList<std::shared_ptr<Dependency>> {
public:
    explicit DependencyList(QString key) : KeyList(std::move(key)) {}

    // The package names in list order.
    QStringList keys() const;
    // Removes every dependency of exactly that name.
    void remove(const QString &name);
    void toJson(ManifestValue &map) const;

    bool operator==(const DependencyList &other) const;
};
