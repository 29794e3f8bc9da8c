// Rendering into a Graphics that belongs to someone else: draw-into, snapshot and printing.
//
// FIXME(canvas-render): not built yet: nothing is drawn and Snapshot answers no picture.
#include "Picture.h"
#include "TarvoScrollingCanvas.h"

void TarvoScrollingCanvas::RenderToGraphics(Graphics& g, bool scrolling, bool drag, bool overlay)
{
    Q_UNUSED(g);
    Q_UNUSED(scrolling);
    Q_UNUSED(drag);
    Q_UNUSED(overlay);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::Snapshot(bool scrolling, bool drag, bool overlay)
{
    Q_UNUSED(scrolling);
    Q_UNUSED(drag);
    Q_UNUSED(overlay);
    return nullptr;
}

void TarvoScrollingCanvas::PrintTo(Graphics& g, int i1, int i2, int i3, int i4, int i5, int i6, double scale)
{
    Q_UNUSED(g);
    Q_UNUSED(i1);
    Q_UNUSED(i2);
    Q_UNUSED(i3);
    Q_UNUSED(i4);
    Q_UNUSED(i5);
    Q_UNUSED(i6);
    Q_UNUSED(scale);
}

void TarvoScrollingCanvas::DrawInto(Graphics& g, int x, int y, bool hideScrollbars)
{
    Q_UNUSED(g);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(hideScrollbars);
}

void TarvoScrollingCanvas::drawInto(Graphics& g, int x, int y)
{
    DrawInto(g, x, y, true);
}
