/*
 * Checks the decoration presets and the painting of shadow, background and border on QImage
 * buffers. A table compares every field of each ZDBorderDecoration factory result with a
 * hand-built ZDBoxDecoration, including the radius-0 cases where radii vanish. A second test
 * paints into transparent images and samples pixels inside, on and around the box. It also checks
 * that the shadow is offset downwards and that the border is drawn within the box rectangle.
 */
#include "controls/base/zd_border_decoration.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

const QColor kTransparent(0, 0, 0, 0);
const QColor kWhite(Qt::white);
const QColor kBlue(0x21, 0x96, 0xF3);

// Builds the expected preset shadow with only its vertical drop varying; the presets tested here
// use a drop of 0 or 3.
ZDBoxShadow kitShadow(double drop)
{
    return ZDBoxShadow{QColor(0x9E, 0x9E, 0x9E, 204), 13, 5, QPointF(0, drop)};
}

}  // namespace

TEST(ZDBorderDecoration, TheFiveDecorations)
{
    const struct {
        const char *name;
        ZDBoxDecoration actual;
        ZDBoxDecoration expected;
    } cases[] = {
        {"all, radius 0, all corners flagged: no radii", ZDBorderDecoration::all(kWhite, kBlue, 0,
             {.topLeft = true, .topRight = true, .bottomLeft = true, .bottomRight = true}),
         {kWhite, kBlue, 1, std::nullopt, std::nullopt}},
        {"all, top corners and shadow: no offset", ZDBorderDecoration::all(kWhite, kBlue, 8,
             {.borderWidth = 2, .topLeft = true, .topRight = true, .shadow = true}),
         {kWhite, kBlue, 2, ZDCornerRadii{8, 8, 0, 0}, kitShadow(0)}},
        {"allRound defaults", ZDBorderDecoration::allRound(kBlue),
         {kTransparent, kBlue, 1, ZDCornerRadii{10, 10, 10, 10}, std::nullopt}},
        {"shadowRound", ZDBorderDecoration::shadowRound(kWhite),
         {kWhite, kTransparent, 0, ZDCornerRadii{10, 10, 10, 10}, kitShadow(3)}},
        {"shadowRound radius 0", ZDBorderDecoration::shadowRound(kWhite, 0),
         {kWhite, kTransparent, 0, std::nullopt, kitShadow(0)}},
        {"topRound", ZDBorderDecoration::topRound(kBlue),
         {kBlue, kTransparent, 0, ZDCornerRadii{10, 10, 0, 0}, std::nullopt}},
        {"bottomRound", ZDBorderDecoration::bottomRound(kBlue),
         {kBlue, kTransparent, 0, ZDCornerRadii{0, 0, 10, 10}, std::nullopt}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual.color, c.expected.color);
        EXPECT_EQ(c.actual.borderColor, c.expected.borderColor);
        EXPECT_EQ(c.actual.borderWidth, c.expected.borderWidth);
        EXPECT_EQ(c.actual.borderRadius, c.expected.borderRadius);
        EXPECT_EQ(c.actual.shadow, c.expected.shadow);
    }
}

TEST(ZDBoxDecoration, PaintsShadowBackgroundAndBorder)
{
    // A 100 x 60 box at (40, 40) in a 180 x 150 image.
    const ZDBoxDecoration dialog = ZDBorderDecoration::shadowRound(kWhite);
    // The shadow's extent must be larger below than above because it is dropped by 3.
    const QMarginsF extent = dialog.shadowExtent();
    EXPECT_GT(extent.bottom(), extent.top());  // moved 3 down
    // Worked value: 13 * 0.57735 = 7.50555, plus 0.5 is 8.00555, times 3 is 24.01665, plus 5 gives
    // a left extent of about 29.017.
    EXPECT_NEAR(extent.left(), 5 + 3 * (13 * 0.57735 + 0.5), 1e-9);

    QImage image(180, 150, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // The box spans x 40 to 140 and y 40 to 100 inside the 180 x 150 image.
        dialog.paint(painter, QRectF(40, 40, 100, 60));
    }
    EXPECT_EQ(image.pixelColor(90, 70), kWhite);                  // inside: background
    EXPECT_EQ(image.pixelColor(40, 40).alpha() < 255, true);       // a rounded corner is not filled
    // y 104 lies 4 below the box's bottom edge and y 36 lies 4 above its top, so comparing their
    // alpha shows the shadow is offset downwards.
    const QColor below = image.pixelColor(90, 104);                // under the box: shadow
    EXPECT_GT(below.alpha(), 60);
    EXPECT_NEAR(below.red(), 0x9E, 2);
    EXPECT_GT(image.pixelColor(90, 104).alpha(), image.pixelColor(90, 36).alpha());  // dropped downwards
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);                   // far away: nothing

    // The border lies inside the box.
    QImage framed(60, 60, QImage::Format_ARGB32);
    framed.fill(Qt::transparent);
    {
        QPainter painter(&framed);
        // Radius 0 gives square corners. The box spans 10 to 50, so x 11 falls inside the 4-pixel
        // border (10 to 14), x 16 is in the white fill, and x 8 is outside and stays transparent.
        ZDBorderDecoration::all(kWhite, kBlue, 0, {.borderWidth = 4}).paint(painter, QRectF(10, 10, 40, 40));
    }
    EXPECT_EQ(framed.pixelColor(11, 30), kBlue);
    EXPECT_EQ(framed.pixelColor(16, 30), kWhite);
    EXPECT_EQ(framed.pixelColor(8, 30).alpha(), 0);
}
