/*
 * Tests the ZDManifest model directly, mostly without parsing: which entries count as present, and
 * what toJson and toString write. Each entry holds an optional value, so the tests can set it to
 * an empty value and compare that with leaving it unset. Dependencies are a list that keeps its
 * own order, while the written map follows a fixed order of its own.
 */
#include "manifest_printers.h"

#include "manifest/git_dependency.h"
#include "manifest/hosted_dependency.h"
#include "manifest/path_dependency.h"
#include "manifest/sdk_dependency.h"
#include "manifest/zd_manifest.h"

#include <gtest/gtest.h>

TEST(ManifestModel, EntryPresence)
{
    ZDManifest m;
    // Required entries count as present with no value at all.
    EXPECT_TRUE(m.name.isPresent());  // required entries always count as present
    // An empty UriReference or empty string counts as absent, but an empty list is present and
    // also empty.
    m.homepage.value = UriReference();
    EXPECT_FALSE(m.homepage.isPresent());
    m.zd_status.value = QString();
    EXPECT_FALSE(m.zd_status.isPresent());
    m.topics.value = QStringList();
    EXPECT_TRUE(m.topics.isPresent());
    EXPECT_TRUE(m.topics.isEmpty());
    // An unset entry prints its key with null.
    EXPECT_EQ(m.name.toString(), "name: null");

    // Required but unset entries write nothing; the empty list writes its key.
    ManifestValue expected = ManifestValue::map();
    expected.set("topics", ManifestValue::list());
    EXPECT_EQ(m.toJson(), expected);
}

// toJson writes hosted, then sdk, then path, then git dependencies, giving b, c, d, a from the
// list b, a, c, d.
TEST(ManifestModel, DependenciesAreWrittenByKindThenName)
{
    ZDManifest m;
    m.dependencies.value = QList<std::shared_ptr<Dependency>>{
        std::make_shared<HostedDependency>("b", VersionConstraint::parse("^1.0.0")),
        std::make_shared<GitDependency>("a", UriReference("https://g.example/a.git")),
        std::make_shared<SdkDependency>("c", QString("vantre")),
        std::make_shared<PathDependency>("d", UriReference("../d")),
    };
    const ManifestValue json = m.toJson();
    QStringList order;
    for (const auto &e : json.value("dependencies")->entries())
        order << e.first.text();
    EXPECT_EQ(order, QStringList({"b", "c", "d", "a"}));
    EXPECT_EQ(m.dependencies.keys(), QStringList({"b", "a", "c", "d"}));  // the list keeps its order

    // With two entries named "b" in the list, one remove("b") takes out both.
    m.dependencies.value->append(std::make_shared<HostedDependency>("b", VersionConstraint::any()));
    m.dependencies.remove("b");
    EXPECT_EQ(m.dependencies.keys(), QStringList({"a", "c", "d"}));
    m.dev_dependencies.remove("x");  // not set: nothing happens
    EXPECT_FALSE(m.dev_dependencies.value);
    // A set but empty dependency list is still written, as an empty map.
    m.dependency_overrides.value = QList<std::shared_ptr<Dependency>>();
    EXPECT_EQ(*m.toJson().value("dependency_overrides"), ManifestValue::map());
}

// The "Mono" family has no fonts and writes as an empty map, and so does an asset with only a
// style; an asset whose asset is set but empty writes its style and weight.
TEST(ManifestModel, SectionsWriteOnlyWhatIsThere)
{
    ZDManifest m;
    FontFamily noFonts;
    noFonts.family.value = "Mono";
    FontAsset noAsset;
    noAsset.style.value = "italic";
    FontAsset emptyAsset;
    emptyAsset.asset.value = UriReference();
    emptyAsset.style.value = "italic";
    emptyAsset.weight.value = "700";
    FontFamily withFonts;
    withFonts.family.value = "Sans";
    withFonts.fonts.value = QList<FontAsset>{noAsset, emptyAsset};
    m.toolkit.fonts.value = QList<FontFamily>{noFonts, withFonts};
    m.screenshots.value = QList<Screenshot>{Screenshot()};
    m.msix_config.publisher_display_name.value = "Print Works";
    m.msix_config.install_certificate.value = true;

    // The weight is quoted so it reads back as text, and the toolkit section is written under the
    // key "vantre".
    EXPECT_EQ(m.toString(), "screenshots:\n"
                            "  - {}\n"
                            "vantre:\n"
                            "  fonts:\n"
                            "    - {}\n"
                            "    - family: Sans\n"
                            "      fonts:\n"
                            "        - {}\n"
                            "        - style: italic\n"
                            "          weight: '700'\n");
    const ManifestValue json = m.toJson();
    // The msix section is left out even though other msix fields are set.
    EXPECT_FALSE(json.contains("msix_config"));  // no display name, no section
    EXPECT_FALSE(json.contains("environment"));
    ASSERT_TRUE(json.contains("screenshots"));
    // A default Screenshot still takes a place in the list, as an empty map.
    EXPECT_EQ(json.value("screenshots")->items().front(), ManifestValue::map());
    const ManifestValue &fonts = *json.value("vantre")->value("fonts");
    EXPECT_EQ(fonts.items()[0], ManifestValue::map());
    ManifestValue asset = ManifestValue::map();
    asset.set("style", "italic");
    asset.set("weight", "700");
    EXPECT_EQ(fonts.items()[1].value("fonts")->items()[0], ManifestValue::map());
    EXPECT_EQ(fonts.items()[1].value("fonts")->items()[1], asset);
}

// The written order does not follow the input. name comes first, version is written though absent
// from the text, then the known keys in their own order, and the unknown key "extra" last.
TEST(ManifestModel, KeyOrderOfTheWrittenMap)
{
    const ZDManifest m = ZDManifest::fromString("zd_status: s\nzd_package_authors: [x]\ndependencies: {a: any}\n"
                                                "topics: [t]\nvantre: {generate: true}\nextra: 1\nname: n\n");
    QStringList keys;
    const ManifestValue json = m.toJson();
    for (const auto &e : json.entries())
        keys << e.first.text();
    EXPECT_EQ(keys, QStringList({"name", "version", "topics", "dependencies", "vantre", "zd_package_authors",
                                 "zd_status", "extra"}));
}
