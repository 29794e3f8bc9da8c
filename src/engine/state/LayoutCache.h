// Cached measures of the layout: band heights, column widths and edges, the scroller area.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include "Geometry.h"

#include <QString>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace enginestate {

// The side of a check-box picture, points; CBSize is it at the current scale.
constexpr int kCheckBoxSide = 18;
// Room the sort indicator takes from the heading text of the sort column, points (times the zoom on
// screen, the scale on paper).
constexpr int kSortIndicatorRoom = 20;
// The least room between a cell's or heading's text and each of its sides, points, on screen (times the
// zoom) as on paper: a text flush right must not run into a text flush left in the column beside it (as
// QTableView keeps a margin). A larger padding stays as it is.
constexpr int kTextMargin = 3;
constexpr int textInset(int padding)
{
    return std::max(padding, kTextMargin);
}

// Cached measures of the layout; -1 marks a cached height stale, an empty list a stale list.
struct LayoutCache {
    int headingspace = -1; // unzoomed heading space
    int lockedrowspace = -1; // where the scrolling rows begin: locked rows plus the inset
    int footerrowspace = -1;
    int miDynHeadingHeight = 0; // the heading height last measured from its texts
    // The heading's texts changed since they were measured: measured where its height is next read.
    bool headingMeasureDue = false;
    // How many times the heading's texts were measured: a batch of columns measures once.
    int headingMeasures = 0;
    // geometryAsItIs is sizing the layer: what it reads does not size it again.
    bool sizingAsItIs = false;
    // The first row changed since the last add-row completion, as the row tops were dropped from it:
    // the rows above it keep their pictures. kNoRowChanged when nothing said where (the whole view).
    static constexpr int kNoRowChanged = std::numeric_limits<int>::max();
    int rowsChangedFrom = kNoRowChanged;
    // Column widths in whole content pixels by display position, their zoomed copies, and the left
    // edges at the applied zoom (one more: the right edge of the last column).
    std::vector<int> CachedColumnWidths;
    std::vector<double> ScaledColumnWidths;
    std::vector<double> colx;
    // The left edges in content pixels without the inset, one more likewise (columnLefts()).
    std::vector<qint64> columnLefts;
    // The key of the last full width calculation.
    int calcwidthsLastViewWidth = 0;
    QString calcWidthsLastColWidthEx;
    // How the last full width calculation gave the vertical bar its room, where the rows decided it under
    // a heading measured from its titles (byRows): the heading heights it compared the rows with (the
    // lowest, and the one in the columns without the room, -1 when not measured) and the rows' height
    // then. Rows of another height that decide otherwise under those headings lay the columns out again.
    struct BarRoomDecision {
        bool byRows = false;
        bool taken = false;
        int lowestHeading = -1;
        int headingWithoutRoom = -1;
        qint64 rowsHeight = 0;
    } barRoom;
    // Set while a pass measures many cells at widths of its own (a fitted print height): after its first
    // row the text measures leave the column layout as it is instead of checking it cell by cell.
    bool columnWidthsHeld = false;
    // The area the scroll bars cover, view pixels.
    Rect ScrollerBounds { 0, 0, 100, 100 };
    int mLastWidth = 0; // the scrolling layer's width at the last ScrollingLayerSizeChanged
    // The layer width the last full width calculation gave, and whether the canvas dropped it (or the
    // scroller area that moved with it) as it came inside another size assignment, where a scroll bar
    // coming or going lays the columns out anew: applied once that assignment is over.
    int layoutLayerWidth = 0;
    bool layerWidthPending = false;
    // Set while the canvas's size and scrollability events are handled: what the canvas raises meanwhile,
    // answering the handling's own assignments, waits here for the handling's next pass instead of
    // running a handler inside itself.
    bool settlingLayout = false;
    bool layerSizeChanged = false;
    std::vector<std::pair<bool, bool>> scrollabilityChanges;
    // The group heading pinned at the top of the rows (-1: none) and its bottom, as the last
    // scrolling-layer pass placed it.
    int FloatingGroupHeading = -1;
    int FloatingGroupBottom = 0;
    // The scroll position (view pixels) that row-top snapping holds to.
    int LockTopsScrollPosition = 0;
    bool snappingToRowTops = false; // the snap's own scroll is under way
    // The side of a check box at the current scale, as last drawn.
    int CBSize = 0;
    // The show/hide link of the group row last drawn under the mouse: its row (ID, 0 when none), its left
    // edge from the row's heading left and its width, unzoomed. A press hits the link there alone.
    int GroupHideShowWidth = 0;
    int GroupHideShowLeft = 0;
    quint32 GroupHideShowRowID = 0;
};

} // namespace enginestate
