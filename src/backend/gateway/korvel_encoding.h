#pragma once

#include <QByteArray>
#include <QString>

// How texts are put into the back end's addresses and form bodies.
namespace KorvelEncoding {
// URI component: every character except A-Z a-z 0-9 - _ . ! ~ * ' ( ) as the percent-encoding
// of its UTF-8 bytes (upper-case hexadecimal).
QByteArray uriComponent(const QString &text);
// A path segment for a user name, password or e-mail address: the standard Base64 (with "+",
// "/" and "=" padding) of the URI component. Never holds "/"; empty for an empty text.
QByteArray pathSegment(const QString &text);
// A form field name or value (application/x-www-form-urlencoded): A-Z a-z 0-9 - . _ ~ stay,
// a blank becomes "+", every other byte its upper-case percent-encoding.
QByteArray formComponent(const QByteArray &utf8);
}
