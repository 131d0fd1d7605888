#pragma once

#include <QString>

#include <optional>

// Display formatting shared by views and stores. Static, so that it serves both as a base class
// and as ZDFormattersMixin::formatTimestamp(...) from anywhere.
class ZDFormattersMixin {
public:
    // Local "yyyy-MM-dd HH:mm:ss.zzz"; "--" for a value below 1 (no time known).
    static QString formatTimestamp(qint64 millisecondsSinceEpoch);
    // None for "" and for "--" (the shown form of a missing value), otherwise the text.
    static std::optional<QString> nullForEmpty(const QString &text);
};
