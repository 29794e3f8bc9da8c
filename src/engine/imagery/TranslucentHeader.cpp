// The translucent header and the vibrant background.
//
// The translucent header shows the rows scrolled under the heading through it, blurred and tinted, with
// the heading drawn sharp over them without its background. No native view stands over the band: the
// canvas composites the band's layers apart each frame, at the frame's pixel ratio (translucentBand), and
// finishTranslucentBand blurs them (a Gaussian of a few points), lays the material's tint over them (light
// or dark with the grid's appearance), then the nearly clear grey fill, then the heading band as the
// header view draws it (Draw_StaticHeader with forView). The overlay layer leaves the heading to it; the
// pointer finds the headings where they were, so clicks, drags and resizes act as before. Printed pages
// show the heading opaque. The background's vibrancy is the canvas's (a translucent view behind the
// control), which blends with what lies behind the window: that is not blurred.
//
// Also the Linux build's hooks: a GDK colour record to a Color, and the GTK 3 theme callback, which Qt's
// style change reaches: the grid's controls, and a heading as tall as the platform's header, take the
// new style's look.
#include "Convert.h"
#include "Graphics.h"
#include "NativeMetrics.h"
#include "ShadowBlur.h"
#include "tbTabulonInternals.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {
// The blur's standard deviation, in points.
constexpr double kBlurSigma = 3;
// The header material's tint in each appearance, then the header view's own fill, grey and nearly clear.
const Color kLightTint(0x40F6F6F6u);
const Color kDarkTint(0x40282828u);
const Color kHeaderViewFill(0xFE888888u);

// The header view's fill laid over a tint, as one colour: the band takes one fill instead of two.
Color withHeaderViewFill(Color tint)
{
    const QColor under = tint.toQColor(), over = kHeaderViewFill.toQColor();
    const double overAlpha = over.alphaF(), underAlpha = under.alphaF() * (1 - overAlpha);
    const double alpha = overAlpha + underAlpha;
    const auto channel = [&](float overValue, float underValue) {
        return alpha > 0 ? (overValue * overAlpha + underValue * underAlpha) / alpha : 0.0;
    };
    return Color::fromQColor(QColor::fromRgbF(float(channel(over.redF(), under.redF())),
        float(channel(over.greenF(), under.greenF())), float(channel(over.blueF(), under.blueF())), float(alpha)));
}
} // namespace

void tbTabulonInternals::iEnableVibrantHeader()
{
    if (windowState.hasVibrantHeader)
        return;
    header.iStaticHeader = true;
    windowState.hasVibrantHeader = true;
    // The headings, and the index cells drawn as headings, lose their backgrounds.
    InvalidateAllCells();
    iInvalidateHeader();
}

std::optional<Rect> tbTabulonInternals::translucentBand()
{
    if (!showsHeadingTranslucent() || !iHasHeading())
        return std::nullopt;
    // While a column is dragged or resized, the overlay draws the columns' pictures over the band.
    if (columnDrag.ColumnDragImage || columnDrag.ColumnDraggingIndex >= 0 || columnResizeShown()
        || (IsLiveResizing() && settings.iCacheColumnsDuringResize))
        return std::nullopt;
    const int height = truncateToInt(iHeadingHeight() * Zoom());
    if (height < 1 || Width() < 1)
        return std::nullopt;
    return Rect(0, staticHeaderTop(false), Width(), height);
}

void tbTabulonInternals::finishTranslucentBand(QImage& pixels)
{
    const double ratio = pixels.devicePixelRatio();
    blurPixelsCoarsely(pixels, kBlurSigma * ratio);
    QPainter painter(&pixels);
    const double width = pixels.width() / ratio, height = pixels.height() / ratio;
    Graphics g(painter, width, height);
    g.DrawingColor(withHeaderViewFill(isDarkMode ? kDarkTint : kLightTint));
    g.FillRectangle(0, 0, width, height);
    Draw_StaticHeader(g, true);
    // The overlay's line over the header offset lies on the band's top edge.
    if (HasBorder() && header.miHeaderOffset > 0) {
        g.DrawingColor(BorderColor());
        g.DrawLine(0, 0, width, 0);
    }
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
