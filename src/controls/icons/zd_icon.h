#pragma once

#include "zd_icon_pixmap_cache.h"
#include "zd_icons.h"

#include <QColor>
#include <QWidget>

#include <optional>

// One icon of the kit, `size` pixels square. Values of the Lucide table are drawn from SVG with a
// thin stroke (as ZDSvgIcon), the others as their font glyph. The colour is the given one, else
// the theme's icon colour, else the ambient icon colour, else black; the size the given one, else
// the ambient icon size (24 unless an icon theme sets another).
class ZDIcon : public QWidget {
    Q_OBJECT

public:
    explicit ZDIcon(ZDIcons icon, std::optional<QColor> color = std::nullopt, std::optional<double> size = std::nullopt,
                    QWidget *parent = nullptr);

    ZDIcons icon() const { return m_icon; }
    void setIcon(ZDIcons icon);
    void setColor(std::optional<QColor> color);
    void setIconSize(std::optional<double> size);

    // What it draws with now.
    QColor resolvedColor() const;
    double resolvedSize() const;
    // The colour rule of the icon for a widget: the given colour, the theme's icon colour, the
    // ambient icon colour, black.
    static QColor colorFor(const QWidget *context, const std::optional<QColor> &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZDIcons m_icon;
    std::optional<QColor> m_color;
    std::optional<double> m_size;
    ZDIconPixmapCache m_cache;
};
