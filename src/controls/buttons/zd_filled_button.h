#pragma once

#include "zd_button_rules.h"
#include "controls/icons/zd_icon_pixmap_cache.h"
#include "controls/icons/zd_icons.h"
#include "zd_button_base.h"
#include "controls/base/zd_text_provider.h"

#include <QAbstractButton>
#include <QColor>
#include <QMargins>

#include <functional>
#include <optional>

class ZDTooltip;

// Settings of ZDFilledButton.
struct ZDFilledButtonOptions {
    std::optional<ZDIcons> icon = {};
    ZDTextProvider label = {};
    ZDTextProvider tooltip = {};
    std::optional<QColor> color = {};
    double iconSize = ZDButtonRules::kFilledIconSize;
    QMargins padding{20, 0, 20, 0};
    bool disabled = false;
};

// A filled button in a colour (the theme's primary colour when none is given; a given colour
// fills it in every theme) with an optional icon and an upper-case caption, both in the black or
// white that contrasts more with the fill. The button theme extension gives its least size, the
// gap and whether the icon stands beside a caption; content starts at the left when it shows the
// icon rule's way and has a caption, else it is centred. A tooltip shows only when its text
// differs from the caption. A disabled button is dimmed and drops its press.
class ZDFilledButton : public ZDButtonBase {
    Q_OBJECT

public:
    static constexpr double kDefaultHeight = 40;

    using Options = ZDFilledButtonOptions;

    explicit ZDFilledButton(std::function<void()> onPressed, const Options &options = {}, QWidget *parent = nullptr);

    void setOnPressed(std::function<void()> onPressed) { setOnTap(std::move(onPressed)); }
    void setLabel(ZDTextProvider label);
    void setTooltip(ZDTextProvider tooltip);
    void setColor(std::optional<QColor> color);
    void setIconValue(std::optional<ZDIcons> icon);

    // What it shows now.
    ZDButtonRules::FilledColors colors() const;
    QString caption() const { return textOf(m_options.label); }
    bool showsIcon() const;
    ZDButtonRules::ContentAlignment alignment() const;
    std::optional<QString> tooltipText() const;
    bool isPressable() const { return isTappable(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF contentSize() const;
    QFont captionFont() const;

    Options m_options;
    ZDIconPixmapCache m_cache;
};
