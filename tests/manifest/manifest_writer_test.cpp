/*
 * Checks the text that ZDManifest::toString writes and that reading that text back gives the same
 * manifest. Golden tests compare whole texts, which fixes key order, the layout of empty and block
 * values, and when scalars are quoted. Round-trip tests put awkward texts into names, keys, values
 * and list items and compare the reread manifest with operator== or toJson. The printers header
 * makes each failed comparison print text rather than raw bytes.
 */
#include "manifest_printers.h"

#include "manifest/git_dependency.h"
#include "manifest/hosted_dependency.h"
#include "manifest/path_dependency.h"
#include "manifest/sdk_dependency.h"
#include "manifest/zd_manifest.h"

#include <gtest/gtest.h>

namespace {

QString written(const char *text)
{
    // Reads and writes once, so each case can be stated as a plain input text and the exact
    // expected output.
    return ZDManifest::fromString(QString::fromUtf8(text)).toString();
}

// Uses each dependency form (bare constraint, hosted, sdk, path, git), the vantre and msix_config
// sections, zd_ keys and an unknown custom key with nested lists and maps, so one text exercises
// most of the writer.
const char *const realistic = R"(name: order_tool
version: 1.4.2+7
description: Sets the largest order quantity of a customer's shop files.
publish_to: https://packages.example.com
homepage: https://example.com/order-tool
repository: https://git.example.com/tools/order_tool
funding:
  - https://fund.example.com/a
environment:
  sdk: '>=3.0.0 <4.0.0'
  vantre: ^3.10.0
executables:
  order_tool: main
  helper:
platforms:
  linux:
  macos:
  windows:
topics:
  - orders
  - print
dependencies:
  collection: ^1.17.0
  yaml: '>=3.1.0 <4.0.0'
  private_kit:
    hosted:
      url: https://packages.example.com
      version: ^2.0.0
  vantre:
    sdk: vantre
  local_lib:
    path: ../local_lib
  git_lib:
    git:
      url: https://git.example.com/git_lib.git
      ref: v1.2.0
dev_dependencies:
  test: any
vantre:
  uses-material-design: true
  assets:
    - assets/images/
    - assets/fonts/
  fonts:
    - family: RobotoMono
      fonts:
        - asset: assets/fonts/RobotoMono-Regular.ttf
        - asset: assets/fonts/RobotoMono-Bold.ttf
          weight: 700
msix_config:
  display_name: Order tool
  publisher_display_name: Print Works
  msix_version: 1.4.2.0
  install_certificate: false
zd_package_authors:
  - A. Writer <a@example.com>
zd_status: released
zd_before_make:
  - generate_icons
  - copy_assets
custom_key:
  nested:
    - 1
    - two: 2.5
  flag: true
)";

}  // namespace

// Known keys are written name, version, description whatever order they are read in, one line
// each.
TEST(ManifestWriter, ThreeKeysGiveThreeLines)
{
    EXPECT_EQ(written("description: Order tool 2\nversion: 1.4.2\nname: ordertool\n"),
              "name: ordertool\nversion: 1.4.2\ndescription: Order tool 2\n");
    // The build suffix "+7" survives as written, with no quotes.
    EXPECT_EQ(written("name: order_tool\nversion: 1.4.2+7\n"), "name: order_tool\nversion: 1.4.2+7\n");
}

TEST(ManifestWriter, GoldenTexts)
{
    // Each case pairs an input text with the exact text it must be rewritten as.
    const struct {
        const char *input;
        const char *output;
    } cases[] = {
        // Constraints: the caret form loses its quotes, a range keeps them.
        {"name: a\ndependencies:\n  foo: ^1.2.3\n  bar: '>=1.0.0 <2.0.0'\n",
         "name: a\nversion: 0.0.0\ndependencies:\n  bar: '>=1.0.0 <2.0.0'\n  foo: ^1.2.3\n"},
        {"environment:\n  sdk: '>=3.0.0 <4.0.0'\n", "version: 0.0.0\nenvironment:\n  sdk: '>=3.0.0 <4.0.0'\n"},
        {"environment:\n  other: 1\n", "version: 0.0.0\n"},
        {"platforms: [windows, linux]\n", "version: 0.0.0\nplatforms:\n  linux: \n  windows: \n"},
        {"description: It's \"done\"\n", "version: 0.0.0\ndescription: \"It's \\\"done\\\"\"\n"},
        {"description: \"Line one\\nLine 'two'\\n\"\n", "version: 0.0.0\ndescription: |\n  Line one\n  Line 'two'\n"},
        {"description: \"a\\nb\"\n", "version: 0.0.0\ndescription: |-\n  a\n  b\n"},
        {"topics: []\nfunding: []\n", "version: 0.0.0\nfunding: []\ntopics: []\n"},
        {"zz: {}\naa: [1, {b: c}]\nname: x\n", "name: x\nversion: 0.0.0\nzz: {}\naa:\n  - 1\n  - b: c\n"},
        {"- not a mapping\n", "{}\n"},
        {"", "{}\n"},
        // Texts that would read back as another kind keep their quotes.
        {"description: 'true'\nname: '1.0'\nx: '~'\ny: 'null'\nz: '0x1F'\n",
         "name: '1.0'\nversion: 0.0.0\ndescription: 'true'\nx: '~'\ny: 'null'\nz: '0x1F'\n"},
        {"description: 'a: b'\nx: '#tag'\ny: '>quoted'\nz: ' padded'\n",
         "version: 0.0.0\ndescription: 'a: b'\nx: '#tag'\ny: '>quoted'\nz: ' padded'\n"},
        {"homepage: 'https://example.com/a_b?x=1'\nx: 1.5\ny: 1e30\nw: .nan\nv: -7\n",
         "version: 0.0.0\nhomepage: https://example.com/a_b?x=1\nx: 1.5\ny: 1e+30\nw: .nan\nv: -7\n"},
        // A leading "-", "?" or ":" needs no quotes before a non-blank, only alone or before a blank.
        {"description: '-x'\nx: '?q'\ny: ':z'\nz: '-'\nw: '- a'\n",
         "version: 0.0.0\ndescription: -x\nx: ?q\ny: :z\nz: '-'\nw: '- a'\n"},
        {"topics: [b, B, a, a]\nzd_after_make: [z, a]\n",
         "version: 0.0.0\ntopics:\n  - B\n  - a\n  - a\n  - b\nzd_after_make:\n  - z\n  - a\n"},
    };
    // Streaming the input names the failing case, since the loop would otherwise report only the
    // expected and actual texts.
    for (const auto &c : cases)
        EXPECT_EQ(written(c.input), QString::fromUtf8(c.output)) << c.input;
}

TEST(ManifestWriter, RealisticManifest)
{
    // Differs from the input: the description takes double quotes because of its apostrophe, a
    // hosted dependency writes its url straight after "hosted:", the hosted dependencies come
    // first in alphabetical order, the font weight comes back quoted as '700', and empty map
    // values keep a blank after the colon.
    const QString expected = QString::fromUtf8(R"(name: order_tool
version: 1.4.2+7
description: "Sets the largest order quantity of a customer's shop files."
publish_to: https://packages.example.com
homepage: https://example.com/order-tool
repository: https://git.example.com/tools/order_tool
funding:
  - https://fund.example.com/a
environment:
  sdk: '>=3.0.0 <4.0.0'
  vantre: ^3.10.0
executables:
  order_tool: main
  helper: 
platforms:
  linux: 
  macos: 
  windows: 
topics:
  - orders
  - print
dependencies:
  collection: ^1.17.0
  private_kit:
    hosted: https://packages.example.com
    version: ^2.0.0
  yaml: '>=3.1.0 <4.0.0'
  vantre:
    sdk: vantre
  local_lib:
    path: ../local_lib
  git_lib:
    git:
      url: https://git.example.com/git_lib.git
      ref: v1.2.0
dev_dependencies:
  test: any
vantre:
  uses-material-design: true
  assets:
    - assets/images/
    - assets/fonts/
  fonts:
    - family: RobotoMono
      fonts:
        - asset: assets/fonts/RobotoMono-Regular.ttf
        - asset: assets/fonts/RobotoMono-Bold.ttf
          weight: '700'
msix_config:
  display_name: Order tool
  publisher_display_name: Print Works
  msix_version: 1.4.2.0
  install_certificate: false
zd_package_authors:
  - A. Writer <a@example.com>
zd_status: released
zd_before_make:
  - generate_icons
  - copy_assets
custom_key:
  nested:
    - 1
    - two: 2.5
  flag: true
)");
    const ZDManifest m = ZDManifest::fromString(QString::fromUtf8(realistic));
    // A single write of the realistic input must already produce the expected text.
    EXPECT_EQ(m.toString(), expected);
    // Written text reads back as the same manifest, and writes the same text again.
    const ZDManifest again = ZDManifest::fromString(m.toString());
    // Writing the reread manifest gives the same text again, so the written form is a fixed point.
    EXPECT_EQ(again.toString(), expected);
    // Each section is also compared on its own, so a failure names the part that changed.
    EXPECT_EQ(again.environment, m.environment);
    EXPECT_EQ(again.toolkit, m.toolkit);
    EXPECT_EQ(again.msix_config, m.msix_config);
    EXPECT_EQ(again.unparsed, m.unparsed);
    // Dependency order is checked after rereading: collection, private_kit and yaml first (the
    // hosted ones, alphabetical), then vantre, local_lib and git_lib as read.
    EXPECT_EQ(again.dependencies.keys(), QStringList({"collection", "private_kit", "yaml", "vantre", "local_lib", "git_lib"}));
}

TEST(ManifestWriter, WritingAndReadingGivesTheSameManifest)
{
    // The first text has a literal block whose third line is indented deeper than the others,
    // which the writer must keep when it rewrites the block.
    const char *const manifests[] = {
        R"(name: tool
version: 2.0.0-beta.1
description: |
  First line.
  Second line with 'quotes'
    and an indented line
dependencies:
  a: ^1.0.0
  b:
    sdk: vantre
)",
        R"(name: app
version: 0.1.0
description: A plain one.
executables:
  app: main
platforms:
  linux:
topics:
  - a
  - b
)",
    };
    for (const char *text : manifests) {
        const ZDManifest m = ZDManifest::fromString(QString::fromUtf8(text));
        // Compares whole manifests rather than texts, since the written text may differ from these
        // inputs in layout.
        EXPECT_EQ(ZDManifest::fromString(m.toString()), m) << text;
    }
}

TEST(ManifestWriter, HostileTextsSurviveWritingAndReading)
{
    // Texts covering YAML indicators, words and numbers that read back as other kinds, document
    // markers, quotes and backslashes, tabs, leading and trailing blanks, control characters,
    // carriage returns, line breaks in many arrangements, and non-ASCII characters including a
    // line separator.
    const QStringList texts = {
        "a: b", "#x", "x #y", "true", "False", "1.0", "12", "0o7", ".inf", "~", "null", "'", "\"", "it's \"q\"",
        "x\"y'", "back\\slash", "back\\slash's", "\ttab", "trail ", " lead", "- dash", "-", "-x", ":x", "? q", "@at", "?q", "[list]",
        "{map}", "*star", "&amp", "!bang", "%pct", "`tick", "|pipe", ">gt", "a:", "---", "...", "--- x", "... x", "---\tx",
        "--- \"", "----", "...x", "é and ü", "emoji \U0001F600",
        "nbsp\u00a0", "ctl\x01char", "cr\rhere", "line\nbreak", "two\n\nbreaks\n\n", "\n", "\nleading", "  indented\nx",
        "\n  indented", "a\n\n  b\n", "\n \n  x\ny", " \n\tz", "\t\nx",
        "ends with quote 'x'", "line 'q'\nnext \"r\"", "\u2028sep", "x_y", "^1.2.3", "http://a.example/b:c",
    };
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        // The same text goes into the name, the description, an unknown key and its value, a
        // nested map key, a list item, a topic and both parts of an executable, so every place
        // that writes a scalar sees it.
        ZDManifest m;
        m.name.value = t;
        m.version.value = SemVersion::parse("1.0.0");
        m.description.value = t;
        m.unparsed.set(t, t);
        ManifestValue nested = ManifestValue::map();
        nested.set(t, ManifestValue::list());
        ManifestValue list = ManifestValue::list();
        list.append(t);
        nested.set("list", list);
        m.unparsed.set("nested", nested);
        m.topics.value = QStringList{t};
        m.executables.value = QList<Executable>{Executable(t, t)};
        // A throw from writing or reading becomes a failure that prints the written text, and the
        // loop goes on to the other texts.
        try {
            const ZDManifest back = ZDManifest::fromString(m.toString());
            EXPECT_EQ(back, m) << m.toString().toStdString();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what() << "\n" << m.toString().toStdString();
        }
    }
}

// Found by fuzzing: a key that begins with a document marker was written bare at the start of a
// line, where it ends the document.
TEST(ManifestWriter, KeysThatBeginWithADocumentMarkerAreQuoted)
{
    // "? " is YAML's explicit key form; with no value after it the key "--- \"" reads with a null
    // value.
    const ZDManifest m = ZDManifest::fromString(QStringLiteral("? --- \"\n"));
    ASSERT_EQ(m.unparsed.entries().size(), 1u);
    // The key is read as the text after "? ", with the blank after the dashes kept.
    EXPECT_EQ(m.unparsed.entries().front().first, ManifestValue(QStringLiteral("--- \"")));
    const QString text = m.toString();
    // The whole line must match, so the key must be single-quoted and the null written out.
    EXPECT_TRUE(text.split(u'\n').contains(QStringLiteral("'--- \"': null"))) << text.toStdString();
    // Rereading must give the same data, compared through the JSON form.
    EXPECT_EQ(ZDManifest::fromString(text).toJson(), m.toJson());
}

// Found by fuzzing: a text that reads bare as an integer out of range (written "! 8888..." or
// quoted) made the writer throw; it is written quoted, as a key and as a value.
TEST(ManifestWriter, TextsThatReadBareAsAnIntegerOutOfRangeAreQuoted)
{
    // "! " is YAML's non-specific tag, which makes the twenty eights a string; twenty digits lie
    // outside the 64-bit signed range, as do the quoted nines used as a key.
    const ZDManifest m = ZDManifest::fromString(QStringLiteral("name: ! 88888888888888888888\n'99999999999999999999': x\n"));
    const QString text = m.toString();
    // Both texts must be written quoted, one as a value and one as a key.
    EXPECT_TRUE(text.contains(QStringLiteral("'88888888888888888888'"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("'99999999999999999999': x"))) << text.toStdString();
    EXPECT_EQ(ZDManifest::fromString(text).toJson(), m.toJson());
}

// Links and paths are written back as they were read, also those that Qt's URL parser rejects
// (a blank in a host) and those it would encode (a blank in a path).
TEST(ManifestWriter, LinksAndPathsAreWrittenBackAsRead)
{
    // In the writer's own order and layout, so that the text written is the text read.
    const QString text = QStringLiteral(R"(name: app
version: 1.0.0
homepage: https://example.com/my page
funding:
  - http://[bad
screenshots:
  - description: Main window
    path: //build server/shots/main window.png
dependencies:
  local_lib:
    path: ../my lib
  scp_lib:
    git: 'git@host: org/repo.git'
  spaced_host:
    git:
      url: https://my host/repo.git
      ref: main
vantre:
  assets:
    - assets/my images/
)");
    // Because the input is already in the writer's order and layout, equal text shows that no link
    // or path was normalized or encoded.
    const ZDManifest m = ZDManifest::fromString(text);
    EXPECT_EQ(m.toString(), text);
    // The reread manifest must also equal the one first read.
    EXPECT_EQ(ZDManifest::fromString(m.toString()), m);
}

// YAML readers take a key on the line of its value up to 1024 characters; longer keys are
// written in the explicit form, wherever they stand.
TEST(ManifestWriter, LongKeysReadBack)
{
    // Lengths of 1024, 1025 and 5000 sit on and past the limit; 600 "é" are 1200 UTF-8 bytes but
    // fewer characters; 1022 plus "_y" is exactly 1024; the last three add ": ", an apostrophe and
    // a line break, which need quoting on top of length.
    const QStringList keys = {QString(1024, u'k'), QString(1025, u'k'), QString(5000, u'k'), QString(600, u'\u00e9'),
                              QString(1022, u'x') + "_y", "a: " + QString(1100, u'q'), "it's " + QString(1100, u'x'),
                              "line\n" + QString(1100, u'z')};
    for (const QString &key : keys) {
        SCOPED_TRACE(key.left(12).toStdString() + "... of " + std::to_string(key.size()));
        ZDManifest m;
        m.name.value = QStringLiteral("app");
        m.version.value = SemVersion::parse("1.0.0");
        // The key stands at top level with a plain value, then inside a nested map before a block
        // value, and as the first key of a list item.
        m.unparsed.set(key, ManifestValue(QStringLiteral("v")));
        ManifestValue block = ManifestValue::map();
        block.set(key, ManifestValue(QStringLiteral("two\nlines\n")));
        ManifestValue list = ManifestValue::list();
        list.append(ManifestValue(qint64(1)));
        block.set("list", list);
        ManifestValue item = ManifestValue::map();
        item.set(key, list);  // a long key first in a list item
        item.set("empty", ManifestValue::map());
        ManifestValue items = ManifestValue::list();
        items.append(item);
        block.set("items", items);
        m.unparsed.set("block", block);
        // An executable name is a further place where the long key is written as a map key.
        m.executables.value = QList<Executable>{Executable(key, QStringLiteral("main"))};
        try {
            // Any throw while writing or reading is reported as a failure and the loop goes on
            // with the next key.
            EXPECT_EQ(ZDManifest::fromString(m.toString()), m);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
    // A key of exactly 1024 characters must still be written on the same line as its value.
    ZDManifest plain;
    plain.unparsed.set(QString(1024, u'k'), ManifestValue(QStringLiteral("v")));
    EXPECT_TRUE(plain.toString().contains(QString(1024, u'k') + ": v\n"));
}
