/*
 * Paints each log row as two text blocks: the time, on one line in a fixed-width left column, and
 * the message, wrapped in the width that remains and bold when the model's BoldRole asks for it.
 * sizeHint and paint both get the message width from the row width through messageWidth, so the
 * measured height fits what is painted. Both colours pass through drawnColor, which uses the
 * optional backdrop callback.
 */
#include "zd_log_entry_delegate.h"

#include "zd_contrast.h"
#include "zd_log_viewer_model.h"
#include "zd_monospace_font.h"
#include "zd_text_layout.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

ZDLogEntryDelegate::ZDLogEntryDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QFont ZDLogEntryDelegate::font(bool bold)
{
    QFont f(ZDMonospaceFont::family());
    f.setPixelSize(ZDLogViewerModel::kFontPointSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

int ZDLogEntryDelegate::messageWidth(int rowWidth)
{
    // A row narrower than the inset plus kMinMessageWidth still gets kMinMessageWidth, so the
    // layout never receives a zero or negative width.
    return std::max(kMinMessageWidth, rowWidth - ZDLogViewerModel::kMessageColumnInset);
}

int ZDLogEntryDelegate::heightFor(const QModelIndex &index, int rowWidth) const
{
    const bool bold = index.data(ZDLogViewerModel::BoldRole).toBool();
    const QString message = index.data(ZDLogViewerModel::MessageRole).toString();
    ZDTextLayout::Options options;
    const double height = ZDTextLayout::size(message, font(bold), messageWidth(rowWidth), options).height();
    // The layout's fractional height is rounded up, and the result is never less than one line of
    // the regular font, even for an empty message.
    return std::max(QFontMetrics(font(false)).height(), static_cast<int>(std::ceil(height)));
}

QColor ZDLogEntryDelegate::drawnColor(const QColor &color) const
{
    return m_backdrop ? ZDContrast::atLeast(color, m_backdrop()) : color;
}

QSize ZDLogEntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {option.rect.width(), heightFor(index, option.rect.width())};
}

void ZDLogEntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect row = option.rect;
    ZDTextLayout::Options oneLine;
    oneLine.wrap = false;
    ZDTextLayout::paint(*painter, QRectF(row.left(), row.top(), ZDLogViewerModel::kTimeColumnWidth, row.height()),
                        index.data(ZDLogViewerModel::TimeRole).toString(), font(false),
                        drawnColor(QColor::fromRgba(ZDLogViewerModel::kTimeColor)), oneLine);
    const bool bold = index.data(ZDLogViewerModel::BoldRole).toBool();
    // The message starts after the time column and takes the same width that heightFor measured
    // with, so the wrapped text fits the height sizeHint gave.
    ZDTextLayout::paint(*painter,
                        QRectF(row.left() + ZDLogViewerModel::kTimeColumnWidth, row.top(), messageWidth(row.width()),
                               row.height()),
                        index.data(ZDLogViewerModel::MessageRole).toString(), font(bold),
                        drawnColor(index.data(ZDLogViewerModel::SeverityColorRole).value<QColor>()),
                        ZDTextLayout::Options{});
}
