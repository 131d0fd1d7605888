/*
 * Implements JsonValue's typed accessors, kind names, text form and equality, plus the Slot that
 * writes through an object. Each accessor reads its variant alternative directly and otherwise
 * throws JsonTypeError through wrongKind; only asDouble widens another kind. toString, typeName
 * and operator== switch on type(), which is the variant's index cast to Type, so the enum's order
 * must match the order of the variant's alternatives.
 */
#include "json_value.h"

#include "foundation/text/string_extension.h"

namespace {
// Gives messages such as "JsonValue: expected int, found String" for asInt on a text; being
// noreturn lets each accessor end without a return statement.
[[noreturn]] void wrongKind(const JsonValue &value, const char *wanted)
{
    throw JsonTypeError(QStringLiteral("JsonValue: expected %1, found %2")
                            .arg(QLatin1String(wanted), value.typeName())
                            .toStdString());
}
}  // namespace

bool JsonValue::asBool() const
{
    if (auto v = std::get_if<bool>(&m_data))
        return *v;
    wrongKind(*this, "bool");
}

qint64 JsonValue::asInt() const
{
    if (auto v = std::get_if<qint64>(&m_data))
        return *v;
    wrongKind(*this, "int");
}

double JsonValue::asDouble() const
{
    if (auto v = std::get_if<double>(&m_data))
        return *v;
    // An integer widens here, so asDouble of 3 gives 3.0 although isDouble() is false.
    if (auto v = std::get_if<qint64>(&m_data))
        return static_cast<double>(*v);
    wrongKind(*this, "double");
}

QString JsonValue::asString() const
{
    if (auto v = std::get_if<QString>(&m_data))
        return *v;
    wrongKind(*this, "String");
}

JsonArray JsonValue::asArray() const
{
    if (auto v = std::get_if<JsonArray>(&m_data))
        return *v;
    wrongKind(*this, "List");
}

JsonObject JsonValue::asObject() const
{
    if (auto v = std::get_if<JsonObject>(&m_data))
        return *v;
    wrongKind(*this, "Map");
}

QDateTime JsonValue::asDateTime() const
{
    if (auto v = std::get_if<QDateTime>(&m_data))
        return *v;
    wrongKind(*this, "DateTime");
}

QString JsonValue::typeName() const
{
    switch (type()) {
    case Type::Null: return QStringLiteral("null");
    case Type::Bool: return QStringLiteral("bool");
    case Type::Int: return QStringLiteral("int");
    case Type::Double: return QStringLiteral("double");
    case Type::String: return QStringLiteral("String");
    case Type::Array: return QStringLiteral("List");
    case Type::Object: return QStringLiteral("Map");
    case Type::DateTime: return QStringLiteral("DateTime");
    }
    return {};
}

QString JsonValue::toString() const
{
    switch (type()) {
    case Type::Null: return QStringLiteral("null");
    case Type::Bool: return asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Int: return QString::number(asInt());
    case Type::Double: return doubleToString(asDouble());
    case Type::String: return asString();
    case Type::Array: {
        QStringList parts;
        // Elements use this same text form, so texts inside a list appear unquoted: a list of "x"
        // and 1 gives [x, 1], which is not JSON.
        for (const JsonValue &v : asArray())
            parts << v.toString();
        return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    // Goes through JsonObject::toString, so nested texts are quoted, and it may throw
    // JsonUnsupportedValueError.
    case Type::Object: return asObject().toString();
    // The encoder writes a date and time as a quoted JSON string; mid(1).chopped(1) cuts off the
    // first and last characters, the two quotes.
    case Type::DateTime: return jsonEncode(*this).mid(1).chopped(1);  // the ISO text, unquoted
    }
    return {};
}

bool operator==(const JsonValue &a, const JsonValue &b)
{
    // Different kinds are never equal, so the Int 1 and the Double 1.0 differ even though asDouble
    // agrees on both.
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case JsonValue::Type::Null: return true;
    case JsonValue::Type::Bool: return a.asBool() == b.asBool();
    case JsonValue::Type::Int: return a.asInt() == b.asInt();
    // Plain double comparison: a NaN is unequal even to itself.
    case JsonValue::Type::Double: return a.asDouble() == b.asDouble();
    case JsonValue::Type::String: return a.asString() == b.asString();
    // By identity: two lists built apart with equal contents are unequal, while copies of one list
    // are equal.
    case JsonValue::Type::Array: return a.asArray().sameAs(b.asArray());
    case JsonValue::Type::Object: return a.asObject().sameAs(b.asObject());
    case JsonValue::Type::DateTime: return a.asDateTime() == b.asDateTime();
    }
    return false;
}

// std::as_const selects the const operator[], which returns the current value instead of another
// Slot; it throws JsonTypeError when the owner's data is not a map, so such a Slot cannot be made.
JsonObject::Slot::Slot(JsonObject owner, QString key)
    : JsonValue(std::as_const(owner)[key]), m_owner(std::move(owner)), m_key(std::move(key))
{
}

JsonObject::Slot &JsonObject::Slot::operator=(const JsonValue &value)
{
    // Writes to the owner first, then refreshes the cached value so that reading the slot
    // afterwards gives what was stored; if set throws, the cache keeps the old value.
    m_owner.set(m_key, value);
    JsonValue::operator=(value);
    return *this;
}
