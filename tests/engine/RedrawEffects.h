// What a setting's assignment asks to be redrawn, told from what it drops and what it asks the canvas
// to repaint, on an open grid of three rows whose first row, header and grid-line patterns are cached.
#pragma once

#include "EngineFixture.h"
#include "Picture.h"

#include <functional>
#include <gtest/gtest.h>

enum class Redraw {
    Nothing, // no picture dropped, no repaint asked for
    Refresh, // a repaint at the next refresh, no picture dropped
    GridH, // the horizontal grid-line pattern dropped, the view marked
    GridV,
    AllCells, // every row picture dropped, the header kept
    Header, // the header dropped, the rows kept
    Rerender, // rows and header dropped
    Everything, // rows and header dropped, repainted at once
};

struct SettingCase {
    const char* name;
    std::function<void(ProbeGrid&)> assign;
    std::function<bool(ProbeGrid&)> readsBack;
    Redraw redraw;
};

struct RedrawEffects : ::testing::Test {
    RedrawEffects()
    {
        fillRows(*w.grid->iDataSource, 3);
        w.settle();
    }
    void cacheEverything()
    {
        ProbeGrid& g = *w.grid;
        w.pass();
        g.cacheRow(0);
        g.maps->RenderedHeading.emplace();
        g.maps->RenderedHeading->emplace(0, nullptr);
        g.renderCache.gridH = std::make_shared<Picture>(1, 1);
        g.renderCache.GridV = std::make_shared<Picture>(1, 1);
        g.resetProbes();
    }
    void check(const SettingCase& c)
    {
        SCOPED_TRACE(c.name);
        cacheEverything();
        ProbeGrid& g = *w.grid;
        c.assign(g);
        EXPECT_TRUE(c.readsBack(g));
        const bool rows = !g.rowCached(0);
        const bool heading = g.maps->RenderedHeading->empty();
        const bool gridH = !g.renderCache.gridH, gridV = !g.renderCache.GridV;
        const bool repaint = g.refreshes + g.invalidations + g.immediateRefreshes > 0;
        switch (c.redraw) {
        case Redraw::Nothing:
            EXPECT_FALSE(rows || heading || gridH || gridV || repaint);
            break;
        case Redraw::Refresh:
            EXPECT_FALSE(rows || heading || gridH || gridV);
            EXPECT_GT(g.refreshes, 0);
            EXPECT_EQ(g.immediateRefreshes, 0);
            break;
        case Redraw::GridH:
        case Redraw::GridV:
            EXPECT_FALSE(rows || heading);
            EXPECT_EQ(gridH, c.redraw == Redraw::GridH);
            EXPECT_EQ(gridV, c.redraw == Redraw::GridV);
            EXPECT_GT(g.invalidations, 0);
            break;
        case Redraw::AllCells:
            EXPECT_TRUE(rows);
            EXPECT_FALSE(heading);
            EXPECT_GT(g.invalidations, 0);
            EXPECT_EQ(g.immediateRefreshes, 0);
            break;
        case Redraw::Header:
            EXPECT_FALSE(rows);
            EXPECT_TRUE(heading);
            EXPECT_EQ(g.immediateRefreshes, 0);
            break;
        case Redraw::Rerender:
            EXPECT_TRUE(rows && heading);
            EXPECT_EQ(g.immediateRefreshes, 0);
            break;
        case Redraw::Everything:
            EXPECT_TRUE(rows && heading);
            EXPECT_GT(g.immediateRefreshes, 0);
            break;
        }
    }

    GridWindow w;
};
