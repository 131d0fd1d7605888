#pragma once

#include "real_number_text.h"

#include <QString>

#include <optional>

// Pure helpers on texts. None keeps state, none logs.
namespace StringExtension {

// The text from start to end; an end beyond the text is cut to its length. Throws
// std::out_of_range when start lies outside [0, length] or end lies before start.
QString getRange(const QString &text, qsizetype start, std::optional<qsizetype> end = std::nullopt);
// stringSlice of the text.
QString slice(const QString &text, qsizetype start, std::optional<qsizetype> end = std::nullopt);

// The text after/before the first/last occurrence of the pattern; the whole text when absent.
QString afterFirst(const QString &text, const QString &pattern);
QString afterLast(const QString &text, const QString &pattern);
QString beforeFirst(const QString &text, const QString &pattern);
QString beforeLast(const QString &text, const QString &pattern);

QString surround(const QString &text, const QString &wrapper = QStringLiteral("/"));
// Drops one trailing occurrence of the suffix.
QString removeTrailing(const QString &text, const QString &suffix);

bool equals(const QString &text, const QString &other);
bool notEquals(const QString &text, const QString &other);
bool equalsIgnoreCase(const QString &text, const QString &other);
// -1, 0 or 1: the lower-cased texts compared code unit by code unit (a prefix sorts first).
int compareToIgnoreCase(const QString &text, const QString &other);

// White space at both ends, by the fixed set of white-space characters below (not Qt's).
QString trim(const QString &text);
bool isTrimSpace(char16_t c);
// Every run of two or more blanks reduced to one blank.
QString trimMid(const QString &text);
// trim, then trimMid.
QString trimAll(const QString &text);
bool isBlank(const QString &text);
bool isNotBlank(const QString &text);

// Optional sign and ASCII digits, nothing else.
bool isInteger(const QString &text);
// The text as an integer; failing that, as a real number truncated toward zero (clamped to the
// 64-bit range); failing that, IntExtension::tryParseBytes; failing that, the default. Never throws.
qint64 toInt(const QString &text, qint64 defaultValue = 0);

// Unless the text is exactly "--", every "--" becomes a soft hyphen (U+00AD).
QString resolveSoftHyphen(const QString &text);
// Diacritics removed, the dashes U+2010..U+2015 as "-", , ; / \ : ' " and blanks as "_", trimAll.
QString toSafeFilename(const QString &text);

}  // namespace StringExtension

// Slicing with negative indices counted from the end; an empty text when start >= end.
QString stringSlice(const QString &text, qsizetype start, std::optional<qsizetype> end = std::nullopt);

bool looksLikeJsonObject(const QString &text);  // "{" ... "}"
bool looksLikeJsonArray(const QString &text);   // "[" ... "]"
bool isJsonParsable(const QString &text);       // the JSON decoder accepts the text
bool looksLikeJson(const QString &text);        // looks like an object or array and parses
bool looksLikeHexColor(const QString &text);    // "#" and exactly 3 or 6 hexadecimal digits
