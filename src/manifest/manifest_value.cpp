/*
 * Implements ManifestValue. Each constructor sets the kind and fills the matching member. list()
 * and map() give empty containers. Map lookups walk the entries linearly, so document order is
 * kept. textForm gives the text used in messages and for sorting, and equality compares values of
 * the same kind.
 */
#include "manifest_value.h"

#include "manifest/yaml_text_writer.h"

#include <QStringList>

#include <cmath>

ManifestValue::ManifestValue(const QString &text) : m_kind(Kind::Text), m_text(text) {}
// Without this overload, a string literal would convert to bool, a standard conversion, in
// preference to QString, and would become a truth value.
ManifestValue::ManifestValue(const char *text) : m_kind(Kind::Text), m_text(QString::fromUtf8(text)) {}
ManifestValue::ManifestValue(qint64 value) : m_kind(Kind::Integer), m_integer(value) {}
// An int literal would otherwise be ambiguous between the qint64, double and bool constructors.
ManifestValue::ManifestValue(int value) : m_kind(Kind::Integer), m_integer(value) {}
ManifestValue::ManifestValue(double value) : m_kind(Kind::Real), m_real(value) {}
ManifestValue::ManifestValue(bool value) : m_kind(Kind::Bool), m_bool(value) {}

// Unlike the default value, which is Null, this gives an empty list, so isEmptyCollection is true
// for it.
ManifestValue ManifestValue::list()
{
    ManifestValue v;
    v.m_kind = Kind::List;
    return v;
}

ManifestValue ManifestValue::map()
{
    ManifestValue v;
    v.m_kind = Kind::Map;
    return v;
}

void ManifestValue::append(ManifestValue item)
{
    m_items.push_back(std::move(item));
}

// Only text keys match, so an integer key 1 is not found under "1". On duplicate keys the first
// one wins.
const ManifestValue *ManifestValue::value(const QString &key) const
{
    for (const Entry &e : m_entries)
        if (e.first.isText() && e.first.m_text == key)
            return &e.second;
    return nullptr;
}

void ManifestValue::set(const QString &key, ManifestValue value)
{
    set(ManifestValue(key), std::move(value));
}

// Keys are compared with operator==, so the text "1" and the integer 1 are different keys. A
// replaced value keeps its place in the order.
void ManifestValue::set(ManifestValue key, ManifestValue value)
{
    for (Entry &e : m_entries) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::move(key), std::move(value));
}

void ManifestValue::remove(const QString &key)
{
    // Removes every entry with this text key, not only the first.
    std::erase_if(m_entries, [&](const Entry &e) { return e.first.isText() && e.first.m_text == key; });
}

const ManifestValue *ManifestValue::firstKey() const
{
    return m_entries.empty() ? nullptr : &m_entries.front().first;
}

bool ManifestValue::isEmptyCollection() const
{
    // Null and scalars are never empty collections.
    return (m_kind == Kind::List && m_items.empty()) || (m_kind == Kind::Map && m_entries.empty());
}

QString ManifestValue::textForm() const
{
    switch (m_kind) {
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Text:
        return m_text;
    case Kind::Integer:
        return QString::number(m_integer);
    case Kind::Real:
        // Real numbers use the YAML writer's form, so messages and sorted lists show them as they
        // are written.
        return YamlTextWriter::realText(m_real);
    case Kind::Bool:
        return m_bool ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::List: {
        QStringList parts;
        for (const ManifestValue &item : m_items)
            parts << item.textForm();
        // Nested values recurse; for example a list holding a and 1 gives "[a, 1]".
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    case Kind::Map: {
        QStringList parts;
        for (const Entry &e : m_entries)
            parts << e.first.textForm() + QStringLiteral(": ") + e.second.textForm();
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    }
    return {};
}

QString ManifestValue::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Null: return QStringLiteral("nothing");
    case Kind::Text: return QStringLiteral("a text");
    case Kind::Integer: return QStringLiteral("an integer");
    case Kind::Real: return QStringLiteral("a real number");
    case Kind::Bool: return QStringLiteral("a truth value");
    case Kind::List: return QStringLiteral("a sequence");
    case Kind::Map: return QStringLiteral("a mapping");
    }
    return {};
}

bool operator==(const ManifestValue &a, const ManifestValue &b)
{
    // Kinds must match, so the integer 1 never equals the real 1.0 or the text "1".
    if (a.m_kind != b.m_kind)
        return false;
    switch (a.m_kind) {
    case ManifestValue::Kind::Null: return true;
    case ManifestValue::Kind::Text: return a.m_text == b.m_text;
    case ManifestValue::Kind::Integer: return a.m_integer == b.m_integer;
    case ManifestValue::Kind::Real:
        // NaN is counted as equal to NaN, so a value always equals its own copy.
        return a.m_real == b.m_real || (std::isnan(a.m_real) && std::isnan(b.m_real));
    case ManifestValue::Kind::Bool: return a.m_bool == b.m_bool;
    case ManifestValue::Kind::List: return a.m_items == b.m_items;
    case ManifestValue::Kind::Map: return a.m_entries == b.m_entries;
    }
    return false;
}
