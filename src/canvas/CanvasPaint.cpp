// Painting the view. The canvas does not draw its content in the framework's paint event: it notices a
// change of the view's size (a paint at a new size is how it learns of a resize), keeps its overlay
// scroll bars in line, composites the layers for each area asked for, and counts its frames.
//
// FIXME(canvas-paint): the composite (PaintCocoa) is not built yet: nothing is drawn.
#include "CanvasLayerState.h"
#include "Graphics.h"
#include "System.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <cmath>

void TarvoScrollingCanvas::Event_Paint(Graphics& g, const std::vector<Rect>& areas)
{
    if (!isOpen)
        return;
    if (Color::IsDarkMode() != isDarkMode)
        UpdateDarkMode();
    if (!Window())
        return;
    const std::vector<Rect> copied = areas;
    const double start = System::Microseconds();
    const bool sizeChanged = g.Height() != lastHeight || g.Width() != lastWidth;
    if (g.Width() < 1 || g.Height() < 1)
        return;
    lastHeight = int(std::trunc(g.Height()));
    lastWidth = int(std::trunc(g.Width()));
    if (sizeChanged) {
        Resizing();
        AdjustBounds(nullptr);
        ScrollingLayerSize(ScrollingLayerSize());
        if (HasHorizontalScrollbar())
            ScrollH->Show();
        if (HasVerticalScrollbar())
            ScrollV->Show();
        adjustVibrantView();
        Resized();
        layers->CGBGPattern = {};
    }
    if (!UseNativeScrollers())
        AdjustScrollers();
    CheckWrapHoriz();
    CheckWrapVert();
    PaintCocoa(g, copied, mbounds.left(), mbounds.top(), true);
    if (CheckWrapHoriz())
        PaintCocoa(g, {}, mbounds.left() - mbounds.width(), mbounds.top(), false);
    if (CheckWrapVert())
        PaintCocoa(g, {}, mbounds.left(), mbounds.top() - mbounds.height(), false);
    if (sizeChanged)
        PostResizeTimer->Mode(1);

    LastFrameDuration = System::Microseconds() - start;
    if (System::Microseconds() - 1000000 > layers->FrameCountResetTime) {
        layers->FrameCountResetTime = System::Microseconds();
        FPS = layers->mFrameCount;
        layers->mFrameCount = 0;
    }
    ++layers->mFrameCount;
    if (ReRenderZoomTimer->Mode() == 1 && LastFrameDuration > 1000)
        layers->FailedRenderTime = true;
}

void TarvoScrollingCanvas::PaintCocoa(
    Graphics& g, const std::vector<Rect>& areas, double x, double y, bool mainPass)
{
    Q_UNUSED(g);
    Q_UNUSED(areas);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(mainPass);
}
