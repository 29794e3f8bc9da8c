// Shared by the scrolling-layer paint tests: a grid that draws every row as one colour derived from its
// row ID (its locked-column part in a second colour), so that where a row lands is checked apart from
// how its cells look; and a paint of a view region made as the canvas makes it when it draws the layer
// straight into the view.
#pragma once

#include "EngineFixture.h"
#include "Graphics.h"
#include "Picture.h"

#include <QColor>
#include <functional>
#include <vector>

class RowColourGrid : public ProbeGrid {
public:
    using ProbeGrid::ProbeGrid;

    struct Render {
        int row;
        int x;
        int width;
        int height;
        int firstColumn;
        int lastColumn;
    };
    std::vector<Render> renders;
    std::function<void()> onRender; // runs for every render: a slow renderer advances the clock here
    int dragFinishes = 0;

    void dragTimerRun(TimerTVK*) override
    {
        ++dragFinishes;
        columnDrag.ColumnDragImage.reset();
    }

    // Channels 40 ... 239 apart from the row ID; blue tells the scrolling part (60) from the locked
    // columns (180).
    static QRgb rowColour(quint32 id, bool lockedPart)
    {
        return qRgb(40 + int(id * 53 % 200), 40 + int(id * 97 % 200), lockedPart ? 180 : 60);
    }
    QRgb colourOfRow(int row, bool lockedPart = false)
    {
        return rowColour(iDataSource->RowID(row), lockedPart);
    }

    std::shared_ptr<Picture> Render_RowSeg(int row,
        int x,
        int width,
        int height,
        bool,
        int firstColumn,
        int lastColumn,
        double,
        bool,
        std::shared_ptr<Picture>,
        bool) override
    {
        renders.push_back({ row, x, width, height, firstColumn, lastColumn });
        if (onRender)
            onRender();
        auto picture = Picture::atScale(std::max(1, width), std::max(1, height), 1);
        const bool lockedPart = lastColumn < iLockedColumnCount();
        picture->Graphics().DrawingColor(Color(0xFFFFFF & rowColour(iDataSource->RowID(row), lockedPart)));
        picture->Graphics().FillRectangle(0, 0, width, height);
        return picture;
    }
    int rendersOf(int row) const
    {
        return int(
            std::count_if(renders.begin(), renders.end(), [&](const Render& r) { return r.row == row; }));
    }
};

// A window holding one RowColourGrid (or a grid derived from it, or a ProbeGrid that draws its rows for
// real), time driven by its own FakeClock.
template <class Grid = RowColourGrid>
struct RowPaintWindowOf {
    explicit RowPaintWindowOf(int width = 300, int height = 200)
    {
        window.resize(width, height);
        grid = new Grid(&window);
        grid->setGeometry(0, 0, width, height);
        grid->UseScrollingLayer = true;
    }
    // Shown, with the row layout complete; the caches, renders and probes start afresh.
    void settle()
    {
        window.show();
        processEventsUntil([this] { return grid->isOpen && grid->lastWidth > 0; });
        clock.advance(200);
        QCoreApplication::processEvents();
        // Opening does not size the layer yet.
        grid->AdjustScrollingLayerSize();
        grid->InvalidateAllCells();
        grid->resetProbes();
        if constexpr (requires { grid->renders.clear(); })
            grid->renders.clear();
    }

    // Paints the view rectangle region as the canvas does when it draws the layer into the view: into
    // a Graphics clipped to the region with its origin there, with the region in layer units, the zoom as
    // the scale and the layer point at the region's corner. Answers the whole view, transparent outside
    // the region, and the pass's answer in painted. The view is the last one erased, when nothing else
    // holds that: a scroll through many pages paints thousands (under the sanitizers, each picture made
    // afresh is memory mapped, cleared and unmapped again).
    std::shared_ptr<Picture> paint(const Rect& region, bool* painted = nullptr)
    {
        ++grid->paintsBegun;
        if (lastView && lastView.use_count() == 1 && lastView->Width() == grid->Width()
            && lastView->Height() == grid->Height())
            lastView->erase();
        else
            lastView = std::make_shared<Picture>(grid->Width(), grid->Height());
        const std::shared_ptr<Picture> view = lastView;
        Graphics content
            = view->Graphics().Clip(region.Left(), region.Top(), region.Width(), region.Height());
        const double zoom = grid->lZoom;
        const double left = region.Left() - grid->mbounds.left(), top = region.Top() - grid->mbounds.top();
        const TarvoGeometry::DoubleRect area(
            left / zoom, top / zoom, region.Width() / zoom, region.Height() / zoom);
        const bool answer = grid->Event_PaintScrollingLayer(
            content, area, zoom, std::ceil(left) / zoom, std::ceil(top) / zoom);
        if (painted)
            *painted = !answer;
        keepTestImage(view->image());
        return view;
    }
    // The zoom as the zoom step leaves it, the layout measured again.
    void zoom(double z)
    {
        grid->zoomState.mZoom = z;
        grid->lZoom = z;
        grid->layoutCache.headingspace = -1;
        grid->layoutCache.lockedrowspace = -1;
        grid->layoutCache.footerrowspace = -1;
        grid->AdjustScrollingLayerSize();
        grid->InvalidateAllCells();
    }
    std::shared_ptr<Picture> paintView(bool* painted = nullptr)
    {
        return paint(Rect(0, 0, grid->Width(), grid->Height()), painted);
    }
    // The view painted three times, as a view that stays unchanged is: a row's first draw keeps no
    // picture, nor does its second where it stands (a window exposed once); its third does. Answers the
    // third.
    std::shared_ptr<Picture> paintViewSettled()
    {
        paintView();
        paintView();
        return paintView();
    }

    FakeClock clock;
    DesktopWindow window;
    Grid* grid = nullptr;
    std::shared_ptr<Picture> lastView;
};
using RowPaintWindow = RowPaintWindowOf<>;

inline QRgb pixelAt(const Picture& picture, int x, int y)
{
    return picture.image().pixel(x, y);
}
