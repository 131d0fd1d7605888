#include "spreadsheet/xml_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every token of a document as one line, or the failure.
std::string tokensOf(const std::string &document, size_t step)
{
    const bool whole = step == 0;
    size_t given = whole ? document.size() : 0;
    // A fresh copy per extension, the earlier ones kept alive: as a growing inflate buffer does.
    std::vector<std::string> copies{document.substr(0, given)};
    XmlReader reader(copies.back(), whole);
    std::string out;
    try {
        for (;;) {
            const XmlReader::Token token = reader.next();
            switch (token) {
            case XmlReader::Token::NeedMore:
                if (whole || given == document.size())
                    return out + "NeedMore on a complete document";
                given = std::min(document.size(), given + step);
                copies.push_back(document.substr(0, given));
                reader.extend(copies.back(), given == document.size());
                continue;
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
