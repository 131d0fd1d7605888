#pragma once

#include <QString>
#include <QWidget>

// The round application icon in front of a page's title: a circle in a colour made from the
// title's first part (HeaderIconColors), the application icon at 24 px in black or white inside it
// with 20/3 px around it, and a white ring of 2 px around the circle.
class HeaderIcon : public QWidget {
    Q_OBJECT

public:
    static constexpr double kIconSize = 24;
    static constexpr double kIconSpace = 20.0 / 3.0;
    static constexpr double kRing = 2;

    explicit HeaderIcon(QString title, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static double outerDiameter() { return kIconSize + 2 * kIconSpace + 2 * kRing; }

    QString m_title;
};
