/*
 * Parses YAML text with yaml-cpp into a ManifestValue tree. read first runs checkOneDocument,
 * which streams parse events only to find where documents start, then loads the one document and
 * hands it to a Converter. The Converter walks nodes recursively, counting depth and total visits
 * against the reader's limits, and types scalars through typedPlainScalar. typedPlainScalar tries
 * null, truth values, coreInteger and coreReal in turn. Explicit tags are checked against that
 * typing, and yaml-cpp's exceptions are rewrapped as YamlReadException with an "Invalid YAML: "
 * prefix.
 */
#include "yaml_document_reader.h"

#include "manifest/yaml_read_exception.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// yaml-cpp reports core tags in full form, so "!!str" arrives as this prefix followed by "str".
const QString tagPrefix = QStringLiteral("tag:yaml.org,2002:");

// Compiles each pattern once per thread and caches it; the anchored form must match the whole
// text, so "12a" fails the integer pattern instead of matching its prefix.
bool matches(const QString &pattern, const QString &text)
{
    thread_local QHash<QString, QRegularExpression> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end())
        it = compiled.insert(pattern, QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    return it->match(text).hasMatch();
}

QString where(const YAML::Mark &mark)
{
    if (mark.is_null())
        return {};
    return QStringLiteral(" (line %1, column %2)").arg(mark.line + 1).arg(mark.column + 1);
}

// Returns nullopt when the text has none of the three integer forms, letting the caller try a
// real; a matching form that does not fit a qint64 throws instead.
std::optional<ManifestValue> coreInteger(const QString &text)
{
    bool ok = false;
    qint64 v = 0;
    // The prefix is stripped before converting, so "0o17" reads as 15 and "0x1F" as 31.
    if (matches(QStringLiteral("[-+]?[0-9]+"), text))
        v = text.toLongLong(&ok, 10);
    else if (matches(QStringLiteral("0o[0-7]+"), text))
        v = text.mid(2).toLongLong(&ok, 8);
    else if (matches(QStringLiteral("0x[0-9a-fA-F]+"), text))
        v = text.mid(2).toLongLong(&ok, 16);
    else
        return std::nullopt;
    // ok is false only when the digits overflow, e.g. "9223372036854775808", one above the qint64
    // maximum.
    if (!ok)
        throw YamlReadException(QStringLiteral("The integer %1 is out of range.").arg(text));
    return ManifestValue(v);
}

// Called after coreInteger, so "12" never reaches it; "1.", ".5" and "1e3" match the first pattern
// and read as 1.0, 0.5 and 1000.0, while "." alone matches nothing.
std::optional<ManifestValue> coreReal(const QString &text)
{
    if (matches(QStringLiteral(R"([-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?)"), text))
        return ManifestValue(text.toDouble());
    // Only a leading "-" negates, so "+.inf" is positive infinity.
    if (matches(QStringLiteral(R"([-+]?(\.inf|\.Inf|\.INF))"), text))
        return ManifestValue(text.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                                   : std::numeric_limits<double>::infinity());
    // The NaN forms carry no sign, so "-.nan" stays text.
    if (matches(QStringLiteral(R"(\.nan|\.NaN|\.NAN)"), text))
        return ManifestValue(std::numeric_limits<double>::quiet_NaN());
    return std::nullopt;
}

// A key's identity for the repeated-key check: equal keys of the same kind collide.
QString keyIdentity(const ManifestValue &key)
{
    // The kind prefix keeps the integer 1 and the text "1" apart; reals use 17 significant digits,
    // so distinct doubles give distinct identities.
    return QString::number(static_cast<int>(key.kind())) + u':'
        + (key.kind() == ManifestValue::Kind::Real ? QString::number(key.real(), 'g', 17) : key.textForm());
}

// One Converter serves one read, since m_nodes counts every node visited across the whole tree,
// keys included.
class Converter {
public:
    // depth is the node's nesting level, 0 at the document root.
    ManifestValue convert(const YAML::Node &node, int depth)
    {
        if (depth > YamlDocumentReader::maxDepth)
            throw YamlReadException(QStringLiteral("The document is nested too deeply%1.").arg(where(node.Mark())));
        // Visits are counted, not distinct nodes: an alias to a large sequence is walked again at
        // each use, so repeated aliases reach maxNodes.
        if (++m_nodes > YamlDocumentReader::maxNodes)
            throw YamlReadException(QStringLiteral("The document holds too many values."));
        const QString tag = QString::fromStdString(node.Tag());
        switch (node.Type()) {
        case YAML::NodeType::Undefined:
        case YAML::NodeType::Null:
            // An empty node tagged "!" or "!!str" becomes an empty text rather than none.
            if (tag == QLatin1String("!") || tag == tagPrefix + QLatin1String("str"))
                return ManifestValue(QString());
            // Other empty nodes must carry no tag or the null one; "!!int" on an empty value
            // throws.
            checkCollectionTag(tag, QStringLiteral("null"), node);
            return ManifestValue();
        case YAML::NodeType::Scalar:
            return scalar(QString::fromStdString(node.Scalar()), tag, node);
        case YAML::NodeType::Sequence: {
            checkCollectionTag(tag, QStringLiteral("seq"), node);
            ManifestValue list = ManifestValue::list();
            for (const YAML::Node &item : node)
                list.append(convert(item, depth + 1));
            return list;
        }
        case YAML::NodeType::Map: {
            checkCollectionTag(tag, QStringLiteral("map"), node);
            ManifestValue map = ManifestValue::map();
            QSet<QString> seen;
            // Keys are checked in document order, so a repeat is reported at its second
            // occurrence.
            for (const auto &entry : node) {
                ManifestValue key = convert(entry.first, depth + 1);
                if (!key.isScalar())
                    throw YamlReadException(
                        QStringLiteral("A mapping or sequence as a key is not supported%1.").arg(where(entry.first.Mark())));
                // Keys repeat by typed value: plain 0x1 and 1 both read as the integer 1 and
                // collide.
                const QString id = keyIdentity(key);
                if (seen.contains(id))
                    throw YamlReadException(
                        QStringLiteral("Duplicate mapping key \"%1\"%2.").arg(key.textForm(), where(entry.first.Mark())));
                seen.insert(id);
                map.set(std::move(key), convert(entry.second, depth + 1));
            }
            return map;
        }
        }
        return {};
    }

private:
    // Accepts no tag, the non-specific "?" or "!", or the matching core tag; "!!map" on a sequence
    // or a custom "!foo" throws.
    static void checkCollectionTag(const QString &tag, const QString &expected, const YAML::Node &node)
    {
        if (tag.isEmpty() || tag == QLatin1String("?") || tag == QLatin1String("!") || tag == tagPrefix + expected)
            return;
        throw YamlReadException(QStringLiteral("Unsupported tag \"%1\"%2.").arg(tag, where(node.Mark())));
    }

    static ManifestValue scalar(const QString &text, const QString &tag, const YAML::Node &node)
    {
        // yaml-cpp gives quoted and block scalars the tag "!" and plain ones "?", so the first
        // stays text and the second is typed.
        if (tag == QLatin1String("!") || tag == tagPrefix + QLatin1String("str"))
            return ManifestValue(text);
        if (tag == QLatin1String("?") || tag.isEmpty())
            return YamlDocumentReader::typedPlainScalar(text);
        // An explicit core tag must fit its value.
        const ManifestValue typed = YamlDocumentReader::typedPlainScalar(text);
        const struct {
            const char *name;
            ManifestValue::Kind kind;
        } tags[] = {{"null", ManifestValue::Kind::Null},
                    {"bool", ManifestValue::Kind::Bool},
                    {"int", ManifestValue::Kind::Integer},
                    {"float", ManifestValue::Kind::Real}};
        for (const auto &t : tags) {
            if (tag != tagPrefix + QLatin1String(t.name))
                continue;
            if (typed.kind() == t.kind)
                return typed;
            // An integer widens to a real under "!!float": "!!float 3" gives 3.0.
            if (t.kind == ManifestValue::Kind::Real && typed.kind() == ManifestValue::Kind::Integer)
                return ManifestValue(static_cast<double>(typed.integer()));
            throw YamlReadException(
                QStringLiteral("\"%1\" is not a value of tag \"%2\"%3.").arg(text, tag, where(node.Mark())));
        }
        // Any other tag, including "!!seq" or "!!map" on a scalar, is refused.
        throw YamlReadException(QStringLiteral("Unsupported tag \"%1\"%2.").arg(tag, where(node.Mark())));
    }

    int m_nodes = 0;
};

// Notes where each document starts; the parse events themselves are not needed.
class DocumentStarts : public YAML::EventHandler {
public:
    // Read after each HandleNextDocument call to compare where successive documents began.
    YAML::Mark last;

    void OnDocumentStart(const YAML::Mark &mark) override { last = mark; }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark &, YAML::anchor_t) override {}
    void OnAlias(const YAML::Mark &, YAML::anchor_t) override {}
    void OnScalar(const YAML::Mark &, const std::string &, YAML::anchor_t, const std::string &) override {}
    void OnSequenceStart(const YAML::Mark &, const std::string &, YAML::anchor_t, YAML::EmitterStyle::value) override {}
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark &, const std::string &, YAML::anchor_t, YAML::EmitterStyle::value) override {}
    void OnMapEnd() override {}
};

// Whether the text holds a document; throws when it holds more than one, or text after the
// document that no rule takes. yaml-cpp's LoadAll must not be used on outside text: on a token
// that fits nowhere (a stray ",") its parser reports an empty document without moving on, and
// LoadAll collects those for ever. So the parser is called at most three times here: a third
// document that starts where the second did means nothing was taken.
bool checkOneDocument(const std::string &text)
{
    std::istringstream in(text);
    YAML::Parser parser(in);
    DocumentStarts starts;
    // No first document means the text is empty or holds only comments and blanks.
    if (!parser.HandleNextDocument(starts))
        return false;
    // A false second call shows the stream ends after the first document.
    if (!parser.HandleNextDocument(starts))
        return true;
    // The second start is copied because the third call overwrites last; a third start at the same
    // position means the parser took nothing, so stray text is reported instead of a second
    // document.
    const YAML::Mark second = starts.last;
    if (parser.HandleNextDocument(starts) && starts.last.pos == second.pos)
        throw YamlReadException(QStringLiteral("Invalid YAML: unexpected text%1.").arg(where(second)));
    // Reached both when a real second document follows and when no third one exists.
    throw YamlReadException(QStringLiteral("Expected one YAML document, found another%1.").arg(where(second)));
}

}  // namespace

ManifestValue YamlDocumentReader::typedPlainScalar(const QString &text)
{
    // An empty plain scalar reads as none.
    if (text.isEmpty())
        return ManifestValue();
    // Every non-text form starts with one of these.
    if (!QStringLiteral("0123456789+-.~nNtTfF").contains(text[0]))
        return ManifestValue(text);
    // The order matters: null, then truth values, then integers before reals, so "12" gives the
    // integer 12, not 12.0.
    if (matches(QStringLiteral("~|null|Null|NULL"), text))
        return ManifestValue();
    if (matches(QStringLiteral("true|True|TRUE"), text))
        return ManifestValue(true);
    if (matches(QStringLiteral("false|False|FALSE"), text))
        return ManifestValue(false);
    // coreInteger may throw on overflow; isPlainSafe in yaml_text_writer.cpp catches that.
    if (auto v = coreInteger(text))
        return *v;
    if (auto v = coreReal(text))
        return *v;
    // Text that passes the first-character filter but fits no form, such as "no", stays text.
    return ManifestValue(text);
}

ManifestValue YamlDocumentReader::read(const QString &text)
{
    // yaml-cpp parses bytes, so the text is handed over as UTF-8.
    const std::string utf8 = text.toStdString();
    YAML::Node document;
    try {
        // The document check runs before YAML::Load, so a second document is refused rather than
        // ignored.
        if (!checkOneDocument(utf8))
            return ManifestValue();
        document = YAML::Load(utf8);
    } catch (const YAML::Exception &e) {
        throw YamlReadException(QStringLiteral("Invalid YAML: ") + QString::fromStdString(e.what()));
    }
    try {
        // The Converter's own YamlReadException passes through unchanged; only yaml-cpp exceptions
        // are rewrapped here.
        return Converter().convert(document, 0);
    } catch (const YAML::Exception &e) {
        throw YamlReadException(QStringLiteral("Invalid YAML: ") + QString::fromStdString(e.what()));
    }
}
