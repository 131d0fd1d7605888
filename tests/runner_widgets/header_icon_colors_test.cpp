#include "../runner/qt_printers.h"

#include "runner/widgets/page/header_icon_colors.h"

#include "colors/color_extension.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderIconColorsTest, TheTitlesFirstPartChoosesTheColour)
{
    const struct {
        QString title;
        QString part;
    } cases[] = {
        {QStringLiteral("NORVO - order limits (Korvel 3.0)"), QStringLiteral("NORVO")},
        {QStringLiteral("A - B - C"), QStringLiteral("A")},
        {QStringLiteral("Order limits"), QStringLiteral("Order")},
        {QStringLiteral("Limits"), QStringLiteral("Limits")},
        {QStringLiteral("A-B C"), QStringLiteral("A-B")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HeaderIconColors::split(c.title), c.part);
        EXPECT_EQ(HeaderIconColors::forTitle(c.title).circle, ColorExtension::fromText(c.part));
    }
    const HeaderIconColors norvo = HeaderIconColors::forTitle(QStringLiteral("NORVO - order limits (Korvel 3.0)"));
    // 31-hash of "NORVO" is 74469674; modulo 2^24 that is 0x70512A: red 0x70, green 0x2A, blue 0x51.
    EXPECT_EQ(norvo.circle, QColor(112, 42, 81));
    EXPECT_EQ(norvo.icon, QColor(Qt::white));  // grey value 67, below 161
}

// A first part whose hash is the most negative 64-bit value gives black, with a white icon.
TEST(HeaderIconColorsTest, TheMostNegativeHashIsHandled)
{
    const QString part = QStringView(u"\x0b\x16\x00\x03\x12\x09\x05\x11\x12\x0a\x04\x03\x08", 13).toString();
    const HeaderIconColors colours = HeaderIconColors::forTitle(part + QStringLiteral(" - order limits"));
    EXPECT_EQ(colours.circle, QColor(0, 0, 0));
    EXPECT_EQ(colours.icon, QColor(Qt::white));
}

}  // namespace
