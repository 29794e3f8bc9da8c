// TarvoScrollerClass: the canvas's self-drawn overlay scroll bar, a plain object without a native view.
// It knows its rectangle in the canvas's view pixels (Left, Top, Width, Height), a range Maximum and a
// position Value from 0 to Maximum (both in zoomed view pixels), and works out its thumb from them. It
// never hears from the window system: the canvas lays it out, routes the pointer to it, paints it and
// listens to its events (Changed, PageBack, PageNext, refresh). It holds no reference to the canvas.
//
// Orientation is not stored: a bar narrower than it is high is vertical, any other horizontal.
//
// Visibility, per bar (Show, Hide, the pointer and three timers drive it):
//   Hidden   Visible False, Opacity 0
//   Shown    Visible, Opacity 80
//   Waiting  Visible, Opacity 80, WaitTimer (single, 1000 ms) running; AutoHide only
//   Fading   Visible, Opacity falling by 5 every 10 ms on HideTimer; hovering brings it back to 80
// A positive Maximum makes the bar Visible again, at whatever Opacity it has: a faded auto-hiding bar
// is transparent but answers the pointer, and hovering shows it.
//
// Arrow buttons exist only where the bar stands in for a native one (UseNativeScrollers set on the
// bar); the canvas never routes to its bars then, so its overlay bars have none.
#pragma once

#include "Color.h"
#include "Event.h"
#include "TarvoGeometry.h"

#include <memory>
#include <optional>

class Graphics;
class TimerTVK;

class TarvoScrollerClass {
public:
    using DoubleRect = TarvoGeometry::DoubleRect;
    using DoublePoint = TarvoGeometry::DoublePoint;

    TarvoScrollerClass();
    ~TarvoScrollerClass();
    TarvoScrollerClass(const TarvoScrollerClass&) = delete;
    TarvoScrollerClass& operator=(const TarvoScrollerClass&) = delete;

    // Stops the three timers: no wait, fade or repeat fires into a closing canvas.
    void close();

    // Geometry, in the canvas's view pixels.
    Rect Bounds() const;
    // Bounds grown by 2 pixels on every side: the area that takes the pointer.
    DoubleRect hitBounds() const;
    // The arrow button at the point: 0 none, 1 back (top or left), 2 next (bottom or right).
    int hitTestButtons(int x, int y) const;
    // The thumb; stores Ratio, the thumb travel per unit of Value, for dragging.
    Rect ThumbBounds();
    bool Vertical() const { return Width < Height; }

    // The range; a positive one makes the bar visible (and shown, unless it hides itself).
    double Maximum() const { return mMaximum; }
    void Maximum(double value);
    double Value() const { return mValue; }
    // Clamps to 0 ... Maximum; any assignment other than the stored value shows the bar and raises
    // Changed, also one that clamps to the value already stored.
    void Value(double v);
    // The same without Changed: the canvas follows its own scroll position with it.
    void setValue(double v);
    bool Visible() const { return mVisible; }
    void Visible(bool value) { mVisible = value; }
    // Percent, 80 while fully shown.
    double Opacity() const { return mOpacity; }
    void Opacity(double value) { mOpacity = value; }
    bool Hovered() const { return mHovered; }
    void Hovered(bool value);
    bool dragging() const { return mdragging; }

    // The look.
    int Size() const { return mSize; }
    // Sets the thickness: Width of a vertical bar, Height of a horizontal one.
    void Size(int value);
    Color FillColor() const { return mFillColor; }
    void FillColor(Color value) { mFillColor = value; }
    Color BorderColor() const { return mBorderColor; }
    void BorderColor(Color value) { mBorderColor = value; }
    int BorderWidth() const { return mBorderWidth; }
    void BorderWidth(int value) { mBorderWidth = value; }
    bool HasBorder() const { return mHasBorder; }
    void HasBorder(bool value) { mHasBorder = value; }
    bool UseScrollArrows() const { return UseNativeScrollers && mUseScrollArrows; }
    void UseScrollArrows(bool value);
    int ButtonDown() const { return mButtonDown; }

    // Visibility.
    void Show();
    // True: hidden at once; False: starts the fade-out.
    void Hide(bool immediately);

    // The pointer, in the canvas's view pixels. MouseMove answers whether the point is over the bar or
    // one of its buttons; (-1, -1) ends the hover. MouseDown answers whether the bar took the press.
    bool MouseMove(int x, int y);
    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp();

    // Draws the thumb, a capsule in FillColor (and BorderColor when HasBorder) whose alpha carries the
    // bar's Opacity; the view's origin lies at (x, y) of g. Nothing while not Visible.
    void DrawInto(Graphics& g, int x, int y);

    // The timers' actions.
    void handle_WaitTimer(TimerTVK& timer);
    void handle_HideTimer(TimerTVK& timer);
    void handle_buttonTImer(TimerTVK& timer);

    // Set by the canvas.
    bool AutoHide = false;
    bool PageScroll = false; // stored only
    bool UseNativeScrollers = false;
    // The vertical bar reaches down over the corner square below it (both bars stay shown).
    bool HasCounterpart = false;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    Event<void(TarvoScrollerClass& sender)> Changed;
    Event<void(TarvoScrollerClass& sender)> PageBack;
    Event<void(TarvoScrollerClass& sender)> PageNext;
    // The bar's look changed; the area is Bounds grown by 1 pixel on every side.
    Event<void(TarvoScrollerClass& sender, const TarvoGeometry::DoubleRect& area)> refresh;

private:
    void ButtonDown(int value);
    void ButtonHover(int value);
    void dragging(bool value);
    void doRefresh();
    DoubleRect refreshArea() const;
    // The start of the thumb's travel along the bar's axis: its edge, past a back button.
    double trackStart() const;

    std::unique_ptr<TimerTVK> WaitTimer;
    std::unique_ptr<TimerTVK> HideTimer;
    std::unique_ptr<TimerTVK> buttontimer;

    double mMaximum = 0;
    double mValue = 0;
    bool mVisible = false;
    double mOpacity = 0;
    bool mHovered = false;
    bool mdragging = false;
    int mSize = 0;
    Color mFillColor;
    Color mBorderColor;
    int mBorderWidth = 1;
    bool mHasBorder = false;
    bool mUseScrollArrows = true;
    int mButtonDown = 0;
    int mButtonHover = 0;
    // Thumb travel per unit of Value, written by ThumbBounds.
    double Ratio = 0;
    // While the thumb is dragged: the press point minus the thumb's top-left corner.
    std::optional<DoublePoint> DownOffset;
    // The thumb as last drawn into a picture of its own, and what it was drawn for (DrawInto).
    struct ThumbPicture;
    std::unique_ptr<ThumbPicture> mThumbPicture;
};
