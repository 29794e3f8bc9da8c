// The framework's canvas: a control that draws itself in its Paint event.
//
//   Paint(g, areas)   g draws on the control in points; areas are the parts that need drawing (never
//                     empty: the whole control when Qt names no part)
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

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Raises paint for a paint event of widget: a Graphics on the widget and the areas Qt asks for.
void raisePaint(QWidget& widget,
    const QPaintEvent& event,
    const Event<void(Graphics& g, const std::vector<Rect>& areas)>& paint);
