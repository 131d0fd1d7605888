#include "spreadsheet/csv.h"

#include "spreadsheet/spreadsheet_budget.h"

#include <algorithm>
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

const QString &sheetName()
{
    static const QString name = QStringLiteral("Sheet1");
    return name;
}

}  // namespace

CSV::CSV(QChar separator, QChar quote, bool multiline)
    : m_separator(separator), m_quote(quote), m_multiline(multiline)
{
}

CSV CSV::comma() { return CSV(QLatin1Char(','), QLatin1Char('"'), true); }
CSV CSV::semicolon() { return CSV(QLatin1Char(';'), QLatin1Char('"'), true); }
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

void CSV::addField(RowState &state, Sink &sink, QStringView raw, bool quoted) const
{
    ++state.count;
    if (sink.budget)
        sink.budget->spendText(quoted ? unquote(raw).size() : raw.size());
    else
        state.fields.append(quoted ? unquote(raw) : raw.toString());
}

void CSV::addRow(RowState &state, Sink &sink) const
{
    if (!sink.budget) {
        sink.rows.append(std::move(state.fields));
        return;
    }
    // A row without fields still takes a row of the sheet.
    sink.budget->spendCells(std::max<qsizetype>(state.count, 1), sheetName());
    if (sink.count.rows == 0)
        sink.count.firstRowFields = state.count;
    ++sink.count.rows;
    sink.count.longestRow = std::max<std::int64_t>(sink.count.longestRow, state.count);
}

CSV::Outcome CSV::scan(QStringView text, RowState &state, Sink &sink) const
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
                addField(state, sink, text.sliced(state.quoteStart + 1, j - state.quoteStart - 1), true);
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
            addField(state, sink, QStringView(), false);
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
            addField(state, sink, text.sliced(s, e - s), false);
            state.pos = e < n ? e + 1 : e;
            continue;
        }
        // A quote inside the run: the run may still end at a line end before it.
        qsizetype k = e - 1;
        while (k > s && !isLineEnd(text[k]))
            --k;
        if (k <= s)
            throw std::runtime_error(kInvalidRow);
        addField(state, sink, text.sliced(s, k - s), false);
        state.pos = k;
    }
}

std::optional<QStringList> CSV::parseIncompleteRow(QStringView text) const
{
    RowState state;
    Sink sink;
    if (scan(text, state, sink) != Outcome::Complete)
        return std::nullopt;
    return std::move(state.fields);
}

template <typename NextLine>
void CSV::parse(NextLine &&nextLine, Sink &sink) const
{
    QString pending;
    RowState state;
    bool hasPending = false;
    QStringView line;
    while (nextLine(line)) {
        Outcome outcome;
        if (!hasPending) {
            state = RowState();
            outcome = scan(line, state, sink);
            if (outcome == Outcome::Complete) {
                addRow(state, sink);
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
        outcome = scan(pending, state, sink);
        if (outcome == Outcome::NeverCompletes)
            throw std::runtime_error(kIncompleteLastRow);
        if (outcome == Outcome::Complete) {
            addRow(state, sink);
            pending.clear();
            hasPending = false;
        }
    }
    if (hasPending)
        throw std::runtime_error(kIncompleteLastRow);
}

QList<QStringList> CSV::parseLines(const QList<QStringView> &lines) const
{
    Sink sink;
    qsizetype next = 0;
    parse([&](QStringView &line) {
        if (next == lines.size())
            return false;
        line = lines.at(next++);
        return true;
    }, sink);
    return std::move(sink.rows);
}

namespace {

// The lines of a text one after the other, as splitLines gives them, without keeping a list.
class LineCursor {
public:
    explicit LineCursor(QStringView text) : m_text(text) {}
    bool operator()(QStringView &line)
    {
        const qsizetype n = m_text.size();
        if (m_start >= n)
            return false;
        qsizetype i = m_start;
        while (i < n && m_text[i] != u'\n' && m_text[i] != u'\r')
            ++i;
        line = m_text.sliced(m_start, i - m_start);
        if (i < n && m_text[i] == u'\r' && i + 1 < n && m_text[i + 1] == u'\n')
            ++i;
        m_start = i + 1;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_start = 0;
};

}  // namespace

QList<QStringList> CSV::parseText(QStringView text) const
{
    Sink sink;
    parse(LineCursor(text), sink);
    return std::move(sink.rows);
}

CSV::Count CSV::countText(QStringView text, SpreadsheetBudget &budget) const
{
    Sink sink;
    sink.budget = &budget;
    parse(LineCursor(text), sink);
    return sink.count;
}

std::int64_t CSV::cellBound(QStringView text) const
{
    // In blocks with a narrow counter and without branches, so that the compiler can take many
    // characters at a time.
    const char16_t separator = m_separator.unicode();
    const char16_t *const data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    std::int64_t count = 1;
    for (qsizetype i = 0; i < n;) {
        // At most three per character: the 16-bit counter cannot overflow in a block.
        const qsizetype end = std::min<qsizetype>(n, i + 16384);
        std::uint16_t block = 0;
        for (; i < end; ++i) {
            const char16_t u = data[i];
            block += std::uint16_t((u == separator) + (u == u'\n') + (u == u'\r'));
        }
        count += block;
    }
    return count;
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
