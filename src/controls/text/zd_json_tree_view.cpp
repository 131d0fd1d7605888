/*
 * Builds a one-column QTreeWidget from a JsonObject and makes the widget exactly as tall as its
 * visible rows. setMap stores the map, clears old rows and adds one top-level item per entry.
 * Objects and arrays get a "key {n}" or "key [n]" caption and recurse through addChildren and
 * addValue, while plain values show their encoded JSON. sizeHint counts only rows whose ancestors
 * are all expanded, and the expand and collapse signals call updateGeometry so the surrounding
 * layout asks again. The font and colours are read again on polish, parent change and show.
 */
#include "zd_json_tree_view.h"

#include "zd_default_text_style.h"

#include "foundation/json/json_array.h"
#include "foundation/json/json_value.h"

#include <QEvent>
#include <QHeaderView>

namespace {

// Declared ahead because addChildren and addValue call each other, once per level of JSON nesting.
void addValue(QTreeWidgetItem *parent, const QString &key, const JsonValue &value);

void addChildren(QTreeWidgetItem *item, const JsonValue &value)
{
    if (value.isObject()) {
        for (const auto &[key, child] : value.asObject().entries())
            addValue(item, key, child);
    } else if (value.isArray()) {
        // Array children are captioned by their index; for example [true, 5] gives the rows "0:
        // true" and "1: 5".
        const JsonArray list = value.asArray();
        for (qsizetype i = 0; i < list.size(); ++i)
            addValue(item, QString::number(i), list.at(i));
    }
}

void addValue(QTreeWidgetItem *parent, const QString &key, const JsonValue &value)
{
    auto *item = new QTreeWidgetItem(parent);
    if (value.isObject())
        item->setText(0, QStringLiteral("%1 {%2}").arg(key).arg(value.asObject().size()));
    else if (value.isArray())
        item->setText(0, QStringLiteral("%1 [%2]").arg(key).arg(value.asArray().size()));
    else
        item->setText(0, key + QStringLiteral(": ") + jsonEncode(value));
    // addChildren adds nothing for a plain value. New items are never expanded here, so nested
    // containers start closed.
    addChildren(item, value);
}

}  // namespace

ZDJsonTreeView::ZDJsonTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setFrameShape(QFrame::NoFrame);
    // With both scroll bars off, the view relies on sizeHint to grow to its content.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setIndentation(16);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // updateGeometry makes the parent layout query sizeHint again, so the form grows or shrinks
    // when a row opens or closes.
    connect(this, &QTreeWidget::itemExpanded, this, [this] { updateGeometry(); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this] { updateGeometry(); });
}

void ZDJsonTreeView::setMap(const JsonObject &map)
{
    m_map = map;
    clear();
    for (const auto &[key, value] : map.entries()) {
        auto *item = new QTreeWidgetItem(this);
        if (value.isObject() || value.isArray()) {
            item->setText(0, value.isObject() ? QStringLiteral("%1 {%2}").arg(key).arg(value.asObject().size())
                                              : QStringLiteral("%1 [%2]").arg(key).arg(value.asArray().size()));
            addChildren(item, value);
            // Only top-level containers open; deeper levels stay closed until clicked.
            item->setExpanded(true);
        } else {
            item->setText(0, key + QStringLiteral(": ") + jsonEncode(value));
        }
    }
    updateGeometry();
}

QSize ZDJsonTreeView::sizeHint() const
{
    int height = 0;
    int width = 0;
    const int fallbackRow = fontMetrics().height() + 4;
    // The iterator needs a non-const tree and visits every item, including those inside collapsed
    // parents, so each item's ancestors are checked below.
    for (QTreeWidgetItemIterator it(const_cast<ZDJsonTreeView *>(this)); *it; ++it) {
        bool shown = true;
        int depth = 0;
        // depth counts the item's ancestors; a single closed ancestor hides the row.
        for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent(), ++depth)
            shown = shown && p->isExpanded();
        if (!shown)
            continue;
        // rowHeight can return 0 for rows that are not laid out yet, so the font height plus 4
        // stands in.
        const int row = rowHeight(indexFromItem(*it));
        height += row > 0 ? row : fallbackRow;
        // The width adds one indentation step per level plus one more. For a depth-1 row whose
        // text is 30 px wide: 30 + 16 * 2 + 8 = 70.
        width = std::max(width, fontMetrics().horizontalAdvance((*it)->text(0)) + indentation() * (depth + 1) + 8);
    }
    // An empty map still reports the height of one fallback row.
    return {width, std::max(height, fallbackRow) + 2};
}

void ZDJsonTreeView::applyStyle()
{
    const TextStyle style = ZDDefaultTextStyle::of(this);
    setFont(ZDDefaultTextStyle::font(this, style));
    QPalette p = palette();
    p.setColor(QPalette::Text, style.color.value_or(QColor(Qt::black)));
    // A transparent base, together with autoFillBackground off, lets the form's background show
    // through.
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
}

bool ZDJsonTreeView::event(QEvent *event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        applyStyle();
    return QTreeWidget::event(event);
}
