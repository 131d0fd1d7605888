#pragma once

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

// An immutable colour of red, green, blue and alpha channels, 0 to 255 by convention (nothing
// clamps them). Alpha 255 is opaque.
class RGB {
public:
    RGB(qint64 red, qint64 green, qint64 blue, qint64 alpha = 255)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}

    // A colour from a colour text: a table name, a hex code or a list of components such as
    // "rgb(10, 20, 30)" or "50%,100%,0%". Never fails: what cannot be read counts as 0.
    static RGB fromString(const QString &text);

    qint64 red() const { return m_red; }
    qint64 green() const { return m_green; }
    qint64 blue() const { return m_blue; }
    qint64 alpha() const { return m_alpha; }

    RGB monochrome() const;                   // the grey of the same brightness, same alpha
    RGB mostContrastingBlackOrWhite() const;  // opaque white up to grey 160, else opaque black

    int compareTo(const RGB &other) const;  // by red, green, blue, then alpha
    QString toValues() const;               // "255, 0, 0"
    QString toString() const;               // "RGB(255, 0, 0)"

    friend bool operator==(const RGB &a, const RGB &b)
    {
        return a.m_red == b.m_red && a.m_green == b.m_green && a.m_blue == b.m_blue
            && a.m_alpha == b.m_alpha;
    }
    friend size_t qHash(const RGB &c, size_t seed = 0)
    {
        return qHashMulti(seed, c.m_red, c.m_green, c.m_blue, c.m_alpha);
    }

private:
    qint64 m_red;
    qint64 m_green;
    qint64 m_blue;
    qint64 m_alpha;
};
