#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

// Draws one run-log row of ZDLogViewerModel: the time in a column 170 pixels wide, then the
// message, wrapped within the row's width less 230 pixels, in its severity's colour and bold
// where the entry asks for it; both in "Roboto Mono" at 11 pixels, aligned at the top. The row's
// rectangle is the width available to the rows. With a backdrop, a colour that would not stand
// out from it is made to (ZDContrast::atLeast, 3 : 1).
class ZDLogEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kMinMessageWidth = 40;  // a very narrow view still wraps sensibly

    explicit ZDLogEntryDelegate(QObject *parent = nullptr);

    void setBackdrop(std::function<QColor()> backdrop) { m_backdrop = std::move(backdrop); }
    // The colour a text of this colour is drawn in.
    QColor drawnColor(const QColor &color) const;

    // The row's height for the width available to the rows.
    int heightFor(const QModelIndex &index, int rowWidth) const;
    static int messageWidth(int rowWidth);
    static QFont font(bool bold);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::function<QColor()> m_backdrop;
};
