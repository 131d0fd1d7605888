#pragma once

#include "zd_icon_pixmap_cache.h"
#include "zd_icon_painter.h"
#include "zd_lucide_icons_svg.h"

#include <QColor>
#include <QWidget>

#include <optional>

// A Lucide icon drawn from its SVG text with the stroke width given (1.6, thinner than the set's
// 2), `size` pixels square (else the ambient icon size, else 24), fitted, centred and painted in
// one colour (the given one, else the ambient icon colour, else black).
class ZDSvgIcon : public QWidget {
    Q_OBJECT

public:
    explicit ZDSvgIcon(ZDLucideIconsSvg svg, std::optional<QColor> color = std::nullopt,
                       std::optional<double> size = std::nullopt,
                       double strokeWidth = ZDIconPainter::kSvgStrokeWidth, QWidget *parent = nullptr);

    QColor resolvedColor() const;
    double resolvedSize() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZDLucideIconsSvg m_svg;
    std::optional<QColor> m_color;
    std::optional<double> m_size;
    double m_strokeWidth;
    ZDIconPixmapCache m_cache;
};
