#pragma once

#include "controls/icons/zd_icon_pixmap_cache.h"
#include "controls/icons/zd_icons.h"
#include "zd_button_base.h"
#include "controls/base/zd_text_provider.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

// Settings of ZDIconButton.
struct ZDIconButtonOptions {
    ZDTextProvider label = {};
    std::optional<QColor> color = {};
    bool disabled = false;
};

// An ink-well button of an icon and an optional upper-case caption, centred in a row with the
// theme's gap between them; whether the icon stands beside a caption follows the button theme
// extension. The ink (hover 8 %, press) is in the given colour or the theme's icon colour, a
// circle unless the caption is not empty. A disabled button is dimmed and drops its tap.
class ZDIconButton : public ZDButtonBase {
    Q_OBJECT

public:
    using Options = ZDIconButtonOptions;

    ZDIconButton(ZDIcons icon, std::function<void()> onTap, const Options &options = {}, QWidget *parent = nullptr);

    ZDIcons iconValue() const { return m_icon; }
    void setIconValue(ZDIcons icon);
    void setLabel(ZDTextProvider label);
    void setColor(std::optional<QColor> color);

    // What it shows now.
    QString caption() const { return textOf(m_options.label); }
    bool showsIcon() const;
    bool inkIsCircle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont captionFont() const;

    ZDIcons m_icon;
    Options m_options;
    ZDIconPixmapCache m_cache;
};
