// The native scroll view's scrollers: keeping the scroll view's frame on the scroller area, switching its
// two scroll bars by whether the content overflows, whether they draw their knob slot, the knob style,
// and the system's overlay-scroller preference. The bars are seen only while UseNativeScrollers is True
// (the scroll view's alpha value is 0 otherwise), but they are switched either way.
#include "CanvasNativeClasses.h"
#include "TarvoScrollingCanvas.h"

#include <QScrollBar>
#include <algorithm>

namespace {
bool gCompatibleWithOverlayScrollers = true;
bool gDoesAutoHideScrollers = false;
} // namespace

void TarvoScrollingCanvas::AdjustNSScrollers()
{
    if (!MyScrollView)
        return;
    const Rect& sb = mScrollerBounds;
    // The bordered frame keeps off the border on the left and bottom edges, as the native frame,
    // measured from the bottom, did.
    double x = sb.Left(), bottomUpY = Height() - sb.Height() - sb.Top(), w = sb.Width(), h = sb.Height();
    if (HasBorder()) {
        w -= 1;
        h -= 1;
        if (x == 0)
            x = 1;
        if (bottomUpY == 0)
            bottomUpY = 1;
    }
    const Rect frame(x, Height() - bottomUpY - h, w, h);
    if (MyScrollView->frame() != frame)
        MyScrollView->setFrame(frame);

    const Size document = NSDocumentView->frameSize();
    const double size = ScrollBarSize();
    const double v = VerticalScrollerIsVisible() ? size : 0;
    const double hRoom = HorizontalScrollerIsVisible() ? size : 0;
    const bool wantH = document.Width() > sb.Width() - v && HasHorizontalScrollbar();
    if (wantH != MyScrollView->hasHorizontalScroller()) {
        MyScrollView->setHasHorizontalScroller(wantH);
        ScrollingLayerSizeChanged();
    }
    if (!MyScrollView)
        return;
    const bool wantV = document.Height() > sb.Height() - hRoom && HasVerticalScrollbar();
    if (wantV != MyScrollView->hasVerticalScroller()) {
        MyScrollView->setHasVerticalScroller(wantV);
        ScrollingLayerSizeChanged();
    }
}

Size TarvoScrollingCanvas::NSDocumentSize()
{
    return NSDocumentView ? NSDocumentView->frameSize() : Size(1, 1);
}

Size TarvoScrollingCanvas::nativeScrollRange()
{
    if (!MyScrollView || !NSDocumentView)
        return Size(0, 0);
    const Size document = NSDocumentView->frameSize();
    const Rect visible = MyScrollView->documentVisibleRect();
    return Size(std::max(0.0, document.Width() - visible.Width()),
        std::max(0.0, document.Height() - visible.Height()));
}

bool TarvoScrollingCanvas::GetAutoHidesScrollers()
{
    return NativeScrollView::preferredScrollerStyle(this) == NativeScrollView::ScrollerStyle::Overlay;
}

void TarvoScrollingCanvas::NSScrollerStyle(qint64 v)
{
    scrollerSettings.mNSScrollerStyle = v;
    if (MyScrollView)
        MyScrollView->setKnobStyle(int(v));
}

bool TarvoScrollingCanvas::scrollerDrawRect64(const NativeScrollView* view, const QScrollBar* scroller)
{
    Q_UNUSED(scroller);
    const TarvoScrollingCanvas* canvas = canvasForNativeObject(view);
    return canvas && canvas->NSScrollerSlots;
}

bool TarvoScrollingCanvas::isCompatibleWithOverlayScrollersDelegate()
{
    return gCompatibleWithOverlayScrollers;
}

bool TarvoScrollingCanvas::CompatibleWithOverlayScrollers()
{
    return gCompatibleWithOverlayScrollers;
}

void TarvoScrollingCanvas::CompatibleWithOverlayScrollers(bool value)
{
    gCompatibleWithOverlayScrollers = value;
}

bool TarvoScrollingCanvas::doesAutoHideScrollers()
{
    return gDoesAutoHideScrollers;
}

void TarvoScrollingCanvas::doesAutoHideScrollers(bool value)
{
    gDoesAutoHideScrollers = value;
}
