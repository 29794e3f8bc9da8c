// Dark mode, colours and the border: whether the control is shown dark (UpdateDarkMode), the dark-mode
// colour transform every colour getter passes its light-mode colour through (invertcolor,
// ColorForDarkMode), the conversion of system colours, the application's appearance switch
// (setDarkModeEnabled), and the border colour, flag and drawing.
//
// The dark state comes from the application's palette (Color::IsDarkMode), the one source the paint
// compares against, so the two never disagree for good. The border is drawn over everything else by the
// paint on screen, as a border of the view itself; renderings into other Graphics leave it out.
#include "Graphics.h"
#include "NativeAppearance.h"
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
    applyScrollerColors();
    ThemeChanged();
}

namespace {
// Same hue, saturation and alpha; the value becomes 1 - V * (1 - S): greys invert, saturated colours
// get full brightness. The unset colour passes unchanged.
Color darkModeColor(Color c)
{
    if (c == Colors::Unset)
        return c;
    const double s = c.Saturation(), v = c.Value();
    return Color::HSV(c.Hue(), s, 1 - v * (1 - s), c.Alpha());
}
} // namespace

Color TarvoScrollingCanvas::invertcolor(Color c) const
{
    if (!AutoDarkMode || !Color::IsDarkMode())
        return c;
    return darkModeColor(c);
}

Color TarvoScrollingCanvas::ColorForDarkMode(Color c)
{
    return Color::IsDarkMode() ? darkModeColor(c) : c;
}

void TarvoScrollingCanvas::setDarkModeEnabled(bool dark, bool followSystem)
{
    using NativeAppearance::Name;
    NativeAppearance::setApplicationAppearance(followSystem ? Name::System : dark ? Name::Dark : Name::Light);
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
    // The shadow colour laid over the control background by its opacity. A dark palette's shadow is as
    // dark as its background: there the line is a grey between the background and the text, as the
    // platform's dark separators are lighter than what they divide.
    const QColor base = palette().color(QPalette::Base);
    QColor shadow = palette().color(QPalette::Shadow);
    const QColor text = palette().color(QPalette::Text);
    if (base.lightness() < text.lightness())
        shadow = QColor::fromRgbF(float(0.35 * text.redF() + 0.65 * base.redF()),
            float(0.35 * text.greenF() + 0.65 * base.greenF()), float(0.35 * text.blueF() + 0.65 * base.blueF()));
    const Color bg = colorFromNSColor(base);
    const Color sh = colorFromNSColor(shadow);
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

void TarvoScrollingCanvas::drawBorder(Graphics& g)
{
    if (!HasBorder())
        return;
    g.SaveState();
    g.Transparency(0);
    g.PenSize(1);
    g.DrawingColor(BorderColor());
    g.DrawRectangle(0, 0, g.Width(), g.Height());
    g.RestoreState();
}
