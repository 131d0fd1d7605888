#pragma once

#include "json_array.h"
#include "json_object.h"

#include <QDateTime>
#include <QString>

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <variant>

// A value asked for as the wrong kind (getString of a number, asInt of a text, ...).
class JsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that JSON cannot hold and no encoder converted (a real number that is not finite).
class JsonUnsupportedValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value inside JSON data: null, boolean, integer, real number, text, list or object; also a
// date and time, which is written as its ISO 8601 text. Lists and objects are shared references;
// the other kinds are plain values. Integers and real numbers stay apart (1 is not 1.0).
class JsonValue {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object, DateTime };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool v) : m_data(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    JsonValue(T v) : m_data(static_cast<qint64>(v)) {}
    JsonValue(double v) : m_data(v) {}
    JsonValue(const char *v) : m_data(QString::fromUtf8(v)) {}
    JsonValue(const QString &v) : m_data(v) {}
    JsonValue(QString &&v) : m_data(std::move(v)) {}
    JsonValue(const JsonArray &v) : m_data(v) {}
    JsonValue(JsonArray &&v) : m_data(std::move(v)) {}
    JsonValue(const JsonObject &v) : m_data(v) {}
    JsonValue(JsonObject &&v) : m_data(std::move(v)) {}
    JsonValue(const QDateTime &v) : m_data(v) {}

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isDateTime() const { return type() == Type::DateTime; }

    // The value as the given kind; throws JsonTypeError for any other kind. asDouble also takes
    // an integer. Arrays and objects come back as shared references.
    bool asBool() const;
    qint64 asInt() const;
    double asDouble() const;
    QString asString() const;
    JsonArray asArray() const;
    JsonObject asObject() const;
    QDateTime asDateTime() const;

    // The text form: a text as it is, null "null", booleans "true"/"false", integers in decimal,
    // real numbers by doubleToString, an object as its JSON text, a list as "[a, b]".
    QString toString() const;

    // The kind's name for messages: "null", "bool", "int", "double", "String", "List", "Map", "DateTime".
    QString typeName() const;

    // Plain values by kind and value; lists and objects by identity.
    friend bool operator==(const JsonValue &a, const JsonValue &b);

private:
    std::variant<std::monostate, bool, qint64, double, QString, JsonArray, JsonObject, QDateTime> m_data;
};

// A writable place in an object: obj["key"] = value stores through the object. Read, it is the
// value found when it was made (null when the key was absent).
class JsonObject::Slot : public JsonValue {
public:
    Slot(JsonObject owner, QString key);
    Slot &operator=(const JsonValue &value);
    Slot &operator=(const Slot &other) { return *this = static_cast<const JsonValue &>(other); }

private:
    JsonObject m_owner;
    QString m_key;
};
