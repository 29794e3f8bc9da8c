// The native scroll view of a canvas: a clip rectangle that shows part of a document, scrolled over it,
// two QScrollBars on the host widget, and the reflection of every scroll back to its owner.
//
// It is not a widget. The host widget stays the only target of the pointer; the scroll view keeps the
// scroll origin, limits it to the document, and shows its scroll bars (children of the host) only while
// they are asked for and its alpha value is not 0. Every change of the origin, whoever makes it (a
// scroll request, the wheel, a scroll bar, a smaller document), ends in reflectScrolledClipView(), which
// a subclass overrides to follow the scroll.
//
// Words: the frame is the view's rectangle in the host's pixels; the clip is the frame less the room of
// the scroll bars that are shown in the legacy (non-overlay) style; the document visible rectangle is the
// clip placed at the scroll origin, in document coordinates (top-left origin, y downward).
#pragma once

#include "Geometry.h"

#include <QPointer>
#include <QScrollBar>
#include <functional>
#include <memory>

class QWheelEvent;
class QWidget;
class NativeScrollView;

// A scroll-wheel or trackpad scroll event as the scroll view sees it. Deltas are positive when the
// content moves toward its start (the wheel turned away from the user); precise deltas are pixels, the
// others lines.
struct NativeScrollEvent {
    // Phases as the native system numbers them.
    enum Phase { PhaseNone = 0, PhaseBegan = 1, PhaseStationary = 2, PhaseChanged = 4, PhaseEnded = 8 };

    Point location; // in the host's pixels
    bool hasPreciseScrollingDeltas = false;
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
    int phase = PhaseNone;
    int momentumPhase = PhaseNone;

    static NativeScrollEvent fromQWheelEvent(const QWheelEvent& event);
};

// The document inside the scroll view: it has a size and can ask its scroll view to scroll to a point.
// It draws nothing and takes no input.
class NativeDocumentView {
public:
    Size frameSize() const { return mSize; }
    void setFrameSize(const Size& size);
    // Scrolls the enclosing clip so that the point is its top-left corner, within the document.
    void scrollPoint(const Point& point);
    bool isHidden() const { return mHidden; }
    void setHidden(bool hidden) { mHidden = hidden; }
    double alphaValue() const { return mAlpha; }
    void setAlphaValue(double alpha) { mAlpha = alpha; }
    // Top-down coordinates are this platform's own.
    bool isFlipped() const { return true; }

private:
    friend class NativeScrollView;
    explicit NativeDocumentView(NativeScrollView& owner)
        : mOwner(owner)
    {
    }

    NativeScrollView& mOwner;
    Size mSize;
    bool mHidden = false;
    double mAlpha = 1;
};

class NativeScrollView {
public:
    enum class ScrollerStyle { Legacy = 0, Overlay = 1 };
    enum class Elasticity { Automatic = 0, None = 1 };

    NativeScrollView(QWidget* host, const Rect& frame);
    virtual ~NativeScrollView();
    NativeScrollView(const NativeScrollView&) = delete;
    NativeScrollView& operator=(const NativeScrollView&) = delete;

    QWidget* superview() const { return mHost; }
    Rect frame() const { return mFrame; }
    void setFrame(const Rect& frame);
    NativeDocumentView* documentView() { return mDocument.get(); }
    Rect documentVisibleRect() const;
    // Moves the clip's origin (document coordinates), limited to the document; reflects a change.
    void scrollClipTo(const Point& origin);

    // Called after every change of the scroll origin; the base brings the scroll bars in line.
    virtual void reflectScrolledClipView();
    // Scrolls by the event's deltas, as the platform does for a wheel turned over the view.
    virtual void scrollWheel(const NativeScrollEvent& event);
    // Whether a scroll bar draws the slot (track) behind its knob; asked at each of its paints.
    virtual bool drawsKnobSlot(const QScrollBar* scroller) const;

    bool hasHorizontalScroller() const { return mHasHorizontal; }
    void setHasHorizontalScroller(bool has);
    bool hasVerticalScroller() const { return mHasVertical; }
    void setHasVerticalScroller(bool has);
    QScrollBar* horizontalScroller() const { return mHorizontalBar; }
    QScrollBar* verticalScroller() const { return mVerticalBar; }
    ScrollerStyle scrollerStyle() const { return mStyle; }
    void setScrollerStyle(ScrollerStyle style);
    // 0 hides the scroll bars (the view draws nothing else); any other value shows the ones asked for.
    double alphaValue() const { return mAlpha; }
    void setAlphaValue(double alpha);
    bool isHidden() const { return mHidden; }
    void setHidden(bool hidden);
    // The knob's look: 0 the style's own, 1 dark, 2 light.
    void setKnobStyle(int style);
    // Stored only: the clip never moves beyond the document.
    Elasticity horizontalScrollElasticity() const { return mHorizontalElasticity; }
    void setHorizontalScrollElasticity(Elasticity e) { mHorizontalElasticity = e; }
    Elasticity verticalScrollElasticity() const { return mVerticalElasticity; }
    void setVerticalScrollElasticity(Elasticity e) { mVerticalElasticity = e; }

    // Called after each scroll the user makes (wheel, scroll bar), after its reflection.
    void setLiveScrollObserver(std::function<void()> observer) { mLiveScrollObserver = std::move(observer); }

    // Pixels a wheel line scrolls.
    static constexpr double lineScroll = 10;
    // The breadth of a scroll bar in the host's style, and whether that style prefers overlay bars.
    static int scrollerWidth(const QWidget* host);
    static ScrollerStyle preferredScrollerStyle(const QWidget* host);

private:
    friend class NativeDocumentView;
    Size clipSize() const;
    Point maximumOrigin() const;
    // Keeps the origin within the document after the document or the clip changed size.
    void constrainOrigin();
    // After a change of the frame, the document, the bars or their style: the origin kept within the
    // document, the bars laid out again.
    void relayout();
    void layoutScrollers();
    void scrollerMoved();
    void postLiveScroll();

    QPointer<QWidget> mHost;
    Rect mFrame;
    std::unique_ptr<NativeDocumentView> mDocument;
    Point mOrigin;
    bool mHasHorizontal = false;
    bool mHasVertical = false;
    ScrollerStyle mStyle = ScrollerStyle::Legacy;
    double mAlpha = 1;
    bool mHidden = false;
    Elasticity mHorizontalElasticity = Elasticity::Automatic;
    Elasticity mVerticalElasticity = Elasticity::Automatic;
    QPointer<QScrollBar> mHorizontalBar;
    QPointer<QScrollBar> mVerticalBar;
    bool mUpdatingBars = false;
    std::function<void()> mLiveScrollObserver;
};
