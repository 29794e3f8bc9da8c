// Scroller settings and the custom scroller layout: which kind of scroll bar is used (the canvas's own
// overlay bars or the native scroll view's), which bars exist and how large they are, the layout of the
// overlay bars for the current content, and the questions every layout asks first: does a bar take
// room from the view (HorizontalScrollerIsVisible, VerticalScrollerIsVisible), and how much
// (ScrollbarSpace).
//
// No setter compares with the old value: assigning the same value repeats its effects.
//
// FIXME(canvas-scrollers): doPaintScrollers and the settings of the bars' look (ShowScrollButtons,
// ScrollbarColor, ScrollbarBorderColor, ScrollbarBorderSize, ScrollBarsHaveBorder, ScrollerOnLeft
// assignment) are still to be built.
#include "CanvasNativeClasses.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"

#include <QScrollBar>

void TarvoScrollingCanvas::AdjustScrollers()
{
    TarvoScrollerClass& hs = *ScrollH;
    TarvoScrollerClass& vs = *ScrollV;
    const double w = Width(), h = Height();
    const Rect& sb = mScrollerBounds;
    hs.Maximum(std::max(0.0, mbounds.width() - w));
    vs.Maximum(std::max(0.0, mbounds.height() - h));
    // A horizontal bar takes height from the vertical range; the horizontal range never allows for the
    // vertical bar.
    if (hs.Maximum() > 0)
        vs.Maximum(std::max(0.0, mbounds.height() - (h - ScrollBarSize())));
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
