#pragma once

#include <QTimer>
#include <QWidget>

// Moves the keyboard focus (Tab, Shift+Tab) through the focusable controls inside it in their
// order in the widget tree, whatever order they were made in. The order is brought up to date
// when the group is shown and after controls are added or removed.
class ZDFocusGroup : public QWidget {
    Q_OBJECT

public:
    explicit ZDFocusGroup(QWidget *child, QWidget *parent = nullptr);
    // A group around a row of the children as given (no space between them), standing at the
    // left (Qt::AlignLeft) or the right (Qt::AlignRight) of the row, centred vertically.
    static ZDFocusGroup *aroundRow(const QList<QWidget *> &children, Qt::Alignment alignment);

    QWidget *child() const { return m_child; }
    // The focusable controls inside, in tree order.
    QList<QWidget *> focusOrder() const;
    void updateOrder();

protected:
    bool event(QEvent *event) override;

private:
    QWidget *m_child;
    QTimer m_reorder;
};
