// The frame of one scrolling-layer paint pass: what the set-up computes once (ScrollingLayerPass.cpp),
// what the row loop fills (RowPaint.cpp and the row steps of the other paint files), and what the steps
// after the loop read. It lives for one call of Event_PaintScrollingLayer; nothing of it is kept.
//
// Units. g draws in layer units times scale (the zoom: the canvas draws the layer straight into the
// view); positions in g are "g units". A view position v lies in g at v + xOff (or yOff). Row segments
// are cut from the zoomed layer: segment s covers the zoomed layer x from s x segmentWidth on, and the
// zoomed layer x 0 lies in g at -originX x scale.
//
// Regions: the body (scrolling columns over body rows and the empty rows past the last), the fixed rows
// (scrolling columns over the locked rows, the footer rows and the floating group heading), the locked
// columns (over body rows) and the corner (locked columns over locked and footer rows). What the footer
// rows draw in the fixed rows and the corner is kept apart.
#pragma once

#include "Color.h"
#include "Geometry.h"
#include "TarvoGeometry.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Graphics;
class Picture;

// A picture filed for drawing at (x, y) in g units, at its own size, or cut to height when that is
// lower. A row whose cells reach into the rows below (a row span, a cell's own height) is drawn down to
// reach; below its own band its picture holds only those cells. An erase clears the band alone.
struct PlacedPicture {
    std::shared_ptr<Picture> picture;
    // No picture kept: renders the one to draw, at the moment it is drawn.
    std::function<std::shared_ptr<Picture>()> render;
    double x = 0;
    double y = 0;
    double height = 0; // 0: the whole picture
    double reach = 0; // 0: height
};

struct ScrollingLayerFrame {
    ScrollingLayerFrame(
        Graphics& g, const TarvoGeometry::DoubleRect& area, double scale, double originX, double originY)
        : g(g)
        , area(area)
        , scale(scale)
        , originX(originX)
        , originY(originY)
    {
    }

    // As the canvas handed them over.
    Graphics& g;
    TarvoGeometry::DoubleRect area;
    double scale;
    double originX;
    double originY;

    double t0 = 0; // microseconds at the start of the pass
    double xOff = 0;
    double yOff = 0;
    bool drawFocus = false;
    bool gridLinesRequired = false;
    bool cellBordersRequired = false;

    // Segments: the width (the view's, at least 1), the first in view, the display column at the left
    // edge of segments s0 ... s0 + 3 (the column count past the last column), and the segments in view
    // that the area touches (0: s0, 1: s0 + 1).
    int segmentWidth = 1;
    int s0 = 0;
    std::array<int, 4> colB {};
    std::array<bool, 2> segmentInArea {};

    TarvoGeometry::DoubleRect r; // area snapped outward to whole units
    int columnCount = 0;
    int rowCount = 0;
    int lockedRowCount = 0;
    int footerRowCount = 0;
    int lockedColumnCount = 0;
    int headingSpace = 0; // zoomed
    int lockedColumnsWidth = 0; // zoomed
    int firstVisibleColumn = 0;
    int lastVisibleColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
    int areaLastRow = 0; // lastRow without the reach of a running folder animation
    bool smallArea = false; // the area is under half the view's height
    double scrolledY = 0; // how far the view scrolled down since the last paint (zoomed)
    std::vector<int> paintList;

    // Written by the row loop.
    int rowShift = 0; // the shift of the rows below an opening gap; kept from row to row
    bool lazy = false; // the time box ran out: no new segment is rendered in this pass

    std::vector<PlacedPicture> bodyRowPictures;
    std::vector<PlacedPicture> fixedRowPictures;
    std::vector<PlacedPicture> lockedColumnPictures;
    std::vector<PlacedPicture> cornerPictures;
    std::vector<PlacedPicture> footerRowPictures; // the fixed rows' of footer rows
    std::vector<PlacedPicture> footerCornerPictures; // the corner's of footer rows

    // The painted cells' grid geometry by region (GridRects.cpp), for the lines drawn once per region
    // after the loop. With cell borders: grid rectangles by grid cell key, left and width in zoomed
    // layer units, top at the row's top in g. With grid lines: the x positions of the column lines in
    // zoomed layer units, and the y positions of the row lines in g.
    std::map<qint64, TarvoGeometry::DoubleRect> bodyGridRects;
    std::map<qint64, TarvoGeometry::DoubleRect> fixedRowGridRects;
    std::map<qint64, TarvoGeometry::DoubleRect> lockedColumnGridRects;
    std::map<qint64, TarvoGeometry::DoubleRect> cornerGridRects;
    std::map<qint64, TarvoGeometry::DoubleRect> footerRowGridRects;
    std::map<qint64, TarvoGeometry::DoubleRect> footerCornerGridRects;
    std::vector<int> columnLineXs;
    std::vector<int> bodyRowLineYs;
    std::vector<int> lockedRowLineYs;
    std::vector<int> footerRowLineYs;

    bool isLockedRow(int row) const { return row < lockedRowCount; }
    bool isFooterRow(int row) const { return row >= rowCount - footerRowCount && row < rowCount; }
    // Locked and footer rows keep their places on the view.
    bool isFixedRow(int row) const { return isLockedRow(row) || isFooterRow(row); }
};

// The row the loop is at: its display index, base height (layer units), top in g, drawn height (down
// to where the next row of its band begins), the height of its pictures (its base height times the
// scale, rounded up: the same whatever the scroll position, so that cached pictures stay current) and
// how far down its tall cells reach from its top (h when it has none).
struct PaintedRow {
    int row = 0;
    int baseHeight = 0;
    int y = 0;
    int h = 0;
    int pictureHeight = 0;
    int reach = 0;
};

// Draws a region's filed pictures, the last filed first: where two overlap, the one filed earlier lies
// on top (RowPaint.cpp). erase: the area under each is first cleared and filled with that colour.
void drawFiledPictures(
    Graphics& g, const std::vector<PlacedPicture>& pictures, std::optional<Color> erase = std::nullopt);
