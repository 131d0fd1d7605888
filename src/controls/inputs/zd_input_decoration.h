#pragma once

#include <QColor>
#include <QMargins>
#include <QString>

#include <optional>

// The outline of a framed field: rounded corners and a side of one colour and width.
struct ZDOutlineInputBorder {
    QColor color;
    double radius = 5;
    double width = 1;

    friend bool operator==(const ZDOutlineInputBorder &, const ZDOutlineInputBorder &) = default;
};

// How a framed field is decorated: its label (caption) and the outlines of the enabled and the
// general state. While the field has the focus the general outline is drawn 2 pixels wide. A
// disabled field draws the disabled outline and caption colour (the enabled ones where those are
// unset).
struct ZDInputDecoration {
    QString labelText;
    QColor labelColor;
    double labelFontSize = 14;
    ZDOutlineInputBorder enabledBorder;
    ZDOutlineInputBorder border;
    std::optional<ZDOutlineInputBorder> disabledBorder;
    std::optional<QColor> disabledLabelColor;
    std::optional<QMargins> contentPadding;  // none: 12 at the sides, 16 above and below

    friend bool operator==(const ZDInputDecoration &, const ZDInputDecoration &) = default;
};
