/*
 * Supplies the default header slot, a zero-sized placeholder widget that still gives the row
 * something to add.
 */
#include "header_widgets_builder.h"

#include <QWidget>

HeaderWidgetsBuilder HeaderWidgetsBuilder::empty()
{
    return {[](QWidget *) {
        auto *item = new QWidget;
        item->setFixedSize(0, 0);
        return item;
    }};
}
