/*
 * Checks the preferences store, which keeps key and text pairs in an INI file chosen with
 * setStoreFile. Each test points the store at a file in a fresh temporary directory and resets the
 * path afterwards. set returns a future that is already finished when it returns, with the value
 * on disk by then. get and getString return futures that hold nullopt for a missing key.
 */
#include "foundation/application/zd_preferences.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class ZDPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZDPreferences::setStoreFile(dir.filePath("prefs.ini"));
    }
    // An empty path detaches the store from this test's directory, which is removed with the
    // fixture.
    void TearDown() override { ZDPreferences::setStoreFile({}); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ZDPreferencesTest, StoredTextsAreOnDiskWhenSetFinishes)
{
    QFuture<void> stored = ZDPreferences::set("last.folder", "/Users/anna/Ørders, 2024");
    ASSERT_TRUE(stored.isFinished());
    stored.waitForFinished();

    // Another reader of the file (another process, a later start) sees it at once.
    QSettings file(dir.filePath("prefs.ini"), QSettings::IniFormat);
    // Reading the file with a separate QSettings shows the value is really on disk, and that a
    // comma and non-ASCII letters round-trip.
    EXPECT_EQ(file.value("last.folder").toString(), "/Users/anna/Ørders, 2024");

    EXPECT_EQ(ZDPreferences::getString("last.folder").result(), "/Users/anna/Ørders, 2024");
    EXPECT_EQ(ZDPreferences::get("last.folder").result(), QVariant("/Users/anna/Ørders, 2024"));
    ZDPreferences::set("last.folder", "/b").waitForFinished();
    EXPECT_EQ(ZDPreferences::getString("last.folder").result(), "/b");
}

TEST_F(ZDPreferencesTest, MissingKeysGiveNone)
{
    EXPECT_EQ(ZDPreferences::getString("theme.mode").result(), std::nullopt);
    EXPECT_EQ(ZDPreferences::get("theme.mode").result(), std::nullopt);
    // An empty text is stored as a value, which is different from a missing key.
    ZDPreferences::set("theme.mode", "").waitForFinished();
    EXPECT_EQ(ZDPreferences::getString("theme.mode").result(), QString(""));
}

TEST_F(ZDPreferencesTest, AStoreThatCannotBeWrittenFailsTheFuture)
{
    // A plain file sits where the folder would have to be, so the store path cannot be made. The
    // failure shows up as PreferenceStoreException when the finished future is waited on.
    QFile blocker(dir.filePath("not_a_folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ZDPreferences::setStoreFile(dir.filePath("not_a_folder/prefs.ini"));
    QFuture<void> stored = ZDPreferences::set("userlocale", "nl_NL");
    ASSERT_TRUE(stored.isFinished());
    EXPECT_THROW(stored.waitForFinished(), PreferenceStoreException);
}
