/*
 * Plays a QMovie while shown and pauses it when hidden. Each frame change asks the pacer to
 * repaint the widget instead of repainting it directly.
 */
#include "zd_movie_picture.h"

#include "foundation/widgets/frame_pacer.h"

ZDMoviePicture::ZDMoviePicture(const QString &path, QWidget *parent)
    : QWidget(parent), m_pacer(&FramePacer::shared())
{
    m_movie.setFileName(path);
    // All decoded frames are cached, so later loops do not decode them again.
    m_movie.setCacheMode(QMovie::CacheAll);
    connect(&m_movie, &QMovie::frameChanged, this, [this] { m_pacer->update(this); });
    // Loads the first frame so a subclass has something to paint before the first show.
    m_movie.jumpToFrame(0);
}

void ZDMoviePicture::setFramePacer(FramePacer *pacer) { m_pacer = pacer ? pacer : &FramePacer::shared(); }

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
