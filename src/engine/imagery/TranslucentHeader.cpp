// The translucent header and the vibrant background. The platform has no blur-behind view to show the
// heading through, so the header request only keeps the heading at the top while the content is pulled
// down, as a translucent header would; the overlay layer goes on drawing the heading, and no header view
// is made. The background's vibrancy is the canvas's (a translucent view behind the control).
#include "tbTabulonInternals.h"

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
