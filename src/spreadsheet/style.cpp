/*
 * Builds cell styles as shared data that is set once, compares them field by field and hashes them
 * on those same fields, so styles that compare equal also hash equal, whether or not they share
 * data.
 */
#include "spreadsheet/style.h"

#include <QHashFunctions>

Style::Style()
{
    // The default is built once, on first use, and every default Style then points at the same
    // data, which operator== recognises without comparing fields.
    static const QExplicitlySharedDataPointer<Data> shared = [] {
        auto *data = new Data;
        data->align = QStringLiteral("left");
        data->fontColor = QStringLiteral("FF000000");
        data->backgroundColor = QStringLiteral("FFFFFFFF");
        return QExplicitlySharedDataPointer<Data>(data);
    }();
    d = shared;
}

Style::Style(const QString &align, const QString &fontColor, const QString &backgroundColor,
             bool bold, bool italic)
    : d(new Data)
{
    d->align = align;
    d->fontColor = fontColor;
    d->backgroundColor = backgroundColor;
    d->bold = bold;
    d->italic = italic;
}

bool Style::operator==(const Style &other) const
{
    if (d == other.d)
        return true;
    // Separate data with the same five fields still counts as equal.
    return d->align == other.d->align && d->fontColor == other.d->fontColor
           && d->backgroundColor == other.d->backgroundColor && d->bold == other.d->bold
           && d->italic == other.d->italic;
}

QString Style::toString() const
{
    return QStringLiteral("Style(align=") + d->align + QStringLiteral(", fontColor=") + d->fontColor
           + QStringLiteral(", backgroundColor=") + d->backgroundColor + QStringLiteral(", bold=")
           + (d->bold ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", italic=")
           + (d->italic ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(")");
}

size_t qHash(const Style &style, size_t seed)
{
    return qHashMulti(seed, style.align(), style.fontColor(), style.backgroundColor(), style.bold(),
                      style.italic());
}
