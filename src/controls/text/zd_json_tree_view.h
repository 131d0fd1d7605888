#pragma once

#include "foundation/json/json_object.h"

#include <QTreeWidget>

// The collapsible JSON tree of a form label: one row per key ("key: value" for plain values,
// "key {n}" and "key [n]" for maps and lists, which open and close). The top level starts open.
// It takes the ambient text style (monospaced inside ZDMonospaceFont) and is as high as its open
// rows, so it grows and shrinks in the form instead of scrolling.
class ZDJsonTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit ZDJsonTreeView(QWidget *parent = nullptr);

    void setMap(const JsonObject &map);
    const JsonObject &map() const { return m_map; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;

private:
    void applyStyle();

    JsonObject m_map;
};
