/*
 * Measures and paints text with QTextLayout. forLayout turns newlines into line separators, and
 * layOut creates lines until a limit and returns the rounded size; size(), Prepared and paint()
 * all go through it. paint() builds a throwaway Prepared, while a kept Prepared holds its laid-out
 * QTextLayout so later paints skip the layout. Drawing aligns the block in the rectangle and clips
 * to it. A faded line that overflows is drawn into an offscreen image, and its right end is masked
 * with a gradient there.
 */
#include "zd_text_layout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr double kFadeWidth = 32;

QString forLayout(QString text)
{
    // CRLF is replaced first so each pair becomes one separator, not a separator plus a stray
    // carriage return.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

struct Laid {
    QSizeF size;
    int lines = 0;
};

// Lays the text out in layout; the lines stop at maxLines.
Laid layOut(QTextLayout &layout, double width, const ZDTextLayout::Options &options)
{
    QTextOption textOption;
    // A width of zero or less means unbounded, so wrapping is off then, just as it is with fade.
    const bool wrap = options.wrap && !options.fade && width > 0;
    textOption.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(textOption);
    layout.setCacheEnabled(true);
    Laid laid;
    const double lineHeight = QFontMetricsF(layout.font()).height();
    double y = 0;
    double widest = 0;
    layout.beginLayout();
    for (;;) {
        // With fade only one line is created, so only the text up to the first line break is
        // measured and drawn.
        if (options.fade && laid.lines == 1)
            break;
        if (options.maxLines && laid.lines >= *options.maxLines)
            break;
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Unwrapped lines get a column count too large to reach, so each one runs on to the next
        // separator.
        if (wrap)
            line.setLineWidth(width);
        else
            line.setNumColumns(INT_MAX / 2);
        line.setPosition(QPointF(0, y));
        // Each line advances by at least the font's line height, so a line that reports a smaller
        // height does not pull the next one up.
        y += std::max(line.height(), lineHeight);
        widest = std::max(widest, line.naturalTextWidth());
        ++laid.lines;
    }
    layout.endLayout();
    // Sizes are rounded up to whole pixels; a text with no lines still gets one line's height,
    // e.g. a line height of 17.3 gives 18.
    laid.size = QSizeF(std::ceil(widest), std::ceil(std::max(y, laid.lines ? 0.0 : lineHeight)));
    if (laid.lines == 0)
        laid.size.setHeight(std::ceil(lineHeight));
    return laid;
}

}  // namespace

QSizeF ZDTextLayout::size(const QString &text, const QFont &font, double width, const Options &options)
{
    QTextLayout layout(forLayout(text), font);
    return layOut(layout, width, options).size;
}

double ZDTextLayout::widestWord(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &word : text.split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return std::ceil(widest);
}

void ZDTextLayout::paint(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                         const QColor &color, const Options &options)
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    Prepared(text, font, rect.width(), options).paint(painter, rect, color);
}

ZDTextLayout::Prepared::Prepared(const QString &text, const QFont &font, double width, const Options &options)
    : m_layout(std::make_unique<QTextLayout>(forLayout(text), font)), m_options(options), m_empty(text.isEmpty())
{
    m_size = layOut(*m_layout, width, options).size;
}

ZDTextLayout::Prepared::~Prepared() = default;

void ZDTextLayout::Prepared::paint(QPainter &painter, const QRectF &rect, const QColor &color) const
{
    if (m_empty || rect.isEmpty())
        return;
    const Options &options = m_options;
    const QTextLayout &layout = *m_layout;
    QPointF origin = rect.topLeft();
    // Horizontal offsets never go negative, so a text that is too wide stays on the left and is
    // clipped on the right. Vertical offsets can go negative, so a text that is too tall and
    // centred is cut at both top and bottom.
    if (options.alignment & Qt::AlignHCenter)
        origin.rx() += std::max(0.0, (rect.width() - m_size.width()) / 2);
    else if (options.alignment & Qt::AlignRight)
        origin.rx() += std::max(0.0, rect.width() - m_size.width());
    if (options.alignment & Qt::AlignVCenter)
        origin.ry() += (rect.height() - m_size.height()) / 2;
    else if (options.alignment & Qt::AlignBottom)
        origin.ry() += rect.height() - m_size.height();

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(color);
    // Half a pixel of slack keeps rounding in the measured width from setting off a fade.
    const bool overflows = m_size.width() > rect.width() + 0.5;
    if (!options.fade || !overflows) {
        layout.draw(&painter, origin);
        painter.restore();
        return;
    }
    // Fade: draw the line into a picture, let its end run out to transparent, then draw that.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The image is sized in device pixels so the faded line stays sharp; a width of 100 at ratio 2
    // gives 200 pixels.
    QImage line(QSize(static_cast<int>(std::ceil(rect.width() * dpr)), static_cast<int>(std::ceil(m_size.height() * dpr))),
                QImage::Format_ARGB32_Premultiplied);
    line.setDevicePixelRatio(dpr);
    line.fill(Qt::transparent);
    {
        QPainter p(&line);
        p.setRenderHints(painter.renderHints());
        p.setPen(color);
        layout.draw(&p, QPointF(0, 0));
        // The fade covers the last 32 units, or a third of the rectangle when that is less: a
        // rectangle 60 wide fades over its last 20.
        const double fade = std::min(kFadeWidth, rect.width() / 3);
        QLinearGradient gradient(rect.width() - fade, 0, rect.width(), 0);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, Qt::transparent);
        // DestinationIn scales the drawn text's alpha by the gradient's alpha, so the line's end
        // runs from opaque to transparent while its colour stays.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.fillRect(QRectF(rect.width() - fade, 0, fade, m_size.height()), gradient);
    }
    painter.drawImage(QPointF(rect.left(), origin.y()), line);
    painter.restore();
}
