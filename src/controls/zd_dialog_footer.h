#pragma once

#include <QList>
#include <QWidget>

// The dialog's footer bar: 72 pixels high, 20 pixels padding, its children in a row at the right
// on the footer colour with the two bottom corners rounded.
class ZDDialogFooter : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 72;
    static constexpr int kPadding = 20;

    explicit ZDDialogFooter(const QList<QWidget *> &children, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
