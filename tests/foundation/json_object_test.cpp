/*
 * Specifies how JsonObject reads, writes and shares data by running texts through fromJsonString
 * and comparing keys, kinds and written text. Failures are observed through LogCapture, which
 * listens to the JsonObject logger for its lifetime. Each unreadable text must leave exactly two
 * SEVERE lines: the parser's message, then the text or a note of its size. Several tests build the
 * expected first line by calling nlohmann::json::parse themselves, so the messages must match that
 * library's wording. String encoders are global, so the test that adds them clears them again.
 */
#include "foundation/json/json_object.h"
#include "foundation/logging/logger.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Collects the records of one logger while alive.
class LogCapture {
public:
    // Filters by logger name, so records from other loggers during the test do not count.
    explicit LogCapture(const QString &loggerName)
    {
        m_handle = Logger::addListener([this, loggerName](const LogRecord &r) {
            if (r.loggerName == loggerName)
                records.append(r);
        });
    }
    // Removing the listener in the destructor lets each loop iteration start with an empty
    // capture.
    ~LogCapture() { Logger::removeListener(m_handle); }
    QList<LogRecord> records;

private:
    int m_handle;
};

}  // namespace

TEST(JsonObject, RoundTripKeepsOrderKindsNestingAndText)
{
    const QString text = QString::fromUtf8(
        R"({"zeta":1,"alpha":1.0,"big":1e+21,"small":1.5e-7,"neg":-0.0,"n":null,"yes":true,)"
        R"("name":"Crème ✓ 😀 \"q\" \\ \n\t\u0001","list":[1,2.5,[[{"deep":{"k":"v"}}]],[]],"empty":{}})");
    const JsonObject object = JsonObject::fromJsonString(text);
    // Keys come back in text order, not sorted.
    EXPECT_EQ(object.keys(), (QStringList{"zeta", "alpha", "big", "small", "neg", "n", "yes", "name", "list", "empty"}));
    // 1 stays an integer while 1.0 stays a real.
    EXPECT_TRUE(object["zeta"].isInt());
    EXPECT_TRUE(object["alpha"].isDouble());
    EXPECT_EQ(object.getString("name"), QString::fromUtf8("Crème ✓ 😀 \"q\" \\ \n\t\u0001"));
    EXPECT_EQ(object.toString(), text);
    // Indented output reads back to the same compact text.
    EXPECT_EQ(JsonObject::fromJsonString(object.toIndentedString()).toString(), text);
}

TEST(JsonObject, IndentedTextUsesTwoBlanksPerLevel)
{
    const JsonObject object = JsonObject::fromJsonString(R"({"a":[1,{"b":null}],"c":{},"d":[]})");
    EXPECT_EQ(object.toIndentedString(),
              "{\n"
              "  \"a\": [\n"
              "    1,\n"
              "    {\n"
              "      \"b\": null\n"
              "    }\n"
              "  ],\n"
              "  \"c\": {},\n"
              "  \"d\": []\n"
              "}");
}

TEST(JsonObject, UnreadableTextGivesAnEmptyMapAndTwoSevereLines)
{
    // Each case is a different failure: an open list, blanks only, a missing value, an unquoted
    // key and text after the value.
    for (const QString &bad : {QString("["), QString("   "), QString("{\"a\":}"), QString("{a}"), QString("[1] x")}) {
        LogCapture capture("JsonObject");
        const JsonObject object = JsonObject::fromJsonString(bad);
        // A failed read yields an empty map, not a list or null.
        EXPECT_TRUE(object.isMap());
        EXPECT_TRUE(object.isEmpty());
        EXPECT_EQ(object.toString(), "{}");
        ASSERT_EQ(capture.records.size(), 2) << bad.toStdString();
        EXPECT_EQ(capture.records[0].level, LogLevel::SEVERE);
        EXPECT_TRUE(capture.records[0].message.contains("parse error")) << capture.records[0].message.toStdString();
        EXPECT_EQ(capture.records[1].level, LogLevel::SEVERE);
        // The second line quotes the whole input after "JSON: ".
        EXPECT_EQ(capture.records[1].message, "JSON: " + bad);
    }
}

// The first line is the parser's own message, word for word, also for failures found after the
// syntax (a number too large for a double, text after the value).
TEST(JsonObject, UnreadableTextLogsTheParsersMessage)
{
    for (const char *bad : {"[1,2", "{\"a\":1e400}", "[1] x", "{\"a\":\"\\ud800\"}", "{\"a\":tru}"}) {
        std::string expected;
        try {
            // Reading the text with the library itself gives the exact message that JsonObject
            // must log.
            const auto parsed = nlohmann::json::parse(bad);
            expected = "parsed: " + parsed.dump();
        } catch (const nlohmann::json::exception &e) {
            expected = e.what();
        }
        // Guards the test itself: each input must make the library throw.
        ASSERT_FALSE(expected.starts_with("parsed: ")) << expected;
        LogCapture capture("JsonObject");
        EXPECT_TRUE(JsonObject::fromJsonString(QString::fromUtf8(bad)).isEmpty());
        ASSERT_EQ(capture.records.size(), 2) << bad;
        EXPECT_EQ(capture.records[0].message, QString::fromStdString(expected));
        EXPECT_EQ(capture.records[1].message, QStringLiteral("JSON: ") + QString::fromUtf8(bad));
    }
}

// A text from outside may echo a session id or a password: its failure lines give the reader's
// message without the excerpt it quotes, where reading stopped and the size, never the text.
TEST(JsonObject, UnreadableOutsideTextIsNotLogged)
{
    const QString secret = QStringLiteral("s3ss10n-1d");
    const struct {
        QString text;
        QString message;  // the start of the first line
        int stoppedAt;    // bytes read when reading stopped
    } cases[] = {
        // unterminated string: the parser would quote everything up to the end
        {"{\"error\":\"Cannot POST /rest/" + secret,
         "[json.exception.parse_error.101] parse error at line 1, column 39: syntax error while parsing value - invalid "
         "string: missing closing quote",
         38},
        {"{\"p\":\"/rest/" + secret + "\" oops}",
         "[json.exception.parse_error.101] parse error at line 1, column 25: syntax error while parsing object - invalid "
         "literal",
         25},
        // a list text is read inside a wrapper; the position is one in the given text
        {"[\"" + secret + "\",]", "[json.exception.parse_error.101] parse error at line 1, column ", 15},
        {"{\"" + secret + "\":" + QString(600, '[') + QString(600, ']') + "}", "JSON nested deeper than 512 levels", 526},
    };
    for (const auto &c : cases) {
        LogCapture capture("JsonObject");
        // WithoutText keeps the text out of both lines.
        EXPECT_TRUE(JsonObject::fromJsonString(c.text, JsonObject::FailureLog::WithoutText).isEmpty());
        ASSERT_EQ(capture.records.size(), 2) << c.text.toStdString();
        EXPECT_TRUE(capture.records[0].message.startsWith(c.message)) << capture.records[0].message.toStdString();
        // The library's message would end with a "last read" excerpt, which must be cut off.
        EXPECT_FALSE(capture.records[0].message.contains("last read")) << capture.records[0].message.toStdString();
        // Some worked cases: the unterminated string is 38 bytes and the parser read all of them.
        // In the nested case, 14 bytes before the brackets plus 512 brackets gives 526.
        EXPECT_EQ(capture.records[1].message, QStringLiteral("JSON: (not logged: %1 bytes; reading stopped at byte %2)")
                                                  .arg(c.text.toUtf8().size())
                                                  .arg(c.stoppedAt));
        for (const LogRecord &record : capture.records) {
            EXPECT_EQ(record.level, LogLevel::SEVERE);
            // No line may contain the sensitive part of the text.
            EXPECT_FALSE(record.message.contains(secret)) << record.message.toStdString();
        }
    }
}

// U+FEFF at the start of a text is a character like any other: records are saved back whole.
TEST(JsonObject, LeadingByteOrderMarkOfValuesAndKeysIsKept)
{
    const QString bom(QChar(0xFEFF));
    for (const QString &text : {QString::fromUtf8("{\"\xEF\xBB\xBFk\":\"\xEF\xBB\xBF\xEF\xBB\xBFv\",\"l\":[\"\xEF\xBB\xBF\"]}"),
                                QStringLiteral(R"({"\ufeffk":"\ufeff\uFEFFv","l":["\ufeff"]})")}) {
        const JsonObject object = JsonObject::fromJsonString(text);
        EXPECT_EQ(object.keys(), (QStringList{bom + "k", "l"})) << text.toStdString();
        EXPECT_EQ(object.getString(bom + "k"), bom + bom + "v");
        EXPECT_EQ(object["l"].asArray().at(0), JsonValue(bom));
        // The output writes U+FEFF as raw characters, not as escapes.
        EXPECT_EQ(object.toString(), "{\"" + bom + "k\":\"" + bom + bom + "v\",\"l\":[\"" + bom + "\"]}");
    }
}

TEST(JsonObject, RepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue)
{
    const JsonObject object = JsonObject::fromJsonString(R"({"a":1,"b":[{"x":1,"x":{"y":2}}],"a":"last"})");
    // The repeated a keeps its first place but takes its last value, and the repeated x inside the
    // list behaves the same way.
    EXPECT_EQ(object.keys(), (QStringList{"a", "b"}));
    EXPECT_EQ(object.getString("a"), "last");
    EXPECT_EQ(object.toString(), R"({"a":"last","b":[{"x":{"y":2}}]})");
}

TEST(JsonObject, EmptyTextAndNullGiveAnEmptyMapWithoutLogging)
{
    LogCapture capture("JsonObject");
    for (const QString &text : {QString(""), QString("null")}) {
        const JsonObject object = JsonObject::fromJsonString(text);
        EXPECT_TRUE(object.isMap());
        EXPECT_EQ(object.toString(), "{}");
    }
    // Neither empty text nor null counts as a failure.
    EXPECT_TRUE(capture.records.isEmpty());
}

TEST(JsonObject, ArrayTextGivesAListWhoseObjectsAreViews)
{
    const JsonObject object = JsonObject::fromJsonString(R"([1,{"a":{"b":2}}])");
    // Array text is not a map, so keys() is empty and size() is 0.
    EXPECT_FALSE(object.isMap());
    EXPECT_TRUE(object.keys().isEmpty());
    EXPECT_EQ(object.size(), 0);
    // The list is reached through decoded(), and its object element is a JsonObject view onto the
    // same data.
    const JsonArray list = object.decoded().asArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], JsonValue(1));
    const JsonObject inner = list[1].asObject();
    EXPECT_TRUE(inner["a"].isObject());
    EXPECT_EQ(inner["a"].asObject()["b"].asInt(), 2);
    EXPECT_EQ(object.toString(), R"([1,{"a":{"b":2}}])");
    // Key access, set and remove on a list-backed object all throw JsonTypeError.
    EXPECT_THROW(object["a"], JsonTypeError);
    EXPECT_THROW(JsonObject(object).set("a", 1), JsonTypeError);
    EXPECT_THROW(JsonObject(object).remove("a"), JsonTypeError);
}

// A list text is read as the value of "objects" in an object text, so what stands between its
// brackets is read as the rest of that object.
TEST(JsonObject, ListTextIsReadAsTheValueOfObjects)
{
    LogCapture capture("JsonObject");
    EXPECT_EQ(JsonObject::fromJsonString("[]").toString(), "[]");
    // This is read as {"objects":[1],"more":[2]}, so the extra member is dropped and only the
    // objects value is kept.
    EXPECT_EQ(JsonObject::fromJsonString(R"([1],"more":[2])").toString(), "[1]");
    // Here objects repeats and the last value wins, so the result is [2].
    EXPECT_EQ(JsonObject::fromJsonString(R"([1],"objects":[2])").toString(), "[2]");
    EXPECT_TRUE(capture.records.isEmpty());
    // The stray bracket breaks the wrapper object, so reading fails, and the second line still
    // shows the text as given.
    EXPECT_TRUE(JsonObject::fromJsonString("[1]]").isEmpty());
    ASSERT_EQ(capture.records.size(), 2);
    EXPECT_EQ(capture.records[1].message, "JSON: [1]]");
}

TEST(JsonObject, BareValueTextGivesThatValue)
{
    const JsonObject number = JsonObject::fromJsonString("42.5");
    EXPECT_TRUE(number.keys().isEmpty());
    // A bare number reads as that value with no keys and writes back unchanged.
    EXPECT_EQ(number.decoded(), JsonValue(42.5));
    EXPECT_EQ(number.toString(), "42.5");
    EXPECT_EQ(JsonObject::fromJsonString("\"x\"").toString(), "\"x\"");
}

TEST(JsonObject, GetStringGivesDefaultsForNullAndMissingAndRefusesOtherKinds)
{
    const JsonObject object = JsonObject::fromJsonString(R"({"s":"text","n":null,"i":3})");
    EXPECT_EQ(object.getString("s"), "text");
    // Null and a missing key both give the default, which is empty when none is passed. A number
    // throws instead of being converted.
    EXPECT_EQ(object.getString("n"), "");
    EXPECT_EQ(object.getString("n", "dflt"), "dflt");
    EXPECT_EQ(object.getString("missing"), "");
    EXPECT_EQ(object.getString("missing", "dflt"), "dflt");
    EXPECT_THROW(object.getString("i"), JsonTypeError);
}

TEST(JsonObject, ViewsShareTheirDataAtEveryDepth)
{
    JsonObject record = JsonObject::fromJsonString(R"({"id":"#1:2","files":[{"limit":5}],"meta":{"a":1}})");
    // Change a record found inside a list and a nested object through copies of the views.
    JsonObject file = record["files"].asArray()[0].asObject();
    // file is a copy of a view, yet writing through it changes record.
    file["limit"] = 12;
    JsonObject meta = record["meta"].asObject();
    meta["b"] = "x";
    // Appending through the list view adds to record's own list.
    record["files"].asArray().append(JsonObject::fromMap({{"limit", 1}}));
    EXPECT_EQ(record.toString(), R"({"id":"#1:2","files":[{"limit":12},{"limit":1}],"meta":{"a":1,"b":"x"}})");

    // Copying a JsonObject copies the view, so writing null through copy shows in record. The key
    // stays present with a null value.
    JsonObject copy = record;
    copy["id"] = JsonValue();
    EXPECT_TRUE(record["id"].isNull());
    EXPECT_TRUE(record.containsKey("id"));
}

TEST(JsonObject, WritesKeepPlacesRemoveAndPutIfAbsent)
{
    JsonObject object = JsonObject::fromMap({{"a", 1}, {"b", 2}, {"c", 3}});
    object["a"] = "again";  // keeps its place
    EXPECT_EQ(object.remove("b"), JsonValue(2));
    EXPECT_TRUE(object.remove("nothing").isNull());
    object["b"] = 4;        // a removed key comes back at the end
    int calls = 0;
    // c exists, so its factory is not called and its current 3 is returned. d is absent, so its
    // factory runs once, which makes calls 1.
    EXPECT_EQ(object.putIfAbsent("c", [&] { ++calls; return JsonValue(9); }), JsonValue(3));
    EXPECT_EQ(object.putIfAbsent("d", [&] { ++calls; return JsonValue(true); }), JsonValue(true));
    EXPECT_EQ(calls, 1);
    // The final order is a, c, b, d: a kept its place, while b was removed and re-added at the
    // end.
    EXPECT_EQ(object.toString(), R"({"a":"again","c":3,"b":4,"d":true})");

    JsonObject other;
    // addAll copies the entries into other's own data, so the two match in keys but are not the
    // same object.
    other.addAll(object);
    EXPECT_EQ(other.keys(), object.keys());
    EXPECT_EQ(other.values().size(), 4);
    EXPECT_FALSE(other.sameAs(object));
}

TEST(JsonObject, ValuesJsonCannotHoldAreConvertedOrRefused)
{
    JsonObject object;
    // UTC times end in Z, local times carry no offset, and milliseconds are written with three
    // digits.
    object["when"] = QDateTime(QDate(2024, 5, 1), QTime(13, 14, 15, 123), Qt::UTC);
    object["local"] = QDateTime(QDate(2024, 5, 1), QTime(1, 2, 3, 4), Qt::LocalTime);
    EXPECT_EQ(object.toString(), R"({"when":"2024-05-01T13:14:15.123Z","local":"2024-05-01T01:02:03.004"})");

    object["bad"] = std::nan("");
    // NaN has no JSON form, so writing throws.
    EXPECT_THROW(object.toString(), JsonUnsupportedValueError);
    JsonObject::addStringEncoder([](const JsonValue &v) { return v; });  // changes nothing: not taken
    // Encoders are global, and this one turns the value into text, giving "NaN" as a string.
    JsonObject::addStringEncoder([](const JsonValue &v) { return JsonValue(v.toString()); });
    EXPECT_EQ(object.toString(), R"({"when":"2024-05-01T13:14:15.123Z","local":"2024-05-01T01:02:03.004","bad":"NaN"})");
    // Clearing the encoders brings the throw back and keeps other tests from seeing the encoder.
    JsonObject::clearStringEncoders();
    EXPECT_THROW(object.toString(), JsonUnsupportedValueError);
}

TEST(JsonObject, LargeIntegersAndLoneSurrogates)
{
    const JsonObject object = JsonObject::fromJsonString(R"({"max":9223372036854775807,"over":18446744073709551615,"huge":123456789012345678901234567890})");
    // The largest qint64 stays an integer, while 2^64-1 and anything larger read as reals.
    EXPECT_EQ(object["max"].asInt(), std::numeric_limits<qint64>::max());
    EXPECT_TRUE(object["over"].isDouble());
    EXPECT_TRUE(object["huge"].isDouble());

    JsonObject text;
    text["s"] = QString(QChar(0xD800)) + "x";
    EXPECT_EQ(text.toString(), R"({"s":"\ud800x"})");
}

// Freeing and writing recurse once per level, so a hostile text nested far deeper than any
// record must be refused, not overflow the stack.
TEST(JsonObject, NestingBeyondTheLimitIsUnreadable)
{
    const int limit = 512;
    const QString deepest = QString(limit, '[') + QString(limit, ']');
    // Exactly 512 nested lists are accepted and written back unchanged.
    EXPECT_EQ(JsonObject::fromJsonString(deepest).toString(), deepest);
    const QString deepObjects = QString("{\"a\":").repeated(limit - 1) + "1" + QString(limit - 1, '}');
    // 511 nested objects around the value 1 are accepted and written back unchanged.
    EXPECT_EQ(JsonObject::fromJsonString(deepObjects).toString(), deepObjects);

    // 513 levels of either kind, and 100000 levels, are refused with the same fixed message
    // instead of overflowing the stack.
    for (const QString &tooDeep : {QString(limit + 1, '[') + QString(limit + 1, ']'),
                                   QString("{\"a\":").repeated(limit + 1) + "1" + QString(limit + 1, '}'),
                                   QString(100000, '[') + QString(100000, ']')}) {
        LogCapture capture("JsonObject");
        const JsonObject object = JsonObject::fromJsonString(tooDeep);
        EXPECT_TRUE(object.isMap());
        EXPECT_TRUE(object.isEmpty());
        ASSERT_EQ(capture.records.size(), 2);
        EXPECT_EQ(capture.records[0].message, "JSON nested deeper than 512 levels");
        EXPECT_EQ(capture.records[1].message, "JSON: " + tooDeep);
    }
}

// Every kind of value reads alike whether or not the text around it holds a "\u" escape, and
// keeps its kind (integers stay integers, reals reals).
TEST(JsonObject, ValuesReadAlikeWithAndWithoutEscapesAround)
{
    const QStringList values = {
        "0", "-0", "7", "-42", "123456789012345678", "-123456789012345678", "1234567890123456789",
        "9223372036854775807", "1.0", "-0.0", "0.5e-1", "1E+2", "2e-3", "1.7976931348623157e308",
        "4.9e-324", "1e-400", "true", "false", "null", "\"\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t e\"",
        QString::fromUtf8("\"Crème ✓ 😀\""), "[]", "{}", " [ 1 , { \"k\" : [ ] } ]\t\r\n",
        "{\"a\":1,\"b\":2,\"a\":{\"c\":null}}", QString(70, '[') + QString(70, ']')};
    for (const QString &value : values) {
        const QString direct = "{\"v\":" + value + ",\"w\":\"A\"}";
        const QString general = "{\"v\":" + value + ",\"w\":\"\\u0041\"}";
        LogCapture capture("JsonObject");
        const JsonObject a = JsonObject::fromJsonString(direct);
        const JsonObject b = JsonObject::fromJsonString(general);
        EXPECT_TRUE(capture.records.isEmpty()) << value.toStdString();
        EXPECT_EQ(a.keys(), (QStringList{"v", "w"})) << value.toStdString();
        EXPECT_EQ(a.toString(), b.toString()) << value.toStdString();
        // The types must match too, so an integer on one path cannot become a real on the other.
        EXPECT_EQ(a["v"].type(), b["v"].type()) << value.toStdString();
    }
    const JsonObject empty = JsonObject::fromJsonString(R"({"":""})");
    EXPECT_EQ(empty.keys(), QStringList{""});
    // An empty key and an empty string value must be empty QStrings, not null ones.
    EXPECT_FALSE(empty.keys()[0].isNull());
    EXPECT_FALSE(empty[""].asString().isNull());
}

// A malformed text logs the parser's own message first.
// (List texts are read inside an object, so their messages count from another start.)
TEST(JsonObject, MalformedTextsLogTheParsersMessage)
{
    // Covers bad numbers, trailing commas, a missing colon, broken literals, a control character,
    // a bad escape, an extra closing brace, text after the value and a non-string key.
    for (const char *bad : {"01", "1.", "-", "+1", ".5", "1e", "1e+", "{\"a\":[1,]}", "{\"a\":1,}", "{\"a\" 1}",
                            "{\"a\":[tru]}", "\"a\x01\"", "\"a\\x\"", "{\"a\":1}}", "{\"a\":[1 2]}", "{1:2}", "nul",
                            "{\"a\":\"b}"}) {
        std::string expected;
        try {
            expected = "parsed: " + nlohmann::json::parse(bad).dump();
        } catch (const nlohmann::json::exception &e) {
            expected = e.what();
        }
        ASSERT_FALSE(expected.starts_with("parsed: ")) << expected;
        LogCapture capture("JsonObject");
        EXPECT_TRUE(JsonObject::fromJsonString(QString::fromUtf8(bad)).isEmpty()) << bad;
        ASSERT_EQ(capture.records.size(), 2) << bad;
        // Compared as std::string so the logged message must match the library's bytes exactly.
        EXPECT_EQ(capture.records[0].message.toStdString(), expected);
    }
}
