#pragma once

#include <QMargins>
#include <QWidget>

#include <vector>

// A page's body in layers, each later one over the earlier ones: the content filling the body
// within its padding, then widgets centred in the body, then widgets held at a corner at their
// preferred size (the footer items). Layers above the content take pointer input only where they
// are.
class PageBodyStack : public QWidget {
    Q_OBJECT

public:
    explicit PageBodyStack(QWidget *parent = nullptr);

    void setContent(QWidget *content, const QMargins &padding);
    void addCentered(QWidget *layer);
    // At the corner, `offset` from its two edges (left and bottom for Qt::BottomLeftCorner).
    void addAtCorner(QWidget *layer, Qt::Corner corner, const QMargins &offset);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Layer {
        QWidget *widget;
        bool centred;
        Qt::Corner corner;
        QMargins offset;
    };

    void place();

    QWidget *m_content = nullptr;
    QMargins m_padding;
    std::vector<Layer> m_layers;
};
