/*
 * Tests the pure label rules. `classifyLabel` turns a value and view type into swatch, JSON tree
 * or text content, applies upper-casing and soft hyphens in compact views, and throws for list and
 * card views. `compactText` spaces JSON and cuts long text to 64 characters without splitting a
 * surrogate pair. `toJsonMap` wraps parse failures in an error entry, and `swatchDecoration` fixes
 * the swatch's border and corners.
 */
#include "controls/text/zd_label_rules.h"

#include "foundation/logging/not_implemented_exception.h"

#include <gtest/gtest.h>

using Kind = ZDLabelContent::Kind;

TEST(ClassifyLabel, ColourCodesAreSwatchesInEveryViewTypeThatRenders)
{
    for (ViewType type : {ViewType::form, ViewType::tile, ViewType::grid, ViewType::table, ViewType::cell}) {
        SCOPED_TRACE(toString(type).toStdString());
        // The third argument asks for upper-casing, as the form test with `true` shows.
        const ZDLabelContent swatch = ZDLabelRules::classifyLabel("#A0B1C2", type, false);
        EXPECT_EQ(swatch.kind, Kind::swatch);
        EXPECT_EQ(swatch.swatchColor, QColor(0xA0, 0xB1, 0xC2));
        // Three hex digits after "#" also make a swatch.
        EXPECT_EQ(ZDLabelRules::classifyLabel("#abc", type, false).kind, Kind::swatch);
        // Five digits, or six without "#", are text.
        EXPECT_EQ(ZDLabelRules::classifyLabel("#abcde", type, false).kind, Kind::text);
        // "#abcde" (five digits) and "A0B1C2" (no "#") both stay plain text.
        EXPECT_EQ(ZDLabelRules::classifyLabel("A0B1C2", type, false).kind, Kind::text);
    }
    // Only some view types give the swatch a fixed box width: tile does with 220, table does not.
    EXPECT_EQ(ZDLabelRules::classifyLabel("#A0B1C2", ViewType::tile, false).boxWidth, 220);
    EXPECT_FALSE(ZDLabelRules::classifyLabel("#A0B1C2", ViewType::table, false).boxWidth.has_value());
}

TEST(ClassifyLabel, ListAndCardAreNotImplemented)
{
    EXPECT_THROW(ZDLabelRules::classifyLabel("x", ViewType::list, false), NotImplementedException);
    EXPECT_THROW(ZDLabelRules::classifyLabel("x", ViewType::card, false), NotImplementedException);
}

TEST(ClassifyLabel, FormShowsJsonAsATree)
{
    const ZDLabelContent array = ZDLabelRules::classifyLabel("[1,2]", ViewType::form, false);
    ASSERT_EQ(array.kind, Kind::jsonTree);
    // A top-level array is wrapped in a map under the single key "array".
    EXPECT_EQ(array.tree.keys(), QStringList{"array"});
    EXPECT_EQ(array.tree.toString(), "{\"array\":[1,2]}");

    const ZDLabelContent object = ZDLabelRules::classifyLabel("{\"a\":1}", ViewType::form, false);
    ASSERT_EQ(object.kind, Kind::jsonTree);
    EXPECT_EQ(object.tree.keys(), QStringList{"a"});

    // Not JSON after all: the text, wrapping and upper-cased when asked.
    const ZDLabelContent text = ZDLabelRules::classifyLabel("{not json}", ViewType::form, true);
    // Text that starts like JSON but fails to parse falls back to text, upper-cased because the
    // flag is true.
    EXPECT_EQ(text.kind, Kind::text);
    EXPECT_EQ(text.text, "{NOT JSON}");
    // Form view is never compact.
    EXPECT_FALSE(text.compact);
}

TEST(ClassifyLabel, DoubleDashesInFormAndCompactViews)
{
    const QString softHyphen(QChar(0x00AD));
    // In tile and cell view every "--" between characters becomes a soft hyphen, while a lone "--"
    // stays as it is. Form view never replaces "--".
    const struct {
        ViewType type;
        QString value;
        QString shown;
    } cases[] = {
        {ViewType::tile, "--", "--"},
        {ViewType::tile, "Anne--Marie", "Anne" + softHyphen + "Marie"},
        {ViewType::cell, "a--b--c", "a" + softHyphen + "b" + softHyphen + "c"},
        {ViewType::form, "--", "--"},
        {ViewType::form, "Anne--Marie", "Anne--Marie"},
    };
    for (const auto &c : cases) {
        const ZDLabelContent content = ZDLabelRules::classifyLabel(c.value, c.type, false);
        EXPECT_EQ(content.text, c.shown) << c.value.toStdString();
        // Every view type except form gives compact content.
        EXPECT_EQ(content.compact, c.type != ViewType::form);
    }
}

TEST(CompactText, SpacesJsonAndCutsLongTextOutsideSurrogatePairs)
{
    // A space follows each colon and each comma between items.
    EXPECT_EQ(ZDLabelRules::compactText("{\"a\":\"x\",\"b\":\"y\"}"), "{\"a\": \"x\", \"b\": \"y\"}");
    EXPECT_EQ(ZDLabelRules::compactText("[\"a\",1,\"b\"]"), "[\"a\", 1, \"b\"]");

    const QString longJson = "{\"key\":\"" + QString(80, 'v') + "\"}";
    const QString cut = ZDLabelRules::compactText(longJson);
    // Text longer than 64 characters after spacing is cut to 64 and "..." is appended, giving 67.
    EXPECT_EQ(cut.size(), 64 + 3);
    EXPECT_TRUE(cut.endsWith("..."));
    EXPECT_TRUE(cut.startsWith("{\"key\": \"vvv"));
    // Exactly 64 characters stay whole.
    const QString exact = "{\"k\":\"" + QString(64 - 9, 'v') + "\"}";
    // The raw text is 6 + 55 + 2 = 63 characters, and the space added after the colon makes
    // exactly 64, so nothing is cut.
    ASSERT_EQ(ZDLabelRules::compactText(exact).size(), 64);
    EXPECT_FALSE(ZDLabelRules::compactText(exact).endsWith("..."));

    // A pair of surrogates (U+1F600) across the 64th position is kept whole or left out whole.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString prefix = "{\"k\": \"";  // after spacing, 7 characters
    // Prefix 7 + 56 'v' gives 63 units, so the emoji fills units 64 and 65 and a cut at 64 would
    // split it.
    QString value = QString(63 - 7, 'v') + emoji + QString(10, 'w');
    const QString result = ZDLabelRules::compactText("{\"k\":\"" + value + "\"}");
    // The whole pair is dropped, so the result keeps 63 units before the "...".
    EXPECT_EQ(result, prefix + QString(63 - 7, 'v') + "...");
    EXPECT_FALSE(result.at(result.size() - 4).isHighSurrogate());
}

TEST(ToJsonMap, FailuresGiveTheErrorEntry)
{
    // Malformed JSON gives a map with the raw input under "error".
    EXPECT_EQ(ZDLabelRules::toJsonMap("[1,2").toString(), "{\"error\":\"[1,2\"}");
    EXPECT_EQ(ZDLabelRules::toJsonMap("{\"a\":").toString(), "{\"error\":\"{\\\"a\\\":\"}");
    // An empty array is valid and still goes under "array".
    EXPECT_EQ(ZDLabelRules::toJsonMap("[]").toString(), "{\"array\":[]}");
}

TEST(ZDLabelRules, SwatchDecoration)
{
    // The swatch has a black 2 px border, 2.5 corner radii on all four corners and no shadow.
    const ZDBoxDecoration swatch = ZDLabelRules::swatchDecoration(QColor(0xA0, 0xB1, 0xC2));
    EXPECT_EQ(swatch.color, QColor(0xA0, 0xB1, 0xC2));
    EXPECT_EQ(swatch.borderColor, QColor(Qt::black));
    EXPECT_EQ(swatch.borderWidth, 2);
    EXPECT_EQ(swatch.borderRadius, (ZDCornerRadii{2.5, 2.5, 2.5, 2.5}));
    EXPECT_FALSE(swatch.shadow.has_value());
}
