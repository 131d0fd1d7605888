/*
 * Tests how ZDDesktopConfigurationModel picks a JSON asset from a customer name: the name is
 * lower-cased, and any empty, unknown or path-like name falls back to the "default_config" asset,
 * whose content matches the empty default shape. Each load that reads an asset notifies listeners
 * once; reading is skipped only when the given name equals the stored one.
 */
#include "backend/config/zd_desktop_configuration_model.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The empty public and private sections and file types that a new model holds.
const QString kDefault =
    R"({"public":{"header":[],"desktop":[],"footer":[]},"private":{"header":[],"desktop":[],"footer":[]},"filetypes":[]})";

TEST(DesktopConfigurationTest, StartsEmptyWithTheDefaultShape)
{
    ZDDesktopConfigurationModel model;
    EXPECT_TRUE(model.configurationName().isEmpty());
    EXPECT_EQ(model.configuration().toString(), kDefault);
    EXPECT_EQ(model.toString(), "<ZDDesktopConfigurationModel>(" + kDefault + ")");
}

TEST(DesktopConfigurationTest, TheCustomersNameChoosesTheAsset)
{
    EXPECT_EQ(ZDDesktopConfigurationModel::assetPath("big_shop"), ":/assets/configuration/desktop/big_shop.json");
    // Both assets are in the program's resources.
    ZDDesktopConfigurationModel model;
    EXPECT_TRUE(QFile::exists(ZDDesktopConfigurationModel::assetPath("default_config")));
    EXPECT_TRUE(QFile::exists(ZDDesktopConfigurationModel::assetPath("norvo")));

    int notified = 0;
    model.addListener([&] { ++notified; });
    // "Norvo" is stored lower-cased, and loading reads the asset and notifies once.
    model.loadConfig("Norvo");
    EXPECT_EQ(model.configurationName(), "norvo");
    EXPECT_TRUE(model.configuration().containsKey("description"));
    EXPECT_EQ(notified, 1);

    // An empty name chooses the default asset, whose content equals the starting shape.
    model.loadConfig("");
    EXPECT_EQ(model.configurationName(), "default_config");
    EXPECT_EQ(model.configuration().toString(), kDefault);
    EXPECT_EQ(notified, 2);
}

TEST(DesktopConfigurationTest, AskingAgainReadsAgainUnlessTheNameIsTheStoredOne)
{
    ZDDesktopConfigurationModel model;
    int notified = 0;
    model.addListener([&] { ++notified; });
    model.loadConfig("Norvo");
    model.loadConfig("Norvo");  // "Norvo" is not the stored "norvo": read again
    EXPECT_EQ(notified, 2);
    model.loadConfig();
    model.loadConfig();  // "default_config" is stored as given: read once
    EXPECT_EQ(notified, 3);
}

TEST(DesktopConfigurationTest, UnknownCustomersAndNamesThatLeaveTheFolderGetTheDefault)
{
    // Names with spaces, slashes, backslashes or ".." must not reach another file, even one that
    // exists.
    for (const QString name : {"Big Shop", "../desktop/norvo", "norvo/../norvo", "..\\norvo", "/norvo", "..",
                               "zd_controls/../../norvo"}) {
        SCOPED_TRACE(name.toStdString());
        ZDDesktopConfigurationModel model;
        // Loading "Norvo" first shows that the later fallback really replaces loaded content.
        model.loadConfig("Norvo");
        model.loadConfig(name);
        EXPECT_EQ(model.configurationName(), "default_config");
        EXPECT_FALSE(model.configuration().containsKey("description"));
    }
}

}  // namespace
