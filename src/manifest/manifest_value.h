#pragma once

#include <QString>

#include <utility>
#include <vector>

// A value as YAML gives it and as the manifest writes it: none, a text, an integer, a real
// number, a truth value, a list, or a map whose entries keep their order. Map keys are scalars.
class ManifestValue {
public:
    enum class Kind { Null, Text, Integer, Real, Bool, List, Map };
    using Entry = std::pair<ManifestValue, ManifestValue>;

    ManifestValue() = default;
    ManifestValue(const QString &text);
    ManifestValue(const char *text);
    ManifestValue(qint64 value);
    ManifestValue(int value);
    ManifestValue(double value);
    ManifestValue(bool value);
    static ManifestValue list();
    static ManifestValue map();

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isList() const { return m_kind == Kind::List; }
    bool isMap() const { return m_kind == Kind::Map; }
    bool isScalar() const { return m_kind != Kind::List && m_kind != Kind::Map; }

    const QString &text() const { return m_text; }
    qint64 integer() const { return m_integer; }
    double real() const { return m_real; }
    bool boolean() const { return m_bool; }

    // List items.
    const std::vector<ManifestValue> &items() const { return m_items; }
    void append(ManifestValue item);

    // Map entries, in order.
    const std::vector<Entry> &entries() const { return m_entries; }
    // The value under the text key, or nullptr.
    const ManifestValue *value(const QString &key) const;
    bool contains(const QString &key) const { return value(key) != nullptr; }
    // Adds the entry, or replaces the value at its place when the text key is already there.
    void set(const QString &key, ManifestValue value);
    void set(const char *key, ManifestValue value) { set(QString::fromUtf8(key), std::move(value)); }
    void set(ManifestValue key, ManifestValue value);
    void remove(const QString &key);
    // The first key, or nullptr for an empty map.
    const ManifestValue *firstKey() const;

    bool isEmptyCollection() const;

    // How the value reads as text: a text as it is, "null", "true"/"false", numbers in decimal,
    // lists as "[a, b]" and maps as "{k: v}".
    QString textForm() const;
    // The name of the kind, for messages ("a text", "an integer", ...).
    static QString kindName(Kind kind);

    friend bool operator==(const ManifestValue &a, const ManifestValue &b);

private:
    Kind m_kind = Kind::Null;
    QString m_text;
    qint64 m_integer = 0;
    double m_real = 0;
    bool m_bool = false;
    std::vector<ManifestValue> m_items;
    std::vector<Entry> m_entries;
};
