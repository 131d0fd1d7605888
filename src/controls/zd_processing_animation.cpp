/*
 * Plays the gear animation from the control assets, repainting on each new frame. It starts or
 * resumes when shown and pauses when hidden; paintEvent centres the current frame in the fixed
 * square.
 */
#include "zd_processing_animation.h"

#include "zd_control_assets.h"

#include <QPainter>

ZDProcessingAnimation::ZDProcessingAnimation(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    m_movie.setFileName(ZDControlAssets::gearAnimationPath());
    m_movie.setCacheMode(QMovie::CacheAll);
    connect(&m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    m_movie.jumpToFrame(0);
}

void ZDProcessingAnimation::showEvent(QShowEvent *event)
{
    m_movie.start();
    QWidget::showEvent(event);
}

void ZDProcessingAnimation::hideEvent(QHideEvent *event)
{
    m_movie.setPaused(true);
    QWidget::hideEvent(event);
}

void ZDProcessingAnimation::paintEvent(QPaintEvent *)
{
    const QPixmap frame = m_movie.currentPixmap();
    if (frame.isNull())
        return;
    QSizeF size = frame.size();
    if (size.width() > kSize || size.height() > kSize)
        size.scale(kSize, kSize, Qt::KeepAspectRatio);  // scaled down, never up
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centres the frame: a 120 x 80 frame scales to 100 x 66.7 and is drawn 16.7 pixels from the
    // top, while smaller frames keep their own size.
    painter.drawPixmap(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), frame,
                       QRectF(frame.rect()));
}
