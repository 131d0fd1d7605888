#pragma once

#include <QMovie>
#include <QWidget>

class FramePacer;

// An animated picture of the kit's resources that plays only while it is shown (a hidden one
// costs nothing); subclasses paint its current frame. A new frame of the picture is painted at
// the next frame of its FramePacer, together with the window's other paced changes.
class ZDMoviePicture : public QWidget {
    Q_OBJECT

public:
    explicit ZDMoviePicture(const QString &path, QWidget *parent = nullptr);

    QMovie *movie() { return &m_movie; }
    // The pacer of its repaints (none: FramePacer::shared()); it must outlive the picture.
    void setFramePacer(FramePacer *pacer);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QMovie m_movie;
    FramePacer *m_pacer;
};
