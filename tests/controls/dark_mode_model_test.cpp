/*
 * Tests the dark-mode model against a real INI preferences file in a temporary folder. Each test
 * points the preferences store at that file in SetUp and reads the stored value back with
 * QSettings, bypassing the model. The cases cover three things: which stored names load() applies,
 * what toggleMode() writes and how often it notifies, and how the model behaves when the file
 * cannot be written.
 */
#include "test_support.h"

#include "controls/theme/zd_dark_mode_model.h"
#include "foundation/application/zd_preferences.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

class DarkModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Every preference write during a test goes to this throwaway file, so tests never touch
        // the real store or each other's values.
        ZDPreferences::setStoreFile(file());
    }
    // Resets the store to an empty path so later tests do not keep writing into a deleted
    // temporary folder.
    void TearDown() override { ZDPreferences::setStoreFile({}); }
    QString file() const { return dir.filePath("prefs.ini"); }
    // Reads the raw "theme.mode" entry straight from the file, so the checks see what was
    // persisted rather than what the model believes.
    QVariant stored() const { return QSettings(file(), QSettings::IniFormat).value("theme.mode"); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(DarkModeTest, LoadAppliesOnlyAStoredModeName)
{
    struct Case {
        std::optional<QVariant> stored;
        ThemeMode mode;
        QVariant written;
        int notifications;
    };
    // Only the exact lowercase name "dark" changes the mode and notifies once. "light" already
    // matches the default, so it notifies zero times. Unknown, differently cased or numeric values
    // leave light in place and stay untouched in the file. The integer 1 reads back as "1" because
    // INI values are text.
    const Case cases[] = {
        {std::nullopt, ThemeMode::light, QVariant(), 0},
        {QVariant("dark"), ThemeMode::dark, QVariant("dark"), 1},
        {QVariant("light"), ThemeMode::light, QVariant("light"), 0},
        {QVariant("x"), ThemeMode::light, QVariant("x"), 0},
        {QVariant("Dark"), ThemeMode::light, QVariant("Dark"), 0},
        {QVariant(1), ThemeMode::light, QVariant("1"), 0},
    };
    for (const Case &c : cases) {
        // Removing the file first keeps one case's value from leaking into the next.
        QFile::remove(file());
        if (c.stored)
            QSettings(file(), QSettings::IniFormat).setValue("theme.mode", *c.stored);
        SCOPED_TRACE(c.stored ? c.stored->toString().toStdString() : "nothing");
        ZDDarkModeModel model;
        NotifyCounter counter(model);
        QFuture<void> loaded = model.load();
        // The future is already finished when load() returns, so the read completes inside the
        // call.
        ASSERT_TRUE(loaded.isFinished());
        loaded.waitForFinished();
        pump();
        EXPECT_EQ(model.mode(), c.mode);
        EXPECT_EQ(counter.count, c.notifications);
        EXPECT_EQ(stored().toString(), c.written.toString());
    }
}

// The model starts light. The first toggle gives dark, and "dark" is already in the file without
// pumping, so the write happens inside toggleMode(). The second toggle gives light, for a total of
// two notifications.
TEST_F(DarkModeTest, ToggleStoresTheNewModeAndNotifies)
{
    ZDDarkModeModel model;
    NotifyCounter counter(model);
    model.toggleMode();
    EXPECT_EQ(model.mode(), ThemeMode::dark);
    EXPECT_EQ(stored().toString(), "dark");
    model.toggleMode();
    pump();
    EXPECT_EQ(model.mode(), ThemeMode::light);
    EXPECT_EQ(stored().toString(), "light");
    EXPECT_EQ(counter.count, 2);
}

TEST_F(DarkModeTest, AFailedWriteKeepsTheNewMode)
{
    // A plain file named "not_a_folder" makes "not_a_folder/prefs.ini" impossible to create, so
    // the write triggered by the toggle must fail.
    QFile blocker(dir.filePath("not_a_folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ZDPreferences::setStoreFile(dir.filePath("not_a_folder/prefs.ini"));
    ZDDarkModeModel model;
    model.toggleMode();
    EXPECT_EQ(model.mode(), ThemeMode::dark);
    pump();
}
