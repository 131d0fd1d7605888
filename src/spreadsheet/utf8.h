#pragma once

#include <QByteArrayView>
#include <QString>

// Strict UTF-8: malformed input (bad sequences, overlongs, surrogates, code points past U+10FFFF)
// is an error rather than replacement characters.
namespace Utf8 {
bool isValid(QByteArrayView bytes);
// Length of a byte-order mark at the start (0 or 3).
qsizetype bomLength(QByteArrayView bytes);
// Decodes the bytes, dropping a byte-order mark at the very start; throws std::runtime_error
// naming `what` when the bytes are not valid UTF-8.
QString decode(QByteArrayView bytes, const char *what);
}  // namespace Utf8
