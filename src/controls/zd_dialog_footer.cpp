/*
 * Lays the given children out as one right-aligned focus-group row inside a padded bar. It paints
 * the bar's background in the theme's footer colour with rounded bottom corners, beneath the
 * children.
 */
#include "zd_dialog_footer.h"

#include "theme_scope.h"
#include "zd_border_decoration.h"
#include "zd_dialog_colors.h"
#include "zd_focus_group.h"

#include <QHBoxLayout>
#include <QPainter>

ZDDialogFooter::ZDDialogFooter(const QList<QWidget *> &children, QWidget *parent) : QWidget(parent)
{
    // The fixed height and fixed vertical size policy keep the bar at kHeight while it stretches
    // across the dialog's width.
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->addWidget(ZDFocusGroup::aroundRow(children, Qt::AlignRight));
}

void ZDDialogFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ZDBorderDecoration::bottomRound(ZDDialogColors::of(*ThemeScope::of(this)).footerBackground).paint(painter, QRectF(rect()));
}
