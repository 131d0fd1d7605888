#include "spreadsheet/xml_reader.h"
#include "spreadsheet/xml_value_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A document given in pieces of `step` bytes (all at once for 0).
class PieceSource : public XmlReader::Source {
public:
    PieceSource(const std::string &document, size_t step) : m_document(document), m_step(step) {}
    size_t read(char *to, size_t size) override
    {
        const size_t count = std::min({size, m_document.size() - m_given, m_step ? m_step : size});
        m_document.copy(to, count, m_given);
        m_given += count;
        return count;
    }

private:
    const std::string &m_document;
    size_t m_step;
    size_t m_given = 0;
};

// Every token of a document as one line, or the failure.
std::string tokensOf(const std::string &document, size_t step)
{
    PieceSource source(document, step);
    XmlReader reader(source);
    std::string out;
    try {
        for (;;) {
            const XmlReader::Token token = reader.next();
            switch (token) {
            case XmlReader::Token::EndOfDocument:
                return out + "end";
            case XmlReader::Token::StartElement:
                out += "<" + std::string(reader.name()) + "@" + std::to_string(reader.depth());
                for (const auto &[name, value] : reader.rawAttributes())
                    out += " " + std::string(name) + "=" + std::string(value);
                break;
            case XmlReader::Token::EndElement:
                out += "</" + std::string(reader.name()) + "@" + std::to_string(reader.depth());
                break;
            case XmlReader::Token::Text:
                out += "T:";
                reader.appendText(out);
                break;
            case XmlReader::Token::CData:
                out += "C:" + std::string(reader.rawText());
                break;
            }
            out += "\n";
        }
    } catch (const std::runtime_error &error) {
        return out + "failure: " + error.what();
    }
}

}  // namespace

// A document that arrives in pieces reads exactly as the whole one, wherever the pieces end:
// inside names, attribute values, entities, comments, CDATA and the document type.
TEST(XmlReader, DocumentInPiecesReadsAsTheWholeOne)
{
    const std::string documents[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE w [<!ENTITY x \"y\">]><worksheet a='1' bb=\"x>y\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>12</v></c><c r=\"B1\"/></row><!-- a > comment -->"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>a &amp; b &#x41;&lt;</t></is></c></row>"
        "<![CDATA[x<y]]></sheetData>tail text</worksheet>\n",
        "<a><b>text",                 // unclosed
        "<a><b></a>",                 // mismatched
        "<a x=\"1\"y=\"2\"/>",          // no space between attributes
        "<a/><b/>",                   // two roots
        "<a><b x=\"1",                // cut attribute value
    };
    for (const std::string &document : documents) {
        const std::string expected = tokensOf(document, 0);
        for (const size_t step : {size_t(1), size_t(2), size_t(5), size_t(13)})
            EXPECT_EQ(tokensOf(document, step), expected) << document << " in pieces of " << step;
    }
    EXPECT_NE(tokensOf(documents[0], 0).find("T:a & b A<"), std::string::npos);
    EXPECT_NE(tokensOf(documents[2], 0).find("failure: malformed XML: mismatched end tag"), std::string::npos);
}

// Texts, comments and CDATA sections longer than the reader's window come in pieces that read
// as the whole: no piece ends inside a reference, a UTF-8 sequence or a CR LF, and the window
// does not grow for them.
TEST(XmlReader, LongTextsAndMarkupComeInPieces)
{
    std::string text;
    std::string decoded;
    while (text.size() < 3 * XmlReader::kWindowBytes) {
        text += "a &amp; b\r\n\xC3\xA9 &#x263A; &bogus; c";
        decoded += "a & b\r\n\xC3\xA9 \xE2\x98\xBA &bogus; c";
    }
    const std::string comment(3 * XmlReader::kWindowBytes, '-');
    const std::string data(3 * XmlReader::kWindowBytes, ']');
    const std::string document = "<r><t>" + text + "</t><!--" + comment.substr(2) + "x--><c><![CDATA[" + data + "]]></c></r>";
    for (const size_t step : {size_t(0), size_t(1000), size_t(65537)}) {
        PieceSource source(document, step);
        XmlReader reader(source);
        std::string gotText;
        std::string gotData;
        int textPieces = 0;
        for (XmlReader::Token token = reader.next(); token != XmlReader::Token::EndOfDocument; token = reader.next()) {
            if (token == XmlReader::Token::Text) {
                ++textPieces;
                EXPECT_NE(reader.rawText().back(), '\r');
                reader.appendText(gotText);
            } else if (token == XmlReader::Token::CData) {
                gotData += reader.rawText();
            }
            EXPECT_EQ(reader.unread().size() <= XmlReader::kWindowBytes, true);
        }
        EXPECT_EQ(gotText, decoded) << "in pieces of " << step;
        EXPECT_GT(textPieces, 3);
        EXPECT_EQ(gotData, data);
    }
}

TEST(XmlReader, NestingAndTagsAreBounded)
{
    std::string deep;
    for (size_t i = 0; i <= XmlReader::kMaxDepth; ++i)
        deep += "<a>";
    EXPECT_NE(tokensOf(deep, 0).find("failure: malformed XML: elements nested too deep"), std::string::npos);
    const std::string longTag = "<a b=\"" + std::string(XmlReader::kMaxMarkupBytes, 'x') + "\"/>";
    EXPECT_NE(tokensOf(longTag, 0).find("failure: an XML tag or declaration is longer than 64 MiB"), std::string::npos);
}

// The xlsx and the ods decoder read counts, indexes and numbers of their XML alike.
TEST(XmlValueText, IntegersAsBothDecodersReadThem)
{
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"12", 12},
        {" \t12\r\n", 12},  // XML white space around it
        {"+7", 7},
        {"-3", -3},
        {"000123456789012345678", 123456789012345678},  // past the short path, still in range
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},  // out of range, never clamped
        {"", std::nullopt},
        {" ", std::nullopt},
        {"++1", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"1.0", std::nullopt},
        {"\f1", std::nullopt},  // not XML white space
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(XmlValueText::parseInteger(text), expected) << '"' << text << '"';
    EXPECT_EQ(XmlValueText::trimmed(" \n a b \t"), "a b");
}

TEST(XmlValueText, RealsAsBothDecodersReadThem)
{
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"1.5", 1.5},
        {" -2.25\n", -2.25},
        {"+.5", 0.5},
        {"12", 12.0},
        {"1e3", 1000.0},
        {"-1.5E-3", -0.0015},
        {"-Infinity", -HUGE_VAL},
        {"Infinity", HUGE_VAL},
        // from_chars' own spellings are not the sheets'.
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5x", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(XmlValueText::parseReal(text), expected) << '"' << text << '"';
    const std::optional<double> nan = XmlValueText::parseReal(" NaN ");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}
