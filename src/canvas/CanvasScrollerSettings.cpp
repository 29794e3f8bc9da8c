// Scroller settings and the custom scroller layout: which kind of scroll bar is used (the canvas's own
// overlay bars or the native scroll view's), which bars exist and how large they are, the layout of the
// overlay bars for the current content, and the questions every layout asks first: does a bar take
// room from the view (HorizontalScrollerIsVisible, VerticalScrollerIsVisible), and how much
// (ScrollbarSpace).
//
// doPaintScrollers paints the overlay bars over the layers at the end of a paint, offering each to
// PaintScroller first.
//
// No setter compares with the old value: assigning the same value repeats its effects. The look
// colours are stored as assigned; the getters answer them adapted to dark mode, and the bars are given
// the adapted colours, again at every change of appearance.
#include "CanvasNativeClasses.h"
#include "Graphics.h"
#include "HorizontalBarRoom.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"

#include <QScrollBar>
#include <algorithm>

void TarvoScrollingCanvas::AdjustScrollers()
{
    TarvoScrollerClass& hs = *ScrollH;
    TarvoScrollerClass& vs = *ScrollV;
    const Rect& sb = mScrollerBounds;
    // The native view's own range, which takes every scroll: a thumb dragged to the end of its track
    // stays there. The vertical range allows for a horizontal bar that stays shown (horizontalBarRoom);
    // the horizontal range never allows for the vertical bar.
    const Size range = nativeScrollRange();
    hs.Maximum(range.Width());
    vs.Maximum(range.Height());
    hs.setValue(-mbounds.left());
    vs.setValue(-mbounds.top());

    vs.Left = ScrollerOnLeft() ? sb.Left() : sb.Right() - ScrollBarSize();
    vs.Top = sb.Top();
    vs.Height = hs.Maximum() == 0 || !HasHorizontalScrollbar() ? sb.Height() : sb.Height() - ScrollBarSize();
    vs.Width = ScrollBarSize();

    hs.Left = sb.Left();
    hs.Top = sb.Bottom() - ScrollBarSize() - 1;
    hs.Height = ScrollBarSize();
    if (vs.Maximum() == 0 || !HasVerticalScrollbar()) {
        hs.Width = sb.Width();
    } else {
        hs.Width = sb.Width() - vs.Width;
        if (ScrollerOnLeft())
            hs.Left = sb.Left() + ScrollBarSize();
    }
    vs.HasCounterpart
        = !AllowAutoHideScrollbars() && HorizontalScrollerIsVisible() && VerticalScrollerIsVisible();
}

bool TarvoScrollingCanvas::HorizontalScrollerIsVisible()
{
    if (!MyScrollView)
        return false;
    if (UseNativeScrollers())
        return !AllowAutoHideScrollbars() && MyScrollView->hasHorizontalScroller();
    // The overlay bar takes room whenever it does not hide itself, even with nothing to scroll.
    return !AllowAutoHideScrollbars();
}

bool TarvoScrollingCanvas::VerticalScrollerIsVisible()
{
    if (!MyScrollView)
        return false;
    if (UseNativeScrollers())
        return !AllowAutoHideScrollbars() && MyScrollView->hasVerticalScroller();
    return ScrollV->Maximum() > 0;
}

int horizontalBarRoom(TarvoScrollingCanvas& canvas)
{
    // A native bar that takes room shows only while there is anything to scroll sideways; it lies over
    // the control's pixels as the overlay bar does, though the native clip leaves it out of the range.
    // It sits on the native frame's bottom edge, which keeps off a border.
    if (canvas.UseNativeScrollers()) {
        if (!canvas.HorizontalScrollerIsVisible())
            return 0;
        const double below = canvas.Height() - canvas.MyScrollView->frame().Bottom();
        return canvas.ScrollbarSpace() + std::max(0, int(below));
    }
    if (!canvas.HorizontalScrollerIsVisible() || canvas.scrollBounds().width() <= canvas.Width())
        return 0;
    return canvas.ScrollbarSpace();
}

int TarvoScrollingCanvas::horizontalBarRoom()
{
    return ::horizontalBarRoom(*this);
}

int TarvoScrollingCanvas::ScrollbarSpace()
{
    if (UseNativeScrollers())
        return AllowAutoHideScrollbars() ? 0 : scrollerSettings.mScrollBarSize;
    return ScrollBarSize();
}

void TarvoScrollingCanvas::UseNativeScrollers(bool v)
{
    ScrollH->UseNativeScrollers = v;
    ScrollV->UseNativeScrollers = v;
    scrollerSettings.mUseNativeScrollers = v;
    if (!MyScrollView)
        return;
    if (v) {
        MyScrollView->setHasHorizontalScroller(true);
        MyScrollView->setHasVerticalScroller(true);
        const int width = NativeScrollView::scrollerWidth(this);
        scrollerSettings.mScrollBarSize = width > 0 ? width : 10;
        MyScrollView->setAlphaValue(1);
    } else {
        MyScrollView->setHasHorizontalScroller(false);
        MyScrollView->setHasVerticalScroller(false);
        MyScrollView->setAlphaValue(0);
        ScrollBarSize(7);
    }
    Resized();
    ScrollingLayerSize(ScrollingLayerSize());
    AdjustBounds(nullptr);
    AdjustNSScrollers();
    Invalidate();
}

bool TarvoScrollingCanvas::AllowAutoHideScrollbars() const
{
    // Native bars follow the system's preference.
    return UseNativeScrollers() ? doesAutoHideScrollers() : scrollerSettings.mAutoHideScrollers;
}

void TarvoScrollingCanvas::AllowAutoHideScrollbars(bool value)
{
    scrollerSettings.mAutoHideScrollers = value;
    ScrollH->AutoHide = value;
    ScrollV->AutoHide = value;
}

void TarvoScrollingCanvas::HasHorizontalScrollbar(bool value)
{
    scrollerSettings.mHasHorizontalScrollBar = value;
    Invalidate();
}

void TarvoScrollingCanvas::HasVerticalScrollbar(bool value)
{
    scrollerSettings.mHasVerticalScrollBar = value;
    Invalidate();
}

int TarvoScrollingCanvas::ScrollBarSize()
{
    if (ScrollBarsHaveBorder() && !UseNativeScrollers())
        return scrollerSettings.mScrollBarSize + 2 * ScrollbarBorderSize();
    if (UseNativeScrollers())
        return ScrollbarSpace();
    return scrollerSettings.mScrollBarSize;
}

void TarvoScrollingCanvas::ScrollBarSize(int value)
{
    ScrollH->Size(value);
    ScrollV->Size(value);
    // The native bars keep the system's width.
    if (!UseNativeScrollers())
        scrollerSettings.mScrollBarSize = value;
}

bool TarvoScrollingCanvas::ScrollerOnLeft() const
{
    return !UseNativeScrollers() && scrollerSettings.mScrollerOnLeft;
}

void TarvoScrollingCanvas::ScrollerOnLeft(bool value)
{
    scrollerSettings.mScrollerOnLeft = value;
    ScrollingLayerSizeChanged();
    Invalidate();
}

void TarvoScrollingCanvas::ShowScrollButtons(bool value)
{
    scrollerSettings.mShowScrollButtons = value;
    ScrollH->UseScrollArrows(value);
    ScrollV->UseScrollArrows(value);
    Invalidate();
}

// The look setters repaint, so that a live change shows at once.

Color TarvoScrollingCanvas::ScrollbarColor() const
{
    return invertcolor(scrollerSettings.mScrollbarColor);
}

void TarvoScrollingCanvas::ScrollbarColor(Color c)
{
    scrollerSettings.mScrollbarColor = c;
    applyScrollerColors();
    Invalidate();
}

Color TarvoScrollingCanvas::ScrollbarBorderColor() const
{
    return invertcolor(scrollerSettings.mScrollbarOutlineColor);
}

void TarvoScrollingCanvas::ScrollbarBorderColor(Color c)
{
    scrollerSettings.mScrollbarOutlineColor = c;
    applyScrollerColors();
    Invalidate();
}

void TarvoScrollingCanvas::applyScrollerColors()
{
    // The bars draw what they are given: the colours as the appearance shows them.
    for (TarvoScrollerClass* bar : { ScrollH.get(), ScrollV.get() }) {
        bar->FillColor(ScrollbarColor());
        bar->BorderColor(ScrollbarBorderColor());
    }
}

void TarvoScrollingCanvas::ScrollbarBorderSize(int value)
{
    ScrollV->BorderWidth(value);
    ScrollH->BorderWidth(value);
    scrollerSettings.mScrollbarBorderSize = value;
    Invalidate();
}

void TarvoScrollingCanvas::ScrollBarsHaveBorder(bool value)
{
    scrollerSettings.mScrollBarsHaveBorder = value;
    ScrollH->HasBorder(value);
    ScrollV->HasBorder(value);
    Invalidate();
}

void TarvoScrollingCanvas::doPaintScrollers(Graphics& g, const Rect& area)
{
    SetInterpolationQuality(g, true, true);
    // The horizontal bar first: the vertical one lies on top where they meet.
    const std::pair<TarvoScrollerClass*, bool> bars[]
        = { { ScrollH.get(), HasHorizontalScrollbar() }, { ScrollV.get(), HasVerticalScrollbar() } };
    for (const auto& [bar, enabled] : bars) {
        if (!bar || !bar->Visible() || !enabled)
            continue;
        // A handler's own drawing is dimmed by the Graphics; the built-in thumb carries the bar's
        // opacity in its colours, so it is drawn at the Graphics' own transparency.
        const double transparency = g.Transparency();
        g.Transparency(100 - bar->Opacity());
        const bool handled = PaintScroller(g, bar->Vertical(), bar->Bounds(), bar->ThumbBounds(),
            bar->Maximum(), bar->Value(), bar->Hovered(), bar->dragging());
        g.Transparency(transparency);
        // The built-in bar draws only its thumb: an area beside it is left alone.
        if (!handled && bar->ThumbBounds().toQRectF().intersects(area.toQRectF()))
            bar->DrawInto(g, 0, 0);
    }
    SetInterpolationQuality(g, Interpolation(), false);
}
