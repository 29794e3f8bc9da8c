// Vibrancy: a view behind the control, or behind the window's content, that lets what lies behind show
// through.
//
// FIXME(canvas-vibrancy): not built yet: no view is made and the materials are only stored.
#include "TarvoScrollingCanvas.h"

bool TarvoScrollingCanvas::EnableVibrancy(
    bool fullSizeContent, bool windowWide, int legacyAppearance, NSVisualEffectMaterials material)
{
    Q_UNUSED(fullSizeContent);
    Q_UNUSED(windowWide);
    Q_UNUSED(legacyAppearance);
    Q_UNUSED(material);
    return false;
}

void TarvoScrollingCanvas::NSVisualEffectMaterial(NSVisualEffectMaterials m)
{
    appearanceState.mNSVisualEffectMaterial = m;
}

void TarvoScrollingCanvas::NSVisualEffectMaterialWindow(NSVisualEffectMaterials m)
{
    appearanceState.mNSVisualEffectMaterialWindow = m;
}

void TarvoScrollingCanvas::adjustVibrantView()
{
    if (appearanceState.NSVisualEffectView)
        appearanceState.NSVisualEffectView->setGeometry(geometry());
}
