#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QTextLayout;

// Measures and paints the kit's texts: wrapping at word boundaries (or anywhere inside a word
// longer than the line), a limit of lines, or one line that fades out where it overflows.
class ZDTextLayout {
public:
    struct Options {
        bool wrap = true;               // off: one line per paragraph
        std::optional<int> maxLines;    // lines beyond are neither measured nor drawn
        bool fade = false;              // one line, faded out at the end when it overflows
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    };

    // The size the text takes within the width (a width <= 0 means unbounded).
    static QSizeF size(const QString &text, const QFont &font, double width, const Options &options);
    // The widest word: the least width a wrapping text can take without breaking inside a word.
    static double widestWord(const QString &text, const QFont &font);
    // Paints the text into the rectangle (clipped to it).
    static void paint(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                      const QColor &color, const Options &options);

    // A text laid out once within a width and drawn as often as needed: what paint() draws into a
    // rectangle of that width, without laying the text out again (the run log keeps its rows').
    class Prepared {
    public:
        Prepared(const QString &text, const QFont &font, double width, const Options &options);
        ~Prepared();
        Prepared(const Prepared &) = delete;
        Prepared &operator=(const Prepared &) = delete;

        QSizeF size() const { return m_size; }
        // The rectangle should be as wide as the width laid out in.
        void paint(QPainter &painter, const QRectF &rect, const QColor &color) const;

    private:
        std::unique_ptr<QTextLayout> m_layout;
        Options m_options;
        QSizeF m_size;
        bool m_empty;
    };
};
