/*
 * Tests ZDManifest::fromString on YAML text. It covers how scalars get their types, which shapes
 * of a section are read, and which are dropped or kept in unparsed. It also checks the order in
 * which dependency forms win, the exception type for each kind of failure, and the limits on deep
 * nesting and alias expansion. parse and dependencyAs are small helpers that keep the cases short.
 */
#include "manifest_printers.h"

#include "foundation/logging/not_implemented_exception.h"
#include "manifest/git_dependency.h"
#include "manifest/hosted_dependency.h"
#include "manifest/manifest_type_mismatch_exception.h"
#include "manifest/path_dependency.h"
#include "manifest/sdk_dependency.h"
#include "manifest/yaml_read_exception.h"
#include "manifest/zd_manifest.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Converts the literal as UTF-8, so non-ASCII bytes in a case reach the reader as text.
ZDManifest parse(const char *text)
{
    return ZDManifest::fromString(QString::fromUtf8(text));
}

// dynamic_cast gives null when the dependency at index is another kind, so a check fails instead
// of crashing; the caller must first assert that the list is set and long enough.
template <class T>
const T *dependencyAs(const ZDManifest &m, int index)
{
    return dynamic_cast<const T *>((*m.dependencies.value)[index].get());
}

}  // namespace

// With a name but no version, the version becomes 0.0.0, while the description stays unset.
TEST(ManifestParse, NameAloneGetsTheDefaultVersion)
{
    const ZDManifest m = parse("name: order_tool\n");
    EXPECT_EQ(m.name.value, QString("order_tool"));
    EXPECT_EQ(m.version.value, SemVersion::parse("0.0.0"));
    EXPECT_FALSE(m.description.value);
    EXPECT_TRUE(m.unparsed.entries().empty());
}

// When the document is no mapping, nothing is read, not even the default version.
TEST(ManifestParse, DocumentThatIsNoMappingLeavesEverythingNone)
{
    for (const char *text : {"", "- a\n- b\n", "just text", "# only a comment\n", "---\n"}) {
        const ZDManifest m = parse(text);
        EXPECT_FALSE(m.version.value) << text;
        EXPECT_FALSE(m.name.value) << text;
        EXPECT_TRUE(m.unparsed.entries().empty()) << text;
    }
}

// Keys with empty values leave their entries unset, while homepage gets an empty UriReference that
// counts as not present. Unknown keys go to unparsed, but the integer key 7 is not kept there.
TEST(ManifestParse, EmptyValuesAndUnknownKeys)
{
    const ZDManifest m = parse("zeta: 1\ndescription:\nname: app\n7: seven\nalpha:\n  nested: [1, two]\n"
                               "dependencies:\ndev_dependencies:\n  a:\n  b:\nvantre:\nhomepage:\n");
    EXPECT_FALSE(m.description.value);
    EXPECT_FALSE(m.dependencies.value);
    EXPECT_FALSE(m.dev_dependencies.value);
    EXPECT_EQ(m.homepage.value, UriReference());
    EXPECT_FALSE(m.homepage.isPresent());
    ManifestValue nested = ManifestValue::map();
    ManifestValue list = ManifestValue::list();
    list.append(1);
    list.append("two");
    nested.set("nested", list);
    ManifestValue expected = ManifestValue::map();
    expected.set("zeta", 1);
    expected.set("alpha", nested);
    EXPECT_EQ(m.unparsed, expected);
}

// Traced values: 0x1F gives 31, 0o17 gives 15, -.5e3 gives -500.0 and !!float 2 gives 2.0. Quoted
// text, "1.2.3" and !!str stay strings, and ~ gives the null value.
TEST(ManifestParse, ScalarsAreTypedByTheCoreSchema)
{
    const ZDManifest m = parse("a: 1\nb: 1.5\nc: true\nd: ~\ne: 0x1F\nf: .inf\ng: '1'\nh: \"true\"\ni: 1.2.3\n"
                               "j: yes\nk: 0o17\nl: !!str 5\nm: !!float 2\nn: -.5e3\n");
    const ManifestValue &u = m.unparsed;
    EXPECT_EQ(*u.value("a"), ManifestValue(1));
    EXPECT_EQ(*u.value("b"), ManifestValue(1.5));
    EXPECT_EQ(*u.value("c"), ManifestValue(true));
    EXPECT_EQ(*u.value("d"), ManifestValue());
    EXPECT_EQ(*u.value("e"), ManifestValue(31));
    EXPECT_EQ(*u.value("f"), ManifestValue(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(*u.value("g"), ManifestValue("1"));
    EXPECT_EQ(*u.value("h"), ManifestValue("true"));
    EXPECT_EQ(*u.value("i"), ManifestValue("1.2.3"));
    EXPECT_EQ(*u.value("j"), ManifestValue("yes"));  // YAML 1.2: not a truth value
    EXPECT_EQ(*u.value("k"), ManifestValue(15));
    EXPECT_EQ(*u.value("l"), ManifestValue("5"));
    EXPECT_EQ(*u.value("m"), ManifestValue(2.0));
    EXPECT_EQ(*u.value("n"), ManifestValue(-500.0));
}

TEST(ManifestParse, SectionsAndLists)
{
    const ZDManifest m = parse(R"(name: app
version: 2.0.0-beta.1+3
environment:
  sdk: '>=3.0.0 <4.0.0'
  vantre: ^3.10.0
  other: ignored
funding: [https://fund.example/a, 3, 'http://[bad']
executables:
  - tool: main
  - other:
  - not a mapping
platforms: [linux, 5, windows]
screenshots:
  - description: Main window
    path: shots/main.png
  - 7
topics: [b, 1, a]
vantre:
  uses-material-design: yes
  generate: true
  assets: [assets/, 3]
  fonts:
    - family: Mono
      fonts:
        - asset: fonts/Mono.ttf
          weight: 700
        - asset:
          style: italic
        - plain
    - fonts: []
    - family: NoFiles
msix_config:
  display_name: Order tool
  msix_version: 1.0.0.0
  install_certificate: 'true'
)");
    // The full version, pre-release and build parts included, is read back as written.
    EXPECT_EQ(m.version.value->toString(), "2.0.0-beta.1+3");
    EXPECT_EQ(m.environment.sdk.value->toString(), ">=3.0.0 <4.0.0");
    // The unknown key "other" under environment is ignored, and it is not kept in unparsed either.
    EXPECT_EQ(m.environment.toolkit.value->toString(), "^3.10.0");
    // A text that is no URI is kept as read, so that it is written back unchanged.
    EXPECT_EQ(m.funding.value, (QList<UriReference>{UriReference("https://fund.example/a"), UriReference("http://[bad")}));
    EXPECT_TRUE(m.funding.value->at(0).url().isValid());
    EXPECT_FALSE(m.funding.value->at(1).url().isValid());
    // List items of the wrong shape are dropped one by one: the 3 in funding, "not a mapping" in
    // executables, the 5 in platforms and the 7 in screenshots.
    EXPECT_EQ(m.executables.keys(), QStringList({"tool", "other"}));
    EXPECT_EQ((*m.executables.value)[0].value, QString("main"));
    EXPECT_FALSE((*m.executables.value)[1].value);
    EXPECT_EQ(m.platforms.keys(), QStringList({"linux", "windows"}));
    ASSERT_EQ(m.screenshots.value->size(), 1);
    EXPECT_EQ(m.screenshots.value->front().path.value, UriReference("shots/main.png"));
    EXPECT_EQ(m.topics.value, QStringList({"b", "a"}));
    // "yes" under uses-material-design reads as false, while the quoted 'true' under
    // install_certificate reads as true.
    EXPECT_EQ(m.toolkit.uses_material_design.value, false);
    EXPECT_EQ(m.toolkit.generate.value, true);
    EXPECT_EQ(m.toolkit.assets.value, QList<UriReference>{UriReference("assets/")});
    ASSERT_EQ(m.toolkit.fonts.value->size(), 2);  // the item without "family" is dropped
    const FontFamily &mono = m.toolkit.fonts.value->front();
    ASSERT_EQ(mono.fonts.value->size(), 2);
    // The integer weight 700 is kept as the text "700".
    EXPECT_EQ(mono.fonts.value->at(0).weight.value, QString("700"));
    EXPECT_EQ(mono.fonts.value->at(1).asset.value, UriReference());
    EXPECT_EQ(mono.fonts.value->at(1).style.value, QString("italic"));
    // The second family kept is NoFiles, which gave no fonts, so its list stays unset.
    EXPECT_FALSE(m.toolkit.fonts.value->at(1).fonts.value);
    EXPECT_EQ(m.msix_config.msix_version.value, QString("1.0.0.0"));
    EXPECT_EQ(m.msix_config.install_certificate.value, true);
    EXPECT_TRUE(m.unparsed.entries().empty());
}

// One case per dependency form. Each Check is a closure built by a factory that copies its
// expected texts, and it looks at the first dependency only.
TEST(ManifestParse, DependencyRulesInPriorityOrder)
{
    using Check = std::function<bool(const ZDManifest &)>;
    // A null url means the check expects no hosted address at all.
    auto hosted = [](const char *constraint, const char *url) -> Check {
        return [=](const ZDManifest &m) {
            const auto *d = dependencyAs<HostedDependency>(m, 0);
            return d && d->value->toString() == constraint
                && (url ? d->hosted.value == UriReference(url) : !d->hosted.value.has_value());
        };
    };
    auto path = [](const char *p) -> Check {
        return [=](const ZDManifest &m) {
            const auto *d = dependencyAs<PathDependency>(m, 0);
            return d && d->value == UriReference(p);
        };
    };
    auto sdk = [](const char *s) -> Check {
        return [=](const ZDManifest &m) {
            const auto *d = dependencyAs<SdkDependency>(m, 0);
            return d && d->value == QString(s);
        };
    };
    auto git = [](const char *url, const char *ref, const char *p) -> Check {
        return [=](const ZDManifest &m) {
            const auto *d = dependencyAs<GitDependency>(m, 0);
            return d && d->value == UriReference(url) && d->ref.value == (ref ? std::optional<QString>(ref) : std::nullopt)
                && d->path.value == (p ? std::optional<QString>(p) : std::nullopt);
        };
    };
    const struct {
        const char *entry;
        Check check;
    } cases[] = {
        {"^1.0.0", hosted("^1.0.0", nullptr)},
        {"{hosted: {url: 'https://h.example', version: ^2.0.0}, version: ^9.0.0}", hosted("^2.0.0", "https://h.example")},
        {"{hosted: {url: 'https://h.example'}, version: any}", hosted("any", "https://h.example")},
        {"{hosted: 'https://h.example', version: '>=1.0.0 <2.0.0'}", hosted(">=1.0.0 <2.0.0", "https://h.example")},
        {"{hosted: 'https://h.example', path: ../a, version: 1.0.0}", hosted("1.0.0", "https://h.example")},
        {"{path: ../a}", path("../a")},
        {"{path: ../a, url: 'https://g.example/a.git', ref: main}", git("https://g.example/a.git", "main", "../a")},
        {"{sdk: vantre, path: ../x}", path("../x")},
        {"{sdk: vantre}", sdk("vantre")},
        {"{sdk: vantre, git: 'https://g.example'}", sdk("vantre")},
        {"{git: 'https://g.example', ref: v1}", git("https://g.example", "v1", nullptr)},
        {"{git: {url: 'https://g.example', ref: v2, path: pkg}}", git("https://g.example", "v2", "pkg")},
        {"{url: 'https://g.example', path: sub}", git("https://g.example", nullptr, "sub")},
    };
    for (const auto &c : cases) {
        // Each entry is placed in flow form under the key "a" of dependencies.
        const QString text = QStringLiteral("dependencies:\n  a: %1\n").arg(c.entry);
        SCOPED_TRACE(text.toStdString());
        const ZDManifest m = ZDManifest::fromString(text);
        ASSERT_TRUE(m.dependencies.value);
        ASSERT_EQ(m.dependencies.value->size(), 1);
        EXPECT_TRUE(c.check(m));
    }
}

// Each text must fail, and the type caught is compared with the expected kind; any other exception
// type escapes the handlers and fails the test.
TEST(ManifestParse, FailuresAndTheirKinds)
{
    enum Failure { Yaml, NotImplemented, Mismatch, Format };
    const struct {
        const char *text;
        Failure failure;
    } cases[] = {
        {"a: [1, 2\n", Yaml},
        {"a: b: c\n", Yaml},
        {"name: a\nname: b\n", Yaml},
        {"x:\n  k: 1\n  k: 2\n", Yaml},
        {"a: 1\n'a': 2\n", Yaml},
        {"a: 1\n0x1: z\n1: y\n", Yaml},  // 0x1 and 1 are the same integer
        {"name: a\n---\nname: b\n", Yaml},
        {"a: &x [1, *x]\n", Yaml},
        {"a: !custom value\n", Yaml},
        {"a: !!int abc\n", Yaml},
        {"? [a, b]\n: c\n", Yaml},
        {"a: 99999999999999999999\n", Yaml},
        {"version: 1.0\n", Mismatch},
        {"version: 1\n", Mismatch},
        {"version: 1.0.0.0\n", Format},
        {"version: v1\n", Format},
        {"name: 3\n", Mismatch},
        {"name: true\n", Mismatch},
        {"name: [a]\n", Mismatch},
        {"description: {a: b}\n", Mismatch},
        {"homepage: 5\n", Mismatch},
        {"environment:\n", NotImplemented},
        {"environment: text\n", NotImplemented},
        {"environment: {sdk: 3}\n", Mismatch},
        {"environment: {sdk: 'not a range'}\n", Format},
        {"topics:\n", NotImplemented},
        {"funding: https://a\n", NotImplemented},
        {"zd_before_make: {a: b}\n", NotImplemented},
        {"executables: 3\n", NotImplemented},
        {"executables:\n", NotImplemented},
        {"executables: [{}]\n", Mismatch},
        {"executables: {a: 1}\n", Mismatch},
        {"platforms:\n", NotImplemented},
        {"screenshots: [{description: d}]\n", Mismatch},
        {"screenshots: {a: b}\n", NotImplemented},
        {"vantre: text\n", NotImplemented},
        {"vantre: {assets: a}\n", NotImplemented},
        {"vantre: {fonts: [3]}\n", NotImplemented},
        {"vantre: {fonts: [{family: F, fonts: 3}]}\n", NotImplemented},
        {"vantre: {fonts: [{family: 3}]}\n", Mismatch},
        {"msix_config:\n", NotImplemented},
        {"msix_config: {display_name: 5}\n", Mismatch},
        {"dependencies: [a]\n", NotImplemented},
        {"dependencies: {a: {foo: bar}}\n", NotImplemented},
        {"dependencies: {a: 3}\n", NotImplemented},
        {"dependencies: {a: [x]}\n", NotImplemented},
        {"dependencies: {a: {hosted: 3}}\n", NotImplemented},
        {"dependencies: {a: {git: [x]}}\n", NotImplemented},
        {"dependencies: {a: {hosted: {url: 'https://h'}}}\n", Mismatch},
        {"dependencies: {a: {hosted: 'https://h'}}\n", Mismatch},
        {"dependencies: {a: {path: 3}}\n", Mismatch},
        {"dependencies: {a: {path: }}\n", Mismatch},
        {"dependencies: {a: {git: {ref: main}}}\n", Mismatch},
        {"dependencies: {1: ^1.0.0}\n", Mismatch},
        {"dependencies: {a: 'not a constraint'}\n", Format},
        // The first failing reader wins: "name" runs before "dependencies".
        {"dependencies: {a: 3}\nname: 5\n", Mismatch},
    };
    // SCOPED_TRACE adds the failing text to every assertion in the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse(c.text);
            ADD_FAILURE() << "parsed without failure";
        } catch (const YamlReadException &) {
            EXPECT_EQ(c.failure, Yaml);
        } catch (const NotImplementedException &) {
            EXPECT_EQ(c.failure, NotImplemented);
        } catch (const ManifestTypeMismatchException &) {
            EXPECT_EQ(c.failure, Mismatch);
        } catch (const std::invalid_argument &) {
            EXPECT_EQ(c.failure, Format);
        }
    }
}

// The reader must refuse such input with YamlReadException, not exhaust the stack or memory.
TEST(ManifestParse, HostileDocumentsFailClearly)
{
    // Nesting far deeper than any manifest.
    EXPECT_THROW(ZDManifest::fromString(QString("a: ") + QString(5000, u'[')), YamlReadException);
    // Even 250 balanced brackets are past the nesting limit.
    EXPECT_THROW(ZDManifest::fromString(QString("a: ") + QString(250, u'[') + QString(250, u']')), YamlReadException);
    // Aliases that expand to billions of values.
    QString laughs = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    // a0 holds 10 values and each later anchor holds 10 aliases of the one before, so a11 stands
    // for 10 to the 12th values.
    for (int i = 1; i < 12; ++i)
        laughs += QStringLiteral("a%1: &a%1 [*a%2, *a%2, *a%2, *a%2, *a%2, *a%2, *a%2, *a%2, *a%2, *a%2]\n").arg(i).arg(i - 1);
    EXPECT_THROW(ZDManifest::fromString(laughs), YamlReadException);
    // Bytes that are not text.
    EXPECT_NO_THROW(ZDManifest::fromString(QString::fromUtf8("name: \xff\xfe\n")));
}

// Text after a document that no YAML rule takes once made the reader collect empty documents
// for ever; each of these must simply fail.
TEST(ManifestParse, StrayTextAfterTheDocumentFails)
{
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {",", "Invalid YAML: unexpected text (line 1, column 1)."},
        {"{},", "Invalid YAML: unexpected text (line 1, column 3)."},
        {"[a], x", "Invalid YAML: unexpected text (line 1, column 4)."},
        {"'name',,", "Invalid YAML: unexpected text (line 1, column 7)."},
        {"{name: app},\n", "Invalid YAML: unexpected text (line 1, column 12)."},
        {"name: app\n---\nname: other\n", "Expected one YAML document, found another (line 2, column 1)."},
        {"--- a\n--- b\n--- ,\n", "Expected one YAML document, found another (line 2, column 1)."},
        {"a\n...\n,", "Invalid YAML: unexpected text (line 3, column 1)."},
    };
    for (const auto &c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const YamlReadException &e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
    // A comment after the end marker is allowed, and the name before it is read.
    EXPECT_EQ(*parse("name: app\n...\n# end\n").name.value, "app");
}

TEST(ManifestParse, AliasesWithinLimitsAreResolved)
{
    // An alias within limits copies its anchor's value, so copy equals base in unparsed.
    const ZDManifest m = parse("base: &b {k: v}\ncopy: *b\n");
    EXPECT_EQ(*m.unparsed.value("copy"), *m.unparsed.value("base"));
}
