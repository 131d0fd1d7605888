#pragma once

#include "controls/buttons/zd_ink_well.h"

class ZDIcon;

// The footer's button to the program's page on the package server: the globe icon (24 pixels, in
// the primary colour in a light theme and the ambient icon colour in a dark one) in an ink well,
// with the package server's host as tooltip. A tap opens the base address, "/packages/" and the
// provided build record's name (the default record's "unknown" when none is provided) in the
// system's browser; a failure to work the address out goes to the debug output.
class ZDPackagePage : public ZDInkWell {
    Q_OBJECT

public:
    static constexpr double kIconSize = 24;

    explicit ZDPackagePage(QWidget *parent = nullptr);

    // The address a tap opens now; throws like the package-server setting.
    QString pageAddress();
    // The tooltip: the package server's host name.
    static QString tooltipText();
    ZDIcon *icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void open();

    ZDIcon *m_icon;
};
