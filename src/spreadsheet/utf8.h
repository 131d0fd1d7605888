#pragma once

#include <QByteArrayView>
#include <QString>

// Strict UTF-8: malformed input (bad sequences, overlongs, surrogates, code points past U+10FFFF)
// is an error rather than replacement characters.
namespace Utf8 {
bool isValid(QByteArrayView bytes);
// Length of a sequence cut off at the end of the bytes (0 to 3): a lead byte and the
// continuation bytes after it, fewer than it announces. Such bytes are valid once the rest follows.
qsizetype incompleteTail(QByteArrayView bytes);
// Length of a byte-order mark at the start (0 or 3).
qsizetype bomLength(QByteArrayView bytes);
// Decodes the bytes, dropping a byte-order mark at the very start; throws std::runtime_error
// naming `what` when the bytes are not valid UTF-8.
QString decode(QByteArrayView bytes, const char *what);
// What decode() decodes, for reading it piece by piece instead: the bytes without the marks it
// drops (the one at the start, and one more right after it, which QString::fromUtf8 drops), with
// the same failure.
QByteArrayView checkedText(QByteArrayView bytes, const char *what);
// Valid UTF-8 decoded to UTF-16 as it is, a byte-order mark too: the number of units written to
// `out` (never more than the number of bytes), or -1 when the bytes are not valid UTF-8.
qsizetype decodeTo(QByteArrayView bytes, char16_t *out);
// The number of UTF-16 units of valid UTF-8.
qsizetype utf16Length(QByteArrayView bytes);
}  // namespace Utf8
