/*
 * Sends composed mails to a local SMTP test server and checks what arrives, along with the text
 * and HTML bodies that FeedbackMail and CrashMail compose. Test certificates are made once for the
 * suite and shared by every test. The server records each mail as JSON with its envelope, headers
 * and MIME parts. Sending must upgrade to TLS and verify the server certificate against the
 * configured CA, otherwise nothing is delivered.
 */
#include "qt_printers.h"
#include "smtp_test_server.h"

#include "runner/mail/crash_mail.h"
#include "runner/mail/feedback_mail.h"
#include "runner/mail/mail_sender.h"
#include "runner/text/log_header.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One build version and one set of sender, recipient and copy addresses are shared by every test.
// The expected From name and subject come from this version.
const ZDBuildVersion version = ZDBuildVersion::make(QStringLiteral("norvo"), QStringLiteral("2024-01-02"),
                                                    QStringLiteral("03:04:05"), QStringLiteral("9"),
                                                    QStringLiteral("1.2.3"));
const FeedbackData addresses{QStringLiteral("app@example.test"), QStringLiteral("support@example.test"),
                             {QStringLiteral("lead@example.test"), QStringLiteral("desk@example.test")}};

// The recorded headers are a list of name and value pairs. This returns the first value with that
// name, or "<absent>" so a missing header shows in the failure message.
std::string header(const nlohmann::json &mail, const std::string &name)
{
    for (const auto &pair : mail["headers"])
        if (pair[0] == name)
            return pair[1];
    return "<absent>";
}

// Part payloads are recorded in base64, so they are decoded before the raw bytes are compared.
QByteArray payload(const nlohmann::json &part)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(part["payload"].get<std::string>()));
}

class MailTest : public testing::Test {
protected:
    // Making the certificates runs openssl, so it happens once per suite. SetUp then fails each
    // test if that did not succeed.
    static void SetUpTestSuite() { certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { certificates.reset(); }

    void SetUp() override { ASSERT_TRUE(certificates->ok()) << "openssl could not make the test certificates"; }

    static MailSettings settingsFor(const SmtpTestServer &server, const QString &caFile)
    {
        MailSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = server.port();
        settings.caFile = caFile;
        // The server records the name sent in HELO, and the first test compares it with this host
        // name.
        settings.heloName = QSysInfo::machineHostName();
        // The shared wait limit bounds how long the sender waits for each server reply.
        settings.replyTimeout = kWaitLimit;
        return settings;
    }

    static std::unique_ptr<TestCertificates> certificates;
};

std::unique_ptr<TestCertificates> MailTest::certificates;

TEST_F(MailTest, AFeedbackMailArrivesWholeOverStartTls)
{
    SmtpTestServer server(certificates.get());
    ASSERT_GT(server.port(), 0) << server.errors().toStdString();

    // The attachment is a short fixed byte sequence followed by 300 filler bytes, compared byte
    // for byte after the base64 round trip.
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(300, '\x01');
    const QString text = QStringLiteral("Row 3 <b>looks</b> wrong & slow\nsecond line");
    const MailMessage mail = FeedbackMail::compose(addresses, version, text, png);
    const MailResult result = MailSender::send(mail, settingsFor(server, certificates->caFile()));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_TRUE(server.waitForMails(1));
    const nlohmann::json got = server.mails().at(0);

    EXPECT_TRUE(got["tls"].get<bool>());
    EXPECT_EQ(got["helo"], QSysInfo::machineHostName().toStdString());
    EXPECT_EQ(got["mail_from"], "app@example.test");
    // The envelope holds the To address and both Cc addresses together, while the headers list
    // them separately.
    EXPECT_EQ(got["rcpt_tos"], nlohmann::json({"support@example.test", "lead@example.test", "desk@example.test"}));
    EXPECT_EQ(header(got, "From"), "\"norvo\" <app@example.test>");
    EXPECT_EQ(header(got, "To"), "<support@example.test>");
    EXPECT_EQ(header(got, "Cc"), "<lead@example.test>, <desk@example.test>");
    EXPECT_EQ(header(got, "Subject"), "[FEEDBACK] norvo 1.2.3");

    const QString line = LogHeader::line(version);
    const auto &parts = got["parts"];
    // Five parts in order: a mixed container, an alternative container, the plain body, the HTML
    // body, then the image.
    ASSERT_EQ(parts.size(), 5u) << parts.dump();
    EXPECT_EQ(parts[0]["content_type"], "multipart/mixed");
    EXPECT_EQ(parts[1]["content_type"], "multipart/alternative");
    EXPECT_EQ(parts[2]["content_type"], "text/plain; charset=utf-8");
    // The plain body is the log header line, a blank line and the user text, with every line feed
    // turned into CRLF and a final CRLF.
    EXPECT_EQ(QString::fromUtf8(payload(parts[2])),
              line + QStringLiteral("\r\n\r\nRow 3 <b>looks</b> wrong & slow\r\nsecond line\r\n"));
    EXPECT_EQ(parts[3]["content_type"], "text/html; charset=utf-8");
    // The user's text is escaped in the HTML part.
    EXPECT_EQ(QString::fromUtf8(payload(parts[3])),
              QStringLiteral("<p>") + line.toHtmlEscaped()
                  + QStringLiteral("</p><p></p><p>Row 3 &lt;b&gt;looks&lt;/b&gt; wrong &amp; slow\nsecond line"
                                   "</p><p></p><p><img src=\"cid:screenshot@1.0\" alt=\"screenshot\"/></p>"));
    // The image is both an attachment named screenshot.png and, through its content id, the target
    // of the HTML img tag.
    EXPECT_EQ(parts[4]["content_type"], "image/png");
    EXPECT_EQ(parts[4]["filename"], "screenshot.png");
    EXPECT_EQ(parts[4]["content_id"], "<screenshot@1.0>");
    EXPECT_EQ(parts[4]["disposition"].get<std::string>().rfind("attachment", 0), 0u);
    EXPECT_EQ(payload(parts[4]), png);
}

TEST_F(MailTest, AnEmptyFeedbackTextStillSendsTheHeaderAndTheScreenshot)
{
    const MailMessage mail = FeedbackMail::compose(addresses, version, QString(), QByteArray("png"));
    const QString line = LogHeader::line(version);
    // Empty text still yields the header line, a blank line and one empty line, each ended by
    // CRLF.
    EXPECT_EQ(mail.textBody, line + QStringLiteral("\r\n\r\n\r\n"));
    EXPECT_TRUE(mail.htmlBody.startsWith(QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p><p></p><p></p>")));
    ASSERT_TRUE(mail.attachment);
    EXPECT_EQ(mail.attachment->data, QByteArray("png"));
}

TEST_F(MailTest, ACrashMailHoldsTheErrorAndItsStackLineByLine)
{
    const MailMessage mail = CrashMail::compose(addresses, version, QStringLiteral("boom <here>\nsecond"),
                                                QStringLiteral("#0 f()\n#1 g()"));
    const QString line = LogHeader::line(version);
    EXPECT_EQ(mail.subject, QStringLiteral("[FEEDBACK] norvo 1.2.3"));
    // Error text and stack are joined line by line. In HTML each line gets its own paragraph,
    // empty paragraphs separate header, error and stack, and angle brackets are escaped.
    EXPECT_EQ(mail.textBody, line + QStringLiteral("\r\n\r\nboom <here>\r\nsecond\r\n#0 f()\r\n#1 g()\r\n"));
    EXPECT_EQ(mail.htmlBody, QStringLiteral("<p>") + line.toHtmlEscaped()
                                 + QStringLiteral("</p><p></p><p>boom &lt;here&gt;</p>\n<p>second</p><p></p>"
                                                  "<p>#0 f()</p>\n<p>#1 g()</p><p></p>"));
    EXPECT_FALSE(mail.attachment);
}

// A server that offers no STARTTLS, or one whose certificate the given CA did not sign, gets no mail.
TEST_F(MailTest, AnInsecureOrUnverifiedServerIsRefused)
{
    const MailMessage mail = FeedbackMail::compose(addresses, version, QStringLiteral("text"), QByteArray("png"));
    {
        // Passing nullptr certificates makes a server without STARTTLS. The sender must abort with
        // the fixed message and deliver nothing.
        SmtpTestServer plain(nullptr);
        ASSERT_GT(plain.port(), 0) << plain.errors().toStdString();
        const MailResult result = MailSender::send(mail, settingsFor(plain, certificates->caFile()));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QStringLiteral("Aborting because connection is not secure"));
        EXPECT_TRUE(plain.mails().empty());
    }
    {
        SmtpTestServer unverified(certificates.get());
        ASSERT_GT(unverified.port(), 0) << unverified.errors().toStdString();
        // The other CA did not sign the server's certificate, so verification fails and the error
        // mentions the certificate.
        const MailResult result = MailSender::send(mail, settingsFor(unverified, certificates->otherCaFile()));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QStringLiteral("certificate"))) << result.error.toStdString();
        EXPECT_TRUE(unverified.mails().empty());
    }
    // Default settings have no host, and send reports this with its own error text.
    MailSettings nowhere;
    EXPECT_EQ(MailSender::send(mail, nowhere).error, QStringLiteral("No mail server is set"));
}

}  // namespace
