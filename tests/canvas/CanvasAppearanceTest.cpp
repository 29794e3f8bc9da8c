/*
 * Switches the whole application between light and dark and checks what a canvas makes of it: the
 * colours it converts, the theme change it notices when painting, and the border it draws. The
 * appearance is shared by the process, so each test runs in a fixture that hands it back to the
 * system afterwards.
 */
#include "PaintFixture.h"

#include <QApplication>
#include <QPalette>

namespace {
// Puts the application's own appearance back after a test that switched it.
struct AppearanceRestorer {
    // The second argument returns control to the system. As a destructor this also runs when an
    // ASSERT leaves the test early.
    ~AppearanceRestorer() { TarvoScrollingCanvas::setDarkModeEnabled(false, true); }
};

struct Appearance : PaintedCanvas {
    // A member of the derived fixture is destroyed before its base, so the appearance is restored
    // while the canvas still exists.
    AppearanceRestorer restorer;
};
} // namespace

TEST_F(Appearance, InDarkModeColoursAreInvertedInValueKeepingHueSaturationAndAlpha)
{
    TarvoScrollingCanvas::setDarkModeEnabled(true, false);
    ASSERT_TRUE(Color::IsDarkMode());
    const struct {
        quint32 light, dark;
    } cases[] = {
        { 0x00FFFFFF, 0x00000000 }, // white becomes black
        { 0x00000000, 0x00FFFFFF }, // and black white
        { 0x00FF0000, 0x00FF0000 }, // saturated colours keep full brightness
        { 0x80FFFFFF, 0x80000000 }, // the alpha byte stays
        { 0xFFFFFFFF, 0xFFFFFFFF }, // unset stays unset
        { 0x00808080, 0x007F7F7F }, // mid grey: 1 - 0.502
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.invertcolor(Color(k.light)).value(), k.dark) << Qt::hex << k.light;
        EXPECT_EQ(TarvoScrollingCanvas::ColorForDarkMode(Color(k.light)).value(), k.dark)
            << Qt::hex << k.light;
    }
    // Half-saturated: value 1 - V * (1 - S), hue and saturation kept.
    const Color muted = c.invertcolor(Color::RGB(128, 64, 64));
    // Value is 128/255 = 0.502 and saturation (128 - 64)/128 = 0.5, so the new value is 1 - 0.502
    // * 0.5 = 0.749.
    EXPECT_NEAR(muted.Value(), 1 - (128 / 255.0) * 0.5, 0.01);
    EXPECT_NEAR(muted.Saturation(), 0.5, 0.01);
    EXPECT_NEAR(muted.Hue(), 0, 0.01);

    // The switch belongs to one canvas and stops only its own conversion; the static function
    // still inverts.
    c.AutoDarkMode = false;
    EXPECT_EQ(c.invertcolor(Colors::White), Colors::White);
    EXPECT_EQ(TarvoScrollingCanvas::ColorForDarkMode(Colors::White), Colors::Black) << "without the switch";
}

TEST_F(Appearance, InLightModeColoursAreUnchanged)
{
    TarvoScrollingCanvas::setDarkModeEnabled(false, false);
    ASSERT_FALSE(Color::IsDarkMode());
    for (const quint32 v : { 0x00FFFFFFu, 0x00000000u, 0x80123456u, 0xFFFFFFFFu }) {
        EXPECT_EQ(c.invertcolor(Color(v)).value(), v);
        EXPECT_EQ(TarvoScrollingCanvas::ColorForDarkMode(Color(v)).value(), v);
    }
}

TEST_F(Appearance, TheApplicationSwitchesAppearanceAndFollowsTheSystemAgain)
{
    const QPalette system = QApplication::palette();
    TarvoScrollingCanvas::setDarkModeEnabled(true, false);
    EXPECT_TRUE(Color::IsDarkMode());
    TarvoScrollingCanvas::setDarkModeEnabled(false, false);
    EXPECT_FALSE(Color::IsDarkMode());
    // With the second argument true the first does not force dark mode: the palette read at the
    // start must return.
    TarvoScrollingCanvas::setDarkModeEnabled(true, true);
    EXPECT_EQ(QApplication::palette(), system);
}

TEST_F(Appearance, ThePaintFollowsAChangeOfThePaletteOnce)
{
    int themeChanges = 0;
    c.ThemeChanged = [&] { ++themeChanges; };
    TarvoScrollingCanvas::setDarkModeEnabled(true, false);
    paint();
    EXPECT_TRUE(c.isDarkMode);
    EXPECT_EQ(themeChanges, 1);
    paint();
    EXPECT_EQ(themeChanges, 1) << "no theme change while nothing changes";
    // Following the system counts as the second change only if the system itself is light.
    TarvoScrollingCanvas::setDarkModeEnabled(false, true);
    paint();
    EXPECT_FALSE(c.isDarkMode);
    EXPECT_EQ(themeChanges, 2);
    // The callback holds a reference to a local that ends before the fixture's canvas does.
    c.ThemeChanged = nullptr;
}

TEST_F(Appearance, TheBorderIsOnePointInItsColourAroundTheView)
{
    c.BorderColor(Color(0xFF000000u));
    EXPECT_EQ(c.BorderColor().Alpha(), 0) << "the automatic colour, opaque";
    EXPECT_NE(c.BorderColor(), Color(0xFF000000u));

    const Color border = Color::RGB(0, 0, 255);
    c.BorderColor(border);
    EXPECT_EQ(alphaAt(*paint(), 0, 0), 0) << "no border while HasBorder is False";
    c.Bordered(true);
    EXPECT_TRUE(c.HasBorder());
    auto p = paint();
    // Two opposite corners and a point on the top and left edges of the 200 by 150 picture; the
    // clear pixel at (1, 1) then proves the line is one point thick.
    for (const auto& [x, y] : { std::pair(0, 0), std::pair(199, 149), std::pair(100, 0), std::pair(0, 75) })
        EXPECT_TRUE(shows(*p, x, y, border)) << x << "," << y;
    EXPECT_EQ(alphaAt(*p, 1, 1), 0);

    // A colour's alpha byte counts transparency, so 0x80 paints with an opacity of 255 - 128 =
    // 127.
    c.BorderColor(Color::RGB(0, 0, 255, 0x80));
    p = paint();
    EXPECT_NEAR(alphaAt(*p, 100, 0), 127, 2);
}
