/*
 * Converts the message to HTML one line at a time. toHtml splits on newlines, drops a trailing
 * carriage return, converts each line and joins the lines with <br> inside a pre-wrap div that
 * keeps spacing. lineToHtml escapes the text between matches of linkPattern and turns each match
 * into a coloured anchor.
 */
#include "zd_failed_application_text.h"

#include <QColor>
#include <QRegularExpression>
#include <QStringList>

namespace ZDFailedApplicationText {

namespace {

// Addresses end at white space and at characters that cannot stand unescaped in them.
const QRegularExpression &linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<web>(?:https?://|www\.)[^\s<>"']+)|(?<mail>[A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(?:\.[A-Za-z0-9\-]+)+))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

QString link(const QString &href, const QString &text)
{
    static const QString colour = QColor::fromRgba(kLinkColor).name();
    return QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>").arg(escaped(href), colour, escaped(text));
}

QString lineToHtml(const QString &line)
{
    QString html;
    qsizetype done = 0;
    auto matches = linkPattern().globalMatch(line);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString address = match.captured();
        // A sentence may end right after an address.
        while (address.endsWith(u'.'))
            address.chop(1);
        // If nothing is left, the match is skipped, and its characters are escaped together with
        // the following plain text.
        if (address.isEmpty())
            continue;
        html += escaped(line.mid(done, match.capturedStart() - done));
        QString href = address;
        if (!match.captured(QStringLiteral("mail")).isEmpty())
            href = QStringLiteral("mailto:") + address;
        else if (address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
            href = QStringLiteral("https://") + address;
        html += link(href, address);
        // Continue right after the kept address, so any chopped dots are escaped as ordinary text.
        done = match.capturedStart() + address.size();
    }
    return html + escaped(line.mid(done));
}

}  // namespace

QString toHtml(const QString &message)
{
    QStringList lines;
    for (QString line : message.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(lineToHtml(line));
    }
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + lines.join(QStringLiteral("<br>"))
           + QStringLiteral("</div>");
}

}  // namespace ZDFailedApplicationText
