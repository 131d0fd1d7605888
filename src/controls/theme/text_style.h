#pragma once

#include <QColor>
#include <QString>

#include <optional>

// What a text style sets; an unset field comes from the surrounding style. Sizes are logical
// pixels (QFont::setPixelSize), weights 100..900 as in CSS (400 normal, 500 medium, 700 bold).
struct TextStyle {
    std::optional<double> fontSize;
    std::optional<int> fontWeight;
    std::optional<QColor> color;
    std::optional<QString> fontFamily = std::nullopt;  // the monospaced log and JSON texts set it

    TextStyle withSize(double size) const
    {
        TextStyle s = *this;
        s.fontSize = size;
        return s;
    }
    TextStyle withColor(const QColor &c) const
    {
        TextStyle s = *this;
        s.color = c;
        return s;
    }
    // Fields set in other win.
    TextStyle merge(const TextStyle &other) const
    {
        return {other.fontSize ? other.fontSize : fontSize, other.fontWeight ? other.fontWeight : fontWeight,
                other.color ? other.color : color, other.fontFamily ? other.fontFamily : fontFamily};
    }

    bool operator==(const TextStyle &) const = default;
};
