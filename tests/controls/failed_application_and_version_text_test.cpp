/*
 * Checks the conversion of failure messages to HTML and the build-version texts. toHtml output is
 * stripped of its wrapping div and compared with strings built from the anchor helper. The cases
 * cover plain, www and email links, escaping done before linking, unlinked schemes, quotes and
 * CRLF line breaks. The version cases use the default build record and string inputs.
 */
#include "controls/dialog/zd_failed_application_text.h"
#include "controls/packages/zd_version_texts.h"

#include <gtest/gtest.h>

using ZDFailedApplicationText::toHtml;

namespace {
QString body(const QString &html)
{
    const QString open = "<div style=\"white-space:pre-wrap\">";
    EXPECT_TRUE(html.startsWith(open) && html.endsWith("</div>")) << html.toStdString();
    // The 6 characters dropped from the end are "</div>", and the opening tag's length is dropped
    // from the start.
    return html.mid(open.size(), html.size() - open.size() - 6);
}
QString a(const QString &href, const QString &text)
{
    return "<a href=\"" + href + "\" style=\"color:#ffeb3b\">" + text + "</a>";
}
}  // namespace

TEST(ZDFailedApplicationText, LinksAfterEscaping)
{
    const struct {
        QString message;
        QString html;
    } cases[] = {
        {"Install exiftool: https://exiftool.org.\nThen restart.",
         "Install exiftool: " + a("https://exiftool.org", "https://exiftool.org") + ".<br>Then restart."},
        {"See www.example.com/help or mail support@example.com.",
         "See " + a("https://www.example.com/help", "www.example.com/help") + " or mail "
             + a("mailto:support@example.com", "support@example.com") + "."},
        {"http://a.test/x?p=1&q=<b>", a("http://a.test/x?p=1&amp;q=", "http://a.test/x?p=1&amp;q=") + "&lt;b&gt;"},
        {"<script>alert(1)</script> ftp://x.test javascript:alert(1)",
         "&lt;script&gt;alert(1)&lt;/script&gt; ftp://x.test javascript:alert(1)"},
        {"\"onclick=x\"@evil", "&quot;onclick=x&quot;@evil"},
        {"two\r\nlines", "two<br>lines"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(body(toHtml(c.message)), c.html) << c.message.toStdString();
}

TEST(ZDVersionTexts, DefaultRecord)
{
    const ZDBuildVersion &record = ZDBuildVersion::defaultVersion();
    EXPECT_EQ(ZDVersionTexts::buildVersionLine(record), "Build 1970-01-01 - 00:00:00 • Revision 0 • Version 0.0.0");
    EXPECT_EQ(ZDVersionTexts::aboutVersion(record), "Build 1970-01-01 - 00:00:00, Revision 0");
    EXPECT_EQ(ZDVersionTexts::buildYear(record.buildStamp), "1970");
    // A text without a date yields an empty year.
    EXPECT_EQ(ZDVersionTexts::buildYear("Build"), "");
    EXPECT_EQ(ZDVersionTexts::legalLine("1970", "Firm B.V."), "© 1970 Firm B.V.");
    // The "Version " prefix is removed, and a bare number is returned as given.
    EXPECT_EQ(ZDVersionTexts::versionNumber("Version 0.0.0"), "0.0.0");
    EXPECT_EQ(ZDVersionTexts::versionNumber("1.4.2"), "1.4.2");
}
