#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <utility>

// Cleans the cell texts of one sheet (CellTextCleaning). Cells that share one text (a
// shared string, a repeated cell) share its cleaned form too, and the text is looked at once: a
// long text used by thousands of cells must neither be copied nor scanned once per cell. Short
// texts are cheap to look at; they go through the cache only when they need cleaning. The cache
// keeps each source text alive, so no other text can come to lie at its address while the
// cleaner is used.
class CellTextCleaner {
public:
    // What a cell holding the text is to hold instead, or nothing when it keeps the text. Takes
    // the cell's own text, not a copy: whether other cells share it decides how it is cleaned.
    std::optional<QString> replacementOf(const QString &text);

private:
    struct Cleaned {
        QString source;
        QString result;
    };

    std::optional<QString> cleanShared(const QString &text);

    QHash<std::pair<const QChar *, qsizetype>, Cleaned> m_cache;
    std::pair<const QChar *, qsizetype> m_lastKey{nullptr, -1};
    QString m_lastResult;
};
