// Shared by the canvas's painting tests: an open canvas painted into pictures, and pixel probes.
#pragma once

#include "CanvasFixture.h"
#include "Graphics.h"
#include "Picture.h"

#include <QColor>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// The plain colours the painting tests draw with and probe for.
inline const Color red = Color::RGB(255, 0, 0);
inline const Color green = Color::RGB(0, 255, 0);
inline const Color blue = Color::RGB(0, 0, 255);
inline const Color white = Color::RGB(255, 255, 255);

// The colour of a pixel, written so that a failing comparison reads well.
inline QString colorAt(const Picture& p, int x, int y)
{
    const QColor q = p.image().pixelColor(x, y);
    return QStringLiteral("%1,%2,%3,%4").arg(q.red()).arg(q.green()).arg(q.blue()).arg(q.alpha());
}

// Whether a pixel shows the colour, within a small tolerance per channel.
inline bool shows(const Picture& p, int x, int y, Color c, int tolerance = 2)
{
    const QColor q = p.image().pixelColor(x, y);
    const QColor e = c.toQColor();
    return std::abs(q.red() - e.red()) <= tolerance && std::abs(q.green() - e.green()) <= tolerance
        && std::abs(q.blue() - e.blue()) <= tolerance && std::abs(q.alpha() - e.alpha()) <= tolerance;
}

inline int alphaAt(const Picture& p, int x, int y)
{
    return p.image().pixelColor(x, y).alpha();
}

// A picture of w x h points filled with one colour, at the given resolution.
inline std::shared_ptr<Picture> solidPicture(int w, int h, Color c, double dpi = 72)
{
    auto p = std::make_shared<Picture>(w, h);
    p->HorizontalResolution(dpi);
    p->VerticalResolution(dpi);
    p->Graphics().DrawingColor(c);
    p->Graphics().FillRectangle(0, 0, p->Graphics().Width(), p->Graphics().Height());
    return p;
}

// Fills a rectangle given in content coordinates from a content layer's paint event, which passes the
// zoom and the content point at the Graphics' origin.
inline void fillContent(
    Graphics& g, double scale, double ox, double oy, double x, double y, double w, double h)
{
    g.FillRectangle((x - ox) * scale, (y - oy) * scale, w * scale, h * scale);
}

// An open canvas of the given size, shown and settled, with its content at the view's top-left, a
// transparent background and the scrolling layer in use.
struct PaintedCanvas : ::testing::Test {
    explicit PaintedCanvas(int width = 200, int height = 150)
        : w(width, height)
    {
        w.settle();
        c.AlignmentTypeHorizonal = TarvoScrollingCanvas::AlignmentTypes::Start;
        c.AlignmentTypeVertical = TarvoScrollingCanvas::AlignmentTypes::Start;
        c.UseScrollingLayer = true;
        c.BackgroundColor(Colors::Unset);
    }
    ~PaintedCanvas() override
    {
        c.PaintScrollingLayer = nullptr;
        c.PaintDragLayer = nullptr;
        c.PaintOverlayLayer = nullptr;
        c.PaintScrollers = nullptr;
    }

    // Paints the areas (none: the whole view) into a new transparent picture of the view's size, as the
    // framework's paint event does on screen.
    std::shared_ptr<Picture> paint(std::vector<Rect> areas = {})
    {
        auto picture = std::make_shared<Picture>(c.lastWidth, c.lastHeight);
        if (areas.empty())
            areas.emplace_back(0, 0, c.lastWidth, c.lastHeight);
        c.Event_Paint(picture->Graphics(), areas);
        return picture;
    }

    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
};
