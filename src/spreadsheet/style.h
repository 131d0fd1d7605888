#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>

#include <cstddef>

// The look of one cell. A sheet holds one Style per cell, so the value is a single shared
// pointer to immutable fields: copies are cheap and equal styles of one read share their data.
class Style {
public:
    Style();  // the default style
    Style(const QString &align, const QString &fontColor, const QString &backgroundColor, bool bold,
          bool italic);

    const QString &align() const { return d->align; }
    const QString &fontColor() const { return d->fontColor; }
    const QString &backgroundColor() const { return d->backgroundColor; }
    bool bold() const { return d->bold; }
    bool italic() const { return d->italic; }

    bool operator==(const Style &other) const;
    bool operator!=(const Style &other) const { return !(*this == other); }
    QString toString() const;

private:
    struct Data : QSharedData {
        QString align;
        QString fontColor;
        QString backgroundColor;
        bool bold = false;
        bool italic = false;
    };
    QExplicitlySharedDataPointer<Data> d;
};

size_t qHash(const Style &style, size_t seed = 0);
