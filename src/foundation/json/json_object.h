#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class JsonArray;
class JsonValue;

// A map view with text keys over decoded JSON. Copies share the data (reference semantics):
// writes through any copy are seen by all, also through the objects nested in other objects and
// lists, which are JsonObjects themselves. Keys keep their insertion order; an existing key keeps
// its place when written again. Usually the data is a map; read from "[...]" it is a list, and
// from a bare number or text it is that value (then the object has no keys).
class JsonObject {
public:
    class Slot;  // obj["key"] = value

    JsonObject();  // a view over a new empty map
    // A view over a new map with these entries, in this order.
    static JsonObject fromMap(std::initializer_list<std::pair<QString, JsonValue>> entries);

    // How a failure to read a text is logged. A text from outside (a back-end reply, which may
    // echo a session id or credentials) is never logged: the lines give the decoder's message
    // without its excerpt, the position where reading stopped and the size.
    enum class FailureLog { WholeText, WithoutText };

    // Reads JSON text. Never throws: an unreadable text gives an empty map and two SEVERE lines
    // on the logger "JsonObject" (the decoder's message, then "JSON: " and the text, or with
    // WithoutText its size and the position). "" and "null" give an empty map. Every character
    // of a text is kept, a leading U+FEFF too.
    static JsonObject fromJsonString(const QString &text, FailureLog failureLog = FailureLog::WholeText);

    // The data behind the view: this object itself when the data is a map, else the list or value.
    JsonValue decoded() const;
    bool isMap() const;

    QStringList keys() const;  // none unless the data is a map

    // The value under the key, null when absent. Throws JsonTypeError when the data is not a map.
    JsonValue operator[](const QString &key) const;
    Slot operator[](const QString &key);
    JsonValue value(const QString &key) const;
    // Stores the value; a new key goes to the end, an existing one keeps its place.
    void set(const QString &key, const JsonValue &value);
    // Removes the key and gives its former value (null when absent).
    JsonValue remove(const QString &key);
    // The value under the key; when absent, stores ifAbsent() there first.
    JsonValue putIfAbsent(const QString &key, const std::function<JsonValue()> &ifAbsent);

    // The text under the key; for null or a missing key the default, else "". Throws
    // JsonTypeError when the value is not a text (no conversion).
    QString getString(const QString &key, const std::optional<QString> &defaultValue = std::nullopt) const;

    // Derived map operations; a view whose data is not a map behaves as an empty map here.
    qsizetype size() const;
    bool isEmpty() const;
    bool isNotEmpty() const { return !isEmpty(); }
    bool containsKey(const QString &key) const;
    QList<JsonValue> values() const;
    QList<std::pair<QString, JsonValue>> entries() const;
    void addAll(const JsonObject &other);

    // Compact JSON text of the data ("{}" for an empty map). Throws JsonUnsupportedValueError for
    // a value JSON cannot hold (a real number that is not finite) unless an encoder converts it.
    QString toString() const;
    // The same with line breaks and two blanks of indentation per level.
    QString toIndentedString() const;

    // Process-wide converters for values that JSON cannot hold, tried in order by the writers;
    // the first result that differs from the value is written instead. Empty at start.
    using StringEncoder = std::function<JsonValue(const JsonValue &)>;
    static void addStringEncoder(StringEncoder encoder);
    static void clearStringEncoders();
    static QList<StringEncoder> stringEncoders();

    // Same data (identity).
    bool sameAs(const JsonObject &other) const { return d == other.d; }

private:
    struct Data;
    class Reader;  // builds the data straight from the parser's events
    std::shared_ptr<Data> d;
    explicit JsonObject(std::shared_ptr<Data> data);
    static JsonObject fromDecoded(JsonValue &&decoded);  // the view over a whole text's value
};

#include "json_value.h"

// The JSON text of any value (compact, or indented by two blanks per level). Throws
// JsonUnsupportedValueError as JsonObject::toString does.
QString jsonEncode(const JsonValue &value, bool indented = false);
