#pragma once

#include <QList>
#include <QWidget>

// The dialog's body: it takes the height that header and footer leave; 20 pixels padding on the
// body colour, its children in a column at the left, centred vertically.
class ZDDialogBody : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPadding = 20;

    explicit ZDDialogBody(const QList<QWidget *> &children, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
