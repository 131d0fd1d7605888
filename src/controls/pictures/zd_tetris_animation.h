#pragma once

#include "zd_movie_picture.h"

// The falling blocks of the start-up page as a faint silhouette: black at 12 % opacity wherever
// the picture is opaque, and only its centre shown (87 % of its width, 61 % of its height). It
// plays only while shown.
class ZDTetrisAnimation : public ZDMoviePicture {
    Q_OBJECT

public:
    static constexpr unsigned kSilhouette = 0x1F000000;
    static constexpr double kWidthShown = 0.87;
    static constexpr double kHeightShown = 0.61;

    explicit ZDTetrisAnimation(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
