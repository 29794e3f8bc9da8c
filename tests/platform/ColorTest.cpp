/*
 * Checks a colour packed into 32 bits: its components, its conversion to and from QColor, its HSV
 * readings and the dark mode test. The top byte holds transparency, the reverse of Qt's alpha, so
 * each conversion has to complement it.
 */
#include "Color.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(Color, ComponentsAndTransparencyByte)
{
    const Color c = Color::RGB(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(c.value(), 0x78123456u);
    EXPECT_EQ(c.Red(), 0x12);
    EXPECT_EQ(c.Green(), 0x34);
    EXPECT_EQ(c.Blue(), 0x56);
    EXPECT_EQ(c.Alpha(), 0x78);
    // The framework's alpha is transparency: Qt's alpha is its complement.
    EXPECT_EQ(c.toQColor().alpha(), 255 - 0x78);
    // Components are clamped to 0..255, 300 to 255 and -4 to 0, and an omitted transparency is 0,
    // which is opaque.
    EXPECT_EQ(Color::RGB(300, -4, 0).value(), 0x00FF0000u);
}

TEST(Color, UnsetIsARealValue)
{
    EXPECT_EQ(Colors::Unset.value(), 0xFFFFFFFFu);
    EXPECT_EQ(Colors::Unset.Alpha(), 255);
    EXPECT_EQ(Colors::Unset.toQColor().alpha(), 0);
    EXPECT_NE(Colors::Unset, Colors::White);
    EXPECT_EQ(Color::fromQColor(QColor(255, 255, 255, 0)), Colors::Unset);
}

TEST(Color, HsvReadersAndRoundTrip)
{
    // Hue is a fraction of a full turn, so green is 1/3; greys and black, which have no hue, read
    // 0.
    struct Case {
        Color color;
        double h, s, v;
    } cases[] = {
        { Color::RGB(255, 0, 0), 0.0, 1.0, 1.0 },
        { Color::RGB(0, 255, 0), 1.0 / 3, 1.0, 1.0 },
        { Color::RGB(0, 0, 255), 2.0 / 3, 1.0, 1.0 },
        { Color::RGB(128, 128, 128), 0.0, 0.0, 128 / 255.0 },
        { Color::RGB(0, 0, 0), 0.0, 0.0, 0.0 },
        { Color::RGB(255, 0, 128), 1 - 128 / 255.0 / 6, 1.0, 1.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color.value());
        EXPECT_NEAR(c.color.Hue(), c.h, 1e-9);
        EXPECT_NEAR(c.color.Saturation(), c.s, 1e-9);
        EXPECT_NEAR(c.color.Value(), c.v, 1e-9);
    }
    // The round trip must be exact to the bit, transparency included, as 0x7F80C0E0 shows.
    for (quint32 v : { 0x00FF8000u, 0x00123456u, 0x7F80C0E0u, 0x00010203u, 0x00FFFFFFu }) {
        const Color c(v);
        EXPECT_EQ(Color::HSV(c.Hue(), c.Saturation(), c.Value(), c.Alpha()), c) << std::hex << v;
    }
}

TEST(Color, DarkModeFollowsTheApplicationPalette)
{
    const QPalette original = QGuiApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QGuiApplication::setPalette(dark);
    EXPECT_TRUE(Color::IsDarkMode());
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    light.setColor(QPalette::WindowText, QColor(0, 0, 0));
    QGuiApplication::setPalette(light);
    EXPECT_FALSE(Color::IsDarkMode());
    // The palette is shared by the application. A failed EXPECT does not leave the test, so this
    // restore is still reached.
    QGuiApplication::setPalette(original);
}
