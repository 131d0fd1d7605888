/*
 * Checks how theme extensions interpolate. A lerp with an extension of another kind returns the
 * receiver unchanged. Numbers and colours interpolate by t, and flags take the other's value. An
 * unset number counts as 0, and an unset colour makes the one set colour fade. Most cases compare
 * fields of lerpWith results, and one goes through the polymorphic lerp.
 */
#include "test_support.h"

#include "controls/theme/zd_button_theme_extension.h"
#include "controls/theme/zd_desktop_theme_extension.h"
#include "controls/theme/zd_dialog_theme_extension.h"
#include "controls/theme/zd_form_field_theme_extension.h"

TEST(ThemeExtension, LerpWithAnotherKindGivesTheReceiver)
{
    const ZDButtonThemeExtension button(1, 2, 3, 4, true, true, true);
    const ZDDialogThemeExtension dialog(argb(0xFF112233), {}, {}, {}, {}, {});
    const auto r = button.lerp(dialog, 0.5);
    // The kinds differ, so the result equals the button extension itself.
    ASSERT_EQ(r->kind(), typeid(ZDButtonThemeExtension));
    EXPECT_TRUE(r->equals(button));
}

TEST(ZDButtonThemeExtension, NumbersInterpolateAndFlagsAreAlwaysTheOthers)
{
    const ZDButtonThemeExtension a(50, 50, 10, 5, std::nullopt, true, std::nullopt);
    const ZDButtonThemeExtension b(100, 37.5, 20, 15, false, false, true);

    const auto atZero = a.lerpWith(b, 0);
    EXPECT_EQ(atZero.minWidth, 50);
    EXPECT_EQ(atZero.minHeight, 50);
    EXPECT_EQ(atZero.gap, 5);
    // Even at t = 0 every flag is b's, so a's unset iconButtonShowsIcon becomes b's true.
    EXPECT_EQ(atZero.reservedFlag, false);
    EXPECT_EQ(atZero.filledButtonShowsIcon, false);
    EXPECT_EQ(atZero.iconButtonShowsIcon, true);

    const auto half = a.lerpWith(b, 0.5);
    EXPECT_EQ(half.minWidth, 75);
    // 50 + (37.5 - 50) × 0.5 = 43.75.
    EXPECT_EQ(half.minHeight, 43.75);

    // Unset numbers: both unset stay unset, one unset counts as 0.
    const ZDButtonThemeExtension unset;
    const auto r = unset.lerpWith(ZDButtonThemeExtension(10, std::nullopt, {}, {}, {}, {}, {}), 0.5);
    // Unset against 10 at t 0.5 gives 0 + 10 × 0.5 = 5.
    EXPECT_EQ(r.minWidth, 5);
    EXPECT_FALSE(r.minHeight.has_value());
    EXPECT_FALSE(r.gap.has_value());
    EXPECT_FALSE(r.filledButtonShowsIcon.has_value()) << "the other's unset flag";

    // Through the polymorphic entry.
    const auto viaBase = std::dynamic_pointer_cast<const ZDButtonThemeExtension>(a.lerp(b, 1.0));
    ASSERT_TRUE(viaBase);
    EXPECT_EQ(*viaBase, ZDButtonThemeExtension(100, 37.5, 20, 15, false, false, true));
}

TEST(ZDDialogThemeExtension, ColoursInterpolateAndASingleUnsetColourFadesTheOther)
{
    const ZDDialogThemeExtension a(argb(0xFF000000), std::nullopt, argb(0x80FF0000), {}, {}, {});
    const ZDDialogThemeExtension b(argb(0xFFFFFFFF), argb(0xC8204060), std::nullopt, {}, {}, {});
    const auto r = a.lerpWith(b, 0.25);
    // 255 × 0.25 = 63.75, truncated to 63.
    EXPECT_EQ(r.headerBackground, QColor(63, 63, 63, 255)) << "channels truncated";
    // The other's alpha 0xC8 = 200 times 0.25 gives 50 = 0x32; its colour channels are kept.
    EXPECT_EQ(r.bodyBackground, argb(0x32204060)) << "other's alpha scaled by t";
    // The receiver's alpha 0x80 = 128 times 0.75 gives 96 = 0x60.
    EXPECT_EQ(r.footerBackground, argb(0x60FF0000)) << "receiver's alpha scaled by 1 - t";
    EXPECT_FALSE(r.headerForeground.has_value());
}

TEST(ThemeExtension, InsetsDecorationsAndSizes)
{
    const ZDFormFieldThemeExtension a(EdgeInsets{0, 5, 0, 5}, BoxDecoration{argb(0xFFF6F5F5), {}, 0});
    const ZDFormFieldThemeExtension b(EdgeInsets{10, 15, 10, 15}, std::nullopt);
    const auto r = a.lerpWith(b, 0.5);
    EXPECT_EQ(r.insets, (EdgeInsets{5, 10, 5, 10}));
    ASSERT_TRUE(r.decoration.has_value());
    // An alpha of 255 at t 0.5 gives 128.
    EXPECT_EQ(r.decoration->color->alpha(), 128) << "fades out towards the unset decoration";

    const ZDDesktopThemeExtension d1(50, argb(0xFFF7F7F7), std::nullopt);
    const ZDDesktopThemeExtension d2(30, argb(0xFFF7F7F7), std::nullopt);
    EXPECT_EQ(d1.lerpWith(d2, 0.5).size, 40);
    // 50 and 30 meet at 40, and colours unset on both sides stay unset.
    EXPECT_FALSE(d1.lerpWith(d2, 0.5).color2.has_value());
}
