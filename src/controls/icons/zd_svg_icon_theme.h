#pragma once

class QWidget;

// The inherited settings of SVG icons. Nothing in this system provides one, so SVG icons take
// their size and colour from the ambient icon theme; the lookup stays so that a provider placed
// later is followed.
class ZDSvgIconTheme {
public:
    // Registers the context as a dependant of the nearest provided ZDSvgIconTheme and gives none.
    static const ZDSvgIconTheme *of(QWidget *context);
};
