// Dark mode, colours and the border: whether the control is shown dark (UpdateDarkMode), the dark-mode
// colour transform every colour getter passes its light-mode colour through (invertcolor), the
// conversion of system colours, and the border colour and flag.
//
// The dark state comes from the application's palette (Color::IsDarkMode), the one source the paint
// compares against, so the two never disagree for good.
//
// FIXME(canvas-appearance): the border is not drawn yet, and ColorForDarkMode and setDarkModeEnabled
// are still to be built.
#include "TarvoScrollingCanvas.h"

#include <QPalette>
#include <cmath>

void TarvoScrollingCanvas::UpdateIsMojave()
{
    // Appearances exist on every system this runs on.
    isMojave = true;
}

void TarvoScrollingCanvas::UpdateDarkMode()
{
    if (isMojave)
        isDarkMode = Color::IsDarkMode();
    ThemeChanged();
}

Color TarvoScrollingCanvas::invertcolor(Color c) const
{
    if (!AutoDarkMode || !Color::IsDarkMode() || c == Colors::Unset)
        return c;
    // Same hue, saturation and alpha; the value becomes 1 - V * (1 - S): greys invert, saturated
    // colours keep full brightness.
    const double s = c.Saturation(), v = c.Value();
    return Color::HSV(c.Hue(), s, 1 - v * (1 - s), c.Alpha());
}

Color TarvoScrollingCanvas::colorFromNSColor(const QColor& c)
{
    if (!c.isValid())
        return Color(0xFF000000u);
    const QColor rgb = c.toRgb();
    return Color::RGB(int(std::trunc(rgb.redF() * 255)), int(std::trunc(rgb.greenF() * 255)),
        int(std::trunc(rgb.blueF() * 255)), int(std::trunc(255 - rgb.alphaF() * 255)));
}

Color TarvoScrollingCanvas::colorFromWinColor(quint32 v)
{
    return Color::RGB(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, 0);
}

void TarvoScrollingCanvas::UpdateBorderColor()
{
    // The shadow colour laid over the control background by its opacity.
    const Color bg = colorFromNSColor(palette().color(QPalette::Base));
    const Color sh = colorFromNSColor(palette().color(QPalette::Shadow));
    const double x = 1 - sh.Alpha() / 255.0;
    auto mix = [x](int shadow, int background) { return int(std::trunc(shadow * x + background * (1 - x))); };
    BorderColor(
        Color::RGB(mix(sh.Red(), bg.Red()), mix(sh.Green(), bg.Green()), mix(sh.Blue(), bg.Blue()), 0));
}

void TarvoScrollingCanvas::BorderColor(Color c)
{
    appearanceState.mBorderColor = c;
    // &hFF000000 asks for the automatic colour, which comes back through this setter.
    if (c == Color(0xFF000000u)) {
        UpdateBorderColor();
        return;
    }
    Invalidate();
}

void TarvoScrollingCanvas::HasBorder(bool b)
{
    appearanceState.mBordered = b;
    BorderColor(BorderColor());
    ScrollingLayerSize(ScrollingLayerSize());
    Refresh(false);
}
