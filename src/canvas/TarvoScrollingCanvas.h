// TarvoScrollingCanvas: the canvas control on which the grid draws itself. It shows content that may be
// larger or smaller than its view, scrolls and zooms it, and draws it in three layers: the scrolling
// layer (the content, in content coordinates), the drag layer over it (content coordinates) and the
// overlay layer fixed to the view (view pixels; member names call it Static). Every repaint is a dirty
// rectangle queued on a list and flushed by one refresh pass that a 5 ms single-shot timer runs; input
// is offered to the layers in turn; a native scroll view (src/native) carries the scroll position.
//
// Words used in a precise sense throughout the canvas:
//   view pixels          points relative to the control's top-left corner;
//   content coordinates  the scrolling layer's own units, before zoom;
//   content rectangle    mbounds, the zoomed content in view pixels: left and top are minus the scroll
//                        position, width and height the content size times lZoom. A content point c
//                        lies at the view point c * lZoom + (left, top);
//   scroller area        mScrollerBounds, the part of the view the scroll bars are laid out over and
//                        against which the content is judged in range.
//
// The class is declared here once; its member functions are defined one family per file:
//   TarvoScrollingCanvas.cpp    construction, opening, closing; position in the window
//   CanvasNativeRegistry.cpp    the native classes, cocoaRefs and the canvas look-up of native callbacks
//   CanvasInvalidation.cpp      dirty lists, invalidation, background colour
//   CanvasRefresh.cpp           the refresh pass, Refresh, doPrerender, DoPostResize, rendering modes,
//                               the scroll frame that moves the view's pixels
//   CanvasLayerImages.cpp       offscreen layer images and their redraw, picture helpers, interpolation
//   CanvasPaint.cpp             the paint event and the composite
//   CanvasGeometry.cpp          content size, content rectangle, layout pass, scroll-past, backing scale
//   CanvasCoordinates.cpp       view <-> content translation and view queries
//   CanvasScrollPosition.cpp    scroll position, wrap-around, page scroll flag
//   CanvasScrollAnimation.cpp   animated scrolling and the ease curves
//   CanvasInput.cpp             input routing across layers, pointer queries, the active flag
//   CanvasEdgeScroll.cpp        edge scrolling and drag tracking
//   CanvasWheel.cpp             wheel, swipe and the reflection of native scrolls; bounce
//   CanvasImages.cpp            backdrop, background pattern, overlay and scrolling images
//   CanvasRender.cpp            rendering into a Graphics: draw-into, snapshot, printing
//   CanvasNotifications.cpp     system notifications
//   CanvasAppearance.cpp        dark mode, colours and the border
//   CanvasVibrancy.cpp          vibrancy
//   CanvasScrollerSettings.cpp  scroller settings, scroll-bar room and the custom scroller layout
//   CanvasNativeScrollers.cpp   the native scroll view's scrollers
//   CanvasPaging.cpp            paging and scroller value changes
//   CanvasZoom.cpp              zoom
//   CanvasGestures.cpp          trackpad gestures
//   CanvasPlatformHooks.cpp     the inert hooks of other systems
//
// Events that share a name with a method carry the suffix Event: PageUpEvent, PageDownEvent,
// PageLeftEvent, PageRightEvent. The event doPreRender and the method doPrerender differ in case only,
// as in the system's own naming.
#pragma once

#include "ColorAdaptingView.h"
#include "DesktopCanvas.h"
#include "Event.h"
#include "TarvoGeometry.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class DesktopMenuItem;
class Graphics;
class NativeDocumentView;
class NativeScrollView;
class NativeVisualEffectView;
class Picture;
class QImage;
class QScrollBar;
class QWheelEvent;
class TarvoSCNotificationReceiver;
class TarvoScrollerClass;
class TarvoScrollingCanvasTrackingLayer;
class TimerTVK;
struct CanvasLayerState;
struct NativeGestureEvent;
struct NativeScrollEvent;

class TarvoScrollingCanvas : public DesktopCanvas, public ColorAdaptingView {
    Q_OBJECT

public:
    using DoubleRect = TarvoGeometry::DoubleRect;
    using DoublePoint = TarvoGeometry::DoublePoint;

    enum class RenderingModes : qint64 {
        Direct = 0,
        Cached = 1,
        DirectAtZoomOneOrMore = 2,
        DirectBelowZoomOne = 3
    };
    enum class AlignmentTypes : qint64 { Default = 0, Start = 1, Center = 2, End = 3 };
    enum class WrapAroundModes : qint64 { NoWrap = 0, HorizontalWrap = 1, VerticalWrap = 2, GlobalWrap = 3 };
    // AppKit material numbers; 0 asks for no vibrancy, 1 for the material the canvas picks.
    enum class NSVisualEffectMaterials : qint64 {
        None = 0,
        Default = 1,
        Titlebar = 3,
        Selection = 4,
        Menu = 5,
        Popover = 6,
        Sidebar = 7,
        Sheet = 11,
        WindowBackground = 12,
        HUDWindow = 13,
        FullScreenUI = 15,
        ToolTip = 17,
        ContentBackground = 18,
        UnderWindowBackground = 21,
        UnderPageBackground = 22,
    };
    struct CGRect64 {
        double x = 0, y = 0, width = 0, height = 0;
    };
    struct CGPoint64 {
        double x = 0, y = 0;
    };
    struct GtkRGBA {
        double red = 0, green = 0, blue = 0, alpha = 0;
    };
    // Native objects (scroll views, notification receivers, a subclass's own native views) to the
    // canvas that owns them.
    using CocoaRefs = QHash<const void*, QPointer<TarvoScrollingCanvas>>;

    explicit TarvoScrollingCanvas(QWidget* parent = nullptr);
    ~TarvoScrollingCanvas() override;

    // ---------------------------------------------------------------------------------------------
    // Events. A host or subclass handles them; without a handler a Boolean event answers False.
    // View means view pixels, content means content coordinates.

    Event<void()> Activated;
    // The scroller area just computed; the handler may change it in place.
    Event<void(Rect& bounds)> AdjustScrollerBounds;
    Event<void(double scale)> BackingScaleChanged;
    Event<void()> Closing;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& base, int x, int y)> ConstructContextualMenu;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& base, int x, int y)>
        ConstructContextualMenuOverlayLayer;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& base, int x, int y)>
        ConstructContextualMenuScrollingLayer; // content
    Event<bool(const std::shared_ptr<DesktopMenuItem>& item)> ContextualMenuActionOverlayLayer;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& item)> ContextualMenuActionScrollingLayer;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& item)> ContextualMenuItemSelected;
    Event<void()> Deactivated;
    // True: another frame is wanted.
    Event<bool()> doPreRender;
    Event<void(int x, int y)> DoublePressed;
    Event<void(const std::shared_ptr<DragItem>& obj, DragItem::Types action)> DragExit;
    // True refuses the drag for that layer.
    Event<bool(int x, int y, const std::shared_ptr<DragItem>& obj, DragItem::Types action)> DragOver;
    Event<bool(int x, int y, const std::shared_ptr<DragItem>& obj, DragItem::Types action)>
        DragOverOverlayLayer;
    Event<bool(double x, double y, const std::shared_ptr<DragItem>& obj, DragItem::Types action)>
        DragOverScrollingLayer;
    Event<void(const std::shared_ptr<DragItem>& obj, DragItem::Types action)> DropObject;
    Event<void(const std::shared_ptr<DragItem>& obj, DragItem::Types action)> DropObjectOverlayLayer;
    Event<void(const std::shared_ptr<DragItem>& obj, DragItem::Types action)> DropObjectScrollingLayer;
    // The pointer relative to the control; True: do not edge-scroll.
    Event<bool(double x, double y)> EdgeScroll;
    Event<void()> FocusLost;
    Event<void()> FocusReceived;
    Event<bool(const QString& key)> KeyDown;
    // The magnification step and the gesture's position in content; True: handled, no zoom.
    Event<bool(double magnification, double x, double y)> Magnify;
    Event<bool(int x, int y)> MouseDown;
    Event<bool(int x, int y)> MouseDownOverlayLayer;
    Event<bool(double x, double y)> MouseDownScrollingLayer;
    Event<void(int x, int y)> MouseDrag;
    Event<void(int x, int y)> MouseDragOverlayLayer;
    Event<void(double x, double y)> MouseDragScrollingLayer;
    Event<void()> MouseEnter;
    Event<void()> MouseExit;
    Event<void(int x, int y)> MouseMove;
    // True keeps the move from the scrolling layer.
    Event<bool(int x, int y)> MouseMoveOverlayLayer;
    Event<bool(double x, double y)> MouseMoveScrollingLayer;
    Event<void(int x, int y)> MouseUp;
    Event<void(int x, int y)> MouseUpOverlayLayer;
    Event<void(double x, double y)> MouseUpScrollingLayer;
    // True consumes the wheel: the content does not scroll.
    Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheelOverlayLayer;
    Event<bool(double x, double y, double& deltaX, double& deltaY)> MouseWheelScrollingLayer;
    Event<void()> Opening;
    // The target area moved by one page, in content; True: handled, no scrolling.
    Event<bool(Rect& target)> PageDownEvent;
    Event<bool(Rect& target)> PageLeftEvent;
    Event<bool(Rect& target)> PageRightEvent;
    Event<bool(Rect& target)> PageUpEvent;
    // The Graphics, the area (content), the zoom and the content point at the Graphics' origin.
    Event<bool(Graphics& g, const DoubleRect& area, double scale, double x, double y)> PaintDragLayer;
    Event<bool(Graphics& g, const Rect& area, double scale, double x, double y)> PaintOverlayLayer;
    // The scroll bar's bounds and thumb, its maximum and value, hovered and dragging; True: drawn.
    Event<bool(Graphics& g,
        bool vertical,
        const Rect& bounds,
        const Rect& thumb,
        double maximum,
        double value,
        bool hovered,
        bool dragging)>
        PaintScroller;
    Event<bool(Graphics& g)> PaintScrollers;
    Event<bool(Graphics& g, const DoubleRect& area, double scale, double x, double y)> PaintScrollingLayer;
    Event<void()> Resized;
    Event<void()> Resizing;
    Event<void(double rotation, double x, double y)> Rotate;
    // Names the axis that changed: (False, True) horizontal, (True, False) vertical.
    Event<void(bool vertical, bool horizontal)> ScrollabilityChanged;
    // The change of the content rectangle's left and top, new minus old, in view pixels.
    Event<void(int dx, int dy)> Scrolled;
    Event<void()> ScrollingLayerSizeChanged;
    // True past the start edge, False past the end edge.
    Event<void(bool leftBound)> ScrollPastX;
    Event<void(bool topBound)> ScrollPastY;
    Event<void()> ThemeChanged;
    Event<void()> ZoomChanged;

    // ---------------------------------------------------------------------------------------------
    // Construction, opening and closing (TarvoScrollingCanvas.cpp)

    void Event_Opening();
    void handle_openEvent(DesktopUIControl* control);
    void Event_Closing();
    void handle_closeEvent(DesktopUIControl* control);
    virtual void destructor();
    // The control's left and top in its window's coordinates; 0 while not open.
    virtual int trueLeft();
    virtual int trueTop();

    // ---------------------------------------------------------------------------------------------
    // Native classes and the registry (CanvasNativeRegistry.cpp). The native callbacks receive their
    // native object and find their canvas through cocoaRefs; one whose canvas is gone does nothing.

    static CocoaRefs& cocoaRefs();
    // The canvas that owns a native object, or null (an entry whose canvas is gone is removed).
    static TarvoScrollingCanvas* canvasForNativeObject(const void* object);
    static void SwipeGesture(NativeScrollView* view, const NativeScrollEvent& event);
    static void didScroll(NativeScrollView* view);
    static void NotificationDelegateLiveScroll(TarvoSCNotificationReceiver* receiver);
    static void NotificationDelegate(TarvoSCNotificationReceiver* receiver);
    static void NotificationDelegatePrefsChanged(TarvoSCNotificationReceiver* receiver);
    static void NotificationDelegateResChanged(TarvoSCNotificationReceiver* receiver);
    static void NotificationDelegateAppearanceChanged(TarvoSCNotificationReceiver* receiver);
    static void NS_didHide(NativeScrollView* view);
    static void NS_didUnhide(NativeScrollView* view);
    static bool isFlipped() { return true; }
    static void mousedragdelegate() { }
    static void NS_DummyDraw() { }
    static bool wantsDefaultClipping() { return true; }
    static bool allowsVibrancy() { return true; }

    // ---------------------------------------------------------------------------------------------
    // Dirty regions and invalidation (CanvasInvalidation.cpp)

    virtual void Invalidate();
    virtual void invalidateArea(const DoubleRect& area);
    void invalidateScrolling(double x, double y, double w, double h, bool flag = false);
    void invalidateDrag(double x, double y, double w, double h, bool flag = false);
    void invalidateStatic(int x, int y, int w, int h);
    virtual void RefreshRect(int x, int y, int w, int h);
    virtual void RefreshRectScrollingLayer(int x, int y, int w, int h);
    virtual void RefreshRectDragLayer(int x, int y, int w, int h);
    virtual void RefreshRectStaticLayer(int x, int y, int w, int h);
    void RedrawScrollingLayer();
    void RedrawScrollingLayer(DoubleRect& area);
    void RedrawDragLayer();
    void RedrawDragLayer(DoubleRect& area);
    void RedrawStaticLayer();
    void RedrawStaticLayer(DoubleRect area);
    // The layer redraws of other systems: nothing here.
    void RedrawScrollingLayerCairo(DoubleRect&) { }
    void RedrawScrollingLayerWin32(DoubleRect&) { }
    void RedrawScrollingLayerWinDD(DoubleRect&) { }
    void RedrawDragLayerCairo(DoubleRect&) { }
    void RedrawDragLayerWin32(DoubleRect&) { }
    void RedrawDragLayerWinDD(DoubleRect&) { }
    Color BackgroundColor() const { return mBackgroundColor; }
    void BackgroundColor(Color c) { iBackgroundColor(c); }
    // The background colour adapted to dark mode.
    virtual Color iBackgroundColor();
    virtual void iBackgroundColor(Color c);

    // ---------------------------------------------------------------------------------------------
    // Refresh pass and rendering modes (CanvasRefresh.cpp)

    void RefreshTimerRun(TimerTVK* t);
    // Repaints everything: now (on the main thread) or on the next pass.
    virtual void Refresh(bool immediately);
    bool doPrerender();
    void DoPostResize(TimerTVK* t);
    virtual bool isVectorMode();
    RenderingModes RenderingMode() const { return mRenderingMode; }
    void RenderingMode(RenderingModes value);
    qint64 renderMode() const { return qint64(RenderingMode()); }
    void renderMode(qint64 value) { RenderingMode(RenderingModes(value)); }

    // ---------------------------------------------------------------------------------------------
    // Layer images, picture helpers and interpolation (CanvasLayerImages.cpp)

    void RedrawScrollingLayerCG(DoubleRect& area);
    void RedrawStaticLayerCG(DoubleRect& area);
    void RedrawDragLayerCG(DoubleRect& area);
    virtual std::shared_ptr<Picture> BitmapForCaching(int width, int height);
    virtual std::shared_ptr<Picture> BitmapForCaching(int width, int height, int depth);
    // Pushes (clip True) or pops (False) a clip rectangle on g.
    virtual void ClipGraphics(Graphics& g, int x, int y, int dx, int dy, int w, int h, bool clip);
    void mClearRect(Graphics& g, double x, double y, double w, double h);
    void OSDrawPicture(Graphics& g,
        const Picture* picture,
        double x,
        double y,
        double w,
        double h,
        double sx,
        double sy,
        double sw,
        double sh,
        bool highQuality);
    // The image of a picture, with an alpha channel (none given: a transparent pixel).
    QImage pictureToOSType(const Picture* picture);
    // An image made ready for compositing (premultiplied, keeping its device pixel ratio); a null
    // image stays null.
    QImage CGImageToCGLayer(QImage image);
    bool ShouldInterpolate(bool smooth, bool evenWhileMoving);
    virtual void SetInterpolationQuality(Graphics& g, bool smooth, bool evenWhileMoving);
    bool Interpolation() const;
    void Interpolation(bool value);
    bool UseAlpha() const;
    void UseAlpha(bool value);
    void WinPatternFillDD(Graphics& g, const Picture* picture, int x, int y, int w, int h);

    // ---------------------------------------------------------------------------------------------
    // Painting the view (CanvasPaint.cpp)

    void Event_Paint(Graphics& g, const std::vector<Rect>& areas);
    // Composites the areas (none: the whole of g) with the content's origin at (x, y) of g. The main
    // pass clears each area first and may make the background tile ready.
    void PaintCocoa(Graphics& g, const std::vector<Rect>& areas, double x, double y, bool mainPass);
    // The composites of other systems: nothing here.
    void PaintLinux(Graphics&, const std::vector<Rect>&, double, double, bool) { }
    void PaintWin32(Graphics&, const std::vector<Rect>&, double, double, bool) { }
    void PaintWinDD(Graphics&, const std::vector<Rect>&, double, double, bool) { }

    // ---------------------------------------------------------------------------------------------
    // Content geometry and view layout (CanvasGeometry.cpp)

    // The content size in content units.
    Size ScrollingLayerSize() const { return geometryState.mScrollingLayerSize; }
    void ScrollingLayerSize(Size size);
    int ScrollingLayerWidth() const;
    void ScrollingLayerWidth(int w);
    int ScrollingLayerHeight() const;
    void ScrollingLayerHeight(int h);
    const DoubleRect& scrollBounds() const { return mbounds; }
    // Adopts r as the content rectangle; truncates r's left and top toward zero in place.
    void scrollBounds(DoubleRect& r);
    // The layout pass; every caller passes no Graphics.
    virtual void AdjustBounds(Graphics* g);
    // The view height that content scrolls in when it is taller: the horizontal bar's room left out,
    // unless the content keeps to the top.
    double scrollingViewHeight();
    virtual bool CanScrollHorizontal();
    virtual void CanScrollHorizontal(bool value);
    virtual bool CanScrollVertical();
    virtual void CanScrollVertical(bool value);
    double BackingScale();
    void BackingScale(double x);
    qint64 AlignmentHorizonal() const { return qint64(AlignmentTypeHorizonal); }
    void AlignmentHorizonal(qint64 value) { AlignmentTypeHorizonal = AlignmentTypes(value); }
    qint64 AlignmentVertical() const { return qint64(AlignmentTypeVertical); }
    void AlignmentVertical(qint64 value) { AlignmentTypeVertical = AlignmentTypes(value); }

    // ---------------------------------------------------------------------------------------------
    // Coordinate translation and view queries (CanvasCoordinates.cpp)

    virtual Point TranslatePointFromView(const Point& p);
    virtual Point TranslatePointToView(const Point& p);
    virtual DoubleRect TranslateRectFromView(const Rect& r);
    virtual DoubleRect TranslateRectToView(const Rect& r);
    DoubleRect ViewArea();
    DoubleRect ViewableScrollingArea();
    // 0 in range on both axes, 1 out of range horizontally only, 2 vertically only, 3 both.
    virtual int ViewIsInBounds();
    bool ViewIsRebounding() { return false; }
    virtual int MaxXOffset();
    virtual int MaxYOffset();
    static double RoundFromZero(double x);
    static double RoundToZero(double x);

    // ---------------------------------------------------------------------------------------------
    // Scroll position (CanvasScrollPosition.cpp). In zoomed view pixels, 0 at the start of the
    // content; the setters ask the native scroll view to scroll, whose reflection moves the content.

    double ScrollPositionX() const { return -mbounds.left(); }
    void ScrollPositionX(double value);
    double ScrollPositionY() const { return -mbounds.top(); }
    void ScrollPositionY(double value);
    DoublePoint ScrollPosition() const { return { ScrollPositionX(), ScrollPositionY() }; }
    void ScrollPosition(const DoublePoint& point);
    bool CheckWrapHoriz();
    bool CheckWrapVert();
    bool PageScroll() const { return mPageScroll; }
    void PageScroll(bool value);

    // ---------------------------------------------------------------------------------------------
    // Animated scrolling (CanvasScrollAnimation.cpp)

    virtual void ScrollToRect(int x, int y, int width, int height, double duration, bool finish);
    std::optional<Rect> ScrollTargetRect() const { return animationState.mScrollToRect; }
    void ScrollTargetRect(const std::optional<Rect>& r);
    bool ScrollToTimer() const { return animationState.mScrollToTimer; }
    void ScrollToTimer(bool value);
    void ScrollToTimerRun(TimerTVK* timer);
    static double Calculate_EaseOut(double t, double d);
    static double Calculate_EaseInOut(double t, double d);
    std::optional<Point> ScrollMouseTargetPoint() const { return animationState.mScrollMouseToPoint; }
    void ScrollMouseTargetPoint(std::optional<Point> p);
    std::optional<Point> ScrollToMouseStartPoint() const { return animationState.mScrollToMouseStartPoint; }
    void ScrollToMouseStartPoint(const std::optional<Point>& p);
    bool ScrollToMouseTimer() const { return animationState.mScrollToMouseTimer; }
    void ScrollToMouseTimer(bool value);
    void ScrollToMouseTimerRun(TimerTVK* timer);
    void ScrollToViewBounds() { }

    // ---------------------------------------------------------------------------------------------
    // Input routing across layers (CanvasInput.cpp)

    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_MouseMove(int x, int y);
    void Event_MouseEnter();
    void Event_MouseExit();
    void Event_DoublePressed(int x, int y);
    bool Event_KeyDown(const QString& key);
    void Event_FocusReceived();
    void Event_FocusLost();
    void Event_Activated();
    void Event_Deactivated();
    bool Event_ConstructContextualMenu(const std::shared_ptr<DesktopMenuItem>& base, int x, int y);
    bool Event_ContextualMenuItemSelected(const std::shared_ptr<DesktopMenuItem>& item);
    bool Event_DragOver(int x, int y, const std::shared_ptr<DragItem>& obj, DragItem::Types action);
    void Event_DropObject(const std::shared_ptr<DragItem>& obj, DragItem::Types action);
    void Event_DragExit(const std::shared_ptr<DragItem>& obj, DragItem::Types action);
    // A drag left the view without a drop, before the host hears of it (DragExit belongs to the host).
    virtual void dragLeftView() { }
    virtual bool DoMouseDown(int x, int y);
    void doMouseDrag(int x, int y);
    void doMouseUp(int x, int y);
    virtual void DoDoubleClick(int x, int y);
    virtual bool isActive();
    virtual void isActive(bool value);
    virtual int getMouseX();
    virtual int GetMouseY();
    virtual int RelativeMouseX();
    virtual int RelativeMouseY();
    virtual int MousePositionX();
    virtual int MousePositionY();
    bool isDD() const { return false; }

    // ---------------------------------------------------------------------------------------------
    // Edge scrolling and drag tracking (CanvasEdgeScroll.cpp)

    bool CheckEdgeScroll();
    virtual void StartEdgeScrolling();
    void DragScrollTimerRun(TimerTVK* timer);
    void doEdgeScroll();
    virtual void dragTimerRun(TimerTVK* timer);
    virtual void FakeMouseDrag();

    // ---------------------------------------------------------------------------------------------
    // Wheel, swipe and native scroll synchronisation (CanvasWheel.cpp)

    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // Raises the wheel layer events; True when a layer consumed the wheel. The deltas come back as the
    // scrolling layer's handler left them, and the canvas scrolls by those.
    virtual bool DoScrollWheel(
        double x, double y, double& deltaX, double& deltaY, int phase, int momentumPhase);
    // Takes over the native scroll view's position.
    void doNotification();
    bool DisableHorizontalBounce() const { return wheelState.mDisableHorizontalBounce; }
    void DisableHorizontalBounce(bool value);
    bool DisableVerticalBounce() const { return wheelState.mDisableVerticalBounce; }
    void DisableVerticalBounce(bool value);
    static bool gtk_callback_scroll(void*, void*, void*) { return false; }

    // ---------------------------------------------------------------------------------------------
    // Backdrop, background pattern, overlay and scrolling images (CanvasImages.cpp)

    std::shared_ptr<Picture> BackdropImage() const;
    void BackdropImage(std::shared_ptr<Picture> picture);
    std::shared_ptr<Picture> BackgroundPattern() const;
    void BackgroundPattern(std::shared_ptr<Picture> picture);
    std::shared_ptr<Picture> OverlayImage() const;
    void OverlayImage(std::shared_ptr<Picture> picture);
    std::shared_ptr<Picture> ScrollingImage() const;
    void ScrollingImage(std::shared_ptr<Picture> picture);

    // ---------------------------------------------------------------------------------------------
    // Rendering into a Graphics (CanvasRender.cpp)

    virtual void RenderToGraphics(Graphics& g, bool scrolling, bool drag, bool overlay);
    virtual std::shared_ptr<Picture> Snapshot(bool scrolling, bool drag, bool overlay);
    virtual void PrintTo(Graphics& g, int i1, int i2, int i3, int i4, int i5, int i6, double scale);
    virtual void DrawInto(Graphics& g, int x, int y, bool hideScrollbars);
    void drawInto(Graphics& g, int x, int y);
    void RenderCocoa(Graphics& g, bool scrolling, bool drag, bool overlay);
    void RenderLinux(Graphics&, bool, bool, bool) { }
    void RenderWin32(Graphics&, bool, bool, bool) { }

    // ---------------------------------------------------------------------------------------------
    // Dark mode, colours and the border (CanvasAppearance.cpp)

    void UpdateIsMojave();
    virtual void UpdateDarkMode();
    Color invertcolor(Color c) const override;
    static Color ColorForDarkMode(Color c);
    virtual Color colorFromNSColor(const QColor& c);
    virtual Color colorFromWinColor(quint32 v);
    static void setDarkModeEnabled(bool dark, bool followSystem);
    virtual void UpdateBorderColor();
    Color BorderColor() const { return appearanceState.mBorderColor; }
    void BorderColor(Color c);
    bool HasBorder() const { return appearanceState.mBordered; }
    void HasBorder(bool b);
    bool Bordered() const { return HasBorder(); }
    void Bordered(bool b) { HasBorder(b); }

    // ---------------------------------------------------------------------------------------------
    // Vibrancy (CanvasVibrancy.cpp)

    virtual bool EnableVibrancy(
        bool fullSizeContent, bool windowWide, int legacyAppearance, NSVisualEffectMaterials material);
    NSVisualEffectMaterials NSVisualEffectMaterial() const { return appearanceState.mNSVisualEffectMaterial; }
    void NSVisualEffectMaterial(NSVisualEffectMaterials m);
    NSVisualEffectMaterials NSVisualEffectMaterialWindow() const
    {
        return appearanceState.mNSVisualEffectMaterialWindow;
    }
    void NSVisualEffectMaterialWindow(NSVisualEffectMaterials m);
    virtual void adjustVibrantView();
    void doHideVisualEffectView();

    // ---------------------------------------------------------------------------------------------
    // Scroller settings, scroll-bar room and the custom scroller layout (CanvasScrollerSettings.cpp)

    void AdjustScrollers();
    virtual bool HorizontalScrollerIsVisible();
    virtual bool VerticalScrollerIsVisible();
    // The view pixels one scroll bar takes from the view.
    virtual int ScrollbarSpace();
    void doPaintScrollers(Graphics& g, const Rect& area);
    bool UseNativeScrollers() const { return scrollerSettings.mUseNativeScrollers; }
    void UseNativeScrollers(bool v);
    bool ShowScrollButtons() const { return scrollerSettings.mShowScrollButtons; }
    void ShowScrollButtons(bool value);
    bool AllowAutoHideScrollbars() const;
    void AllowAutoHideScrollbars(bool value);
    bool AutoHideScrollers() const { return AllowAutoHideScrollbars(); }
    void AutoHideScrollers(bool value) { AllowAutoHideScrollbars(value); }
    bool HasHorizontalScrollbar() const { return scrollerSettings.mHasHorizontalScrollBar; }
    void HasHorizontalScrollbar(bool value);
    bool HasVerticalScrollbar() const { return scrollerSettings.mHasVerticalScrollBar; }
    void HasVerticalScrollbar(bool value);
    bool ScrollBarHorizontal() const { return HasHorizontalScrollbar(); }
    void ScrollBarHorizontal(bool value) { HasHorizontalScrollbar(value); }
    bool ScrollBarVertical() const { return HasVerticalScrollbar(); }
    void ScrollBarVertical(bool value) { HasVerticalScrollbar(value); }
    Color ScrollbarBorderColor() const;
    void ScrollbarBorderColor(Color c);
    int ScrollbarBorderSize() const { return scrollerSettings.mScrollbarBorderSize; }
    void ScrollbarBorderSize(int value);
    Color ScrollbarColor() const;
    void ScrollbarColor(Color c);
    bool ScrollBarsHaveBorder() const { return scrollerSettings.mScrollBarsHaveBorder; }
    void ScrollBarsHaveBorder(bool value);
    int ScrollBarSize();
    void ScrollBarSize(int value);
    bool ScrollerOnLeft() const;
    void ScrollerOnLeft(bool value);

    // ---------------------------------------------------------------------------------------------
    // The native scroll view's scrollers (CanvasNativeScrollers.cpp)

    // Fits the native scroll view to the scroller area and switches its scrollers.
    virtual void AdjustNSScrollers();
    virtual Size NSDocumentSize();
    bool GetAutoHidesScrollers();
    qint64 NSScrollerStyle() const { return scrollerSettings.mNSScrollerStyle; }
    void NSScrollerStyle(qint64 v);
    static bool CompatibleWithOverlayScrollers();
    static void CompatibleWithOverlayScrollers(bool value);
    static bool doesAutoHideScrollers();
    static void doesAutoHideScrollers(bool value);
    // Whether a native scroller draws its knob slot: only for a live canvas with NSScrollerSlots set.
    static bool scrollerDrawRect64(const NativeScrollView* view, const QScrollBar* scroller);
    static bool isCompatibleWithOverlayScrollersDelegate();

    // ---------------------------------------------------------------------------------------------
    // Paging and scroller value changes (CanvasPaging.cpp)

    virtual void PageUp(TarvoScrollerClass* scroller);
    virtual void PageDown(TarvoScrollerClass* scroller);
    virtual void PageLeft(TarvoScrollerClass* scroller);
    virtual void PageRight(TarvoScrollerClass* scroller);
    void ScrollerValueChangedHandler(TarvoScrollerClass* scroller);
    void RefreshScroller(TarvoScrollerClass* scroller, const DoubleRect& area);

    // ---------------------------------------------------------------------------------------------
    // Zoom (CanvasZoom.cpp)

    // The requested zoom factor; lZoom is the one the geometry uses.
    double Zoom() const { return zoomState.mZoom; }
    void Zoom(double value);
    Point ZoomPoint();
    void ZoomPoint(const std::optional<Point>& p);
    bool ZoomTimer() const { return zoomState.mZoomTimer; }
    void ZoomTimer(bool value);
    bool ZoomSnapBackTimer() const { return zoomState.mZoomSnapBackTimer; }
    void ZoomSnapBackTimer(bool value);
    bool touching() const { return zoomState.mtouching; }
    void touching(bool value) { zoomState.mtouching = value; }
    void zoomTimerRun(TimerTVK* t);
    void ZoomSnapBackTimerRun(TimerTVK* t);
    void ReRenderZoom(TimerTVK* t);

    // ---------------------------------------------------------------------------------------------
    // Trackpad gestures (CanvasGestures.cpp). The native scroll view's gesture and touch methods find
    // their canvas through cocoaRefs; DoMagnify64 and DoRotate64 take locations in the view's pixels.

    static void ZoomGesture(NativeScrollView* view, const NativeGestureEvent& event);
    static void RotateGesture(NativeScrollView* view, const NativeGestureEvent& event);
    static void TouchBegan(NativeScrollView* view, const NativeGestureEvent& event);
    static void TouchEnded(NativeScrollView* view, const NativeGestureEvent& event);
    void DoMagnify64(double magnification, CGPoint64 location);
    // The location's y is measured from the bottom of the control.
    void DoRotate64(double rotation, CGPoint64 location);
    void MotionEffectTimerRun(TimerTVK* timer) { Q_UNUSED(timer); }

    // ---------------------------------------------------------------------------------------------
    // Hooks of other systems, inert here (CanvasPlatformHooks.cpp)

    void GDIPlusInit() { }
    static void gdk_resChanged(void*, void*, void*) { }
    virtual Color gtkColorToColor(const GtkRGBA& colour);
    virtual void UpdateLinuxResolution();
    static qint64 SC_windowwinProcCallback(void*, qint32, quint64, void*) { return 0; }
    static qint64 SC_winProcCallback(void*, qint32, quint64, void*) { return 0; }
    static bool win_drawEdge(void*, const Rect&, quint32, quint32) { return false; }
    static qint64 win_drawthemebackground(void*, void*, qint32, qint32, const Rect&, const Rect&)
    {
        return 0;
    }

    // ---------------------------------------------------------------------------------------------
    // State. Public settings and the fields a subclass works with directly come first; the rest is
    // grouped by concern.

    // Settings.
    bool UseScrollingLayer = false;
    bool UseOverlayLayer = false;
    bool UseDragLayer = false;
    // Clip the direct drawing of the scrolling layer to the content area.
    bool ClipScrollingLayerDrawing = true;
    bool DebugRects = false; // stored only
    AlignmentTypes AlignmentTypeHorizonal = AlignmentTypes::Default;
    AlignmentTypes AlignmentTypeVertical = AlignmentTypes::Default;
    WrapAroundModes WrapAroundMode = WrapAroundModes::NoWrap;
    double ScrollToDuration = 0.5; // seconds, as are the two below
    double ScrollwheelDuration = 0.5;
    double SnapBackDuration = 0.5;
    // When False, the scroll-to-point animation goes through the scroll-position setters again; the
    // frames of ScrollToRect always go through them.
    bool ScrollPast = true;
    // True while the canvas applies a scroll step of its own.
    bool Scrolling = false;
    bool ScrollOnEdgeDrag = true;
    // The canvas draws its own overlay scroll bars and lets them take presses first.
    bool BuiltInScrollers = true;
    bool AutoDarkMode = true;
    bool isDarkMode = false;
    bool isMojave = true;
    double MinZoom = -1; // 0 or less: no limit
    double MaxZoom = -1;
    bool NSScrollerSlots = true;
    bool hasVibrancy = false;
    // The window's content extends under its title bar: the top 22 pixels take no pointer input.
    bool HasFullSizeContentView = false;

    // Frame statistics kept by the paint.
    qint64 FPS = 0;
    double LastFrameDuration = 0; // microseconds

    // Core state.
    bool isOpen = false;
    // The size of the paint's Graphics at the last paint, truncated: the size of the whole view.
    int lastWidth = 0;
    int lastHeight = 0;
    // Counts the paints begun: the areas of one paint share its number.
    quint64 paintsBegun = 0;
    DoubleRect mbounds { 0, 0, 100, 100 };
    Rect mScrollerBounds { 0, 0, 100, 100 };
    double lZoom = 1;
    double LinuxScale = 1;
    float WinScale = 1;
    // Dirty lists: InvalidRegions and InvalidRegionsStatic in view pixels, the scrolling and drag
    // lists in content coordinates. The refresh pass takes entries from the end.
    std::vector<DoubleRect> InvalidRegions;
    std::vector<DoubleRect> InvalidRegionsScrolling;
    std::vector<DoubleRect> InvalidRegionsDrag;
    std::vector<DoubleRect> InvalidRegionsStatic;
    std::unique_ptr<TimerTVK> RefreshTimer;
    std::unique_ptr<TimerTVK> DragScrollTimer;
    std::unique_ptr<TimerTVK> PostResizeTimer;
    std::unique_ptr<TimerTVK> ReRenderZoomTimer;
    std::unique_ptr<TarvoScrollerClass> ScrollH;
    std::unique_ptr<TarvoScrollerClass> ScrollV;
    // The native side, from opening until closing; null otherwise.
    std::unique_ptr<TarvoScrollingCanvasTrackingLayer> MyScrollView;
    NativeDocumentView* NSDocumentView = nullptr; // owned by MyScrollView
    // The native side a close let go: a host's handler may close the control from inside one of its calls
    // (a wheel's scroll raises Scrolled), which it returns to, also from a nested loop of its own, where
    // the loop turns. Freed once no event of the control runs, at the next turn of the loop or as the
    // outermost event returns.
    std::unique_ptr<TarvoScrollingCanvasTrackingLayer> closedScrollView;
    int eventsRunning = 0; // events of the control's on the stack
    std::unique_ptr<TarvoSCNotificationReceiver> mynotificationReceiver;
    // True while the control draws itself into another Graphics without its scroll bars.
    bool noDrawScrollers = false;
    // The area handed to the last direct paint events.
    DoubleRect RelativeArea;
    // What the framework was asked to repaint since the last paint of the control (a bounding
    // rectangle, view pixels): pixels moved by a scroll before that paint are painted again where they
    // went.
    QRect awaitingPaint;
    // A paint covered the whole view after its size changed, and nothing asked for a frame since: the
    // next refresh pass need not paint the whole view again when nothing else was queued.
    bool wholeViewPainted = false;
    // The repaint requests as they stand, put back after a step that asks for the whole view (a
    // content size assigned again, rows completed) turns out to have moved nothing on it: what the step
    // queued is dropped, and the refresh timer stops again when it was idle and nothing is left queued.
    struct RepaintRequests {
        std::vector<DoubleRect> regions;
        bool timerIdle = false;
        bool wholeViewPainted = false;
    };
    RepaintRequests repaintRequests() const;
    void restoreRepaintRequests(RepaintRequests before);
    // Where the overlay bars' thumbs show on screen (view pixels): the pixels of the bars, which draw
    // nothing but their thumbs, as the paints and the moves of pixels left them.
    QRegion thumbsOnScreen;
    // Counts the scrolls taken over from the native view, so that one raised inside another's Scrolled
    // is noticed.
    quint64 scrollNotices = 0;

    // Content geometry, the native scroll ratios and the scroll-past flags.
    struct GeometryState {
        Size mScrollingLayerSize { 100, 100 };
        bool mCanScrollHorizontal = false;
        bool mCanScrollVertical = false;
        // A content-size assignment is in progress; a nested one is dropped.
        bool inResize = false;
        // Set by an owner that repaints what changed in its content itself: a size assignment that
        // leaves the content where it was then repaints what the size uncovers or covers and the bars,
        // not the whole view.
        bool contentKeptOnResize = false;
        // ScrollPastX/Y was raised for the current excursion beyond an edge.
        bool NotifiedScrollPastX = false;
        bool NotifiedScrollPastY = false;
        double XOffset = 0;
        double YOffset = 0;
        // View pixels to native document coordinates; always 1 here.
        double NSScrollingRatioX = 1;
        double NSScrollingRatioY = 1;
        // The native view is being brought to the content rectangle: its scroll report moves nothing.
        bool nativeFollowsContent = false;
        // A zoom step is under way: the flags change without ScrollabilityChanged, which the step raises
        // once for each flag that it leaves changed.
        bool scrollabilityHeld = false;
        double mBackingScale = 1;
    } geometryState;

    // The wheel's idle tracking and the bounce settings.
    struct WheelState {
        double LastMouseWheelTime = 0; // microseconds
        // Wheel events since the wheel was last idle.
        qint64 DuringScroll = 0;
        // The native view handed the wheel being handled to its superview.
        bool passedToSuperview = false;
        bool mDisableHorizontalBounce = false;
        bool mDisableVerticalBounce = false;
    } wheelState;

    // Animated scrolling.
    struct AnimationState {
        double ScrollToDurationTemp = -1;
        DoubleRect ScrollToStartRect;
        double ScrollToStartTime = 0;
        std::optional<Rect> mScrollToRect;
        bool mScrollToTimer = false;
        double ScrollToMouseStartTime = 0;
        std::optional<Point> mScrollToMouseStartPoint;
        std::optional<Point> mScrollMouseToPoint;
        bool mScrollToMouseTimer = false;
        double ScrollToViewStartTIme = 0;
        bool isTrackPadScroll = false;
        bool PreventMomentumScrollx = false;
        bool PreventMomentumScrolly = false;
        bool inScrollToFrame = false;
    } animationState;

    // Press, menu and drag ownership across layers, and the last pointer positions.
    struct RoutingState {
        bool MouseDownRegular = false;
        bool MouseDownOverlay = false;
        bool MouseDownScrolling = false;
        bool MouseDownRegularCMM = false;
        bool MouseDownOverlayCMM = false;
        bool MouseDownScrollingCMM = false;
        std::shared_ptr<DesktopMenuItem> OldCMBase;
        // The layers that accepted the last drag-over: 1 plain, 2 overlay, 4 scrolling.
        qint64 DragOverLayer = 0;
        int LastX = 0;
        int LastY = 0;
        int LastDX = 0;
        int LastDY = 0;
        int lastmx = 0;
        int lastmy = 0;
        bool misActive = true;
    } routingState;

    // Scroller settings.
    struct ScrollerSettings {
        bool mAutoHideScrollers = true;
        bool mHasHorizontalScrollBar = true;
        bool mHasVerticalScrollBar = true;
        int mScrollbarBorderSize = 1;
        Color mScrollbarColor;
        Color mScrollbarOutlineColor;
        bool mScrollBarsHaveBorder = false;
        int mScrollBarSize = 10;
        bool mScrollerOnLeft = false;
        bool mShowScrollButtons = false;
        bool mUseNativeScrollers = false;
        qint64 mNSScrollerStyle = 0;
    } scrollerSettings;

    // Border and vibrancy.
    struct AppearanceState {
        Color mBorderColor { 0xFF000000u }; // the marker of the automatic colour
        bool mBordered = false;
        NSVisualEffectMaterials mNSVisualEffectMaterial = NSVisualEffectMaterials::None;
        NSVisualEffectMaterials mNSVisualEffectMaterialWindow = NSVisualEffectMaterials::None;
        QPointer<NativeVisualEffectView> NSVisualEffectView;
        QPointer<NativeVisualEffectView> NSVisualEffectViewWindow;
    } appearanceState;

    // Zoom.
    struct ZoomState {
        double mZoom = 1;
        // The pending zoom; -1: none.
        double NewZoom = 0;
        // The content point a zoom step keeps at the view position ZoomMousePoint.
        std::optional<DoublePoint> mZoomPoint;
        std::optional<Point> ZoomMousePoint;
        bool mZoomTimer = false;
        bool mZoomSnapBackTimer = false;
        bool mtouching = false;
        bool zooming = false;
    } zoomState;

    Color mBackgroundColor; // as assigned; not set reads as opaque black
    RenderingModes mRenderingMode = RenderingModes::Direct;
    bool mPageScroll = false;

    // Layer images, work pictures, the picture properties and the frame counters of the paint.
    std::unique_ptr<CanvasLayerState> layers;

protected:
    // Asks the framework to repaint a rectangle of the view (the last step of a refresh pass).
    virtual void setNeedsDisplayInRect(const Rect& r);
    // The part of the view whose pixels a scroll by (dx, dy) view pixels, along one axis, merely moves:
    // what a subclass draws there moves with the content and nothing else of it changed since the last
    // frame. What lies outside it stays as it is, but for the areas put on paintAnew. Nothing when the
    // frame must be painted whole, as it always is here.
    virtual std::optional<Rect> scrollingBand(double dx, double dy, std::vector<Rect>& paintAnew);
    // Whether a handler may draw the overlay bars in place of their built-in thumbs.
    virtual bool handlerDrawsScrollers();
    // A band across the view, in view pixels, that shows what lies under it through a finish of the
    // subclass's (a blur, a tint, something drawn sharp over them): the band's layers are composited
    // into pixels of their own, whole, and handed to finishTranslucentBand before they are shown, and a
    // repaint that touches the band repaints all of it. Nothing by default.
    virtual std::optional<Rect> translucentBand() { return std::nullopt; }
    // pixels: the band's layers at the frame's pixel ratio, transparent where nothing was drawn.
    virtual void finishTranslucentBand(QImage& pixels) { Q_UNUSED(pixels); }
    // Qt's notices of changes around the control reach the native objects, as the system's
    // notifications would (CanvasNotifications.cpp).
    bool event(QEvent* event) override;
    // No layer owns the press any more: its drags and its release reach none (CanvasInput.cpp).
    void clearPressOwner();
    // Asks for a frame without marking anything to repaint: the frame's pre-render step queues what it
    // changes, and a frame that queues nothing repaints the whole view.
    void armRefreshTimer();

private:
    // Has the framework repaint an area of the view, noted until the next paint.
    void requestPaint(const QRect& area);
    // Whether the last frame still stands as shown, so that a scroll may reuse its pixels.
    bool quietForScrollFrame();
    // Shows a scroll by (dx, dy) view pixels by moving the pixels of the scrolling band and painting
    // what enters it and the overlay bars; False, having done nothing, when the frame must be painted
    // whole.
    bool moveScrolledPixels(double dx, double dy);
    // The view pixels the overlay bars' thumbs cover as the bars now stand.
    QRegion thumbsInView();
    // Notes what a paint of the areas left of the thumbs, and has painted again where the screen would
    // show a thumb other than the bars' own.
    void noteThumbsPainted(const std::vector<Rect>& areas);
    // Whether what shows through the control over an area of the view is one colour wherever it lies:
    // the control's own fill, or a parent's with nothing else under the control. A plain QWidget
    // subclass's own paintEvent is not seen.
    bool showsPlainBackdrop(const QRect& area);
    // Shows the whole view again, now or on the next pass, without drawing any layer anew.
    void redisplay(bool immediately);
    // The content-size assignment short of its event (CanvasGeometry.cpp); False when it stopped early.
    bool applyScrollingLayerSize(Size size);
    // The zoom step short of its scrollability events (CanvasZoom.cpp).
    void applyZoomStep(TimerTVK* t);
    // Raises ScrollabilityChanged for each flag that differs from before, unless a step holds the events
    // (CanvasGeometry.cpp).
    void tellScrollability(bool verticalBefore, bool horizontalBefore);
    // Marks the view dirty where a size change that left the content in place changed it.
    void invalidateResizedEdges(const DoubleRect& before);
    // Raises ScrollPastX and ScrollPastY for the current content rectangle, once per excursion.
    void notifyScrollPast();
    // Scrolls the native document to a point and has the scroll view reflect it (CanvasScrollPosition.cpp).
    void scrollNativeDocument(const Point& point);
    // Scrolls the native view to the content rectangle's position without moving the content rectangle.
    void followContentWithNativeView();
    // The wheel event the framework is handling now, or null.
    const QWheelEvent* currentWheelEvent() const;
    // Hands a trackpad gesture, or the touches a wheel event tells of, to the native scroll view; True
    // when the event was a gesture the view handled.
    bool deliverTrackpadEvent(const QEvent& event);
    // Hands a change of the palette, style, screen or visibility to the native objects.
    void deliverSystemNotice(const QEvent& event);

    // Input routing (CanvasInput.cpp). A view point in content coordinates, with the wrap-around
    // correction when asked.
    DoublePoint contentPointAt(double x, double y, bool wrapAround) const;
    // The drag or the release of the layer that owns the press, at a view point; nothing without one.
    // The release ends the press first.
    void raisePressOwnerDrag(int x, int y, bool wrapAround);
    void raisePressOwnerRelease(int x, int y);
    // Routes a drag to the pointer at a view point unless the pointer is where the last drag left it.
    void dragToPointer(int x, int y);

    // Scroll ranges. The native document for content of that size (CanvasGeometry.cpp); the view
    // pixels at the bottom that a horizontal overlay bar taking room covers, by which the vertical
    // range grows (CanvasScrollerSettings.cpp); and the native view's range, the one the overlay bars
    // show, 0 x 0 without a native view (CanvasNativeScrollers.cpp).
    Size nativeDocumentSize(const Size& content);
    // A content length times a zoom, a whole view pixel where the product is a rounding error off one
    // (CanvasGeometry.cpp).
    static double zoomedLength(double length, double zoom);
    int horizontalBarRoom();
    Size nativeScrollRange();

    // Painting (CanvasPaint.cpp, CanvasLayerImages.cpp, CanvasAppearance.cpp).
    // The composite of the areas with a copy of the content at each origin (the content's own first,
    // then its wrapped-around copies); clearAreas clears each area first, buildPattern lets the pass
    // make the background tile ready.
    // A subclass's translucent band is composited apart (translucentBand).
    void compositeView(Graphics& g,
        const std::vector<Rect>& areas,
        std::span<const DoublePoint> origins,
        bool clearAreas,
        bool buildPattern);
    // Takes g's size as the view's, with the resize steps when it changed; answers whether it changed,
    // or nothing (and records nothing) when g is less than one point wide or high.
    std::optional<bool> noteViewSize(const Graphics& g);
    // Drops the repaint of the whole view that noting a new size queued, when the paint covers it.
    void dropRepaintOfPaintedView(const std::vector<Rect>& areas);
    // The content's origin and its wrapped-around copies for this paint (at most three).
    int contentOrigins(DoublePoint (&origins)[3]);
    // Whether a layer of that many points can be cached at the backing scale; larger ones are drawn
    // directly.
    bool layerFits(double width, double height);
    void drawBorder(Graphics& g);
    // Gives both overlay bars the look colours adapted to the appearance (CanvasScrollerSettings.cpp).
    void applyScrollerColors();
};
