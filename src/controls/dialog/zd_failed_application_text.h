#pragma once

#include <QString>

// The message of the failed-application screen as rich text: HTML-escaped first, then the web
// addresses (http://, https://, "www.") and e-mail addresses (as mailto:) become links in yellow;
// a full stop at the end of an address is not part of the link. Lines stay lines.
namespace ZDFailedApplicationText {

inline constexpr unsigned kBoxColor = 0xFFF44336;   // material red
inline constexpr unsigned kLinkColor = 0xFFFFEB3B;  // material yellow
inline constexpr int kPadding = 16;

QString toHtml(const QString &message);

}  // namespace ZDFailedApplicationText
