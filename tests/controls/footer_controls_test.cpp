// The footer and start-up controls: about box, build-version line, package page and the
// newer-version notice against the stand-in's package server, failed-application screen and
// the loading pictures.
#include "../foundation/fake_timers.h"
#include "test_support.h"

#include "controls/base/localizations.h"
#include "controls/base/zd_url_opener.h"
#include "controls/buttons/zd_ink_well.h"
#include "controls/dialog/zd_failed_application.h"
#include "controls/packages/zd_about.h"
#include "controls/packages/zd_build_version_text.h"
#include "controls/packages/zd_license_registry.h"
#include "controls/packages/zd_package_page.h"
#include "controls/packages/zd_package_version.h"
#include "controls/pictures/zd_processing_animation.h"
#include "controls/pictures/zd_tetris_animation.h"
#include "controls/text/blink_text.h"
#include "controls/text/widget_kit_text.h"

#include "foundation/widgets/zd_provider.h"

#include "korvel_sim.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

using Reply = PackageServerSim::Reply;

namespace {

// Keeps each URL passed to open in a list instead of opening it, so tests can count and inspect
// what a control asked to open.
class RecordingOpener : public ZDUrlOpener {
public:
    QList<QUrl> opened;
    void open(const QUrl &url) override { opened << url; }
};

// Installs a recording opener for the test's life.
struct OpenerScope {
    // The scope holds the opener through a shared_ptr so the test can still read opened after a
    // control has used the installed instance.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    OpenerScope() { ZDUrlOpener::setCurrent(opener); }
    // Clearing the current opener on destruction keeps this recording instance from being used by
    // later tests that set up no scope.
    ~OpenerScope() { ZDUrlOpener::setCurrent(nullptr); }
};

// A window with the record and the localisations provided above the control.
struct Footer {
    QWidget window;
    ZDProvider<ZDBuildVersion> *record;
    ZDProvider<Localizations> *texts;

    // When provided holds a record, the control is wrapped in a ZDBuildVersion provider and the
    // localisations provider goes above that. With nullopt the localisations provider wraps the
    // control directly and record is never assigned, so only tests that pass a record may use it.
    Footer(QWidget *control, std::optional<ZDBuildVersion> provided, const QString &language = "en_US")
    {
        QWidget *inner = control;
        // The lambda captures the optional by value and returns a new copy of the record each time
        // the provider asks for its value.
        if (provided)
            inner = record = new ZDProvider<ZDBuildVersion>(
                [provided](QWidget *) { return std::make_shared<ZDBuildVersion>(*provided); }, false, control);
        texts = new ZDProvider<Localizations>(
            [language](QWidget *) {
                // Each call builds new Localizations for the captured language with the widget
                // kit's text delegate, so the default gives English texts.
                return std::make_shared<Localizations>(QLocale(language), Localizations::Delegates{WidgetKitText::delegate()});
            },
            false, inner);
        // Only the outermost provider is added to the layout; the inner provider and the control
        // are nested below it through the constructor arguments.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(texts);
        window.resize(900, 120);
        window.show();
        // Pumping events before returning lets the controls show and read their providers before a
        // test checks them.
        pump();
    }
};

// Build record used when a test provides one; its first field is the package name that appears in
// the package paths the tests expect.
const ZDBuildVersion kRecord{"norvo_order_limits", "Build 2024-01-02 - 13:14:15", "Revision 7", "Version 1.0.0"};

}  // namespace

// With no record provided, the dialog falls back to the default build version. Replacing the
// localisations with Dutch ones changes both the tooltip and the dialog's button texts.
TEST(ZDAbout, TooltipInTheWindowsLanguageAndTheDialogOfTheDefaultRecord)
{
    const QString title = "NORVO - order limits (Korvel 3.0)";
    auto *about = new ZDAbout(title);
    Footer english(about, std::nullopt);
    EXPECT_EQ(about->tooltipText(), "About " + title);
    // The control's width hint is exactly its logo width.
    EXPECT_EQ(about->sizeHint().width(), ZDAbout::kLogoWidth);

    // Setting a new value on the existing provider must retranslate the tooltip without building a
    // new control.
    english.texts->setValue(std::make_shared<Localizations>(QLocale("nl_NL"), Localizations::Delegates{WidgetKitText::delegate()}));
    EXPECT_EQ(about->tooltipText(), "Over " + title);

    QTest::mouseClick(about, Qt::LeftButton);
    QPointer<QMessageBox> box = about->dialog();
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->text().contains("Build 1970-01-01 - 00:00:00, Revision 0"));
    EXPECT_TRUE(box->text().contains(QString("© 1970 ") + ZDAbout::legalName()));
    EXPECT_TRUE(box->text().contains(title));
    QStringList buttons;
    for (QAbstractButton *b : box->buttons())
        buttons << b->text();
    // Sorting makes the check independent of the order in which the message box lays out its
    // buttons.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Licenties bekijken", "Sluiten"}));
    box->close();
    // The QPointer becomes null once the box is deleted, so this wait checks that closing the
    // dialog also destroys it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, kWaitLimitMs));
}

TEST(ZDAbout, TheLicensePageListsTheRegisteredEntriesEscaped)
{
    // The entry contains angle brackets and a newline so the page text can show both HTML escaping
    // and the newline turned into a break.
    ZDLicenseRegistry::addLicense({{"NORVO - order limits"}, "Copyright (c) 2024 <Firm>\nAll rights reserved."});
    auto *about = new ZDAbout("NORVO - order limits");
    Footer footer(about, std::nullopt);
    QTest::mouseClick(about, Qt::LeftButton);
    QPointer<QMessageBox> box = about->dialog();
    ASSERT_FALSE(box.isNull());
    for (QAbstractButton *b : box->buttons())
        if (b->text() == "View licenses")
            b->click();
    QPointer<QMessageBox> page;
    // The license page appears asynchronously after the click, so the test polls for a QMessageBox
    // with that object name under the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = footer.window.findChild<QMessageBox *>("zdLicensePage")); }, kWaitLimitMs));
    EXPECT_EQ(page->windowTitle(), "Licenses");
    // Expected markup: the entry name as a heading, < and > escaped as entities, and the newline
    // replaced by <br>.
    EXPECT_EQ(page->text(), "<h4>NORVO - order limits</h4><p>Copyright (c) 2024 &lt;Firm&gt;<br>All rights reserved.</p>");
    QStringList buttons;
    for (QAbstractButton *b : page->buttons())
        buttons << b->text();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"About Qt", "Close"}));
    page->close();
    // Resetting the registry keeps this entry out of the license pages of other tests.
    ZDLicenseRegistry::resetForTesting();
}

TEST(ZDBuildVersionText, TheLineFollowsTheProvidedRecord)
{
    auto *check = new ZDPackageVersion([] {
        ZDPackageVersionCheck::Environment env;
        // The timer starter never calls its callback and returns a cancel that does nothing, so
        // the version check never runs and only the build line is exercised.
        env.startTimer = [](std::chrono::milliseconds, std::function<void()>) { return SingleShotTimer::Cancel([] {}); };
        return env;
    }());
    auto *line = new ZDBuildVersionText(check);
    Footer footer(line, kRecord);
    // The line joins the record's build, revision and version fields with bullet separators.
    EXPECT_EQ(line->line(), "Build 2024-01-02 - 13:14:15 • Revision 7 • Version 1.0.0");
    // Replacing the provider's record must update the line once pending events have been
    // processed.
    footer.record->setValue(std::make_shared<ZDBuildVersion>(ZDBuildVersion::defaultVersion()));
    pump();
    EXPECT_EQ(line->line(), "Build 1970-01-01 - 00:00:00 • Revision 0 • Version 0.0.0");
}

TEST(ZDPackagePage, OpensThePageOfTheProvidedOrTheDefaultRecord)
{
    OpenerScope scope;
    auto *page = new ZDPackagePage;
    Footer footer(page, std::nullopt);
    QTest::mouseClick(page, Qt::LeftButton);
    ASSERT_EQ(scope.opener->opened.size(), 1);
    // Without a provided record the package path ends in "unknown".
    EXPECT_TRUE(scope.opener->opened.first().toString().endsWith("/packages/unknown"));
    EXPECT_FALSE(ZDPackagePage::tooltipText().isEmpty());

    auto *provided = new ZDPackagePage;
    Footer withRecord(provided, kRecord);
    QTest::mouseClick(provided, Qt::LeftButton);
    EXPECT_TRUE(scope.opener->opened.last().toString().endsWith("/packages/norvo_order_limits"));
}

// Starts the simulated server for each test and builds a check environment that points at it, with
// a fixed login, host, installer type and platform. Timers come from FakeTimers, so the delayed
// check only fires when the test advances the clock.
class PackageVersionTest : public ::testing::Test {
protected:
    void SetUp() override { sim.start(); }
    void TearDown() override { sim.stop(); }

    ZDPackageVersionCheck::Environment environment()
    {
        ZDPackageVersionCheck::Environment env;
        const QString base = QString::fromStdString(sim.baseUrl());
        env.baseUrl = [base] { return base; };
        env.loginName = [] { return std::optional<QString>("anne"); };
        env.hostName = [] { return QStringLiteral("pc-7"); };
        env.installerType = [] { return InstallerType::zip; };
        env.platform = QStringLiteral("linux");
        env.startTimer = timers.starter();
        return env;
    }

    KorvelSim sim;
    FakeTimers timers;
};

TEST_F(PackageVersionTest, ANewerVersionShowsTheBlinkingLinkToThePackagePage)
{
    OpenerScope scope;
    // The server names 1.5.0 as the latest version, newer than the record's 1.0.0. The installer
    // entry for that version's zip is also answered.
    sim.packageServer().setReply("/api/packages/norvo_order_limits",
                                 Reply{200, R"({"latest":{"tessary":{"name":"norvo_order_limits","version":"1.5.0","description":"d"}}})"});
    sim.packageServer().setReply("/api/installers/norvo_order_limits/versions/1.5.0/norvo_order_limits_1.5.0.zip",
                                 Reply{200, R"({"size":1})"});
    auto *notice = new ZDPackageVersion(environment());
    Footer footer(notice, kRecord);
    // Before the delay has passed there is no link and the notice asks for no width.
    EXPECT_EQ(notice->link(), nullptr);
    EXPECT_EQ(notice->sizeHint().width(), 0);  // nothing until the check found something
    // Advancing the fake clock to 5000 ms fires the delayed start; the request completes
    // asynchronously, hence the wait that follows.
    timers.advanceTo(5000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->link() != nullptr; }, kWaitLimitMs));
    EXPECT_EQ(notice->link()->text(), "Download 1.5.0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice->link()->isBlinking(); }, kWaitLimitMs));
    // Right after blinking begins, the link colour is fully opaque.
    EXPECT_EQ(notice->link()->currentColor().alpha(), 255);
    QTest::mouseClick(notice->linkButton(), Qt::LeftButton);
    ASSERT_EQ(scope.opener->opened.size(), 1);
    EXPECT_EQ(scope.opener->opened.first().toString(), QString::fromStdString(sim.baseUrl()) + "/packages/norvo_order_limits");
    // The click also sends exactly one usage record to the server, which arrives asynchronously.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.packageServer().usageRecordCount() == 1; }, kWaitLimitMs));
}

TEST_F(PackageVersionTest, RemovedBeforeTheDelayOrMidRequestSendsNothingMoreAndDoesNotCrash)
{
    auto *early = new ZDPackageVersion(environment());
    auto footer = std::make_unique<Footer>(early, kRecord);
    // At 4999 ms the start has not fired yet (the previous test fires it at 5000). Destroying the
    // footer must cancel it, so advancing to 10000 sends no request.
    timers.advanceTo(4999);
    footer.reset();
    timers.advanceTo(10000);
    // Draining the background work first means any request sent anyway would already be in the
    // journal.
    finishPoolWork();
    EXPECT_TRUE(sim.journal().empty());

    // The extra Reply argument makes the server hold this answer until release, so the control can
    // be deleted while its request is in flight.
    sim.packageServer().setReply("/api/packages/norvo_order_limits", Reply{200, R"({"latest":{}})", "application/json", true});
    auto *late = new ZDPackageVersion(environment());
    footer = std::make_unique<Footer>(late, kRecord);
    // The delay is counted from the current fake time, since the clock already stands at 10000.
    timers.advanceTo(timers.now() + 5000);
    ASSERT_TRUE(sim.packageServer().waitForHeld(1, kWaitLimit));
    footer.reset();  // the answer is on its way
    sim.packageServer().release();
    finishPoolWork();
    // Only the held request reaches the journal, and an answer that arrives after deletion
    // produces no usage record.
    EXPECT_EQ(sim.journal().size(), 1u);
    EXPECT_EQ(sim.packageServer().usageRecordCount(), 0u);
}

TEST(ZDFailedApplication, MessageWithLinksThatOpenInTheBrowser)
{
    OpenerScope scope;
    ZDFailedApplication screen("NORVO - order limits (Korvel 3.0)",
                               "mutool is missing\nInstall it from https://example.org/tools.");
    screen.resize(800, 400);
    screen.show();
    pump();
    EXPECT_EQ(screen.windowTitle(), "NORVO - order limits (Korvel 3.0)");
    // The screen's locale is set to en_US.
    EXPECT_EQ(screen.locale().name(), "en_US");
    const QString html = screen.messageLabel()->text();
    EXPECT_TRUE(html.contains(R"(href="https://example.org/tools")")) << html.toStdString();
    EXPECT_TRUE(screen.messageLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Emitting linkActivated directly takes the same path as clicking the link, which must reach
    // the current opener with the URL unchanged.
    emit screen.messageLabel()->linkActivated("https://example.org/tools");
    ASSERT_EQ(scope.opener->opened.size(), 1);
    EXPECT_EQ(scope.opener->opened.first(), QUrl("https://example.org/tools"));
}

TEST(LoadingPictures, SizesAndFrames)
{
    ZDProcessingAnimation gear;
    EXPECT_EQ(gear.size(), QSize(100, 100));
    EXPECT_TRUE(gear.movie()->isValid());
    ZDTetrisAnimation blocks;
    EXPECT_TRUE(blocks.movie()->isValid());
    const QSize frame = blocks.movie()->currentImage().size();
    // The size hint is the frame size scaled by 0.87 in width and 0.61 in height, rounded; a
    // 200x100 frame, for example, gives 174x61.
    EXPECT_EQ(blocks.sizeHint(), QSize(qRound(frame.width() * 0.87), qRound(frame.height() * 0.61)));
    // The silhouette is black at 12 % wherever the picture shows (the blocks pass the centre
    // in some of the frames).
    blocks.resize(blocks.sizeHint());
    int drawn = 0;
    for (int frame = 0; frame < blocks.movie()->frameCount(); ++frame) {
        blocks.movie()->jumpToFrame(frame);
        // Each frame is rendered into a transparent image, so any pixel with alpha above zero was
        // painted by the control.
        QImage picture(blocks.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        blocks.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (const QColor c = picture.pixelColor(x, y); c.alpha() > 0) {
                    ++drawn;
                    // 0x1F is 31 of 255, just above 12 % opacity; in a premultiplied image black
                    // leaves all colour channels at zero.
                    ASSERT_LE(c.alpha(), 0x1F);
                    ASSERT_EQ(c.red() + c.green() + c.blue(), 0);
                }
    }
    // At least one painted pixel is required, so an empty picture cannot pass the loop unchecked.
    EXPECT_GT(drawn, 0);
}
