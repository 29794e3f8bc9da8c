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
    guarded([&] {
        QPainter painter(this);
        Graphics g(painter, width(), height());
        std::vector<Rect> areas;
        for (const QRect& r : event->region())
            areas.emplace_back(r.x(), r.y(), r.width(), r.height());
        if (areas.empty())
            areas.emplace_back(0, 0, width(), height());
        Paint(g, areas);
    });
}
