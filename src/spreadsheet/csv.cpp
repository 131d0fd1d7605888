#include "spreadsheet/csv.h"

#include "spreadsheet/cell_text_cleaning.h"
#include "spreadsheet/spreadsheet_budget.h"
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/utf8.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Where "$" matches in multi-line mode: before these characters (and at the end of the text).
inline bool isLineEnd(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

// The first of two values in a text, looked for a word at a time: four UTF-16 units or eight
// bytes per step. A lane that equals the value becomes zero after the exclusive or; the
// subtraction sets the high bit of the lowest such lane (a borrow can mark lanes above it too,
// never one below), so the lowest marked lane is the first match.
template <typename Unit>
class EitherOf {
public:
    EitherOf(Unit a, Unit b) : m_a(a), m_b(b), m_as(kOnes * std::uint64_t(a)), m_bs(kOnes * std::uint64_t(b)) {}

    // The position of the first match at or after `from`, or n.
    qsizetype find(const Unit *data, qsizetype from, qsizetype n) const
    {
        if constexpr (std::endian::native == std::endian::little) {
            if (n - from >= kLanes) {
                for (qsizetype i = from;; i += kLanes) {
                    // The last word overlaps units already looked at, which hold no match.
                    const bool last = i >= n - kLanes;
                    if (last)
                        i = n - kLanes;
                    std::uint64_t word;
                    std::memcpy(&word, data + i, sizeof word);
                    const std::uint64_t x = word ^ m_as;
                    const std::uint64_t y = word ^ m_bs;
                    const std::uint64_t marked = (((x - kOnes) & ~x) | ((y - kOnes) & ~y)) & kHighs;
                    if (marked)
                        return i + qsizetype(std::countr_zero(marked) / (8 * sizeof(Unit)));
                    if (last)
                        return n;
                }
            }
        }
        for (qsizetype i = from; i < n; ++i) {
            if (data[i] == m_a || data[i] == m_b)
                return i;
        }
        return n;
    }

private:
    static constexpr qsizetype kLanes = qsizetype(sizeof(std::uint64_t) / sizeof(Unit));
    static constexpr std::uint64_t kOnes = ~std::uint64_t(0) / ((std::uint64_t(1) << (8 * sizeof(Unit))) - 1);
    static constexpr std::uint64_t kHighs = kOnes << (8 * sizeof(Unit) - 1);

    Unit m_a;
    Unit m_b;
    std::uint64_t m_as;
    std::uint64_t m_bs;
};

// One more than the separators and line-end characters of a text. In blocks with a narrow counter
// and without branches, so that the compiler can take many units at a time.
template <typename Unit>
std::int64_t countBound(const Unit *data, qsizetype n, Unit separator)
{
    std::int64_t count = 1;
    for (qsizetype i = 0; i < n;) {
        // At most three per unit: the 16-bit counter cannot overflow in a block.
        const qsizetype end = std::min<qsizetype>(n, i + 16384);
        std::uint16_t block = 0;
        for (; i < end; ++i) {
            const Unit u = data[i];
            block += std::uint16_t((u == separator) + (u == Unit('\n')) + (u == Unit('\r')));
        }
        count += block;
    }
    return count;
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

QStringView CSV::unquoted(QStringView inner, std::u16string &scratch) const
{
    // A doubled quote inside a quoted field stands for one quote character.
    const char16_t quote = m_quote.unicode();
    const char16_t *const from = inner.utf16();
    const qsizetype n = inner.size();
    qsizetype i = 0;
    while (i + 1 < n && !(from[i] == quote && from[i + 1] == quote))
        ++i;
    if (i + 1 >= n)
        return inner;
    scratch.assign(from, from + i);
    for (; i < n; ++i) {
        scratch += from[i];
        if (from[i] == quote && i + 1 < n && from[i + 1] == quote)
            ++i;
    }
    return QStringView(scratch.data(), qsizetype(scratch.size()));
}

qsizetype CSV::unquotedLength(QStringView inner) const
{
    qsizetype length = inner.size();
    for (qsizetype i = 0; i + 1 < inner.size(); ++i) {
        if (inner[i] == m_quote && inner[i + 1] == m_quote) {
            --length;
            ++i;
        }
    }
    return length;
}

void CSV::addField(RowState &state, Sink &sink, QStringView raw, bool quoted) const
{
    ++state.count;
    if (sink.budget) {
        sink.budget->spendText(quoted ? unquotedLength(raw) : raw.size());
        return;
    }
    const QStringView text = quoted ? unquoted(raw, sink.scratch) : raw;
    sink.rows.append(sink.fieldText == FieldText::Cleaned ? CellTextCleaning::cleanedInto(text, sink.texts)
                                                             : sink.texts.add(text));
}

void CSV::addRow(RowState &state, Sink &sink) const
{
    if (!sink.budget) {
        sink.rows.endRow();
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
    const EitherOf<char16_t> runEnd(m_separator.unicode(), m_quote.unicode());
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
        const qsizetype e = runEnd.find(text.utf16(), s, n);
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
    return sink.rows.openRow();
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
    return sink.rows.toRows();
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

template <typename NextLine>
SheetTexts CSV::rowsOf(NextLine &&nextLine, FieldText fieldText, qsizetype cellsHint) const
{
    Sink sink;
    sink.fieldText = fieldText;
    sink.rows.reserve(cellsHint, 0);
    parse(std::forward<NextLine>(nextLine), sink);
    return std::move(sink.rows);
}

template <typename NextLine>
CSV::Count CSV::countOf(NextLine &&nextLine, SpreadsheetBudget &budget) const
{
    Sink sink;
    sink.budget = &budget;
    parse(std::forward<NextLine>(nextLine), sink);
    return sink.count;
}

QList<QStringList> CSV::parseText(QStringView text) const
{
    return rowsOf(LineCursor(text), FieldText::AsRead).toRows();
}

CSV::Count CSV::countText(QStringView text, SpreadsheetBudget &budget) const
{
    return countOf(LineCursor(text), budget);
}

std::int64_t CSV::cellBound(QStringView text) const
{
    return countBound(text.utf16(), text.size(), m_separator.unicode());
}

namespace {

// The lines of valid UTF-8 text, split as LineCursor splits them, each decoded into a buffer
// that the next line reuses.
class Utf8LineCursor {
public:
    explicit Utf8LineCursor(QByteArrayView text) : m_text(text), m_buffer(256) {}
    bool operator()(QStringView &line)
    {
        const qsizetype n = m_text.size();
        if (m_start >= n)
            return false;
        const char *const data = m_text.data();
        qsizetype i = m_lineEnd.find(data, m_start, n);
        // A line end is a byte of its own in UTF-8, so each line is valid UTF-8 as well.
        const QByteArrayView bytes = m_text.sliced(m_start, i - m_start);
        if (qsizetype(m_buffer.size()) < bytes.size())
            m_buffer.resize(size_t(bytes.size()));
        const qsizetype length = Utf8::decodeTo(bytes, m_buffer.data());
        if (length < 0)
            throw std::logic_error("The text to split is not valid UTF-8");
        line = QStringView(m_buffer.data(), length);
        if (i < n && data[i] == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        m_start = i + 1;
        return true;
    }

private:
    QByteArrayView m_text;
    qsizetype m_start = 0;
    std::vector<char16_t> m_buffer;
    EitherOf<char> m_lineEnd{'\n', '\r'};
};

}  // namespace

SheetTexts CSV::parseUtf8(QByteArrayView text, FieldText fieldText) const
{
    // Every field takes a separator or a line end: room for that many cells is never too little.
    // Room is only reserved, not used, but never for more cells than a read may make.
    const std::int64_t cells = std::min<std::int64_t>(cellBoundUtf8(text), SpreadsheetLimits::kMaxCells);
    return rowsOf(Utf8LineCursor(text), fieldText, qsizetype(cells));
}

CSV::Count CSV::countUtf8(QByteArrayView text, SpreadsheetBudget &budget) const
{
    return countOf(Utf8LineCursor(text), budget);
}

std::int64_t CSV::cellBoundUtf8(QByteArrayView text) const
{
    const char16_t separator = m_separator.unicode();
    if (separator >= 0x80)
        return cellBound(QString::fromUtf8(text));  // no single byte to count
    return countBound(text.data(), text.size(), char(separator));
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
