#include "spreadsheet/cell_text_cleaner.h"

#include "spreadsheet/cell_text_cleaning.h"

namespace {

// From this length on, a text that several cells share is looked at once for all of them.
constexpr qsizetype kLongText = 64;

}  // namespace

std::optional<QString> CellTextCleaner::replacementOf(const QString &text)
{
    using CellTextCleaning::needsCleaning;
    if (text.size() < kLongText) {
        if (!needsCleaning(text))
            return std::nullopt;
        if (text.isDetached())
            return CellTextCleaning::cleaned(text);
        return cleanShared(text);
    }
    if (!text.isDetached())
        return cleanShared(text);
    if (needsCleaning(text))
        return CellTextCleaning::cleaned(text);
    return std::nullopt;
}

std::optional<QString> CellTextCleaner::cleanShared(const QString &text)
{
    const std::pair<const QChar *, qsizetype> key(text.constData(), text.size());
    if (key != m_lastKey) {
        auto found = m_cache.find(key);
        if (found == m_cache.end())
            found = m_cache.insert(key, Cleaned{text, CellTextCleaning::cleaned(text)});
        m_lastKey = key;
        m_lastResult = found->result;
    }
    // A text that needs no cleaning stays as it is.
    if (m_lastResult.constData() == text.constData() && m_lastResult.size() == text.size())
        return std::nullopt;
    return m_lastResult;
}
