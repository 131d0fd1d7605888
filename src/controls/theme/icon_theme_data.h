#pragma once

#include <QColor>

#include <optional>

// Colour and size of icons; unset fields come from the surrounding icon theme.
struct IconThemeData {
    std::optional<QColor> color;
    std::optional<double> size;

    IconThemeData withColor(const QColor &c) const { return {c, size}; }
    // Fields set in other win.
    IconThemeData merge(const IconThemeData &other) const
    {
        return {other.color ? other.color : color, other.size ? other.size : size};
    }

    bool operator==(const IconThemeData &) const = default;
};
