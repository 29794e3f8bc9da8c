#include "DesktopCanvas.h"

#include "Graphics.h"
#include "Guard.h"

#include <QPaintEvent>
#include <QPainter>

DesktopCanvas::DesktopCanvas(QWidget* parent)
    : DesktopUIControl(parent)
{
}

DesktopCanvas::~DesktopCanvas() = default;

void DesktopCanvas::paintEvent(QPaintEvent* event)
{
    raisePaint(*this, *event, Paint);
}

void raisePaint(QWidget& widget,
    const QPaintEvent& event,
    const Event<void(Graphics& g, const std::vector<Rect>& areas)>& paint)
{
    guarded([&] {
        QPainter painter(&widget);
        Graphics g(painter, widget.width(), widget.height());
        std::vector<Rect> areas;
        for (const QRect& r : event.region())
            areas.emplace_back(r.x(), r.y(), r.width(), r.height());
        if (areas.empty())
            areas.emplace_back(0, 0, widget.width(), widget.height());
        paint(g, areas);
    });
}
