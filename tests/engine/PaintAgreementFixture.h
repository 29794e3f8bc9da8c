// Shared by the tests that hold what is painted against the geometry: a shown grid whose every cell is
// filled with a colour of its own and has no grid lines, no text and no selection, so that a pixel of
// the shown grid names the cell painted there; and the check that every such pixel lies in that cell's
// rectangle and hit-tests as that cell, and that no pixel hit-tests as a cell that is not painted there.
// The window's pixels (what the frames so far left on screen) are read as a whole repaint is.
#pragma once

#include "HorizontalBarRoom.h"
#include "MouseInputFixture.h"
#include "TarvoScrollerClass.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

struct MarkedCells : MouseInput {
    static constexpr int kMaxRows = 50;
    static constexpr int kMaxColumns = 7;

    explicit MarkedCells(int rows = 40, int columns = 6, int width = 90)
        : MouseInput(rows, columns, width, false)
    {
        Q_ASSERT(rows <= kMaxRows && columns <= kMaxColumns);
        mark(ds());
        g().settings.miGridLinesHorizontal = tbTabulonInternals::BorderStyles::None;
        g().settings.miGridLinesVertical = tbTabulonInternals::BorderStyles::None;
        // The overlay scroll bars are not part of the cells.
        g().PaintScroller = [](Graphics&, bool, const Rect&, const Rect&, int, int, bool, bool) { return true; };
    }

    // Gives each cell of the source its colour.
    static void mark(tbDataSource& source)
    {
        for (int r = 0; r < source.Count(); ++r) {
            for (int c = 0; c < source.ColumnCount(); ++c)
                source.CellBackgroundColor(r, c, markerOf(r, c));
        }
    }
    static Color markerOf(int row, int column)
    {
        return Color(quint32((4 + 5 * row) << 16 | (20 + 30 * column) << 8 | 0x80));
    }
    // The cell whose colour the pixel shows, if any, within a level or two: where a repaint's clip meets
    // the one before, the edge may be blended by a level.
    static std::optional<Pair> cellOf(QRgb p)
    {
        const int red = qRed(p) - 4 + 2, green = qGreen(p) - 20 + 2;
        if (std::abs(qBlue(p) - 0x80) > 2 || red < 0 || green < 0 || red % 5 > 4 || green % 30 > 4)
            return std::nullopt;
        const int row = red / 5, column = green / 30;
        if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
            return std::nullopt;
        return Pair { row, column };
    }
    static std::string name(const std::optional<Pair>& cell)
    {
        if (!cell)
            return "none";
        return std::to_string(cell->Left) + ":" + std::to_string(cell->Right);
    }

    // Zoomed, inset and scrolled as a user leaves it, then shown; answers the picture on screen.
    QImage showAt(double zoom, int inset = 0, double scrollX = 0, double scrollY = 0)
    {
        g().iInset(inset);
        g().Zoom(zoom);
        settle(120);
        g().ScrollPositionX(scrollX);
        g().ScrollPositionY(scrollY);
        settle(120);
        return grid->grab().toImage();
    }

    // Pixels where the picture and the geometry disagree: a cell's colour outside its rectangle or where
    // the hit test answers another cell, or a cell hit where it is not painted. The heading band is left
    // out: its hit test belongs to the rows. cellOfPixel names the cell a colour marks. Answers the count
    // and the first few, described.
    struct Disagreements {
        int count = 0;
        std::string first;
        int marked = 0; // pixels that show a cell
    };
    Disagreements disagreements(const QImage& shown, const std::function<std::optional<Pair>(QRgb)>& cellOfPixel = cellOf)
    {
        Disagreements found;
        std::ostringstream text;
        const int heading = int(std::ceil(g().Calculate_HeadingSpace(true)));
        // While the grid is scrolled sideways a separator line and its shadow mark the locked columns'
        // right edge: the last pixel inside it and the first outside.
        int separator = -10;
        if (g().iLockedColumnCount() > 0 && g().ScrollPositionX() > 0) {
            const TarvoGeometry::DoubleRect last
                = g().Calculate_RectFromCell(0, g().iLockedColumnCount() - 1, false, true);
            separator = int(std::ceil(last.right()));
        }
        // A press on a scroll bar is the bar's.
        std::vector<Rect> bars;
        for (TarvoScrollerClass* bar : { g().ScrollH.get(), g().ScrollV.get() }) {
            if (bar && bar->Visible())
                bars.push_back(bar->Bounds());
        }
        // Above the rows lies the inset, below them the inset and the room of a horizontal scroll bar
        // that stays; a click there may still find the nearest row.
        const int topMargin = heading + int(std::ceil(g().iInset() * g().Zoom()));
        const int bottomMargin = int(std::ceil(g().iInset() * g().Zoom()))
            + horizontalBarRoom(g());
        std::vector<int> xs = sampledXs;
        if (xs.empty()) {
            for (int x = 0; x < shown.width(); ++x)
                xs.push_back(x);
        }
        for (int y = heading; y < shown.height(); ++y) {
            for (const int x : xs) {
                if (x == separator - 1 || x == separator)
                    continue;
                if (std::any_of(bars.begin(), bars.end(), [&](const Rect& r) { return r.Contains(Point(x, y)); }))
                    continue;
                const std::optional<Pair> painted = cellOfPixel(shown.pixel(x, y));
                std::optional<Pair> hit = g().Find_CellFromXYDisplay(x, y);
                // Right of the columns.
                if (hit && hit->Right < 0)
                    hit.reset();
                std::string fault;
                if (painted)
                    ++found.marked;
                if (painted) {
                    const TarvoGeometry::DoubleRect r
                        = g().Calculate_RectFromCell(int(painted->Left), int(painted->Right), false, true);
                    // A pixel belongs to the cell that holds its top-left corner.
                    if (name(hit) != name(painted))
                        fault = "painted " + name(painted) + ", hit " + name(hit);
                    else if (x < r.left() || x >= r.right() || y < r.top() || y >= r.bottom())
                        fault = "painted " + name(painted) + " outside its rectangle";
                } else if (hit && y >= topMargin && y < shown.height() - bottomMargin) {
                    fault = "hit " + name(hit) + " where no cell is painted (#"
                        + QString::number(shown.pixel(x, y) & 0xFFFFFF, 16).toStdString() + ")";
                }
                if (fault.empty())
                    continue;
                if (++found.count <= 6)
                    text << " (" << x << "," << y << ") " << fault << ";";
            }
        }
        found.first = text.str();
        return found;
    }

    // What the window's pixels show of the grid, as the frames so far left them.
    QImage onScreen()
    {
        const QPoint at = grid->mapTo(&window, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(window.winId(), at.x(), at.y(), grid->width(), grid->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Time passes until the frame that the changes so far asked for is on screen; with justOne, until
    // the next frame is, whatever that frame asks for in turn.
    void awaitFrame(bool justOne = false)
    {
        QCoreApplication::processEvents();
        for (int turn = 0; turn < 50 && g().RefreshTimer->Mode() != 0; ++turn) {
            clock.advance(1);
            const bool ran = g().RefreshTimer->Mode() == 0;
            QCoreApplication::processEvents();
            if (justOne && ran)
                break;
        }
        QCoreApplication::processEvents();
    }

    // The view columns disagreements looks at; all when empty.
    std::vector<int> sampledXs;
};
