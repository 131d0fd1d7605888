#pragma once

#include "controls/text/zd_text_layout.h"

#include <QCache>
#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

// Draws one run-log row of ZDLogViewerModel: the time in a column 170 pixels wide, then the
// message, wrapped within the row's width less 230 pixels, in its severity's colour and bold
// where the entry asks for it; both in "Roboto Mono" at 11 pixels, aligned at the top. The row's
// rectangle is the width available to the rows. With a backdrop, a colour that would not stand
// out from it is made to (ZDContrast::atLeast, 3 : 1).
//
// A row's texts are laid out once for a width and kept (keyed by the entry's id and the width),
// so that measuring a row and painting it again and again costs no further layout. The colours
// are not part of what is kept: they are applied when drawing. At most kKeptRows rows are kept,
// the least recently used going first; clearLayouts() drops them all (the view calls it when the
// width, the fonts or the theme change).
class ZDLogEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kMinMessageWidth = 40;  // a very narrow view still wraps sensibly
    static constexpr int kKeptRows = 512;        // a few screens of rows

    explicit ZDLogEntryDelegate(QObject *parent = nullptr);
    ~ZDLogEntryDelegate() override;

    void setBackdrop(std::function<QColor()> backdrop) { m_backdrop = std::move(backdrop); }
    // The colour a text of this colour is drawn in.
    QColor drawnColor(const QColor &color) const;

    // While a view paints its rows: the backdrop is read once for all of them.
    class PaintScope {
    public:
        explicit PaintScope(const ZDLogEntryDelegate &delegate);
        ~PaintScope();
        PaintScope(const PaintScope &) = delete;
        PaintScope &operator=(const PaintScope &) = delete;

    private:
        const ZDLogEntryDelegate &m_delegate;
    };

    // The row's height for the width available to the rows.
    int heightFor(const QModelIndex &index, int rowWidth) const;
    static int messageWidth(int rowWidth);
    static QFont font(bool bold);
    // The height of one line of the rows' font.
    static int lineHeight();

    void clearLayouts();
    int keptLayouts() const { return m_layouts.size(); }
    // How many rows have been laid out since the delegate was made.
    int layoutsMade() const { return m_layoutsMade; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct RowLayout;
    // The row's texts laid out for the width available to the rows: kept, or laid out now.
    const RowLayout &layoutFor(const QModelIndex &index, int rowWidth) const;

    std::function<QColor()> m_backdrop;
    mutable std::optional<QColor> m_paintBackdrop;  // read once per PaintScope
    mutable QHash<quint64, QColor> m_drawnColors;   // (colour, backdrop) -> drawn colour
    mutable QCache<QString, RowLayout> m_layouts{kKeptRows};  // by entry id, at m_layoutWidth
    mutable int m_layoutWidth = -1;
    mutable int m_layoutsMade = 0;
    mutable int m_lineHeight = -1;  // lineHeight(), kept with the layouts
};
