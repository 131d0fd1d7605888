/*
 * Fills its area with the dialog's body colour. It stacks the given children, each aligned left,
 * between two stretches, so the column sits vertically centred inside a 20 pixel padding.
 */
#include "zd_dialog_body.h"

#include "controls/theme/theme_scope.h"
#include "zd_dialog_colors.h"

#include <QPainter>
#include <QVBoxLayout>

ZDDialogBody::ZDDialogBody(const QList<QWidget *> &children, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(0);  // a column of the children as given
    layout->addStretch();
    for (QWidget *child : children)
        layout->addWidget(child, 0, Qt::AlignLeft);
    layout->addStretch();
}

void ZDDialogBody::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ZDDialogColors::of(*ThemeScope::of(this)).bodyBackground);
}
