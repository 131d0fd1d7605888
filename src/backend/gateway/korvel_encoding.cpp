/*
 * Percent-encodes texts byte by byte over their UTF-8 form, so a character of several bytes
 * becomes several %XX groups. pathSegment Base64-encodes the URI component, and formComponent
 * follows the form rules, with "+" for a blank.
 */
#include "korvel_encoding.h"

namespace KorvelEncoding {

namespace {

bool isAlphaNumeric(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void appendPercent(QByteArray &out, unsigned char byte)
{
    static const char *digits = "0123456789ABCDEF";
    out.append('%');
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 15]);
}

}  // namespace

QByteArray uriComponent(const QString &text)
{
    static const QByteArray unreserved = "-_.!~*'()";
    QByteArray out;
    // Bytes of 0x80 and over never pass isAlphaNumeric or the mark list, so every non-ASCII byte
    // is encoded.
    for (char c : text.toUtf8()) {
        if (isAlphaNumeric(c) || unreserved.contains(c))
            out.append(c);
        else
            appendPercent(out, static_cast<unsigned char>(c));
    }
    return out;
}

QByteArray pathSegment(const QString &text)
{
    return uriComponent(text).toBase64();
}

QByteArray formComponent(const QByteArray &utf8)
{
    static const char *digits = "0123456789ABCDEF";
    // Written straight into a buffer of the largest size needed: this runs on every request body.
    QByteArray out(utf8.size() * 3, Qt::Uninitialized);
    char *write = out.data();
    for (char c : utf8) {
        if (isAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            *write++ = c;
        } else if (c == ' ') {
            *write++ = '+';
        } else {
            const auto byte = static_cast<unsigned char>(c);
            *write++ = '%';
            *write++ = digits[byte >> 4];
            *write++ = digits[byte & 15];
        }
    }
    out.truncate(write - out.constData());
    return out;
}

}  // namespace KorvelEncoding
