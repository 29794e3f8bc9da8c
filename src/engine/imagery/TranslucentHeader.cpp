// The translucent header and the vibrant background. The platform has no blur-behind view to show the
// heading through, so the header request only keeps the heading at the top while the content is pulled
// down, as a translucent header would; the overlay layer goes on drawing the heading, and no header view
// is made. The background's vibrancy is the canvas's (a translucent view behind the control).
//
// Also the Linux build's hooks: a GDK colour record to a Color, and the GTK 3 theme callback, which Qt's
// style change reaches: the grid's controls, and a heading as tall as the platform's header, take the
// new style's look.
#include "NativeMetrics.h"
#include "tbTabulonInternals.h"

#include <cmath>

void tbTabulonInternals::iEnableVibrantHeader()
{
    header.iStaticHeader = true;
}

// The canvas's own operation, not a subclass's override of it, which may lead back here.
bool tbTabulonInternals::iEnableVibrancy(
    bool fullSizeContent, bool windowWide, int legacyAppearance, NSVisualEffectMaterials material)
{
    Q_UNUSED(fullSizeContent);
    const bool placed = TarvoScrollingCanvas::EnableVibrancy(false, windowWide, legacyAppearance, material);
    doRaiseThemechanged();
    return placed;
}

Color tbTabulonInternals::gdkColorToColor(const GDKColor& colour)
{
    const auto eightBits = [](quint16 channel) { return int(std::lround(channel * 255.0 / 65535.0)); };
    return Color::RGB(eightBits(colour.red), eightBits(colour.green), eightBits(colour.blue));
}

void tbTabulonInternals::gtk3_theme_callback(void* widget, void* receiver)
{
    Q_UNUSED(widget);
    auto* engine = qobject_cast<tbTabulonInternals*>(TarvoScrollingCanvas::canvasForNativeObject(receiver));
    if (!engine)
        return;
    // A heading as tall as the platform's header was takes the new style's height; one the host sized
    // keeps its own.
    HeaderSettings& h = engine->header;
    if (h.mUsesSystemHeaders && h.miHeadingHeight == h.systemHeadingHeight) {
        h.systemHeadingHeight = NativeMetrics::tableHeaderHeight(*engine);
        engine->iHeadingHeight(h.systemHeadingHeight);
    }
    engine->doRaiseThemechanged();
}
