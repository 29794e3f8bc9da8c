// Shared by the engine tests: an engine in a shown window on the offscreen platform with time driven by
// a FakeClock, an engine that counts its repaint requests and records what its refresh passes ask the
// framework to repaint, and a data source whose notifications a test can raise.
#pragma once

#include "DataSource.h"
#include "DesktopWindow.h"
#include "EngineMaps.h"
#include "TestSupport.h"
#include "Timer.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <vector>

// Counts whole-view repaint requests and records the rectangles the refresh passes redisplay. Its rows
// are laid out by a stand-in geometry when rowHeight is set: row r at y = 20 r, 20 high, in view pixels.
class ProbeGrid : public tbTabulonInternals {
public:
    using tbTabulonInternals::tbTabulonInternals;

    int refreshes = 0; // Refresh(false)
    int immediateRefreshes = 0; // Refresh(true)
    int invalidations = 0; // Invalidate()
    std::vector<Rect> redisplayed;
    int rowHeight = 0;
    std::function<void()> onCellRect; // runs whenever a cell rectangle is asked for

    void Refresh(bool immediately) override
    {
        ++(immediately ? immediateRefreshes : refreshes);
        tbTabulonInternals::Refresh(immediately);
    }
    void Invalidate() override
    {
        ++invalidations;
        tbTabulonInternals::Invalidate();
    }
    DoubleRect Calculate_RectFromCell(int row, int column, bool scaled, bool view) override
    {
        if (onCellRect)
            onCellRect();
        if (rowHeight <= 0)
            return tbTabulonInternals::Calculate_RectFromCell(row, column, scaled, view);
        return DoubleRect(0, double(row) * rowHeight, 100, rowHeight);
    }
    void resetProbes()
    {
        refreshes = immediateRefreshes = invalidations = 0;
        redisplayed.clear();
    }
    // Puts a stand-in picture of the row in the focused scrolling cache, as a paint would.
    void cacheRow(int row) { maps->mRenderedRows[iDataSource->RowID(row)]; }
    bool rowCached(int row) { return maps->mRenderedRows.contains(iDataSource->RowID(row)); }

protected:
    void setNeedsDisplayInRect(const Rect& r) override
    {
        redisplayed.push_back(r);
        tbTabulonInternals::setNeedsDisplayInRect(r);
    }
};

// A grid whose horizontal scroller shows or not as the test says, 15 pixels high.
class ScrollerGrid : public ProbeGrid {
public:
    using ProbeGrid::ProbeGrid;
    bool horizontalScroller = false;
    bool HorizontalScrollerIsVisible() override { return horizontalScroller; }
    int ScrollbarSpace() override { return 15; }
};

// A data source whose protected notifications and registrations tests can reach.
class NotifyingSource : public tbDataSource {
public:
    using tbDataSource::RaiseCellChanged;
    using tbDataSource::RaiseColumnAdded;
    using tbDataSource::RaiseCountChanged;
    using tbDataSource::RaiseDataChanged;
    using tbDataSource::RaiseRowChanged;
    using tbDataSource::RaiseSelectionChanged;

    // Registrations of this view, dead or alive.
    int registrationsOf(const HostView* view) const
    {
        int n = 0;
        for (const HostViewRef& entry : HostViews)
            n += entry.view == view ? 1 : 0;
        return n;
    }
};

// A window holding one engine. Time is the test's FakeClock, which must exist before the engine so that
// every timer armed waits for advance().
struct WindowedGrid {
    explicit WindowedGrid(int width = 300, int height = 200)
    {
        window.resize(width, height);
        grid = new ProbeGrid(&window);
        grid->setGeometry(0, 0, width, height);
    }
    void show()
    {
        window.show();
        processEventsUntil([this] { return grid->isOpen && grid->lastWidth > 0; });
    }
    // Shown, with everything that showing it armed run; the probes start afresh.
    void settle(FakeClock& clock)
    {
        show();
        clock.advance(200);
        QCoreApplication::processEvents();
        grid->resetProbes();
    }

    DesktopWindow window;
    ProbeGrid* grid = nullptr;
};

// One engine in a window, with its own clock.
struct GridWindow {
    explicit GridWindow(int width = 300, int height = 200)
        : view(width, height)
        , grid(view.grid)
    {
    }
    void settle() { view.settle(clock); }
    // Runs the refresh pass that is due and delivers the paints it asked for.
    void pass()
    {
        clock.advance(5);
        QCoreApplication::processEvents();
    }

    FakeClock clock;
    WindowedGrid view;
    ProbeGrid* grid;
};

// Rows with texts 0 ... n - 1 in one column.
inline void fillRows(tbDataSource& source, int n)
{
    if (source.ColumnCount() == 0)
        source.AddColumn(QStringLiteral("A"));
    for (int i = 0; i < n; ++i)
        source.AddRow(QString::number(i));
}

// Rows of the given heights in one column; 0 makes a hidden row of the default height.
inline void fillRowsOfHeights(tbDataSource& source, const std::vector<int>& heights)
{
    fillRows(source, int(heights.size()));
    for (int row = 0; row < int(heights.size()); ++row) {
        if (heights[std::size_t(row)] == 0)
            source.RowHiddenAssign(row, true);
        else
            source.RowHeight(row, heights[std::size_t(row)]);
    }
}

// A plain red, set as a colour and looked for again where it lands.
inline constexpr Color kRed { 0x00FF0000u };
