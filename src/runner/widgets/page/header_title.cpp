/*
 * Lays out a page's title row as a HeaderIcon and a fading ZDText of the same title, vertically
 * centred, kGap apart, with no outer margins.
 */
#include "header_title.h"

#include "header_icon.h"

#include "controls/text/zd_text.h"

#include <QHBoxLayout>

HeaderTitle::HeaderTitle(const QString &title, QWidget *parent)
    : QWidget(parent), m_icon(new HeaderIcon(title)), m_text(new ZDText(title, {.fade = true}))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
}
