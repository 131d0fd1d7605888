/*
 * Tests how installer file names are built from a manifest and how a platform word picks an
 * installer type. For desktop, that choice depends on the processor reported by uname. The fixture
 * points the tool search path at a temporary folder, gives the process a PATH that leads nowhere
 * and silences tool output. machine() writes the fake uname there and resets the services before
 * each new answer. TearDown resets the services and the environment again, so no later test
 * inherits them.
 */
#include "manifest_printers.h"

#include "local_services/abstract_service.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_tool_environment.h"
#include "manifest/installer_type.h"
#include "manifest/zd_manifest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

// The processor is told by a fake uname in a folder of our own.
class InstallerFileTest : public ::testing::Test {
protected:
    // The process PATH is set to a "none" folder inside dir that is never created, so the uname in
    // dir, found through toolSearchPath, is the only one that can be found.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto &env = LocalToolEnvironment::current();
        env.toolSearchPath = {dir.path()};
        env.environment = QProcessEnvironment();
        env.environment.insert("PATH", dir.path() + "/none");
        env.standardOutput = [](const QString &) {};
        env.standardError = [](const QString &) {};
        // Clears answers kept by services in earlier tests, so uname is really looked up here.
        AbstractService::resetAllForTesting();
    }
    void TearDown() override
    {
        AbstractService::resetAllForTesting();
        LocalToolEnvironment::reset();
    }
    // Service answers are kept, so the reset comes first and the next question runs the new script
    // instead of reusing an earlier architecture.
    void machine(const char *architecture)
    {
        AbstractService::resetAllForTesting();
        QFile f(dir.path() + "/uname");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writes a shell script that prints the given word, for example "arm64", as uname's
        // answer.
        f.write(QByteArray("#!/bin/sh\necho ") + architecture + "\n");
        f.close();
        // Lookup skips files that are not executable, so without the owner execute bit the fake
        // uname would count as missing.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Returns only the file path of the installer for the given type, which is what every
    // assertion compares.
    QString file(const ZDManifest &m, InstallerType type) { return m.getInstallerFile(type).filePath(); }

    QTemporaryDir dir;
};

// Only dmg and dmg64 change with the processor. With name order_tool and version 1.4.2+7, apk and
// deb use "order-tool" while exe and zip keep "order_tool". dmg uses the description, and msix
// drops "+7" and adds a fourth part, giving 1.4.2.0.
TEST_F(InstallerFileTest, NamesForBothArchitectures)
{
    const ZDManifest m = ZDManifest::fromString("name: order_tool\nversion: 1.4.2+7\ndescription: Order tool.\n");
    const struct {
        InstallerType type;
        const char *arm64;
        const char *x86;
    } cases[] = {
        {InstallerType::apk, "order-tool_1.4.2+7.apk", "order-tool_1.4.2+7.apk"},
        {InstallerType::deb, "order-tool_1.4.2+7_all.deb", "order-tool_1.4.2+7_all.deb"},
        {InstallerType::dmg, "Order tool Installer (arm64)-1.4.2+7.dmg", "Order tool Installer-1.4.2+7.dmg"},
        {InstallerType::dmg64, "Order tool Installer (arm64)-1.4.2+7.dmg", "Order tool Installer-1.4.2+7.dmg"},
        {InstallerType::exe, "order_tool-1.4.2+7.exe", "order_tool-1.4.2+7.exe"},
        {InstallerType::msix, "order_tool-1.4.2.0.msix", "order_tool-1.4.2.0.msix"},
        {InstallerType::zip, "order_tool_1.4.2+7.zip", "order_tool_1.4.2+7.zip"},
        {InstallerType::none, "", ""},
    };
    machine("arm64");
    for (const auto &c : cases)
        EXPECT_EQ(file(m, c.type), c.arm64) << c.type.toString().toStdString();
    machine("x86_64");
    for (const auto &c : cases)
        EXPECT_EQ(file(m, c.type), c.x86) << c.type.toString().toStdString();
    // Any answer other than arm64 takes the plain dmg name, as i386 shows.
    machine("i386");  // unknown counts as not arm64
    EXPECT_EQ(file(m, InstallerType::dmg64), "Order tool Installer-1.4.2+7.dmg");
}

TEST_F(InstallerFileTest, DescriptionsVersionsAndMissingValues)
{
    machine("x86_64");
    const ZDManifest m = ZDManifest::fromString("name: tool\nversion: 2.0.0-beta.1\ndescription: Two points..\n");
    EXPECT_EQ(file(m, InstallerType::dmg), "Two points. Installer-2.0.0-beta.1.dmg");
    EXPECT_EQ(file(m, InstallerType::msix), "tool-2.0.0.0.msix");
    EXPECT_EQ(file(m, InstallerType::apk), "tool_2.0.0-beta.1.apk");
    EXPECT_EQ(file(m, InstallerType::zip), "tool_2.0.0-beta.1.zip");
    // An empty description still yields a name, with a leading space, and a missing version
    // becomes 0.0.0.
    EXPECT_EQ(file(ZDManifest::fromString("description: ''\n"), InstallerType::dmg), " Installer-0.0.0.dmg");
    EXPECT_EQ(file(ZDManifest::fromString("description: No point\n"), InstallerType::dmg), "No point Installer-0.0.0.dmg");

    const ZDManifest empty;  // nothing at all: only "none" has a name
    EXPECT_EQ(file(empty, InstallerType::none), "");
    // Without the needed entry, here the name for zip or exe and the description for dmg, the call
    // throws std::logic_error instead of building a partial name.
    EXPECT_THROW(file(empty, InstallerType::zip), std::logic_error);
    EXPECT_THROW(file(ZDManifest::fromString("version: 1.0.0\n"), InstallerType::exe), std::logic_error);
    EXPECT_THROW(file(ZDManifest::fromString("name: a\n"), InstallerType::dmg), std::logic_error);
    EXPECT_EQ(file(ZDManifest::fromString("description: D\n"), InstallerType::dmg64), "D Installer-0.0.0.dmg");
}

// Only mobile, console and web have their own types; every other word tried, the empty word
// included, and the default argument all give the desktop type for the processor.
TEST_F(InstallerFileTest, PlatformWords)
{
    machine("arm64");
    EXPECT_EQ(InstallerType::fromPlatform("mobile"), InstallerType::apk);
    EXPECT_EQ(InstallerType::fromPlatform("console"), InstallerType::exe);
    EXPECT_EQ(InstallerType::fromPlatform("web"), InstallerType::zip);
    for (const char *word : {"desktop", "Desktop", "", "tv"})
        EXPECT_EQ(InstallerType::fromPlatform(word), InstallerType::dmg64) << word;
    EXPECT_EQ(InstallerType::fromPlatform(), InstallerType::dmg64);
    machine("x86_64");
    EXPECT_EQ(InstallerType::fromPlatform("desktop"), InstallerType::dmg);
    // toString gives the type name prefixed with "InstallerType.".
    EXPECT_EQ(InstallerType(InstallerType::dmg64).toString(), "InstallerType.dmg64");
}

// Without uname, a desktop choice throws the missing-service exception, while "web" needs no
// processor and still answers.
TEST_F(InstallerFileTest, MissingUnamePassesItsHint)
{
    QFile::remove(dir.path() + "/uname");
    EXPECT_THROW(InstallerType::fromPlatform("desktop"), LocalServiceNotPresentException);
    EXPECT_EQ(InstallerType::fromPlatform("web"), InstallerType::zip);
    EXPECT_THROW(ZDManifest::fromString("description: D\n").getInstallerFile(InstallerType::dmg),
                 LocalServiceNotPresentException);
}
