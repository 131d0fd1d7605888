/*
 * Plays a cached animation only while the widget is visible: each new frame schedules a repaint,
 * showing starts or resumes play, and hiding pauses it.
 */
#include "zd_movie_picture.h"

ZDMoviePicture::ZDMoviePicture(const QString &path, QWidget *parent) : QWidget(parent)
{
    m_movie.setFileName(path);
    m_movie.setCacheMode(QMovie::CacheAll);
    connect(&m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    m_movie.jumpToFrame(0);
}

void ZDMoviePicture::showEvent(QShowEvent *event)
{
    m_movie.start();
    QWidget::showEvent(event);
}

void ZDMoviePicture::hideEvent(QHideEvent *event)
{
    m_movie.setPaused(true);
    QWidget::hideEvent(event);
}
