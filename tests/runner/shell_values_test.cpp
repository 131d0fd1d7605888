// The shell's small values: the application object's preferences, the busy and validity flags,
// the header line, the mail addresses, and the numbers of the progress box.
#include "qt_printers.h"

#include "runner/mail/feedback_data.h"
#include "runner/run/simple_runner_page_model.h"
#include "runner/run/worker_progress_figures.h"
#include "runner/shell/application_impl.h"
#include "runner/shell/busy_provider.h"
#include "runner/shell/my_form_is_valid_provider.h"
#include "runner/text/log_header.h"

#include "foundation/application/zd_preferences.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/platform/platform_util.h"

#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ApplicationImpl with doAuthenticate doing nothing, so that only the cookie calls are exercised.
class TestApplication : public ApplicationImpl {
public:
    void doAuthenticate(const QString &, const QString &, const QString &, const QString &, const QString &) override {}
};

TEST(ApplicationImplTest, CookiesLiveInThePreferenceStore)
{
    QTemporaryDir dir;
    // A fresh store file in the temporary directory, so no value from an earlier run is found.
    ZDPreferences::setStoreFile(dir.filePath(QStringLiteral("prefs.ini")));
    TestApplication application;
    EXPECT_EQ(application.getCookie(QStringLiteral("never.set")).result(), QString());
    application.setCookie(QStringLiteral("userlocale"), QStringLiteral("nl_NL")).waitForFinished();
    // A second, new application reads the value, showing that it was kept in the store and not in
    // the first object.
    EXPECT_EQ(TestApplication().getCookie(QStringLiteral("userlocale")).result(), QStringLiteral("nl_NL"));

    // A store that cannot be written fails the write instead of losing the value silently.
    ZDPreferences::setStoreFile(dir.filePath(QStringLiteral("prefs.ini/inside")));
    // The store path now lies under "prefs.ini", which the earlier write made a file, so the write
    // cannot succeed and the future carries the exception.
    QFuture<void> failed = application.setCookie(QStringLiteral("last.folder"), QStringLiteral("/tmp"));
    EXPECT_THROW(failed.waitForFinished(), PreferenceStoreException);
    // Reset so later tests do not use a file in a directory that is deleted when this test ends.
    ZDPreferences::setStoreFile({});
}

// Expects the model to start at false and to notify through the microtask queue, hence each drain;
// two equal sets in a row give one notification.
template <class Model, class Setter>
void expectNotifiesOnlyOnChange(Model &model, Setter set)
{
    int told = 0;
    model.addListener([&] { ++told; });
    set(false);  // the value it starts with
    MicrotaskQueue::current().drain();
    EXPECT_EQ(told, 0);
    set(true);
    set(true);
    MicrotaskQueue::current().drain();
    EXPECT_EQ(told, 1);
}

TEST(ShellFlagsTest, BusyAndValidNotifyOnlyOnAChange)
{
    BusyProvider busy;
    // A new BusyProvider starts not busy, which matches the false the helper sets first.
    EXPECT_TRUE(busy.isNotBusy());
    expectNotifiesOnlyOnChange(busy, [&](bool v) { busy.setBusy(v); });
    EXPECT_TRUE(busy.isBusy());
    EXPECT_FALSE(busy.isNotBusy());

    MyFormIsValidProvider valid;
    // Validity starts false, so the helper's first set is no change.
    EXPECT_FALSE(valid.isValid());
    expectNotifiesOnlyOnChange(valid, [&](bool v) { valid.setValid(v); });
    EXPECT_TRUE(valid.isValid());
}

TEST(LogHeaderTest, NameVersionLoginHostAndSystem)
{
    // A missing or empty login name appears in the header as "--".
    const QString login = PlatformUtil::username().value_or(QString());
    const QString user = login.isEmpty() ? QStringLiteral("--") : login;
    const QString tail = QLatin1Char('/') + user + QLatin1Char('@') + QSysInfo::machineHostName() + QStringLiteral(" (")
                         + LogHeader::operatingSystemName() + QLatin1Char(')');
    const ZDBuildVersion version = ZDBuildVersion::make(QStringLiteral("norvo"), QStringLiteral("2024-01-02"),
                                                        QStringLiteral("03:04:05"), QStringLiteral("9"),
                                                        QStringLiteral("1.2.3"));
    EXPECT_EQ(LogHeader::line(version), QStringLiteral("norvo/1.2.3") + tail);
    // A default build version gives "--" for both name and version.
    EXPECT_EQ(LogHeader::line(ZDBuildVersion{}), QStringLiteral("--/--") + tail);
    // Only the number is kept: "Version 2.0.1" becomes "2.0.1".
    EXPECT_EQ(LogHeader::versionNumber(QStringLiteral("Version 2.0.1")), QStringLiteral("2.0.1"));
    // Pins the expected system name to "linux", so this check holds only on Linux.
    EXPECT_EQ(LogHeader::operatingSystemName(), QStringLiteral("linux"));
}

TEST(FeedbackDataTest, TheFirstRecipientIsToAndTheRestAreCopied)
{
    const FeedbackData data = FeedbackData::fromSettings(QStringLiteral(" app@x.test "),
                                                         QStringLiteral("a@x.test, b@x.test"),
                                                         QStringLiteral("c@x.test,,d@x.test"));
    EXPECT_EQ(data.sender, QStringLiteral("app@x.test"));
    EXPECT_EQ(data.recipient, QStringLiteral("a@x.test"));
    EXPECT_EQ(data.cc, QStringList({"b@x.test", "c@x.test", "d@x.test"}));
    // All settings empty give no copies.
    EXPECT_TRUE(FeedbackData::fromSettings({}, {}, {}).cc.isEmpty());
}

TEST(WorkerProgressFiguresTest, CountersAndFills)
{
    // Each row is the four inputs followed by the expected fills, visibility flags and counter
    // texts; rows 2 and 3 show the item counter still shown at 4999 items and hidden at 5000 while
    // the bar stays.
    const struct {
        int total, current, totalSecondary, currentSecondary;
        double stageFill, itemFill;
        bool stageCounter, itemBar, itemCounter;
        const char *stageText, *itemText;
    } cases[] = {
        {1, 1, 1, 1, 1.0, 1.0, false, false, false, "1 / 1", "1 / 1"},             // one stage, no items
        {3, 2, 4999, 3, 2.0 / 3, 3.0 / 4999, true, true, true, "2 / 3", "3 / 4999"},  // counter still shown
        {3, 2, 5000, 3, 2.0 / 3, 3.0 / 5000, true, true, false, "2 / 3", "3 / 5000"},  // bar without counter
        {4, 0, 4, 5, 0.0, 1.0, true, true, true, "0 / 4", "5 / 4"},                  // empty and full bars
        {4, -1, 1, 1, 0.0, 1.0, true, false, false, "-1 / 4", "1 / 1"},
    };
    for (const auto &c : cases) {
        // Row 4 has 5 of 4 items and still fills 1.0; row 5 has stage -1, which fills 0.0 and
        // shows no item bar, yet its counter reads "-1 / 4".
        const auto f = WorkerProgressFigures::of(c.total, c.current, c.totalSecondary, c.currentSecondary);
        EXPECT_DOUBLE_EQ(f.stageFill, c.stageFill) << c.stageText;
        EXPECT_DOUBLE_EQ(f.itemFill, c.itemFill) << c.itemText;
        EXPECT_EQ(f.showStageCounter, c.stageCounter) << c.stageText;
        EXPECT_EQ(f.showItemBar, c.itemBar) << c.itemText;
        EXPECT_EQ(f.showItemCounter, c.itemCounter) << c.itemText;
        EXPECT_EQ(f.stageCounter, QString::fromLatin1(c.stageText));
        EXPECT_EQ(f.itemCounter, QString::fromLatin1(c.itemText));
    }
}

TEST(SimpleRunnerPageModelTest, TotalsNeverFallBelowOne)
{
    SimpleRunnerPageModel model;
    int told = 0;
    model.addListener([&] { ++told; });
    // A total of 0 is stored as 1.
    model.setTotal(0);
    EXPECT_EQ(model.total(), 1);
    model.setTotal(1);  // equal to the stored value: quiet
    model.setCurrentSecondary(57);
    model.setTotalSecondary(57);
    model.setCurrent(0);  // positions are stored as given
    MicrotaskQueue::current().drain();
    // Five setters and one quiet: each of the other four notified, and one drain did not merge
    // them.
    EXPECT_EQ(told, 4);
    EXPECT_EQ(model.current(), 0);
    EXPECT_EQ(model.currentSecondary(), 57);
    EXPECT_EQ(model.totalSecondary(), 57);
}

}  // namespace
