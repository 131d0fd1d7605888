/*
 * Lays out and paints one log row for a model index. layoutFor builds a RowLayout (the time
 * unwrapped in the time column, the message wrapped at messageWidth) and keeps it in a QCache by
 * entry id, dropping them all when the row width changes. heightFor and sizeHint measure from that
 * layout, and paint draws it. Colours stay out of the layouts: drawnColor adjusts each colour
 * against the backdrop at draw time and remembers each pair. A PaintScope held across a view's
 * paint makes drawnColor read the backdrop once, not once per call.
 */
#include "zd_log_entry_delegate.h"

#include "controls/text/zd_monospace_font.h"
#include "controls/theme/zd_contrast.h"
#include "zd_log_viewer_model.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

struct ZDLogEntryDelegate::RowLayout {
    RowLayout(const QString &time, const QString &message, bool bold, int rowWidth)
        : time(time, font(false), ZDLogViewerModel::kTimeColumnWidth, oneLine()),
          message(message, font(bold), messageWidth(rowWidth), ZDTextLayout::Options{})
    {
    }
    static ZDTextLayout::Options oneLine()
    {
        ZDTextLayout::Options options;
        options.wrap = false;
        return options;
    }

    ZDTextLayout::Prepared time;
    ZDTextLayout::Prepared message;
};

ZDLogEntryDelegate::ZDLogEntryDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

ZDLogEntryDelegate::~ZDLogEntryDelegate() = default;

QFont ZDLogEntryDelegate::font(bool bold)
{
    QFont f(ZDMonospaceFont::family());
    // kFontPointSize is applied as a pixel size.
    f.setPixelSize(ZDLogViewerModel::kFontPointSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

int ZDLogEntryDelegate::lineHeight() { return QFontMetrics(font(false)).height(); }

int ZDLogEntryDelegate::messageWidth(int rowWidth)
{
    // Example: a row narrower than the inset plus 40 still gives the message 40 pixels, so it
    // wraps instead of getting no width.
    return std::max(kMinMessageWidth, rowWidth - ZDLogViewerModel::kMessageColumnInset);
}

void ZDLogEntryDelegate::clearLayouts()
{
    m_layouts.clear();
    m_layoutWidth = -1;
    m_lineHeight = -1;
}

// The reference points into the cache, so it is valid only until a later insert evicts it or the
// cache is cleared; callers use it at once.
const ZDLogEntryDelegate::RowLayout &ZDLogEntryDelegate::layoutFor(const QModelIndex &index, int rowWidth) const
{
    // Wrapping depends on the width, so a new width makes every kept layout useless.
    if (rowWidth != m_layoutWidth) {
        m_layouts.clear();
        m_layoutWidth = rowWidth;
    }
    const QString id = index.data(ZDLogViewerModel::IdRole).toString();
    if (const RowLayout *kept = m_layouts.object(id))
        return *kept;
    auto *made = new RowLayout(index.data(ZDLogViewerModel::TimeRole).toString(),
                               index.data(ZDLogViewerModel::MessageRole).toString(),
                               index.data(ZDLogViewerModel::BoldRole).toBool(), rowWidth);
    ++m_layoutsMade;
    m_layouts.insert(id, made);  // each row costs 1: kKeptRows rows at most
    return *made;
}

int ZDLogEntryDelegate::heightFor(const QModelIndex &index, int rowWidth) const
{
    const double height = layoutFor(index, rowWidth).message.size().height();
    if (m_lineHeight < 0)
        m_lineHeight = lineHeight();
    // Example: a message 27.3 pixels high gives 28; an empty message still gets one line height.
    return std::max(m_lineHeight, static_cast<int>(std::ceil(height)));
}

QColor ZDLogEntryDelegate::drawnColor(const QColor &color) const
{
    if (!m_backdrop)
        return color;
    // Inside a PaintScope the backdrop read when the scope began is used; outside one, m_backdrop
    // is called on every call.
    const QColor backdrop = m_paintBackdrop ? *m_paintBackdrop : m_backdrop();
    // A handful of severity colours on one or two backdrops: worked out once each.
    const quint64 key = (quint64(color.rgba()) << 32) | backdrop.rgba();
    if (const auto kept = m_drawnColors.constFind(key); kept != m_drawnColors.constEnd())
        return *kept;
    const QColor drawn = ZDContrast::atLeast(color, backdrop);
    // The memo is dropped whole at 256 pairs instead of evicting entries one at a time.
    if (m_drawnColors.size() >= 256)
        m_drawnColors.clear();
    m_drawnColors.insert(key, drawn);
    return drawn;
}

ZDLogEntryDelegate::PaintScope::PaintScope(const ZDLogEntryDelegate &delegate) : m_delegate(delegate)
{
    if (m_delegate.m_backdrop)
        m_delegate.m_paintBackdrop = m_delegate.m_backdrop();
}

// After the scope ends, drawnColor reads the backdrop live again.
ZDLogEntryDelegate::PaintScope::~PaintScope() { m_delegate.m_paintBackdrop.reset(); }

QSize ZDLogEntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {option.rect.width(), heightFor(index, option.rect.width())};
}

void ZDLogEntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect row = option.rect;
    const RowLayout &laid = layoutFor(index, row.width());
    laid.time.paint(*painter, QRectF(row.left(), row.top(), ZDLogViewerModel::kTimeColumnWidth, row.height()),
                    drawnColor(QColor::fromRgba(ZDLogViewerModel::kTimeColor)));
    laid.message.paint(*painter,
                       QRectF(row.left() + ZDLogViewerModel::kTimeColumnWidth, row.top(), messageWidth(row.width()),
                              row.height()),
                       drawnColor(index.data(ZDLogViewerModel::SeverityColorRole).value<QColor>()));
}
