/*
 * Paints the gear movie's current frame centred in a fixed 100-pixel square. A larger frame is
 * shrunk to fit with its aspect ratio kept.
 */
#include "zd_processing_animation.h"

#include "controls/base/zd_control_assets.h"

#include <QPainter>

ZDProcessingAnimation::ZDProcessingAnimation(QWidget *parent) : ZDMoviePicture(ZDControlAssets::gearAnimationPath(), parent)
{
    setFixedSize(kSize, kSize);
}

void ZDProcessingAnimation::paintEvent(QPaintEvent *)
{
    const QPixmap frame = m_movie.currentPixmap();
    // Before a frame is decoded, nothing is painted.
    if (frame.isNull())
        return;
    QSizeF size = frame.size();
    if (size.width() > kSize || size.height() > kSize)
        size.scale(kSize, kSize, Qt::KeepAspectRatio);  // scaled down, never up
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), frame,
                       QRectF(frame.rect()));
}
