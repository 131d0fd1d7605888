/*
 * Checks stringFromEnvironment, which looks for the settings file kSettingsFileName in a start
 * folder and in each folder above it, and reads only the nearest file it finds: PUBLISH_TO from
 * that file, or else ZD_PUBLISH_TO_DEFAULT. The fixture builds one/two/three in a new temporary
 * folder and starts every search in three, while write puts a settings file into any of those
 * levels. messageOf returns the SettingsFileException text when a file cannot be used, or an empty
 * string when none is thrown.
 */
#include "foundation/logging/logger.h"
#include "foundation/versions/package_hosted_url.h"

#include "zd_build_config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class PackageHostedUrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Searches start in the deepest folder, so a file can be placed at each level above it.
        ASSERT_TRUE(QDir().mkpath(root.filePath("one/two/three")));
    }
    void write(const QString &folder, const QByteArray &content)
    {
        QFile file(root.filePath(folder) + "/" + kSettingsFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString start() const { return root.filePath("one/two/three"); }
    QTemporaryDir root;
};

QString messageOf(const QString &folder)
{
    try {
        stringFromEnvironment(folder);
    } catch (const SettingsFileException &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

// The temporary folders sit below /tmp, where no settings file is expected.
TEST_F(PackageHostedUrl, WithoutSettingsFileTheBuildDefaultStandsAndIsLogged)
{
    // The search climbs up to the file system root, so a settings file there would break the
    // expected default.
    ASSERT_FALSE(QFile::exists(QDir::rootPath() + kSettingsFileName));
    QStringList lines;
    // The Settings logger is opened to all levels so the one message about the missing file is
    // recorded; its level is reset afterwards.
    Logger::get("Settings").setLevel(LogLevel::ALL);
    const int h = Logger::addListener([&](const LogRecord &r) {
        if (r.loggerName == "Settings")
            lines << r.message;
    });
    EXPECT_EQ(stringFromEnvironment(start()), ZD_PUBLISH_TO_DEFAULT);
    Logger::removeListener(h);
    Logger::get("Settings").setLevel(std::nullopt);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("No settings file 'zd_settings.json' in '" + start() + "' or above")) << lines[0].toStdString();
}

TEST_F(PackageHostedUrl, NearestSettingsFileWins)
{
    write("one", R"({"PUBLISH_TO":"http://far.example"})");
    EXPECT_EQ(stringFromEnvironment(start()), "http://far.example");
    // The nearer file also holds an unrelated key, which is ignored.
    write("one/two/three", R"({"OTHER":1,"PUBLISH_TO":"http://near.example"})");
    EXPECT_EQ(stringFromEnvironment(start()), "http://near.example");
}

TEST_F(PackageHostedUrl, SettingsFileWithoutTheKeyKeepsTheDefault)
{
    // The nearer file has no PUBLISH_TO and the search stops there, so the farther file's value is
    // never used.
    write("one/two", R"({"OTHER":"x"})");
    write("one", R"({"PUBLISH_TO":"http://ignored.example"})");
    EXPECT_EQ(stringFromEnvironment(start()), ZD_PUBLISH_TO_DEFAULT);
}

TEST_F(PackageHostedUrl, UnusableSettingsFileFailsTheReadWithAClearMessage)
{
    const QString path = root.filePath("one/two") + "/zd_settings.json";
    write("one/two", R"({"PUBLISH_TO": )");
    const QString malformed = messageOf(start());
    EXPECT_TRUE(malformed.startsWith("Settings file '" + path + "' is not valid JSON: ")) << malformed.toStdString();

    write("one/two", R"(["http://x"])");
    EXPECT_EQ(messageOf(start()), "Settings file '" + path + "' must hold a JSON object, not array");

    // An empty file counts as invalid JSON, not as an empty object.
    write("one/two", "");
    EXPECT_TRUE(messageOf(start()).contains("is not valid JSON")) << messageOf(start()).toStdString();
}
