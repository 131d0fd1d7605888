#include "spreadsheet/sheet.h"

#include "spreadsheet/cell_text_cleaner.h"
#include "spreadsheet/cell_text_cleaning.h"

#include <optional>
#include <stdexcept>
#include <utility>

Sheet::Sheet() = default;

Sheet::Sheet(QList<QStringList> data, QList<QList<Style>> style, Texts texts)
    : m_data(std::move(data)), m_style(std::move(style))
{
    doUpdate(texts);
}

QString Sheet::convertSpecialCharactersOnCell(const QString &text)
{
    return CellTextCleaning::cleaned(text);
}

QStringList Sheet::getRow(qsizetype position) const
{
    if (position < 0 || position >= m_data.size())
        throw std::out_of_range("Row " + std::to_string(position) + " is outside the sheet of "
                                + std::to_string(m_data.size()) + " rows");
    return m_data.at(position);
}

int Sheet::getColumnCount() const
{
    return m_data.isEmpty() ? 0 : int(m_data.first().size());
}

QString Sheet::toString() const
{
    QString result;
    for (const QStringList &row : m_data) {
        result += row.join(QLatin1Char('\t'));
        result += QLatin1Char('\n');
    }
    return result;
}

void Sheet::doUpdate(Texts texts)
{
    doAdjustRowsToLength();
    doConvertSpecialCharacters(texts);
    doRemoveLastColumns(getEmptyLastColumns());
    doRemoveLastRows();
    m_indexed = false;
}

const Index &Sheet::index() const
{
    if (!m_indexed) {
        doUpdateIndex();
        m_indexed = true;
    }
    return m_index;
}

void Sheet::doAdjustRowsToLength()
{
    qsizetype length = 0;
    for (const QStringList &row : std::as_const(m_data))
        length = std::max(length, row.size());
    while (m_style.size() < m_data.size())
        m_style.append(QList<Style>());
    const Style defaultStyle;
    for (qsizetype r = 0; r < m_data.size(); ++r) {
        if (m_data[r].size() < length) {
            QStringList &row = m_data[r];
            row.reserve(length);
            while (row.size() < length)
                row.append(QString());
        }
        if (m_style[r].size() < length) {
            QList<Style> &styleRow = m_style[r];
            styleRow.reserve(length);
            while (styleRow.size() < length)
                styleRow.append(defaultStyle);
        }
    }
}

void Sheet::doConvertSpecialCharacters(Texts texts)
{
    if (texts == Texts::Cleaned)
        return;
    CellTextCleaner cleaner;
    for (QStringList &row : m_data) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (std::optional<QString> replacement = cleaner.replacementOf(row.at(c)))
                row[c] = std::move(*replacement);
        }
    }
}

qsizetype Sheet::getEmptyLastColumns() const
{
    if (m_data.isEmpty())
        return 0;
    const qsizetype columns = m_data.first().size();
    if (columns == 0)
        return 0;
    // The last column that holds a text in some row decides.
    qsizetype lastFilled = -1;
    for (const QStringList &row : m_data) {
        for (qsizetype c = std::min(columns, row.size()) - 1; c > lastFilled; --c) {
            if (!row.at(c).isEmpty()) {
                lastFilled = c;
                break;
            }
        }
        if (lastFilled == columns - 1)
            return 0;
    }
    if (lastFilled < 0)
        return 0;  // every column empty: nothing is removed
    return columns - 1 - lastFilled;
}

void Sheet::doRemoveLastColumns(qsizetype count)
{
    if (count <= 0)
        return;
    for (QStringList &row : m_data)
        row.resize(row.size() - count);
    for (QList<Style> &row : m_style)
        row.resize(std::max<qsizetype>(0, row.size() - count));
}

void Sheet::doRemoveLastRows()
{
    qsizetype last = m_data.size() - 1;
    for (; last >= 0; --last) {
        bool empty = true;
        for (const QString &text : std::as_const(m_data.at(last))) {
            if (!text.isEmpty()) {
                empty = false;
                break;
            }
        }
        if (!empty)
            break;
    }
    if (last < 0)
        return;  // every row empty: nothing is removed
    m_data.resize(last + 1);
    if (m_style.size() > last + 1)
        m_style.resize(last + 1);
}

void Sheet::doUpdateIndex() const
{
    m_index.clear();
    if (m_data.isEmpty() || m_data.first().isEmpty())
        return;
    m_index.rowKeys.reserve(m_data.size());
    for (qsizetype r = 0; r < m_data.size(); ++r)
        m_index.rowKeys.insert(m_data.at(r).first(), int(r));
    const QStringList &header = m_data.first();
    for (qsizetype c = 0; c < header.size(); ++c)
        m_index.columnKeys.insert(header.at(c), int(c));
}
