/*
 * Tests the path helpers, file deletion, date-time formatting and username lookup against fixed
 * inputs. The path functions are string work, except resolvedPath of a relative path, which
 * depends on the current directory. deleteSyncIfExists works in a QTemporaryDir, whose folder goes
 * away with it.
 */
#include "foundation/platform/platform_util.h"
#include "foundation/text/date_time_extension.h"
#include "foundation/text/directory_extension.h"
#include "foundation/text/file_extension.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace FileExtension;

TEST(FileExtension, NamesAndExtensions)
{
    EXPECT_EQ(getName("/a/b/report.xlsx"), "report.xlsx");
    // Without the extension, only the part after the last dot is removed, as the c.d.e case shows.
    EXPECT_EQ(getName("/a/b/report.xlsx", false), "report");
    // Backslash paths are split too, whatever the platform.
    EXPECT_EQ(getName("C:\\data\\report.xlsx"), "report.xlsx");
    EXPECT_EQ(getName("C:\\data\\report.xlsx", false), "report");
    EXPECT_EQ(getName("/a/b/README", false), "README");
    EXPECT_EQ(getName("/a/b/c.d.e", false), "c.d");
    EXPECT_EQ(getExtension("/a/b/README"), "");
    EXPECT_EQ(getExtension("/a.b/c.tar.gz"), "gz");
    EXPECT_EQ(getPathSeparator("C:\\x"), "\\");
    EXPECT_EQ(getPathSeparator("/x"), "/");
}

TEST(FileExtension, CompanionFilesInTheSameFolder)
{
    EXPECT_EQ(changeExtension("/a/b/report.xlsx", "log"), "/a/b/report.log");
    // A leading dot on the new extension is optional and is not doubled.
    EXPECT_EQ(changeExtension("/a/b/report.xlsx", ".gui"), "/a/b/report.gui");
    EXPECT_EQ(changeExtension("/a/b/README", "log"), "/a/b/README.log");
    EXPECT_EQ(changeExtension("/a/b/c.d.e", "tsv"), "/a/b/c.d.tsv");
    // A bare name gains ./ as its folder.
    EXPECT_EQ(changeExtension("report.xlsx", "log"), "./report.log");
    EXPECT_EQ(changeExtension("/report.xlsx", "log"), "/report.log");
    // A doubled slash in the folder collapses to one.
    EXPECT_EQ(changeExtension("/a//b/report.xlsx", "log"), "/a/b/report.log");
    // The suffix goes between the base name and the extension.
    EXPECT_EQ(withSuffix("/a/b/report.xlsx", "_backup_x"), "/a/b/report_backup_x.xlsx");
    EXPECT_EQ(withParent("c.txt", "/a/b/"), "/a/b/c.txt");
    // A trailing slash is ignored, and a name with no folder has . as its parent.
    EXPECT_EQ(parentPath("/a/b/"), "/a");
    EXPECT_EQ(parentPath("a"), ".");
}

TEST(FileExtension, ResolvedPath)
{
    EXPECT_EQ(resolvedPath("/a/./b//c/../d"), "/a/b/d");
    EXPECT_EQ(resolvedPath("/../x"), "/../x");
    EXPECT_EQ(resolvedPath("/../../x"), "/x");
    EXPECT_EQ(resolvedPath("/a/../../b"), "/../b");
    EXPECT_EQ(resolvedPath("/"), "/");
    // Relative paths are resolved against the current directory, so the expected value is built
    // from it.
    EXPECT_EQ(resolvedPath("x/./y"), QDir::currentPath() + "/x/y");
    EXPECT_EQ(DirectoryExtension::resolvedPath("/a/b/.."), "/a");
    EXPECT_EQ(DirectoryExtension::getName("/a/b"), "b");
    // With a trailing slash the last part is empty.
    EXPECT_EQ(DirectoryExtension::getName("/a/b/"), "");
    EXPECT_EQ(DirectoryExtension::getName("b"), "b");
}

TEST(FileExtension, DeleteSyncIfExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("old.log");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Returns true when a file was deleted and false when nothing was there.
    EXPECT_TRUE(deleteSyncIfExists(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(deleteSyncIfExists(path));

    // Something there that cannot be deleted as a file: the caller hears why.
    ASSERT_TRUE(QDir().mkdir(dir.filePath("folder")));
    // A folder at the path throws instead of returning false, and the folder stays in place.
    EXPECT_THROW(deleteSyncIfExists(dir.filePath("folder")), std::runtime_error);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("folder")));
}

TEST(DateTimeExtension, FormattedDateAndTime)
{
    const QDateTime time(QDate(2024, 1, 2), QTime(13, 4, 5, 678));
    EXPECT_EQ(DateTimeExtension::toFormattedDate(time), "2024-01-02");
    // Milliseconds are dropped and hours use the 24-hour form.
    EXPECT_EQ(DateTimeExtension::toFormattedTime(time), "13:04:05");
    EXPECT_EQ(DateTimeExtension::toFormattedDateTime(QDateTime(QDate(2024, 1, 2), QTime(1, 2, 3))), "2024-01-02 01:02:03");
}

TEST(PlatformUtil, UserElseUsernameElseNone)
{
    // Both variables are saved along with whether they existed, so the test can put them back for
    // later tests.
    const QByteArray savedUser = qgetenv("USER");
    const QByteArray savedUsername = qgetenv("USERNAME");
    const bool hadUser = qEnvironmentVariableIsSet("USER");
    const bool hadUsername = qEnvironmentVariableIsSet("USERNAME");

    qputenv("USER", "anna");
    qputenv("USERNAME", "bert");
    // USER wins over USERNAME, and once both are unset the result is empty.
    EXPECT_EQ(PlatformUtil::usernameFromEnvironment(), "anna");
    qunsetenv("USER");
    EXPECT_EQ(PlatformUtil::usernameFromEnvironment(), "bert");
    qunsetenv("USERNAME");
    EXPECT_FALSE(PlatformUtil::usernameFromEnvironment());

    // A variable that did not exist before stays unset.
    if (hadUser)
        qputenv("USER", savedUser);
    if (hadUsername)
        qputenv("USERNAME", savedUsername);
}
