// The feedback button and overlay in the running window: a drawing on the screenshot and a text
// go out as a mail to a real SMTP server on loopback (STARTTLS, a CA made for the test); a server
// without STARTTLS is refused and the snack bar says why.
#include "shell_fixture.h"

#include "../runner/smtp_test_server.h"

#include "runner/widgets/feedback/feedback_button.h"
#include "runner/widgets/feedback/zd_feedback_overlay.h"

#include "controls/buttons/zd_icon_button.h"
#include "controls/buttons/zd_tooltip.h"

#include <QPlainTextEdit>
#include <QSysInfo>

namespace {

// One set of test certificates serves the whole suite: made in SetUpTestSuite and released in
// TearDownTestSuite.
class ShellFeedbackTest : public ShellFixture {
protected:
    static void SetUpTestSuite() { certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { certificates.reset(); }

    // Points the shell's mail settings at the loopback server's port and its CA, waits up to
    // kWaitLimit for each server reply, sets the feedback sender and recipient, then starts the
    // shell and opens the runner page.
    void startWithMailTo(const SmtpTestServer &server)
    {
        ASSERT_TRUE(certificates->ok());
        ASSERT_GT(server.port(), 0);
        SimpleRunnerEnvironment e = environment();
        e.mail.host = QStringLiteral("127.0.0.1");
        e.mail.port = server.port();
        e.mail.caFile = certificates->caFile();
        e.mail.heloName = QSysInfo::machineHostName();
        e.mail.replyTimeout = kWaitLimit;
        e.feedbackData = {QStringLiteral("app@example.test"), QStringLiteral("support@example.test"), {}};
        start(e);
        openRunner();
    }

    // Presses the footer's feedback button, draws and writes, and submits.
    ZDFeedbackOverlay *giveFeedback(const QString &text)
    {
        // The button is looked up in the whole window; the check on its tooltip shows the footer's
        // button is the one found.
        auto *button = window->findChild<FeedbackButton *>();
        EXPECT_EQ(ZDTooltip::of(button->button())->message(), "Feedback");
        button->button()->click();
        auto *overlay = window->findChild<ZDFeedbackOverlay *>();
        EXPECT_TRUE(overlay->isOpen());
        // The screenshot is expected at three times the 1280 by 720 window size, here 3840 by
        // 2160.
        EXPECT_EQ(overlay->screenshot().size(), QSize(1280 * 3, 720 * 3));
        // A stroke dragged across the screenshot with the mouse.
        const QRectF area = overlay->screenshotArea();
        // Press, move 60 px to the right and release make a single stroke from the screenshot's
        // centre.
        QTest::mousePress(overlay, Qt::LeftButton, {}, area.center().toPoint());
        QTest::mouseMove(overlay, (area.center() + QPointF(60, 0)).toPoint());
        QTest::mouseRelease(overlay, Qt::LeftButton, {}, (area.center() + QPointF(60, 0)).toPoint());
        EXPECT_EQ(overlay->strokeCount(), 1);
        overlay->textField()->setPlainText(text);
        overlay->submitButton()->click();
        EXPECT_FALSE(overlay->isOpen());
        EXPECT_EQ(overlay->strokeCount(), 0) << "the drawing is not kept";
        return overlay;
    }

    static std::unique_ptr<TestCertificates> certificates;
};

std::unique_ptr<TestCertificates> ShellFeedbackTest::certificates;

// Decodes the base64 "payload" field of one mail part as the test server reports it.
QByteArray payload(const nlohmann::json &part)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(part["payload"].get<std::string>()));
}

TEST_F(ShellFeedbackTest, TheDrawingAndTheTextGoOutAsAMailAndTheSnackBarThanksTheUser)
{
    SmtpTestServer server(certificates.get());
    startWithMailTo(server);
    giveFeedback(QStringLiteral("The Start button <b>hides</b>"));
    ASSERT_TRUE(waitFor([&] { return snackBarText() == "Thank you for your feedback!"; }));
    EXPECT_EQ(snackBars()->current()->duration, std::chrono::seconds(15));
    ASSERT_TRUE(server.waitForMails(1));
    // The server reports each mail as JSON with its recipients under "rcpt_tos" and its MIME parts
    // under "parts".
    const nlohmann::json mail = server.mails().at(0);
    EXPECT_EQ(mail["rcpt_tos"], nlohmann::json({"support@example.test"}));
    const auto &parts = mail["parts"];
    // Of the five parts, the third holds the text and the fifth the PNG screenshot.
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_TRUE(QString::fromUtf8(payload(parts[2])).endsWith("\r\n\r\nThe Start button <b>hides</b>\r\n"));
    // The text part starts with the build's name and version from environment(), "norvo/1.2.3/",
    // and ends with the user's text after a blank line, with its markup left as typed.
    EXPECT_TRUE(QString::fromUtf8(payload(parts[2])).startsWith("norvo/1.2.3/"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(payload(parts[4]), "PNG"));
    EXPECT_EQ(png.size(), QSize(1280 * 3, 720 * 3));
    // The stroke across the window's middle, in the first pen colour (red).
    const QColor stroke = png.pixelColor(640 * 3 + 10, 360 * 3);
    EXPECT_GT(stroke.red(), 200);
    EXPECT_LT(stroke.green(), 100);
}

// The server gets no certificates, so it offers no STARTTLS; the shell refuses to send and the
// reason appears in a snack bar shown for 15 s.
TEST_F(ShellFeedbackTest, AServerWithoutStartTlsGetsNothingAndTheSnackBarShowsTheError)
{
    SmtpTestServer plain(nullptr);
    startWithMailTo(plain);
    giveFeedback(QStringLiteral("text"));
    ASSERT_TRUE(waitFor([&] { return snackBars()->current().has_value(); }));
    EXPECT_EQ(snackBarText(), "Aborting because connection is not secure");
    EXPECT_EQ(snackBars()->current()->duration, std::chrono::seconds(15));
    EXPECT_TRUE(plain.mails().empty());
}

TEST_F(ShellFeedbackTest, EscapeLeavesWithoutSending)
{
    SmtpTestServer server(certificates.get());
    startWithMailTo(server);
    window->findChild<FeedbackButton *>()->button()->click();
    auto *overlay = window->findChild<ZDFeedbackOverlay *>();
    ASSERT_TRUE(overlay->isOpen());
    // Escape in the text field closes the overlay; after settling no snack bar appears, since
    // nothing was sent.
    QTest::keyClick(overlay->textField(), Qt::Key_Escape);
    EXPECT_FALSE(overlay->isOpen());
    settle();
    EXPECT_FALSE(snackBars()->current());
}

}  // namespace
