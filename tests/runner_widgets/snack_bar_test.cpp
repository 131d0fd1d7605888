// What a snack bar draws: its own colours and an icon before its text.
#include "../foundation/fake_timers.h"

#include "runner/widgets/notices/zd_snack_bar_host.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

bool isRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool isLight(QRgb p) { return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) > 180; }

// The columns of the bar where something other than the red background is drawn.
QList<int> drawnColumns(const QImage &bar, const std::function<bool(QRgb)> &kind)
{
    QList<int> columns;
    for (int x = 0; x < bar.width(); ++x)
        for (int y = 0; y < bar.height(); ++y)
            if (kind(bar.pixel(x, y))) {
                columns << x;
                break;
            }
    return columns;
}

class SnackBarTest : public testing::Test {
protected:
    SnackBarTest() : host(timers.starter(), &window)
    {
        window.resize(600, 300);
        window.show();
    }

    QImage shown(ZDSnackBar bar)
    {
        host.clearSnackBars();
        host.showSnackBar(std::move(bar));
        return host.grab().toImage();
    }

    FakeTimers timers;
    QWidget window;
    ZDSnackBarHost host;
};

TEST_F(SnackBarTest, AnIconStandsBeforeTheText)
{
    const QColor red = QColor::fromRgba(0xFFFF0000);
    const QImage plain = shown({QStringLiteral("Supply valid credentials..."), red, 4s});
    EXPECT_TRUE(isRed(plain.pixel(2, 2)));
    const QList<int> text = drawnColumns(plain, isLight);  // white stands out more from this red
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.first(), ZDSnackBarHost::kHorizontalPadding);
    EXPECT_LT(text.first(), ZDSnackBarHost::kHorizontalPadding + 6);

    const QImage withIcon = shown({QStringLiteral("Supply valid credentials..."), red, 4s, ZDIcons::error});
    const QList<int> drawn = drawnColumns(withIcon, [](QRgb p) { return !isRed(p); });
    ASSERT_FALSE(drawn.isEmpty());
    // The icon within its 24 px, then nothing for the gap, then the text.
    const int iconStart = ZDSnackBarHost::kHorizontalPadding;
    const int textStart = iconStart + ZDSnackBarHost::kIconSize + ZDSnackBarHost::kIconGap;
    EXPECT_GE(drawn.first(), iconStart);
    EXPECT_LT(drawn.first(), iconStart + ZDSnackBarHost::kIconSize);
    for (int x : drawn)
        EXPECT_TRUE(x < iconStart + ZDSnackBarHost::kIconSize || x >= textStart) << x;
    EXPECT_GE(drawnColumns(withIcon, isLight).last(), text.last() + textStart - iconStart - 2)
        << "the text moved right by the icon and the gap";
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](int x) { return x >= textStart && x < textStart + 6; }));
}

}  // namespace
