/*
 * Paints the tetris movie's frame as a one-colour silhouette, cropped to its centre by the
 * kWidthShown and kHeightShown fractions and centred in the widget. sizeHint() uses the same
 * fractions and rounds, so the widget matches the cropped frame.
 */
#include "zd_tetris_animation.h"

#include "controls/base/zd_control_assets.h"

#include <QPainter>

#include <cmath>

ZDTetrisAnimation::ZDTetrisAnimation(QWidget *parent) : ZDMoviePicture(ZDControlAssets::tetrisAnimationPath(), parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ZDTetrisAnimation::sizeHint() const
{
    // frameRect is empty until a frame is known, so the current image's size is used instead.
    const QSize frame = m_movie.frameRect().size().isEmpty() ? m_movie.currentImage().size() : m_movie.frameRect().size();
    return {static_cast<int>(std::round(frame.width() * kWidthShown)),
            static_cast<int>(std::round(frame.height() * kHeightShown))};
}

void ZDTetrisAnimation::paintEvent(QPaintEvent *)
{
    // Converting gives a premultiplied copy, which SourceIn composition needs; the movie's own
    // frame stays untouched.
    QImage frame = m_movie.currentImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull())
        return;
    {
        // The silhouette: the colour wherever the picture is opaque, in proportion to its alpha.
        QPainter tint(&frame);
        // SourceIn keeps each pixel's alpha and replaces its colour with the fill colour.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(frame.rect(), QColor::fromRgba(kSilhouette));
    }
    const QSizeF shown(frame.width() * kWidthShown, frame.height() * kHeightShown);
    // The source rectangle is the centred crop of the frame, the same size as the target, so the
    // crop is drawn unscaled.
    const QRectF source(QPointF((frame.width() - shown.width()) / 2, (frame.height() - shown.height()) / 2), shown);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), frame,
                      source);
}
