/*
 * Converts the packed colour to and from HSV and QColor. HSV and, for a valid colour, fromQColor
 * end in RGB, which clamps the components and packs them, while the HSV readers recompute from the
 * stored bytes on each call. Since alpha here means transparency, it is inverted on the way to and
 * from QColor's opacity.
 */
#include "Color.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {
int clampByte(int v) { return std::clamp(v, 0, 255); }

// HSV of the RGB components in 0-1, computed directly so that no QColor rounding enters the readers.
struct Hsv {
    double h, s, v;
};

Hsv toHsv(const Color& c)
{
    const double r = c.Red() / 255.0, g = c.Green() / 255.0, b = c.Blue() / 255.0;
    const double max = std::max({ r, g, b }), min = std::min({ r, g, b });
    const double delta = max - min;
    // Black has no maximum to divide by, so its saturation is 0; greys keep hue 0.
    Hsv out { 0, max == 0 ? 0 : delta / max, max };
    if (delta > 0) {
        double h;
        if (max == r)
            h = std::fmod((g - b) / delta, 6.0);
        else if (max == g)
            h = (b - r) / delta + 2;
        else
            h = (r - g) / delta + 4;
        h /= 6.0;
        // Reds leaning to blue come out negative: 255, 0, 51 gives -0.2, then about -0.033 after
        // the division, and wraps to about 0.967.
        out.h = h < 0 ? h + 1 : h;
    }
    return out;
}
} // namespace

Color Color::RGB(int red, int green, int blue, int alpha)
{
    return Color((quint32(clampByte(alpha)) << 24) | (quint32(clampByte(red)) << 16)
        | (quint32(clampByte(green)) << 8) | quint32(clampByte(blue)));
}

Color Color::HSV(double hue, double saturation, double value, int alpha)
{
    // Whole turns drop out: 1.25 and -0.75 both become 0.25.
    hue = hue - std::floor(hue);
    saturation = std::clamp(saturation, 0.0, 1.0);
    value = std::clamp(value, 0.0, 1.0);
    const double h6 = hue * 6.0;
    // A tiny negative hue can round up to exactly 1 above, giving 6 here, which wraps to sector 0.
    const int sector = int(h6) % 6;
    const double f = h6 - std::floor(h6);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f),
                 t = value * (1 - saturation * (1 - f));
    double r, g, b;
    switch (sector) {
    case 0: r = value, g = t, b = p; break;
    case 1: r = q, g = value, b = p; break;
    case 2: r = p, g = value, b = t; break;
    case 3: r = p, g = q, b = value; break;
    case 4: r = t, g = p, b = value; break;
    default: r = value, g = p, b = q; break;
    }
    auto byte = [](double x) { return int(std::lround(x * 255.0)); };
    return RGB(byte(r), byte(g), byte(b), alpha);
}

Color Color::fromQColor(const QColor& color)
{
    // An invalid colour becomes fully transparent black.
    if (!color.isValid())
        return Color(0xFF000000u);
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue(), 255 - rgb.alpha());
}

double Color::Hue() const { return toHsv(*this).h; }
double Color::Saturation() const { return toHsv(*this).s; }
double Color::Value() const { return toHsv(*this).v; }

bool Color::IsDarkMode()
{
    if (!QGuiApplication::instance())
        return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor Color::toQColor() const { return QColor(Red(), Green(), Blue(), 255 - Alpha()); }
