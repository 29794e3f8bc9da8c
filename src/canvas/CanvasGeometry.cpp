// Content geometry and view layout: the content size (ScrollingLayerSize), the content rectangle
// (mbounds, through scrollBounds), the layout pass AdjustBounds that places content smaller than the
// view and derives the scroller area, the can-scroll flags, the scroll-past notifications and the
// backing scale.
//
// Reads and writes mbounds, mScrollerBounds and the GeometryState; reads lZoom and the scroller room.
// The content size assignment resizes the native document too, whose reflection (CanvasWheel.cpp)
// moves the content rectangle to the clip's position, and ends with ScrollingLayerSizeChanged.
//
// After a layout pass the content rectangle has whole-number edges, except the top of content taller
// than the view: that keeps its value, neither snapped nor kept in range.
#include "CanvasNativeClasses.h"
#include "Convert.h"
#include "Graphics.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"

#include <QScopedValueRollback>
#include <cmath>

using TarvoGeometry::DoubleRect;

namespace {
using Alignment = TarvoScrollingCanvas::AlignmentTypes;

// Where content of the given extent goes on an axis of a view larger than it; nullopt: where it is.
std::optional<double> alignedStart(Alignment alignment, double view, double extent)
{
    switch (alignment) {
    case Alignment::Default:
    case Alignment::Center:
        return std::floor((view - extent) / 2);
    case Alignment::Start:
        return 0;
    case Alignment::End:
        return view - extent;
    }
    return std::nullopt;
}
} // namespace

void TarvoScrollingCanvas::AdjustBounds(Graphics* g)
{
    const double previousTop = mbounds.top();
    if (!isOpen)
        return;
    DoubleRect x = mbounds.Normalized();

    double viewW, viewH, vs = 0, hs = 0;
    if (g) {
        // Drawing into a Graphics of its own size: no room for scroll bars.
        viewW = std::trunc(g->Width());
        viewH = std::trunc(g->Height());
    } else {
        viewW = Width();
        viewH = scrollingViewHeight();
        vs = VerticalScrollerIsVisible() ? ScrollbarSpace() : 0;
        hs = HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0;
        if (AlignmentTypeHorizonal != AlignmentTypes::Start)
            viewW -= vs;
    }

    if (viewH > x.height()) {
        if (const auto top = alignedStart(AlignmentTypeVertical, viewH, x.height()))
            x.top(*top);
    }
    if (viewW > x.width()) {
        if (const auto left = alignedStart(AlignmentTypeHorizonal, viewW, x.width()))
            x.left(*left);
    } else if (x.left() + x.width() <= viewW) {
        x.left(viewW - x.width());
    } else if (x.left() > 0) {
        x.left(0);
    }

    // The scroller area hugs content smaller than the view, plus the other axis's scroll-bar room.
    Rect sb(0, 0, Width(), Height());
    if (viewW > mbounds.width()) {
        sb.Left(std::max(0.0, x.left()));
        sb.Width(x.width() + vs);
    }
    if (viewH > mbounds.height()) {
        sb.Top(x.top());
        sb.Height(x.height() + hs);
    }
    AdjustScrollerBounds(sb);
    mScrollerBounds = sb;

    // Bringing taller content back into range is left to the post-resize step and the animations.
    if (x.height() > viewH)
        x.top(previousTop);
    mbounds.left(x.left());
    mbounds.top(x.top());
    mbounds.width(x.width());
    mbounds.height(x.height());

    // Both flags take this pass's answer before either event is raised: a handler may lay the content
    // out again, in a pass of its own, whose answer this one must not overwrite once the handler returns.
    const bool vertical = x.height() > viewH, horizontal = x.width() > viewW;
    const bool verticalBefore = geometryState.mCanScrollVertical;
    const bool horizontalBefore = geometryState.mCanScrollHorizontal;
    geometryState.mCanScrollVertical = vertical;
    geometryState.mCanScrollHorizontal = horizontal;
    tellScrollability(verticalBefore, horizontalBefore);
    Invalidate();
    AdjustNSScrollers();
}

double TarvoScrollingCanvas::scrollingViewHeight()
{
    const int bar = HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0;
    return Height() - (AlignmentTypeVertical != AlignmentTypes::Start ? bar : 0);
}

void TarvoScrollingCanvas::ScrollingLayerSize(Size size)
{
    if (!isOpen || geometryState.inResize)
        return;
    // Raised once the assignment is over, so that its handler may size the content again.
    if (applyScrollingLayerSize(size))
        ScrollingLayerSizeChanged();
}

bool TarvoScrollingCanvas::applyScrollingLayerSize(Size size)
{
    // Events raised inside may assign the size again: such a nested assignment is dropped.
    QScopedValueRollback<bool> inResize(geometryState.inResize, true);

    const DoubleRect before = mbounds.Clone();
    const Rect barsBefore = mScrollerBounds;
    const bool scrolledBefore[] = { CanScrollHorizontal(), CanScrollVertical() };
    // What was dirty before: the steps below mark the whole view, which an owner that keeps its content
    // does not need.
    const std::vector<DoubleRect> dirtyBefore
        = geometryState.contentKeptOnResize ? InvalidRegions : std::vector<DoubleRect>();
    DoubleRect next = mbounds.Clone();
    next.width(size.Width() * lZoom);
    next.height(size.Height() * lZoom);
    // Content larger than the scroller area never starts right of or below the area's origin.
    if (next.width() > mScrollerBounds.Width())
        next.left(std::min(next.left(), 0.0));
    if (next.height() > mScrollerBounds.Height())
        next.top(std::min(next.top(), 0.0));
    geometryState.mScrollingLayerSize = size;
    if (!MyScrollView || !NSDocumentView)
        return false;

    mbounds = next;
    geometryState.NSScrollingRatioX = 1;
    geometryState.NSScrollingRatioY = 1;
    AdjustBounds(nullptr);

    const Rect area = mScrollerBounds;
    const Size document = nativeDocumentSize(size);
    const double docW = document.Width(), docH = document.Height();
    if (UseNativeScrollers()) {
        double hs = 0, vs = 0;
        if (docW > area.Width())
            hs = ScrollbarSpace();
        if (docH > area.Height() - hs)
            vs = ScrollbarSpace();
        if (docW > area.Width() - vs)
            hs = ScrollbarSpace();
        const bool wantH = docW > area.Width() - vs && HasHorizontalScrollbar();
        if (MyScrollView->hasHorizontalScroller() != wantH)
            MyScrollView->setHasHorizontalScroller(wantH);
        const bool wantV = docH > area.Height() - hs && HasVerticalScrollbar();
        if (MyScrollView->hasVerticalScroller() != wantV)
            MyScrollView->setHasVerticalScroller(wantV);
    }
    NSDocumentView->setFrameSize(document);
    if (MyScrollView)
        MyScrollView->reflectScrolledClipView();

    // The content rectangle assigned to itself: whole-number left and top, and the scroll-past
    // notifications; it does not move, so nothing is invalidated and no Scrolled is raised. The native
    // view keeps step with the whole numbers.
    mbounds.left(std::trunc(mbounds.left()));
    mbounds.top(std::trunc(mbounds.top()));
    followContentWithNativeView();
    notifyScrollPast();
    AdjustBounds(nullptr);
    const bool kept = geometryState.contentKeptOnResize && mbounds.left() == before.left()
        && mbounds.top() == before.top() && mScrollerBounds == barsBefore
        && CanScrollHorizontal() == scrolledBefore[0] && CanScrollVertical() == scrolledBefore[1];
    if (kept) {
        InvalidRegions = dirtyBefore;
        invalidateResizedEdges(before);
    } else {
        Invalidate();
    }
    return true;
}

void TarvoScrollingCanvas::invalidateResizedEdges(const DoubleRect& before)
{
    // Right of and below the nearer of the old and the new edges; the bars show the new extent.
    const double right = std::max(0.0, std::min(before.right(), mbounds.right()));
    const double bottom = std::max(0.0, std::min(before.bottom(), mbounds.bottom()));
    if (before.right() != mbounds.right() && right < lastWidth)
        invalidateArea(DoubleRect(right, 0, lastWidth - right, lastHeight));
    if (before.bottom() != mbounds.bottom() && bottom < lastHeight)
        invalidateArea(DoubleRect(0, bottom, lastWidth, lastHeight - bottom));
    for (TarvoScrollerClass* bar : { ScrollH.get(), ScrollV.get() }) {
        if (bar && bar->Visible()) {
            const Rect b = bar->Bounds();
            invalidateArea(DoubleRect(b.Left(), b.Top(), b.Width(), b.Height()));
        }
    }
}

Size TarvoScrollingCanvas::nativeDocumentSize(const Size& content)
{
    // The zoomed content's whole-pixel cover, as the layout pass snaps the content rectangle, so that
    // the end of the range is a whole pixel too. Where the scroller area is narrower than the control,
    // the document is that much smaller, so that the scroll range stays the content's excess over the
    // control.
    const Rect& area = mScrollerBounds;
    // A native bar's room is left out of the range by the native clip itself.
    const int barRoom = UseNativeScrollers() ? 0 : horizontalBarRoom();
    return Size(std::ceil(content.Width() * lZoom) - (Width() - area.Width()),
        std::ceil(content.Height() * lZoom) - (Height() - area.Height()) + barRoom);
}

int TarvoScrollingCanvas::ScrollingLayerWidth() const
{
    return truncateToInt(geometryState.mScrollingLayerSize.Width());
}

void TarvoScrollingCanvas::ScrollingLayerWidth(int w)
{
    const Size size = geometryState.mScrollingLayerSize;
    if (w < 1 || w == size.Width())
        return;
    ScrollingLayerSize(Size(w, size.Height()));
}

int TarvoScrollingCanvas::ScrollingLayerHeight() const
{
    return truncateToInt(geometryState.mScrollingLayerSize.Height());
}

void TarvoScrollingCanvas::ScrollingLayerHeight(int h)
{
    const Size size = geometryState.mScrollingLayerSize;
    if (h < 1 || h == size.Height())
        return;
    ScrollingLayerSize(Size(size.Width(), h));
}

void TarvoScrollingCanvas::scrollBounds(DoubleRect& r)
{
    const double l0 = mbounds.left(), t0 = mbounds.top();
    r.left(std::trunc(r.left()));
    r.top(std::trunc(r.top()));
    const bool moved = mbounds.left() != r.left() || mbounds.top() != r.top();
    const bool resized = mbounds.width() != r.width() || mbounds.height() != r.height();
    mbounds = r;
    if (moved || resized)
        Invalidate();
    if (moved)
        Scrolled(truncateToInt(r.left() - l0), truncateToInt(r.top() - t0));
    notifyScrollPast();
}

void TarvoScrollingCanvas::notifyScrollPast()
{
    // Each flag makes its notification fire once per excursion beyond an edge; it is cleared only when
    // the content covers the view again on that axis. It is set before the event, so that a handler
    // that scrolls does not raise it again.
    auto notify = [](bool& notified, Event<void(bool)>& event, bool startEdge) {
        const bool first = !notified;
        notified = true;
        if (first)
            event(startEdge);
    };
    if (std::ceil(mbounds.left()) > 0)
        notify(geometryState.NotifiedScrollPastX, ScrollPastX, true);
    else if (Width() > std::ceil(mbounds.right()))
        notify(geometryState.NotifiedScrollPastX, ScrollPastX, false);
    else
        geometryState.NotifiedScrollPastX = false;

    if (std::ceil(mbounds.top()) > 0)
        notify(geometryState.NotifiedScrollPastY, ScrollPastY, true);
    else if (Height() > std::ceil(mbounds.height()) + std::ceil(mbounds.top()))
        notify(geometryState.NotifiedScrollPastY, ScrollPastY, false);
    else
        geometryState.NotifiedScrollPastY = false;
}

bool TarvoScrollingCanvas::CanScrollHorizontal()
{
    return geometryState.mCanScrollHorizontal;
}

void TarvoScrollingCanvas::CanScrollHorizontal(bool value)
{
    const bool before = geometryState.mCanScrollHorizontal;
    geometryState.mCanScrollHorizontal = value;
    tellScrollability(geometryState.mCanScrollVertical, before);
}

bool TarvoScrollingCanvas::CanScrollVertical()
{
    return geometryState.mCanScrollVertical;
}

void TarvoScrollingCanvas::CanScrollVertical(bool value)
{
    const bool before = geometryState.mCanScrollVertical;
    geometryState.mCanScrollVertical = value;
    tellScrollability(before, geometryState.mCanScrollHorizontal);
}

void TarvoScrollingCanvas::tellScrollability(bool verticalBefore, bool horizontalBefore)
{
    if (geometryState.scrollabilityHeld)
        return;
    // Each flag is read as the event is raised: a handler of the first may lay the content out again, and
    // the second is raised only while its flag still differs.
    if (geometryState.mCanScrollVertical != verticalBefore)
        ScrollabilityChanged(true, false);
    if (geometryState.mCanScrollHorizontal != horizontalBefore)
        ScrollabilityChanged(false, true);
}

double TarvoScrollingCanvas::BackingScale()
{
    if (!isOpen)
        return 1;
    if (geometryState.mBackingScale == 0)
        geometryState.mBackingScale = devicePixelRatioF();
    return geometryState.mBackingScale;
}

void TarvoScrollingCanvas::BackingScale(double x)
{
    if (!(x >= 1))
        return;
    geometryState.mBackingScale = x;
    // The backdrop and the background tile are rebuilt for the new scale.
    BackdropImage(BackdropImage());
    BackgroundPattern(BackgroundPattern());
    BackingScaleChanged(x);
}
