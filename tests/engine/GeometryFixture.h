// Shared by the geometry tests: a grid of given column widths, laid out exactly, open but not shown,
// whose zoom and scroll position a test sets directly.
#pragma once

#include "EngineFixture.h"
#include "ListColumn.h"

#include <initializer_list>

using DoubleRect = TarvoGeometry::DoubleRect;

// A grid of the given column widths (laid out exactly: no fill, no minimum) over rows 20 high, in a
// control 400 x 300; not shown, but open, so that what the canvas is given is stored.
struct Cells {
    explicit Cells(std::initializer_list<const char*> widths, int rows = 5)
    {
        window.resize(400, 300);
        grid = new ProbeGrid(&window);
        grid->setGeometry(0, 0, 400, 300);
        grid->settings.mAllowsUnderflow = true;
        grid->settings.mAllowsOverflow = true;
        ds().ColumnCount(int(widths.size()));
        int p = 0;
        for (const char* w : widths) {
            ds().Column(p)->MinWidthExpression = QStringLiteral("0");
            ds().Column(p++)->WidthExpression = QString::fromUtf8(w);
        }
        fillRows(ds(), rows);
        grid->isOpen = true;
        grid->lastWidth = 400;
        grid->lastHeight = 300;
    }
    ~Cells() { grid->isOpen = false; }
    tbDataSource& ds() { return *grid->iDataSource; }
    void heading(int height)
    {
        grid->header.miHasHeading = true;
        grid->iHeadingHeight(height);
    }
    void view(double zoom, double scrollX, double scrollY = 0)
    {
        grid->zoomState.mZoom = zoom;
        grid->lZoom = zoom;
        grid->mbounds = DoubleRect(-scrollX, -scrollY, 10000, 10000);
        grid->layoutCache.headingspace = -1;
        grid->layoutCache.lockedrowspace = -1;
        grid->layoutCache.footerrowspace = -1;
    }
    DoubleRect content(int row, int column)
    {
        return grid->Calculate_RectFromCell(row, column, false, false);
    }
    DoubleRect inView(int row, int column) { return grid->Calculate_RectFromCell(row, column, false, true); }

    FakeClock clock;
    DesktopWindow window;
    ProbeGrid* grid = nullptr;
};
