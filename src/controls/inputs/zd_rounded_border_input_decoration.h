#pragma once

#include "zd_input_decoration.h"

class QWidget;

// The kit's decoration of framed fields: 5-pixel rounded outlines in a given colour and a caption
// of 14 pixels. In a light theme the caption and both outlines take the colour; in a dark theme
// the caption is 0xFFDCDCDC and the general outline 0xFFFAFAFA, while the enabled outline keeps
// the colour. Made for a context, it also carries the disabled colours of the context's theme
// (ZDInputRules::disabledFieldColors), which a disabled field shows.
class ZDRoundedBorderInputDecoration {
public:
    static ZDInputDecoration make(const QColor &color, const QWidget *context, const QString &label,
                                  std::optional<QMargins> contentPadding = std::nullopt);
    static ZDInputDecoration make(const QColor &color, bool darkTheme, const QString &label,
                                  std::optional<QMargins> contentPadding = std::nullopt);
    // The outline: radius 5, width 1, the colour.
    static ZDOutlineInputBorder border(const QColor &color);
};
