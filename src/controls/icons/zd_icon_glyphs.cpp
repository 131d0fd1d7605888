/*
 * Maps icon values to font glyphs through one hash table. The table is built on first use from a
 * hand-written list of single glyphs in several icon fonts, plus the imposition icons, which take
 * consecutive code points in ZDImpositionIcons. iconData looks a value up there and returns empty
 * data for any value not in the table.
 */
#include "zd_icon_glyphs.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The imposition icons take consecutive code points from U+F101 in this order.
const ZDIcons kImpositionOrder[] = {
    ZDIcons::anchorCenterBottom,
    ZDIcons::anchorCenterCenter,
    ZDIcons::anchorCenterTop,
    ZDIcons::anchorHCenter,
    ZDIcons::anchorHLeft,
    ZDIcons::anchorHRight,
    ZDIcons::anchorLeftBottom,
    ZDIcons::anchorLeftCenter,
    ZDIcons::anchorLeftTop,
    ZDIcons::anchorRightBottom,
    ZDIcons::anchorRightCenter,
    ZDIcons::anchorRightTop,
    ZDIcons::anchorVBottom,
    ZDIcons::anchorVCenter,
    ZDIcons::anchorVTop,
    ZDIcons::bleed,
    ZDIcons::cropmarksOff,
    ZDIcons::cropmarksOn,
    ZDIcons::distributionBlackColumns,
    ZDIcons::distributionBlackRows,
    ZDIcons::distributionBlack,
    ZDIcons::distributionColumns,
    ZDIcons::distributionRows,
    ZDIcons::distribution,
    ZDIcons::facingHeadToFoot,
    ZDIcons::facingHeadToHead,
    ZDIcons::facingSideBySide,
    ZDIcons::facingWideHeadToFoot,
    ZDIcons::facingWideHeadToHead,
    ZDIcons::facingWideSideBySide,
    ZDIcons::flowdirectionHorizontal,
    ZDIcons::flowdirectionVertical,
    ZDIcons::flowstartBottomLeft,
    ZDIcons::flowstartBottomRight,
    ZDIcons::flowstartGridBottomLeft,
    ZDIcons::flowstartGridBottomRight,
    ZDIcons::flowstartGridTopLeft,
    ZDIcons::flowstartGridTopRight,
    ZDIcons::flowstartTopLeft,
    ZDIcons::flowstartTopRight,
    ZDIcons::impositionBottom,
    ZDIcons::impositionCenterBottom,
    ZDIcons::impositionCenterCenter,
    ZDIcons::impositionCenterTop,
    ZDIcons::impositionCenter,
    ZDIcons::impositionLeftBottom,
    ZDIcons::impositionLeftCenter,
    ZDIcons::impositionLeftTop,
    ZDIcons::impositionLeft,
    ZDIcons::impositionRightBottom,
    ZDIcons::impositionRightCenter,
    ZDIcons::impositionRightTop,
    ZDIcons::impositionRight,
    ZDIcons::impositionTop,
    ZDIcons::interspaceHorizontal,
    ZDIcons::interspaceVertical,
    ZDIcons::interspace,
    ZDIcons::locationBigLeftRight,
    ZDIcons::locationBigTopBottom,
    ZDIcons::locationLeftRight,
    ZDIcons::locationLightLeftRight,
    ZDIcons::locationLightNone,
    ZDIcons::locationLightTopBottom,
    ZDIcons::locationNone,
    ZDIcons::locationTopBottom,
    ZDIcons::orientateEast,
    ZDIcons::orientateNorth,
    ZDIcons::orientateSouth,
    ZDIcons::orientateWest,
    ZDIcons::pageboxesNo,
    ZDIcons::pageboxes,
    ZDIcons::positionLandscape,
    ZDIcons::positionPortrait,
    ZDIcons::rotateLeft,
    ZDIcons::rotateRight,
    ZDIcons::typeDoubleSided,
    ZDIcons::typeSingleSided,
};
// The list must hold 77 entries, U+F101 through U+F14D. Adding or removing an entry without
// changing the last code point stops the build, and inserting one in the middle shifts the code
// point of every later entry.
static_assert(std::size(kImpositionOrder) == 0xF14D - 0xF101 + 1);

const QHash<ZDIcons, ZDIconData> &table()
{
    // A function-local static: the hash is built once on the first call, and that initialisation
    // is thread-safe in C++11 and later.
    static const QHash<ZDIcons, ZDIconData> glyphs = [] {
        // The four MaterialIcons code points that no font file has are drawn with abc, 123,
        // format_overline and arrow_drop_down of the MaterialIcons font.
        QHash<ZDIcons, ZDIconData> map = {
            {ZDIcons::abc, {u"MaterialIcons"_s, 0xF05B1, 0xEB94}},
            {ZDIcons::dropDown, {u"MaterialIcons"_s, 0xEE8A, 0xE5C5}},
            {ZDIcons::filePdf, {u"MaterialCommunityIcons"_s, 0xF0226, 0xF0226}},
            {ZDIcons::formatOverline, {u"MaterialIcons"_s, 0xF050D, 0xEB65}},
            {ZDIcons::keyComma, {u"MaterialCommunityIcons"_s, 0xF0E23, 0xF0E23}},
            {ZDIcons::keyEnter, {u"AntDesign"_s, 0xE6A0, 0xE6A0}},
            {ZDIcons::keySpace, {u"MaterialIcons"_s, 0xE256, 0xE256}},
            {ZDIcons::onetwothree, {u"MaterialIcons"_s, 0xF05B0, 0xEB8D}},
            {ZDIcons::overline, {u"MaterialCommunityIcons"_s, 0xF0EB3, 0xF0EB3}},
            {ZDIcons::palette, {u"MaterialCommunityIcons"_s, 0xF0E0C, 0xF0E0C}},
            {ZDIcons::savePdf, {u"Foundation"_s, 0xF187, 0xF187}},
            {ZDIcons::scanner, {u"MaterialCommunityIcons"_s, 0xF06AB, 0xF06AB}},
            {ZDIcons::shapeLine, {u"MaterialCommunityIcons"_s, 0xF055E, 0xF055E}},
            {ZDIcons::straighten, {u"MaterialCommunityIcons"_s, 0xF06AA, 0xF06AA}},
            {ZDIcons::valueAddDiap, {u"MaterialIcons"_s, 0xE147, 0xE147}},
            {ZDIcons::valueSubtractDiap, {u"MaterialIcons"_s, 0xE15C, 0xE15C}},
        };
        // Code points are handed out in list order, so anchorCenterBottom gets U+F101,
        // anchorCenterCenter U+F102, and typeSingleSided, the 77th, U+F14D.
        char32_t codePoint = 0xF101;
        for (ZDIcons icon : kImpositionOrder) {
            // The drawn code point equals the table's, so these entries are never substituted;
            // insert would replace an existing entry for the same value.
            map.insert(icon, {u"ZDImpositionIcons"_s, codePoint, codePoint});
            ++codePoint;
        }
        return map;
    }();
    return glyphs;
}

}  // namespace

// QHash::value returns a default-constructed ZDIconData for a missing key: an empty family and
// code point 0, which isPlaceholder reports.
ZDIconData ZDIconGlyphs::iconData(ZDIcons icon) { return table().value(icon); }
