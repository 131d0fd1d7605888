#pragma once

#include "zd_movie_picture.h"

// The turning gear of the progress box, 100 x 100 pixels (the picture is never enlarged). It
// plays only while shown.
class ZDProcessingAnimation : public ZDMoviePicture {
    Q_OBJECT

public:
    static constexpr int kSize = 100;

    explicit ZDProcessingAnimation(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
