/*
 * Checks the icon catalogue and the code that draws it. There are 284 values with unique names
 * that parse back, and each is drawn either from an SVG record in the Lucide set (191 of them) or
 * from a font glyph, never both. Further tests pin chosen rows of the glyph table, confirm that
 * each SVG loads with a black stroke, confirm that each drawn glyph exists in its font, and check
 * how the painter thins, tints and sizes its output. The local `inkOf` helper scans a rendered
 * image and reduces it to a pixel count and a colour check.
 */
#include "controls/base/zd_control_assets.h"
#include "controls/icons/zd_icon_glyphs.h"
#include "controls/icons/zd_icon_painter.h"
#include "controls/icons/zd_icons.h"
#include "controls/icons/zd_lucide_icons_svg.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QSvgRenderer>

namespace {

// Counts the pixels that were drawn and checks that every drawn pixel has the given colour.
struct Ink {
    // Counts every pixel whose alpha is above zero, including faint antialiased edges.
    int drawn = 0;
    // Becomes false if any pixel above half opacity is more than 3 units off the expected colour
    // in any channel.
    bool allInColour = true;
};

// Converts to ARGB32 first so that `pixelColor` reads every source format the same way. Pixels
// with alpha 0 are skipped, and pixels at alpha 128 or below count as ink but are not
// colour-checked. For example, a pixel (0xE3, 0x39, 0x35) at alpha 200 still matches red (0xE5,
// 0x39, 0x35), because it is off by 2.
Ink inkOf(const QImage &image, const QColor &colour)
{
    Ink ink;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor pixel = argb.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            ++ink.drawn;
            // Unpremultiplying a partly covered pixel is off by a few units.
            const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
            // Only pixels that are mostly opaque are compared, because blended edge pixels carry
            // the background as well as the colour.
            if (pixel.alpha() > 128 && !(near(pixel.red(), colour.red()) && near(pixel.green(), colour.green())
                                         && near(pixel.blue(), colour.blue())))
                ink.allInColour = false;
        }
    return ink;
}

}  // namespace

TEST(ZDIcons, OrderAndTextForm)
{
    // The catalogue size is pinned here. The checks below fix `abc` as the first entry,
    // `zoomToggle` as the last with value 283, and `add` as value 1.
    EXPECT_EQ(allZDIcons().size(), 284u);
    EXPECT_EQ(zdIconName(allZDIcons().front()), "abc");
    EXPECT_EQ(zdIconName(allZDIcons().back()), "zoomToggle");
    EXPECT_EQ(static_cast<int>(ZDIcons::zoomToggle), 283);
    EXPECT_EQ(static_cast<int>(ZDIcons::add), 1);
    // `toString` prefixes the type name, and the enum values `export_` and `import_` print without
    // their trailing underscore.
    EXPECT_EQ(toString(ZDIcons::close), "ZDIcons.close");
    EXPECT_EQ(toString(ZDIcons::export_), "ZDIcons.export");
    EXPECT_EQ(toString(ZDIcons::import_), "ZDIcons.import");
    // Names are unique and read back to their value.
    QSet<QString> names;
    for (ZDIcons icon : allZDIcons()) {
        names.insert(zdIconName(icon));
        // Each name parses back to the same value, which together with the 284 distinct names
        // proves the name mapping is one-to-one.
        EXPECT_EQ(zdIconFromName(zdIconName(icon)), icon);
    }
    EXPECT_EQ(names.size(), 284);
    // Name lookup is case-sensitive: "Close" does not match "close" and gives an empty optional.
    EXPECT_FALSE(zdIconFromName("Close").has_value());
}

TEST(ZDIcons, EveryValueIsDrawnFromSvgOrAGlyphButNotBoth)
{
    const QList<ZDIcons> lucide = ZDLucideIconsSvg::lucideIcons();
    EXPECT_EQ(lucide.size(), 191);
    int glyphs = 0;
    for (ZDIcons icon : allZDIcons()) {
        // A value is drawn from SVG exactly when `forIcon` returns a record, and that must agree
        // with the `lucideIcons` list.
        const bool isLucide = ZDLucideIconsSvg::forIcon(icon) != nullptr;
        EXPECT_EQ(isLucide, lucide.contains(icon)) << toString(icon).toStdString();
        // For SVG-drawn icons the glyph table holds a placeholder entry, so glyph data and SVG
        // data never both apply to one value.
        EXPECT_EQ(ZDIconGlyphs::iconData(icon).isPlaceholder(), isLucide) << toString(icon).toStdString();
        glyphs += isLucide ? 0 : 1;
    }
    // 284 − 191 = 93 values are drawn as font glyphs.
    EXPECT_EQ(glyphs, 284 - 191);
    EXPECT_EQ(ZDLucideIconsSvg::forIcon(ZDIcons::add)->name(), "square-plus");
    // Two enum values can share one SVG record: `close` and `clear` resolve to the same name.
    EXPECT_EQ(ZDLucideIconsSvg::forIcon(ZDIcons::close)->name(), ZDLucideIconsSvg::forIcon(ZDIcons::clear)->name());
    // The placeholder is the default-constructed `ZDIconData`.
    EXPECT_EQ(ZDIconGlyphs::iconData(ZDIcons::add), ZDIconData{});
}

TEST(ZDIcons, GlyphTable)
{
    // `codePoint` is the entry's recorded code, and `drawnCodePoint` is the one actually rendered.
    // The two differ only for substituted entries, for example `abc`, which records 0xF05B1 but
    // draws 0xEB94.
    const auto expect = [](ZDIcons icon, const QString &family, char32_t codePoint, char32_t drawn) {
        const ZDIconData data = ZDIconGlyphs::iconData(icon);
        EXPECT_EQ(data.fontFamily, family) << toString(icon).toStdString();
        EXPECT_EQ(data.codePoint, codePoint) << toString(icon).toStdString();
        EXPECT_EQ(data.drawnCodePoint, drawn) << toString(icon).toStdString();
    };
    expect(ZDIcons::anchorCenterBottom, "ZDImpositionIcons", 0xF101, 0xF101);
    expect(ZDIcons::distributionBlackColumns, "ZDImpositionIcons", 0xF113, 0xF113);  // the font's order, not the enum's
    expect(ZDIcons::typeSingleSided, "ZDImpositionIcons", 0xF14D, 0xF14D);
    expect(ZDIcons::abc, "MaterialIcons", 0xF05B1, 0xEB94);
    expect(ZDIcons::dropDown, "MaterialIcons", 0xEE8A, 0xE5C5);
    expect(ZDIcons::keyEnter, "AntDesign", 0xE6A0, 0xE6A0);
    expect(ZDIcons::savePdf, "Foundation", 0xF187, 0xF187);
    expect(ZDIcons::filePdf, "MaterialCommunityIcons", 0xF0226, 0xF0226);
    int substituted = 0;
    for (ZDIcons icon : allZDIcons())
        substituted += ZDIconGlyphs::iconData(icon).isSubstituted() ? 1 : 0;
    // Exactly four table entries draw a different code point than they record; `abc` and
    // `dropDown` above are two of them.
    EXPECT_EQ(substituted, 4);
}

// Each SVG must be non-empty, use a literal black stroke with no `currentColor`, parse as valid
// SVG and leave ink when painted at 24 px.
TEST(ZDIcons, EveryLucideResourceLoadsWithABlackStroke)
{
    for (ZDIcons icon : ZDLucideIconsSvg::lucideIcons()) {
        const ZDLucideIconsSvg &record = *ZDLucideIconsSvg::forIcon(icon);
        const QString svg = record.svg();
        ASSERT_FALSE(svg.isEmpty()) << record.name().toStdString();
        EXPECT_FALSE(svg.contains("currentColor")) << record.name().toStdString();
        EXPECT_TRUE(svg.contains("stroke=\"#000000\"")) << record.name().toStdString();
        EXPECT_TRUE(QSvgRenderer(svg.toUtf8()).isValid()) << record.name().toStdString();
        EXPECT_GT(inkOf(ZDIconPainter::image(icon, 24, Qt::black), Qt::black).drawn, 0) << record.name().toStdString();
    }
}

TEST(ZDIcons, EveryDrawnGlyphIsInItsFont)
{
    for (ZDIcons icon : allZDIcons()) {
        const ZDIconData data = ZDIconGlyphs::iconData(icon);
        if (data.isPlaceholder())
            continue;
        // The table's family name is mapped to the family actually loaded; an empty result means
        // the font is not shipped, which stops this icon's checks.
        const QString family = ZDControlAssets::iconFontFamily(data.fontFamily);
        ASSERT_FALSE(family.isEmpty()) << data.fontFamily.toStdString();
        QFont font(family);
        font.setPixelSize(24);
        const QRawFont raw = QRawFont::fromFont(font);
        // It is the drawn code point, not the recorded one, that must exist in the font.
        EXPECT_TRUE(raw.supportsCharacter(data.drawnCodePoint)) << toString(icon).toStdString();
        EXPECT_GT(inkOf(ZDIconPainter::image(icon, 24, Qt::black), Qt::black).drawn, 0) << toString(icon).toStdString();
    }
}

TEST(ZDIconPainter, ThinsTheStrokeTintsAndSizes)
{
    const QString svg = ZDLucideIconsSvg::forIcon(ZDIcons::add)->svg();
    // `withStrokeWidth` replaces the set's `stroke-width="2"` with the given width. A document
    // with no such attribute comes back unchanged.
    const QString thin = ZDIconPainter::withStrokeWidth(svg, 1.6);
    EXPECT_TRUE(thin.contains("stroke-width=\"1.6\""));
    EXPECT_FALSE(thin.contains("stroke-width=\"2\""));
    EXPECT_EQ(ZDIconPainter::withStrokeWidth("<svg/>", 1.6), "<svg/>");

    const QColor red(0xE5, 0x39, 0x35);
    const QImage add = ZDIconPainter::image(ZDIcons::add, 24, red);
    EXPECT_EQ(add.size(), QSize(24, 24));
    const Ink ink = inkOf(add, red);
    // More than 20 drawn pixels shows that the plus shape actually rendered rather than a stray
    // dot.
    EXPECT_GT(ink.drawn, 20);
    EXPECT_TRUE(ink.allInColour);
    // The thinner stroke covers less than the set's own.
    const Ink thick = inkOf(ZDIconPainter::svgImage(*ZDLucideIconsSvg::forIcon(ZDIcons::add), 24, red, 2.0), red);
    // `image` draws with a thinner stroke than the 2.0 passed to `svgImage` here, so it covers
    // fewer pixels at the same size.
    EXPECT_LT(ink.drawn, thick.drawn);

    const QImage glyph = ZDIconPainter::image(ZDIcons::anchorCenterBottom, 32, red, 2.0);
    // The fourth argument scales the pixel size: 32 at 2.0 gives a 64×64 image.
    EXPECT_EQ(glyph.size(), QSize(64, 64));
    EXPECT_TRUE(inkOf(glyph, red).allInColour);
    // No colour given: black.
    EXPECT_TRUE(inkOf(ZDIconPainter::image(ZDIcons::folder, 24, QColor()), Qt::black).allInColour);
    // A size of 0 gives a null image rather than an empty drawing.
    EXPECT_TRUE(ZDIconPainter::image(ZDIcons::folder, 0, red).isNull());

    const QIcon icon = ZDIconPainter::icon(ZDIcons::folder, 24, red);
    EXPECT_FALSE(icon.isNull());
    // The icon carries two rendered sizes.
    EXPECT_EQ(icon.availableSizes().size(), 2);
}

TEST(ZDControlAssets, PicturesAndTheMonospacedFontLoad)
{
    // Each picture path must resolve to a file that `QImage` can load.
    EXPECT_FALSE(QImage(ZDControlAssets::logoPath()).isNull());
    EXPECT_FALSE(QImage(ZDControlAssets::gearAnimationPath()).isNull());
    EXPECT_FALSE(QImage(ZDControlAssets::tetrisAnimationPath()).isNull());
    const QString mono = ZDControlAssets::robotoMonoFamily();
    ASSERT_FALSE(mono.isEmpty());
    QFont font(mono);
    font.setPixelSize(11);
    // `QFontInfo` reports the font actually matched, so these checks confirm the monospaced family
    // really loaded rather than a fallback.
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    EXPECT_EQ(QFontInfo(font).family(), mono);
    EXPECT_TRUE(ZDControlAssets::iconFontFamily("Feather").isEmpty());  // never drawn, not shipped
}
