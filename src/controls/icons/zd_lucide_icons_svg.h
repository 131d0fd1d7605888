#pragma once

#include "zd_icons.h"

#include <QString>

// One icon of the Lucide line-icon set: its name in the set ("square-plus") and its SVG text as
// published (24 x 24 view box, no fill, black stroke of width 2, round caps and joins).
class ZDLucideIconsSvg {
public:
    explicit ZDLucideIconsSvg(QString name) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    // The SVG text from the program's resources (read once); empty when the resource is missing.
    QString svg() const;

    // The record drawn for the value, or null when the value is drawn from an icon font.
    static const ZDLucideIconsSvg *forIcon(ZDIcons icon);
    // The 191 values of the Lucide table, in the table's order.
    static QList<ZDIcons> lucideIcons();

private:
    QString m_name;
};
