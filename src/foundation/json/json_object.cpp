/*
 * Reads JSON text into shared JsonObject and JsonValue trees and writes them back out. Reading
 * streams the nlohmann parser's SAX events into Reader, which builds values on a frame stack and
 * refuses nesting beyond a limit. fromJsonString wraps a list text in an object, logs failures and
 * falls back to an empty map. A JsonObject shares one Data record among its copies: either keys in
 * insertion order with a hash of values, or a single non-map value. Writing recurses through
 * write, escaping strings itself and passing non-finite doubles to the registered string encoders,
 * whose list is guarded by a mutex.
 */
#include "json_object.h"

#include "foundation/logging/logger.h"
#include "foundation/text/string_extension.h"

#include <QHash>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

// One record shared by every copy of a JsonObject. When isMap holds, order lists each key of map
// once, in first-insertion order, and every writer below updates both. When it does not, only
// other is meaningful and the map operations throw.
struct JsonObject::Data {
    bool isMap = true;
    QStringList order;               // keys in insertion order
    QHash<QString, JsonValue> map;
    JsonValue other;                 // the data when it is not a map
};

namespace {

std::mutex encodersMutex;
// A function-local static list of encoders; every access goes through encodersMutex.
QList<JsonObject::StringEncoder> &encoderList()
{
    static QList<JsonObject::StringEncoder> list;
    return list;
}

// Raised by each map operation on a non-map object, naming the operation and the type of the held
// value.
[[noreturn]] void notAMap(const JsonValue &data, const char *operation)
{
    throw JsonTypeError(QStringLiteral("JsonObject.%1: the data is %2, not a map")
                            .arg(QLatin1String(operation), data.typeName())
                            .toStdString());
}

// Writes millisecond precision, with a trailing Z only for UTC times; other time specs are written
// without any offset.
QString isoText(const QDateTime &time)
{
    // Milliseconds are the finest unit a QDateTime keeps, so microseconds never appear.
    QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (time.timeSpec() == Qt::UTC)
        text += QLatin1Char('Z');
    return text;
}

// Writes s as a quoted JSON string one UTF-16 unit at a time: the seven characters with short
// escapes first, then the rest.
void writeString(QString &out, const QString &s)
{
    static const char hex[] = "0123456789abcdef";
    out += QLatin1Char('"');
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        switch (c) {
        case u'"': out += QLatin1String("\\\""); continue;
        case u'\\': out += QLatin1String("\\\\"); continue;
        case u'\b': out += QLatin1String("\\b"); continue;
        case u'\f': out += QLatin1String("\\f"); continue;
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        bool escape = c < 0x20;
        if (QChar::isHighSurrogate(c))
            escape = !(i + 1 < n && QChar::isLowSurrogate(s.at(i + 1).unicode()));
        else if (QChar::isLowSurrogate(c))
            escape = !(i > 0 && QChar::isHighSurrogate(s.at(i - 1).unicode()));
        if (escape) {
            // Control characters and lone surrogates as \uXXXX, so the text stays valid UTF-8.
            out += QLatin1String("\\u");
            // Four lowercase hex digits, highest nibble first: 0x1F gives 001f.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QLatin1Char(hex[(c >> shift) & 0xF]);
        } else {
            out += QChar(c);
        }
    }
    out += QLatin1Char('"');
}

// Compact output gets no line breaks; indented output starts a new line indented two spaces per
// depth level.
void newline(QString &out, bool indented, int depth)
{
    if (!indented)
        return;
    out += QLatin1Char('\n');
    out += QString(depth * 2, QLatin1Char(' '));
}

// Appends the JSON text of value to out. depth is the indentation level of the current line;
// mayConvert says whether a non-finite double may be handed to the string encoders.
void write(QString &out, const JsonValue &value, bool indented, int depth, bool mayConvert)
{
    switch (value.type()) {
    case JsonValue::Type::Null: out += QLatin1String("null"); return;
    case JsonValue::Type::Bool: out += value.asBool() ? QLatin1String("true") : QLatin1String("false"); return;
    case JsonValue::Type::Int: out += QString::number(value.asInt()); return;
    case JsonValue::Type::String: writeString(out, value.asString()); return;
    case JsonValue::Type::DateTime: writeString(out, isoText(value.asDateTime())); return;
    case JsonValue::Type::Double: {
        const double d = value.asDouble();
        if (std::isfinite(d)) {
            out += doubleToString(d);
            return;
        }
        // Encoders are tried in registration order, and the first whose result differs wins. The
        // result is written with mayConvert false, so an encoder that returns another non-finite
        // double ends in the error below instead of recursing.
        if (mayConvert) {
            for (const auto &encoder : JsonObject::stringEncoders()) {
                const JsonValue converted = encoder(value);
                // NaN never equals itself; an encoder that hands NaN back has not converted it.
                const bool unchanged = converted == value || (converted.isDouble() && std::isnan(converted.asDouble()) && std::isnan(d));
                if (!unchanged) {
                    write(out, converted, indented, depth, false);
                    return;
                }
            }
        }
        throw JsonUnsupportedValueError("Converting object to an encodable object failed: " + doubleToString(d).toStdString());
    }
    case JsonValue::Type::Array: {
        const JsonArray list = value.asArray();
        // Empty lists and maps stay on one line even when indented.
        if (list.isEmpty()) {
            out += QLatin1String("[]");
            return;
        }
        out += QLatin1Char('[');
        bool first = true;
        for (const JsonValue &element : list) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            // Each element goes on its own line one level deeper, and the closing bracket returns
            // to the list's level: [1,2] at depth 0 becomes the four lines "[", "  1,", "  2" and
            // "]".
            newline(out, indented, depth + 1);
            write(out, element, indented, depth + 1, true);
        }
        newline(out, indented, depth);
        out += QLatin1Char(']');
        return;
    }
    case JsonValue::Type::Object: {
        const JsonObject object = value.asObject();
        // A non-map object is written as the value it wraps, keeping the caller's mayConvert.
        if (!object.isMap()) {
            write(out, object.decoded(), indented, depth, mayConvert);
            return;
        }
        if (object.isEmpty()) {
            out += QLatin1String("{}");
            return;
        }
        out += QLatin1Char('{');
        bool first = true;
        for (const auto &[key, element] : object.entries()) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            newline(out, indented, depth + 1);
            writeString(out, key);
            // Keys follow insertion order from entries(); indented output puts a space after the
            // colon.
            out += indented ? QLatin1String(": ") : QLatin1String(":");
            write(out, element, indented, depth + 1, true);
        }
        newline(out, indented, depth);
        out += QLatin1Char('}');
        return;
    }
    }
}

// Bytes up to and including the bracket that opens a level beyond maxDepth (the size when none
// does): where the nesting limit stopped the reading.
std::size_t depthLimitOffset(const QByteArray &bytes, std::size_t maxDepth)
{
    // Brackets inside strings, including after an escaped quote, are not counted, and a stray
    // closing bracket at depth 0 is ignored. Example: with maxDepth 1, "[[1]]" returns 2, the
    // offset just past the second bracket.
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return static_cast<std::size_t>(i) + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return static_cast<std::size_t>(bytes.size());
}

}  // namespace

// Receives the parser's events and builds our values straight away: no intermediate parser
// tree to build, convert and free. Keys keep document order (a repeated key keeps its first
// place and takes the last value); integers stay integers, except beyond the 64-bit range.
class JsonObject::Reader {
public:
    using Json = nlohmann::json;

    // Nesting beyond this is refused: freeing and writing the values recurse once per level, and
    // an outside text nested a hundred thousand deep would overflow the stack there.
    static constexpr std::size_t kMaxDepth = 512;

    // maxDepth is the most frames the stack may hold; fromJsonString raises it by one for the
    // wrapper it adds around list texts.
    explicit Reader(std::size_t maxDepth = kMaxDepth) : m_maxDepth(maxDepth) {}

    // Each SAX callback returns true to continue; returning false makes sax_parse stop and report
    // failure.
    bool null() { return put(JsonValue()); }
    bool boolean(bool value) { return put(JsonValue(value)); }
    bool number_integer(Json::number_integer_t value) { return put(JsonValue(static_cast<qint64>(value))); }
    // Values above the qint64 maximum, such as 2^64 - 1, become the nearest double instead of
    // wrapping to a negative integer.
    bool number_unsigned(Json::number_unsigned_t value)
    {
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return put(JsonValue(static_cast<qint64>(value)));
        return put(JsonValue(static_cast<double>(value)));  // beyond the integer range a JSON number reads as real
    }
    bool number_float(Json::number_float_t value, const Json::string_t &) { return put(JsonValue(value)); }
    bool string(Json::string_t &value) { return put(JsonValue(text(value))); }
    bool binary(Json::binary_t &) { return false; }  // only binary formats produce these

    // The check runs before the push, so at most m_maxDepth containers are open at once: with 512,
    // the 513th nested opener is refused.
    bool start_object(std::size_t)
    {
        if (tooDeep())
            return false;
        m_stack.push_back(Frame{std::make_shared<Data>(), std::nullopt, QString()});
        return true;
    }
    // The key waits in its container's frame until put receives the value.
    bool key(Json::string_t &name)
    {
        m_stack.back().key = text(name);
        return true;
    }
    // The finished container is popped first, so put stores it in its parent's frame, or as the
    // result when it was the outermost.
    bool end_object()
    {
        std::shared_ptr<Data> data = std::move(m_stack.back().object);
        m_stack.pop_back();
        return put(JsonValue(JsonObject(std::move(data))));
    }
    bool start_array(std::size_t)
    {
        if (tooDeep())
            return false;
        m_stack.push_back(Frame{nullptr, JsonArray(), QString()});
        return true;
    }
    bool end_array()
    {
        JsonArray list = std::move(*m_stack.back().list);
        m_stack.pop_back();
        return put(JsonValue(std::move(list)));
    }

    // Parser errors record a position and the depth limit does not, which is how fromJsonString
    // tells the two apart.
    bool parse_error(std::size_t position, const std::string &, const Json::exception &failure)
    {
        m_error = QString::fromUtf8(failure.what());
        m_position = position;
        return false;
    }

    const QString &error() const { return m_error; }
    // Bytes read when reading stopped; none when the nesting limit stopped it.
    std::optional<std::size_t> position() const { return m_position; }
    JsonValue takeResult() { return std::move(m_result); }

private:
    struct Frame {
        std::shared_ptr<Data> object;    // set for an object
        std::optional<JsonArray> list;   // set for a list
        QString key;                     // the object's key waiting for its value
    };

    // The message cites kMaxDepth even when m_maxDepth is one higher, because the extra level is
    // the wrapper fromJsonString adds, not the caller's text.
    bool tooDeep()
    {
        if (m_stack.size() < m_maxDepth)
            return false;
        m_error = QStringLiteral("JSON nested deeper than %1 levels").arg(kMaxDepth);
        return true;
    }

    static QString text(const std::string &utf8)
    {
        // QString::fromUtf8 drops a byte-order mark at the start, but inside a JSON string
        // U+FEFF is a character like any other (records are saved back whole).
        if (utf8.empty() || utf8.front() != '\xEF')
            return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        // Leading UTF-8 byte-order marks are counted and put back as U+FEFF characters, so the
        // bytes EF BB BF followed by a give the two characters U+FEFF and a.
        std::string_view rest(utf8);
        qsizetype marks = 0;
        while (rest.starts_with("\xEF\xBB\xBF")) {
            rest.remove_prefix(3);
            ++marks;
        }
        return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
    }

    // Routes a finished value: the outermost one becomes the result, inside a list it is appended,
    // and inside an object it goes under the pending key.
    bool put(JsonValue &&value)
    {
        if (m_stack.empty()) {
            m_result = std::move(value);
            return true;
        }
        Frame &frame = m_stack.back();
        if (!frame.object) {
            frame.list->append(std::move(value));
            return true;
        }
        Data &data = *frame.object;
        // If the map grew, the key is new and joins order; a repeated key keeps its first place
        // and its value is replaced. The key can be moved out because key() sets it again before
        // the next value arrives.
        const qsizetype before = data.map.size();
        JsonValue &slot = data.map[frame.key];  // one lookup for new and repeated keys
        if (data.map.size() != before)
            data.order.append(std::move(frame.key));
        slot = std::move(value);
        return true;
    }

    // m_position stays empty unless parse_error ran.
    std::size_t m_maxDepth;
    std::vector<Frame> m_stack;
    JsonValue m_result;
    QString m_error;
    std::optional<std::size_t> m_position;
};

// A new, unshared empty map.
JsonObject::JsonObject() : d(std::make_shared<Data>()) {}

JsonObject::JsonObject(std::shared_ptr<Data> data) : d(std::move(data)) {}

// Built through set, so a repeated key keeps its first position and takes its last value.
JsonObject JsonObject::fromMap(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    JsonObject object;
    for (const auto &[key, value] : entries)
        object.set(key, value);
    return object;
}

JsonObject JsonObject::fromJsonString(const QString &text, FailureLog failureLog)
{
    // A list text is read as the value of "objects" inside an object text, and that value is
    // the data; every other text is read as it stands ("" as "{}").
    const bool listText = text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
    static constexpr std::string_view listPrefix = "{\"objects\":";
    const QByteArray bytes = listText ? QByteArray(listPrefix.data(), listPrefix.size()) + text.toUtf8() + '}'
                             : text.isEmpty() ? QByteArray("{}")
                                              : text.toUtf8();
    // One level more than the limit, for the object the wrapper adds around a list text.
    Reader reader(Reader::kMaxDepth + (listText ? 1 : 0));
    if (!Reader::Json::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &reader)) {
        Logger &log = Logger::get(QStringLiteral("JsonObject"));
        // WholeText logs the full error and the whole text; otherwise only the cut message, the
        // text's size and the stop position are logged. Either way the result is an empty map.
        if (failureLog == FailureLog::WholeText) {
            log.severe(reader.error());
            log.severe(QStringLiteral("JSON: ") + text);
            return JsonObject();
        }
        // The decoder's message quotes what it read last ("; last read: '...'"): cut it off.
        QString message = reader.error();
        const qsizetype excerpt = message.indexOf(QLatin1String("; last read:"));
        if (excerpt >= 0)
            message.truncate(excerpt);
        // Positions are mapped back onto the caller's text by taking off the wrapper's prefix.
        // Example: "[1,]" is read as 16 bytes with an 11-byte prefix, so size is 4, and a stop at
        // byte 15 becomes min(4, 4) = 4.
        const std::size_t offset = listText ? listPrefix.size() : 0;
        const std::size_t size = static_cast<std::size_t>(bytes.size()) - (listText ? offset + 1 : 0);
        // With no parser position, the depth limit stopped the reading, so the stop is found by
        // rescanning the bytes with the same limit.
        const std::size_t read = reader.position().value_or(depthLimitOffset(bytes, Reader::kMaxDepth + (listText ? 1 : 0)));
        const std::size_t position = std::min(size, read > offset ? read - offset : 0);
        log.severe(message);
        log.severe(QStringLiteral("JSON: (not logged: %1 bytes; reading stopped at byte %2)").arg(size).arg(position));
        return JsonObject();
    }
    JsonValue decoded = reader.takeResult();
    // The wrapped text parsed as an object, so the data is its "objects" value.
    if (listText)
        decoded = decoded.asObject().value(QStringLiteral("objects"));
    return fromDecoded(std::move(decoded));
}

// An object result is returned sharing its record, and null gives an empty map (as does "", which
// is read as {}). Any other value is wrapped in a non-map record.
JsonObject JsonObject::fromDecoded(JsonValue &&decoded)
{
    if (decoded.isObject())
        return decoded.asObject();
    if (decoded.isNull())
        return JsonObject();
    auto data = std::make_shared<Data>();
    data->isMap = false;
    data->other = std::move(decoded);
    return JsonObject(std::move(data));
}

// A map returns itself as a value sharing the same record; a non-map returns the value it wraps.
JsonValue JsonObject::decoded() const { return d->isMap ? JsonValue(*this) : d->other; }

bool JsonObject::isMap() const { return d->isMap; }

// Non-maps have no keys, so for them size is 0, isEmpty is true, and values and entries are empty.
QStringList JsonObject::keys() const { return d->isMap ? d->order : QStringList(); }

// A missing key gives a default JsonValue, the null value, not an error.
JsonValue JsonObject::operator[](const QString &key) const
{
    if (!d->isMap)
        notAMap(d->other, "[]");
    return d->map.value(key);
}

JsonObject::Slot JsonObject::operator[](const QString &key) { return Slot(*this, key); }

JsonValue JsonObject::value(const QString &key) const { return (*this)[key]; }

// A new key goes to the end of the order; an existing key keeps its place and only its value
// changes.
void JsonObject::set(const QString &key, const JsonValue &value)
{
    if (!d->isMap)
        notAMap(d->other, "[]=");
    auto it = d->map.find(key);
    if (it == d->map.end()) {
        d->order.append(key);
        d->map.insert(key, value);
    } else {
        *it = value;
    }
}

// Returns the removed value, or a null value when the key was absent; removing the key from order
// is linear in the number of keys.
JsonValue JsonObject::remove(const QString &key)
{
    if (!d->isMap)
        notAMap(d->other, "remove");
    auto it = d->map.find(key);
    if (it == d->map.end())
        return {};
    JsonValue former = *it;
    d->map.erase(it);
    d->order.removeOne(key);
    return former;
}

// ifAbsent runs only for a missing key; a key that is present with a null value returns that null
// unchanged.
JsonValue JsonObject::putIfAbsent(const QString &key, const std::function<JsonValue()> &ifAbsent)
{
    if (!d->isMap)
        notAMap(d->other, "putIfAbsent");
    auto it = d->map.constFind(key);
    if (it != d->map.constEnd())
        return *it;
    JsonValue value = ifAbsent();
    set(key, value);
    return value;
}

// A missing or null value gives the default, or an empty QString when there is none; any other
// non-string type throws JsonTypeError.
QString JsonObject::getString(const QString &key, const std::optional<QString> &defaultValue) const
{
    const JsonValue value = (*this)[key];
    if (value.isNull())
        return defaultValue.value_or(QString());
    if (!value.isString())
        throw JsonTypeError(QStringLiteral("JsonObject.getString: the value under '%1' is %2, not a String")
                                .arg(key, value.typeName())
                                .toStdString());
    return value.asString();
}

qsizetype JsonObject::size() const { return keys().size(); }

bool JsonObject::isEmpty() const { return size() == 0; }

bool JsonObject::containsKey(const QString &key) const { return d->isMap && d->map.contains(key); }

// Both values and entries follow insertion order and look each key up again.
QList<JsonValue> JsonObject::values() const
{
    QList<JsonValue> result;
    for (const QString &key : keys())
        result.append((*this)[key]);
    return result;
}

QList<std::pair<QString, JsonValue>> JsonObject::entries() const
{
    QList<std::pair<QString, JsonValue>> result;
    for (const QString &key : keys())
        result.append({key, (*this)[key]});
    return result;
}

// Into an empty map from another map with a different record, the key list and hash are copied
// whole, and Qt's implicit sharing keeps them shared until either side writes. Otherwise entries
// are set one by one in the other's order, so existing keys keep their place and take the other's
// value. A non-map source adds nothing, and a non-map target throws from set once there is an
// entry to add.
void JsonObject::addAll(const JsonObject &other)
{
    if (d->isMap && d->map.isEmpty() && other.d->isMap && d != other.d) {
        // Into an empty map: the same entries in the same order, and both containers are shared
        // until one side writes.
        d->order = other.d->order;
        d->map = other.d->map;
        return;
    }
    for (const auto &[key, value] : other.entries())
        set(key, value);
}

// Compact text; a non-map object is written as its wrapped value.
QString JsonObject::toString() const { return jsonEncode(decoded(), false); }

QString JsonObject::toIndentedString() const { return jsonEncode(decoded(), true); }

// Encoders are appended, so those registered earlier are tried first.
void JsonObject::addStringEncoder(StringEncoder encoder)
{
    std::lock_guard lock(encodersMutex);
    encoderList().append(std::move(encoder));
}

void JsonObject::clearStringEncoders()
{
    std::lock_guard lock(encodersMutex);
    encoderList().clear();
}

QList<JsonObject::StringEncoder> JsonObject::stringEncoders()
{
    // A copy: writers iterate a snapshot, so a change meanwhile cannot disturb them.
    std::lock_guard lock(encodersMutex);
    return encoderList();
}

// The top-level entry for writing: non-finite doubles may be converted by the encoders, and
// JsonUnsupportedValueError propagates when none converts one.
QString jsonEncode(const JsonValue &value, bool indented)
{
    QString out;
    write(out, value, indented, 0, true);
    return out;
}
