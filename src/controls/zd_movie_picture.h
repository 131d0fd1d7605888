#pragma once

#include <QMovie>
#include <QWidget>

// An animated picture of the kit's resources that plays only while it is shown (a hidden one
// costs nothing); subclasses paint its current frame.
class ZDMoviePicture : public QWidget {
    Q_OBJECT

public:
    explicit ZDMoviePicture(const QString &path, QWidget *parent = nullptr);

    QMovie *movie() { return &m_movie; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QMovie m_movie;
};
