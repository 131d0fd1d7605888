#pragma once

#include <QtGlobal>
#include <QString>

#include <optional>

// One item of a run's breadcrumb bar, as data: the bar draws it as plain text without padding,
// margin, border or reaction to taps.
struct BreadCrumbItem {
    QString text;
    std::optional<quint32> color;  // 0xAARRGGBB; none: the theme's text colour

    friend bool operator==(const BreadCrumbItem &, const BreadCrumbItem &) = default;
};
