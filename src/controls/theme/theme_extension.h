#pragma once

#include <memory>
#include <typeindex>
#include <vector>

// A settings value of the firm's own controls that travels inside ThemeData, looked up by its
// kind (ThemeData::extension<T>()). Extensions are immutable values: a copy with some fields
// replaced is the C++ copy with those fields assigned.
class ThemeExtension {
public:
    virtual ~ThemeExtension() = default;

    virtual std::type_index kind() const = 0;
    // An extension of the same kind between this (t = 0) and other (t = 1); for an extension of
    // another kind, this extension unchanged.
    virtual std::shared_ptr<const ThemeExtension> lerp(const ThemeExtension &other, double t) const = 0;
    virtual bool equals(const ThemeExtension &other) const = 0;
};

// The ordered extensions of one theme data; each kind occurs at most once.
using ThemeExtensions = std::vector<std::shared_ptr<const ThemeExtension>>;

// The common part of every kind: Derived supplies `Derived lerpWith(const Derived &, double) const`
// and operator==.
template <class Derived>
class ThemeExtensionOf : public ThemeExtension {
public:
    std::type_index kind() const override { return typeid(Derived); }

    std::shared_ptr<const ThemeExtension> lerp(const ThemeExtension &other, double t) const override
    {
        const Derived &self = static_cast<const Derived &>(*this);
        if (const auto *same = dynamic_cast<const Derived *>(&other))
            return std::make_shared<Derived>(self.lerpWith(*same, t));
        return std::make_shared<Derived>(self);
    }

    // The kind holds no values of its own; Derived's defaulted == compares its fields.
    bool operator==(const ThemeExtensionOf &) const { return true; }

    bool equals(const ThemeExtension &other) const override
    {
        const auto *same = dynamic_cast<const Derived *>(&other);
        return same && *same == static_cast<const Derived &>(*this);
    }
};
