#pragma once

#include "runner/events/bread_crumb_item.h"

#include <QList>
#include <QWidget>

#include <functional>

struct ThemeData;

// The breadcrumbs of a run: the items in their order as plain texts (an item's own colour, else
// the theme's colour for text on the secondary colour, unless that does not stand out from what
// the bar lies on: then black or white), a chevron-right icon between two items,
// wrapping onto further lines when a line is full (lines start at the left, items centred on
// their line), clipped to its area. It follows a change of theme at the next paint.
class BreadCrumbBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kChevronSize = 24;

    explicit BreadCrumbBar(QWidget *parent = nullptr);

    // What the bar lies on, for a theme (none: nothing is checked).
    using Backdrop = std::function<QColor(const ThemeData &theme)>;

    void setItems(const QList<BreadCrumbItem> &items);
    void setBackdrop(Backdrop backdrop) { m_backdrop = std::move(backdrop); }
    const QList<BreadCrumbItem> &items() const { return m_items; }

    // The colour of an item's text for the theme at this widget; plainColor() for items without one.
    QColor textColorOf(const BreadCrumbItem &item) const;
    QColor plainColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Placed {
        QRectF rect;
        int item;  // -1 for a chevron
    };
    std::vector<Placed> layout(int width) const;
    QFont textFont() const;

    QList<BreadCrumbItem> m_items;
    Backdrop m_backdrop;
};
