/*
 * Builds the placeholder page: a scaffold with a title-only app bar over a body whose grid centres
 * the tetris animation, filling the page with no margins.
 */
#include "empty_page.h"

#include "header_title.h"
#include "zd_app_bar.h"
#include "zd_scaffold.h"

#include "controls/pictures/zd_tetris_animation.h"

#include <QGridLayout>
#include <QVBoxLayout>

EmptyPage::EmptyPage(QString title, QWidget *parent) : QWidget(parent), m_title(std::move(title))
{
    setObjectName(QStringLiteral("zdEmptyPage"));
    auto *body = new QWidget;
    auto *centre = new QGridLayout(body);
    centre->addWidget(new ZDTetrisAnimation, 0, 0, Qt::AlignCenter);
    m_scaffold = new ZDScaffold(new ZDAppBar(new HeaderTitle(m_title)), body);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
}
