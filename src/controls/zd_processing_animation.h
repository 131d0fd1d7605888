#pragma once

#include <QMovie>
#include <QWidget>

// The turning gear of the progress box, 100 x 100 pixels (the picture is never enlarged). It
// plays only while shown.
class ZDProcessingAnimation : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 100;

    explicit ZDProcessingAnimation(QWidget *parent = nullptr);

    QMovie *movie() { return &m_movie; }
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QMovie m_movie;
};
