/*
 * Builds the header bar with the title heading in a left-aligned focus group. It sets the default
 * text colour of everything inside from the theme's header text colour and paints the header
 * background with rounded top corners.
 */
#include "zd_dialog_header.h"

#include "controls/base/zd_border_decoration.h"
#include "controls/base/zd_focus_group.h"
#include "controls/text/zd_default_text_style.h"
#include "controls/text/zd_heading.h"
#include "controls/theme/theme_scope.h"
#include "zd_dialog_colors.h"

#include <QHBoxLayout>
#include <QPainter>

ZDDialogHeader::ZDDialogHeader(ZDTextProvider title, QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_heading = new ZDHeading(std::move(title));
    layout->addWidget(ZDFocusGroup::aroundRow({m_heading}, Qt::AlignLeft));
    // The style is a function of the theme rather than a fixed value, so the text colour is
    // computed from whichever theme is passed in.
    ZDDefaultTextStyle::set(this, [](const ThemeData &theme) {
        TextStyle style;
        style.color = ZDDialogColors::of(theme).headerText;
        return style;
    });
}

void ZDDialogHeader::paintEvent(QPaintEvent *)
{
    // Colours are read on each paint, and the icon theme is rewritten only when the current icon
    // colour differs from the header's.
    const ZDDialogColors colors = ZDDialogColors::of(*ThemeScope::of(this));
    // Icons inside take the header's icon colour; kept up to date with the theme.
    if (ThemeScope::iconColor(this) != colors.headerIcon)
        ThemeScope::setIconTheme(this, IconThemeData{colors.headerIcon, std::nullopt});
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ZDBorderDecoration::topRound(colors.headerBackground).paint(painter, QRectF(rect()));
}
