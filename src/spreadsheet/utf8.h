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
}  // namespace Utf8
