// The framework's canvas: a control that draws itself in its Paint event.
//
//   Paint(g, areas)   g draws on the control in points; areas are the parts that need drawing (never
//                     empty: the whole control when Qt names no part)
//   DragEnter(item, action) -> True refuses a drag of a kind the canvas accepts as it enters
//   ScaleFactorChanged  the window's backing scale has changed (a move to a screen of another scale)
// Everything else is DesktopUIControl's. A canvas takes no keyboard focus unless AllowFocus is set.
#pragma once

#include "DesktopUIControl.h"
#include "Geometry.h"

#include <vector>

class DesktopCanvas : public DesktopUIControl {
    Q_OBJECT
public:
    explicit DesktopCanvas(QWidget* parent = nullptr);
    ~DesktopCanvas() override;

    Event<void(Graphics& g, const std::vector<Rect>& areas)> Paint;
    Event<bool(const std::shared_ptr<DragItem>& item, DragItem::Types action)> DragEnter;
    Event<void()> ScaleFactorChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    bool event(QEvent* event) override;

private:
    double mScaleFactor = 0; // the scale last seen; 0 until the canvas is first shown
};

// Raises paint for a paint event of widget: a Graphics on the widget and the areas Qt asks for.
void raisePaint(QWidget& widget,
    const QPaintEvent& event,
    const Event<void(Graphics& g, const std::vector<Rect>& areas)>& paint);
