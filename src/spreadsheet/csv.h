#pragma once

#include <QChar>
#include <QList>
#include <QStringList>
#include <QStringView>

#include <optional>

// The row grammar of delimited text: fields separated by one character, optionally enclosed in a
// quote character (a doubled quote inside stands for one quote), with rows that may continue over
// several lines when `multiline` is on. Hand-written so that a read is linear in the file size,
// also for a quoted field that never closes.
class CSV {
public:
    CSV(QChar separator, QChar quote, bool multiline);

    static CSV comma();      // ",", double quote, multi-line
    static CSV semicolon();  // ";", double quote
    static CSV tab();        // tab, the escape character as quote (a double quote is plain text)

    QChar separator() const { return m_separator; }
    QChar quote() const { return m_quote; }
    bool multiline() const { return m_multiline; }

    // The rows of the lines. Throws std::runtime_error "Invalid row!" or
    // "incomplete or invalid last row".
    QList<QStringList> parseLines(const QList<QStringView> &lines) const;
    // The fields of one row text, or nothing when it ends inside a quoted field.
    // Throws std::runtime_error "Invalid row!".
    std::optional<QStringList> parseIncompleteRow(QStringView text) const;

    // Splits at LF, CR LF and lone CR; a terminator at the very end adds no empty line.
    static QList<QStringView> splitLines(QStringView text);

private:
    enum class Outcome { Complete, Incomplete, NeverCompletes };
    struct RowState {
        QStringList fields;
        qsizetype pos = 0;           // start of the unparsed rest
        qsizetype quoteStart = -1;   // an open quoted field, when >= 0
        qsizetype scanPos = 0;       // where the scan of that field goes on
    };
    Outcome scan(QStringView text, RowState &state) const;
    QString unquote(QStringView inner) const;

    QChar m_separator;
    QChar m_quote;
    bool m_multiline;
};
