#include "spreadsheet/csv.h"

#include <stdexcept>

namespace {

// Where "$" matches in multi-line mode: before these characters (and at the end of the text).
inline bool isLineEnd(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

const char *const kInvalidRow = "Invalid row!";
const char *const kIncompleteLastRow = "incomplete or invalid last row";

}  // namespace

CSV::CSV(QChar separator, QChar quote, bool multiline)
    : m_separator(separator), m_quote(quote), m_multiline(multiline)
{
}

CSV CSV::comma() { return CSV(QLatin1Char(','), QLatin1Char('"'), true); }
CSV CSV::semicolon() { return CSV(QLatin1Char(';'), QLatin1Char('"'), false); }
CSV CSV::tab() { return CSV(QLatin1Char('\t'), QChar(0x1B), false); }

QString CSV::unquote(QStringView inner) const
{
    // A doubled quote inside a quoted field stands for one quote character.
    const QChar pair[2] = {m_quote, m_quote};
    const QStringView doubled(pair, 2);
    if (!inner.contains(doubled))
        return inner.toString();
    QString result;
    result.reserve(inner.size());
    qsizetype from = 0;
    for (qsizetype at = inner.indexOf(doubled); at >= 0; at = inner.indexOf(doubled, from)) {
        result += inner.mid(from, at - from);
        result += m_quote;
        from = at + 2;
    }
    result += inner.mid(from);
    return result;
}

CSV::Outcome CSV::scan(QStringView text, RowState &state) const
{
    const qsizetype n = text.size();
    for (;;) {
        if (state.quoteStart >= 0) {
            // Inside a quoted field: quote pairs are content; the first lone quote must be
            // followed by the separator or a line end, else the field can never be completed.
            qsizetype i = state.scanPos;
            for (;;) {
                const qsizetype j = text.indexOf(m_quote, i);
                if (j < 0) {
                    state.scanPos = n;
                    return Outcome::Incomplete;
                }
                if (j + 1 < n && text[j + 1] == m_quote) {
                    i = j + 2;
                    continue;
                }
                const qsizetype next = j + 1;
                if (next < n && text[next] != m_separator && !isLineEnd(text[next]))
                    return Outcome::NeverCompletes;
                state.fields.append(unquote(text.sliced(state.quoteStart + 1, j - state.quoteStart - 1)));
                state.pos = (next < n && text[next] == m_separator) ? next + 1 : next;
                state.quoteStart = -1;
                break;
            }
            continue;
        }
        const qsizetype s = state.pos;
        if (s >= n)
            return Outcome::Complete;
        const QChar first = text[s];
        if (first == m_separator) {
            state.fields.append(QString());
            state.pos = s + 1;
            continue;
        }
        if (first == m_quote) {
            state.quoteStart = s;
            state.scanPos = s + 1;
            continue;
        }
        // An unquoted run ends at the separator, a quote or the end of the text.
        qsizetype e = s;
        while (e < n && text[e] != m_separator && text[e] != m_quote)
            ++e;
        if (e == n || text[e] == m_separator) {
            state.fields.append(text.sliced(s, e - s).toString());
            state.pos = e < n ? e + 1 : e;
            continue;
        }
        // A quote inside the run: the run may still end at a line end before it.
        qsizetype k = e - 1;
        while (k > s && !isLineEnd(text[k]))
            --k;
        if (k <= s)
            throw std::runtime_error(kInvalidRow);
        state.fields.append(text.sliced(s, k - s).toString());
        state.pos = k;
    }
}

std::optional<QStringList> CSV::parseIncompleteRow(QStringView text) const
{
    RowState state;
    if (scan(text, state) != Outcome::Complete)
        return std::nullopt;
    return std::move(state.fields);
}

QList<QStringList> CSV::parseLines(const QList<QStringView> &lines) const
{
    QList<QStringList> rows;
    QString pending;
    RowState state;
    bool hasPending = false;
    for (const QStringView line : lines) {
        Outcome outcome;
        if (!hasPending) {
            state = RowState();
            outcome = scan(line, state);
            if (outcome == Outcome::Complete) {
                rows.append(std::move(state.fields));
                continue;
            }
            if (!m_multiline)
                throw std::runtime_error(kInvalidRow);
            if (outcome == Outcome::NeverCompletes)
                throw std::runtime_error(kIncompleteLastRow);
            pending = line.toString();
            hasPending = true;
            continue;
        }
        pending += QLatin1String("\r\n");
        pending += line;
        outcome = scan(pending, state);
        if (outcome == Outcome::NeverCompletes)
            throw std::runtime_error(kIncompleteLastRow);
        if (outcome == Outcome::Complete) {
            rows.append(std::move(state.fields));
            pending.clear();
            hasPending = false;
        }
    }
    if (hasPending)
        throw std::runtime_error(kIncompleteLastRow);
    return rows;
}

QList<QStringView> CSV::splitLines(QStringView text)
{
    QList<QStringView> lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start));
    return lines;
}
