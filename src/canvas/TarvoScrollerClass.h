// TarvoScrollerClass: the canvas's self-drawn overlay scroll bar, a plain object without a native view.
// It knows its rectangle in the canvas's view pixels, a range Maximum and a position Value from 0 to
// Maximum, and reports to the canvas through its events only.
//
// FIXME(canvas-scrollers): only the part the canvas core relies on is here (range, value, visibility,
// Show and Hide, size, the copied settings and the events); geometry, drawing, pointer handling and the
// fade timers are still to be built.
#pragma once

#include "Event.h"
#include "TarvoGeometry.h"

class TarvoScrollerClass {
public:
    TarvoScrollerClass() = default;
    TarvoScrollerClass(const TarvoScrollerClass&) = delete;
    TarvoScrollerClass& operator=(const TarvoScrollerClass&) = delete;

    double Maximum() const { return mMaximum; }
    // Shows the bar when there is something to scroll (and it does not hide itself).
    void Maximum(double value);
    double Value() const { return mValue; }
    // Clamps to 0 ... Maximum; a new value shows the bar and raises Changed.
    void Value(double v);
    // The same without Changed: the canvas follows its own scroll position with it.
    void setValue(double v);
    bool Visible() const { return mVisible; }
    void Visible(bool value) { mVisible = value; }
    double Opacity() const { return mOpacity; }
    void Opacity(double value) { mOpacity = value; }
    int Size() const { return mSize; }
    void Size(int value) { mSize = value; }
    bool dragging() const { return mdragging; }

    void Show();
    void Hide(bool immediately);
    // Stops the bar's timers.
    void close() { }

    bool MouseMove(int x, int y);
    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp();

    bool AutoHide = false;
    bool PageScroll = false;
    bool UseNativeScrollers = false;
    bool HasCounterpart = false;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    Event<void(TarvoScrollerClass& sender)> Changed;
    Event<void(TarvoScrollerClass& sender)> PageBack;
    Event<void(TarvoScrollerClass& sender)> PageNext;
    Event<void(TarvoScrollerClass& sender, const TarvoGeometry::DoubleRect& area)> refresh;

private:
    double mMaximum = 0;
    double mValue = 0;
    bool mVisible = false;
    double mOpacity = 0;
    int mSize = 0;
    bool mdragging = false;
};
