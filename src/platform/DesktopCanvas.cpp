/*
 * Turns Qt's paint, drag and show events into the canvas's own events, with the handlers run
 * inside guarded(). raisePaint is a free function that takes the widget and the event to raise, so
 * it needs nothing of DesktopCanvas.
 */
#include "DesktopCanvas.h"

#include "Graphics.h"
#include "Guard.h"

#include <QDragEnterEvent>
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

void DesktopCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    DesktopUIControl::dragEnterEvent(event);
    // The base class decides first: DragEnter can only refuse a drag that it accepted, not admit
    // another.
    if (!event->isAccepted() || !DragEnter.isImplemented())
        return;
    guarded([&] {
        if (DragEnter(std::make_shared<DragItem>(event->mimeData()), DragItem::actionOf(*event)))
            event->ignore();
    });
}

bool DesktopCanvas::event(QEvent* event)
{
    const bool result = DesktopUIControl::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) {
        // Qt 6.4 has no event of its own for a change of scale: a new screen is where it changes.
        const double scale = devicePixelRatioF();
        // The first show only records the scale: 0 to 2 raises nothing, a later 2 to 1 raises
        // ScaleFactorChanged.
        const bool changed = mScaleFactor != 0 && scale != mScaleFactor;
        mScaleFactor = scale;
        if (changed)
            guarded([&] { ScaleFactorChanged(); });
    }
    return result;
}

void raisePaint(QWidget& widget,
    const QPaintEvent& event,
    const Event<void(Graphics& g, const std::vector<Rect>& areas)>& paint)
{
    // The painter is local, so painting on the widget ends before this returns, as Qt requires.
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

#include "moc_DesktopCanvas.cpp"
