#include "yaml_text_writer.h"

#include "manifest/yaml_document_reader.h"
#include "manifest/yaml_read_exception.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace {

const QString bareLetters = QStringLiteral(
    "àèìòùÀÈÌÒÙáéíóúýÁÉÍÓÚÝâêîôûÂÊÎÔÛãñõÃÑÕäëïöüÿÄËÏÖÜŸçÇßØøÅåÆæœ");

bool isBareChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '@' || u == '/'
        || u == '.' || u == ' ' || u == '\t' || u == '-' || bareLetters.contains(c);
}

// Characters that no YAML scalar may hold as they are: they are written as escapes.
bool needsEscape(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != '\t') || u == 0x7f || (u >= 0x80 && u <= 0x9f) || u == 0x2028 || u == 0x2029
        || u == 0xfeff || u == 0xfffe || u == 0xffff || c.isSurrogate();
}

bool hasEscapes(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (needsEscape(text[i]))
            return true;
    }
    return false;
}

QString doubleQuoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'"') {
            out += QStringLiteral("\\\"");
        } else if (needsEscape(c)) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + u'"';
}

// "---" or "..." alone or before a blank marks the start or end of a document when it opens a
// line, as a key of the top level does.
bool startsWithDocumentMarker(const QString &text)
{
    return (text.startsWith(QLatin1String("---")) || text.startsWith(QLatin1String("...")))
        && (text.size() == 3 || text[3] == u' ' || text[3] == u'\t');
}

}  // namespace

QString YamlTextWriter::realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral(".nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-.inf") : QStringLiteral(".inf");
    char buf[64];
    // Shortest digits that read back exactly, then laid out plainly from 1e-6 to below 1e21.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const QString sci = QString::fromLatin1(buf, res.ptr - buf);
    const qsizetype e = sci.indexOf(u'e');
    const int exponent = sci.mid(e + 1).toInt();
    const bool negative = sci.startsWith(u'-');
    QString digits = sci.left(e).remove(u'-').remove(u'.');
    QString out;
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        if (exponent >= 0) {
            if (digits.size() <= exponent + 1)
                out = digits + QString(exponent + 1 - digits.size(), u'0') + QStringLiteral(".0");
            else
                out = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
        } else {
            out = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
        }
    } else {
        out = digits.left(1);
        if (digits.size() > 1)
            out += u'.' + digits.mid(1);
        out += u'e' + QString(exponent < 0 ? u'-' : u'+') + QString::number(std::abs(exponent));
    }
    return negative ? u'-' + out : out;
}

bool YamlTextWriter::isPlainSafe(const QString &text)
{
    if (text.isEmpty() || text != text.trimmed() || hasEscapes(text))
        return false;
    if (QStringLiteral(",[]{}#&*!|>'\"%@`").contains(text[0]))
        return false;
    // "-", "?" and ":" are indicators only alone or before a blank; before anything else they start
    // a plain text ("-x", "?q").
    if (QStringLiteral("-?:").contains(text[0]) && (text.size() == 1 || text[1] == u' ' || text[1] == u'\t'))
        return false;
    if (text.contains(QLatin1String(": ")) || text.contains(QLatin1String(":\t")) || text.endsWith(u':')
        || text.contains(QLatin1String(" #")) || text.contains(QLatin1String("\t#")) || text.contains(u'\n')
        || text.contains(u'\r'))
        return false;
    if (text == QLatin1String("---") || text == QLatin1String("..."))
        return false;
    try {
        return YamlDocumentReader::typedPlainScalar(text) == ManifestValue(text);
    } catch (const YamlReadException &) {
        return false;  // read bare, it would be refused (an integer out of range): quoted instead
    }
}

QString YamlTextWriter::quoted(const QString &text)
{
    if (!text.contains(u'\'') && !hasEscapes(text))
        return u'\'' + text + u'\'';
    return doubleQuoted(text);
}

QString YamlTextWriter::scalarText(const QString &text)
{
    if (text.isEmpty())
        return {};
    bool bare = !text.startsWith(u'@') && !text.startsWith(u'-');
    for (QChar c : text)
        bare = bare && isBareChar(c);
    if (bare && isPlainSafe(text))
        return text;
    return quoted(text);
}

QString YamlTextWriter::keyText(const ManifestValue &key)
{
    // Keys are quoted alike at every depth, although only the top level's start a line.
    if (key.isText())
        return isPlainSafe(key.text()) && !startsWithDocumentMarker(key.text()) ? key.text() : quoted(key.text());
    return valueLines(key).front().text;
}

YamlTextWriter::Lines YamlTextWriter::textLines(const QString &text)
{
    if (!text.contains(u'\n') || hasEscapes(QString(text).remove(u'\n')))
        return {{scalarText(text)}};
    QString body = text;
    int trailingBreaks = 0;
    while (body.endsWith(u'\n')) {
        body.chop(1);
        ++trailingBreaks;
    }
    // The reader takes the indentation from the first line with more than blanks, so when that
    // line or an empty line before it starts with a blank the indentation is given; more than one
    // final line break needs "+" to keep them all.
    bool blankBeforeContent = false;
    for (const QString &line : body.split(u'\n')) {
        blankBeforeContent = blankBeforeContent || line.startsWith(u' ');
        if (!line.trimmed().isEmpty())
            break;
    }
    QString header = QStringLiteral("|");
    if (blankBeforeContent || (body.isEmpty() && trailingBreaks > 0))
        header += u'2';
    if (trailingBreaks == 0)
        header += u'-';
    else if (trailingBreaks > 1 || body.isEmpty())
        header += u'+';
    Lines lines{{header}};
    QStringList parts = body.split(u'\n');
    for (int i = 1; i < trailingBreaks; ++i)
        parts << QString();
    for (const QString &part : parts)
        lines.push_back({part, true});
    return lines;
}

YamlTextWriter::Lines YamlTextWriter::valueLines(const ManifestValue &value)
{
    using Kind = ManifestValue::Kind;
    switch (value.kind()) {
    case Kind::Null:
        return {{QStringLiteral("null")}};
    case Kind::Text:
        return textLines(value.text());
    case Kind::Integer:
    case Kind::Bool:
        return {{value.textForm()}};
    case Kind::Real:
        return {{realText(value.real())}};
    case Kind::List: {
        if (value.items().empty())
            return {{QStringLiteral("[]")}};
        Lines lines;
        for (const ManifestValue &item : value.items()) {
            Lines inner = valueLines(item);
            for (size_t i = 0; i < inner.size(); ++i)
                lines.push_back({(i == 0 ? QStringLiteral("- ") : QStringLiteral("  ")) + inner[i].text, inner[i].literal});
        }
        return lines;
    }
    case Kind::Map: {
        if (value.entries().empty())
            return {{QStringLiteral("{}")}};
        Lines lines;
        for (const auto &[key, entry] : value.entries()) {
            QString k = keyText(key);
            // YAML readers take a key on the line of its value only up to 1024 characters
            // (yaml-cpp counts bytes); a longer one is written as an explicit "? key" line.
            if (k.toUtf8().size() > maxImplicitKeyBytes) {
                lines.push_back({QStringLiteral("? ") + k});
                k.clear();
            }
            Lines inner = valueLines(entry);
            if ((entry.isList() || entry.isMap()) && !entry.isEmptyCollection()) {
                lines.push_back({k + u':'});
                for (const Line &l : inner)
                    lines.push_back({QStringLiteral("  ") + l.text, l.literal});
            } else {
                lines.push_back({k + QStringLiteral(": ") + inner.front().text});
                for (size_t i = 1; i < inner.size(); ++i)
                    lines.push_back({QStringLiteral("  ") + inner[i].text, inner[i].literal});
            }
        }
        return lines;
    }
    }
    return {};
}

QString YamlTextWriter::applyQuoteRule(const QString &line)
{
    QString t = line;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    if (t.isEmpty() || (t.back() != u'"' && t.back() != u'\''))
        return line;
    const QChar q = t.back();
    const qsizetype first = t.indexOf(q);
    const QString p = t.left(first);
    const QString rest = t.mid(first + 1);
    const qsizetype next = rest.indexOf(q);
    const QString v = next < 0 ? QString() : rest.left(next);
    if (v.startsWith(u'>') || v.contains(u'"') || v.contains(u'\''))
        return line;
    // Only a whole quoted value at the end of the line loses its quotes, and only when it reads
    // back as the same text without them.
    if (t != p + q + v + q || !isPlainSafe(v) || (q == u'"' && v.contains(u'\\')))
        return line;
    return p + v;
}

QString YamlTextWriter::write(const ManifestValue &map)
{
    QStringList out;
    for (const Line &line : valueLines(map))
        out << (line.literal ? line.text : applyQuoteRule(line.text));
    return out.join(u'\n') + u'\n';
}
