// The window's own drawing over the grid, each part while its box on the options panel is ticked: cell
// backgrounds by hierarchy level and selection, cell texts (right-aligned with a shadow when selected, on
// a rounded bar of the cell's colour), heading backgrounds, an inset frame in every cell, a labelled box
// on every fifth row of the overlay, and scroll bars of the demo's style. The boxes are read at every
// call, so nothing here holds state. The disclosure triangles and calendar icons stay the grid's.
//
// W and H below are the width and height of the graphics the grid hands over.
#include "DemoWindow.h"

#include "DataSource.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "Graphics.h"
#include "OptionScroller.h"
#include "Tabulon.h"

#include <algorithm>
#include <cmath>

using TarvoTabulon::Tabulon;

namespace {
bool ticked(const DesktopCheckBox* box)
{
    return box && box->Value();
}

// Line t of 0 .. n over n, as 0 where n is 0: a band of no height draws its one line at the start.
double fraction(double t, double n)
{
    return n > 0 ? t / n : 0.0;
}
} // namespace

bool DemoWindow::Tabulon1_PaintCellBackground(Graphics& g, int row, int column)
{
    if (!ticked(OptionWindow->OptionPane1()->cellBGPaintCheckBox))
        return false;
    Tabulon& grid = *Tabulon1;
    if (grid.CellSelected(row, column) || grid.RowSelected(row)) {
        g.DrawingColor(Color::HSV(0.55, 0.5, 0.9));
    } else {
        // Groups (depth -1) are grey; each level deeper is one step bluer, up to full saturation.
        const int depth = grid.DataSource()->RowDepth(row);
        g.DrawingColor(Color::HSV(0.55, 0.1 + depth / 10.0, 0.95));
    }
    g.FillRectangle(0, 0, g.Width(), g.Height());
    return true;
}

QString DemoWindow::headingCaption(int column, double width)
{
    // The joined texts of the column, as far as a line of this width can show: a glyph is at least a
    // point wide, so no more characters than points are needed, and a paint never walks a million rows.
    Tabulon& grid = *Tabulon1;
    const qsizetype enough = qsizetype(std::max(0.0, width)) + 2;
    QString caption;
    const int count = grid.RowCount();
    for (int i = 0; i < count && caption.size() < enough; ++i) {
        if (i > 0)
            caption += QLatin1Char('\n');
        caption += grid.Cell(i, column);
    }
    return caption;
}

bool DemoWindow::Tabulon1_PaintCellText(Graphics& g, int row, int column, double& x, int y, double& width)
{
    Q_UNUSED(width);
    if (!ticked(OptionWindow->OptionPane1()->cellTextPaintCheckBox))
        return false;
    Tabulon& grid = *Tabulon1;
    const double w = g.Width(), h = g.Height();
    g.FontSize(13);
    // A heading's caption (row -1) is no group, no selected cell and holds no colour.
    if (row < 0) {
        g.DrawingColor(Color::RGB(0, 0, 0));
        g.DrawText(headingCaption(column, w - 5), x, y, w - 5, true);
        return true;
    }
    const QString s = grid.Cell(row, column);
    if (grid.RowIsGroupAt(row)) {
        // The grid draws the group's content itself, in this colour and style.
        g.DrawingColor(Color::RGB(255, 0, 0));
        g.Italic(true);
        return false;
    }
    if (grid.CellSelected(row, column)) {
        const double t = g.TextWidth(s);
        g.DrawingColor(Color::RGB(0, 0, 0, 0xEF));
        g.DrawText(s, w - t, y + 1);
        g.DrawingColor(Color::RGB(255, 255, 255));
        g.DrawText(s, w - t, y);
        return true;
    }
    const QVariant value = grid.CellValueAt(row, column, QVariant());
    if (value.metaType() == QMetaType::fromType<Color>()) {
        g.DrawingColor(value.value<Color>());
        g.FillRoundRectangle(x, 2, w, h - 4, h - 6, h - 6);
        g.DrawingColor(Color::RGB(255, 255, 255));
        g.DrawText(s, x + 10, y, w - 20, true);
        return true;
    }
    g.DrawingColor(Color::RGB(0, 0, 0));
    g.DrawText(s, x, y, w - 5, true);
    return true;
}

bool DemoWindow::Tabulon1_PaintHeaderBackGround(Graphics& g, int column, int x, int width)
{
    if (!ticked(OptionWindow->OptionPane1()->HeadingBGPaintCheckBox))
        return false;
    Tabulon& grid = *Tabulon1;
    const double h = g.Height();
    const int w = width;
    if (column == grid.SortingColumn()) {
        // A grey gradient, darker at the top.
        for (int n = int(h); n >= 0; --n) {
            g.DrawingColor(Color::HSV(0, 0, 0.7 - 0.2 * fraction(h - n, h)));
            g.DrawLine(x, n, x + w, n);
        }
        g.DrawingColor(Color::RGB(0x66, 0x66, 0x66));
        g.DrawRectangle(x, 0, w, h);
        return true;
    }
    if (column == -1) {
        g.DrawingColor(Color::RGB(0, 0, 255));
        return false;
    }
    g.DrawingColor(Color::RGB(0xAA, 0xAA, 0xAA));
    g.FillRectangle(x, 0, w, h);
    g.DrawingColor(Color::RGB(0x88, 0x88, 0x88));
    g.DrawLine(x, 0, x, h);
    g.DrawLine(x, h, x + w, h);
    if (column == grid.ColumnCount() - 1)
        g.DrawLine(x + w - 1, 0, x + w - 1, h);
    // The lower half darkens toward the bottom edge: transparency 255 (none shows) down to 185.
    const int m = int(h * 0.5);
    const int d = int(h - m);
    for (int i = m; i <= h; ++i) {
        g.DrawingColor(Color::RGB(0, 0, 0, int(185 + 70 * fraction(h - i, d))));
        g.DrawLine(x, i, x + w, i);
    }
    return true;
}

bool DemoWindow::Tabulon1_PaintGridline(Graphics& g, int row, int column, const Rect& r)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    if (!ticked(OptionWindow->OptionPane1()->GridlinePaintCheckBox))
        return false;
    // In the colour the grid left; the grid then draws its own lines and borders too.
    g.DrawRectangle(r.Left() + 1, r.Top() + 1, r.Width() - 2, r.Height() - 2);
    return false;
}

QString DemoWindow::zoomLabel(double zoom)
{
    // Whole percentages show without decimals, and a product such as 1.1 x 100 without its binary tail.
    return QString::number(zoom * 100, 'g', 7) + QLatin1Char('%');
}

void DemoWindow::Tabulon1_ZoomChanged()
{
    logEvent("ZoomChanged", "Zoom", Tabulon1->Zoom());
    if (DesktopLabel* label = OptionWindow->OptionPane1()->Label3)
        label->Text(zoomLabel(Tabulon1->Zoom()));
}

bool DemoWindow::Tabulon1_PaintOverlayLayer(Graphics& g, const Rect& area, double scale, double x, double y)
{
    Q_UNUSED(area);
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (!ticked(OptionWindow->OptionPane1()->OverlayPaintCheckBox))
        return false;
    Tabulon& grid = *Tabulon1;
    // The boxes run over columns 3 to 5; a grid with fewer columns has nothing to mark.
    if (grid.ColumnCount() < 6)
        return false;
    // The rows shown, top to bottom, wherever their band lies (locked, scrolling, footer): a walk down the
    // view, so that a paint visits the few rows in sight however many rows lie between the bands.
    const double zoom = grid.Zoom() > 0 ? grid.Zoom() : 1.0;
    const int height = grid.Height();
    for (double y = 1; y <= height;) {
        const int i = grid.RowFromXY(0, int(y), true);
        if (i < 0) {
            ++y;
            continue;
        }
        const Rect cell = grid.CalculateViewRectForCellAt(i, 3);
        y = std::max(y + 1, cell.Top() + grid.RowHeightAt(i) * zoom);
        if (i % 5 != 0)
            continue;
        const Rect box = cell.Union(grid.CalculateViewRectForCellAt(i, 5));
        g.FontSize(13 * scale);
        g.DrawingColor(Color::RGB(255, 255, 170));
        g.FillRectangle(box.Left(), box.Top(), box.Width(), box.Height());
        g.DrawingColor(Color::RGB(0, 0, 0));
        g.DrawRectangle(box.Left(), box.Top(), box.Width(), box.Height());
        g.DrawText(QStringLiteral("Span row %1").arg(i), box.Left() + 10, box.Top() + g.TextHeight() + 1);
    }
    return false;
}

bool DemoWindow::Tabulon1_PaintScroller(Graphics& g,
    bool vertical,
    const Rect& bounds,
    const Rect& thumb,
    double maximum,
    double value,
    bool hovered,
    bool dragging)
{
    Q_UNUSED(vertical);
    if (!ticked(OptionWindow->OptionPane1()->customScrollersCheck))
        return false;
    Tabulon& grid = *Tabulon1;
    const Color outline = grid.invertcolor(Color::RGB(128, 128, 128));
    if (!grid.AutoHideScrollers()) {
        g.DrawingColor(grid.invertcolor(Color::RGB(170, 170, 170)));
        g.FillRectangle(bounds.Left(), bounds.Top(), bounds.Width(), bounds.Height());
        g.DrawingColor(outline);
        g.DrawRectangle(bounds.Left(), bounds.Top(), bounds.Width(), bounds.Height());
    }
    const int shade = dragging ? 51 : hovered ? 85 : 119;
    g.DrawingColor(grid.invertcolor(Color::RGB(shade, shade, shade)));
    g.FillRectangle(thumb.Left(), thumb.Top(), thumb.Width(), thumb.Height());
    g.DrawingColor(outline);
    g.DrawRectangle(thumb.Left(), thumb.Top(), thumb.Width(), thumb.Height());
    // White at the start, black at the end; a bar with nothing to scroll stands at its start.
    const double brightness = maximum > 0 ? std::clamp(1 - value / maximum, 0.0, 1.0) : 1.0;
    g.DrawingColor(grid.invertcolor(Color::HSV(0, 0, brightness)));
    g.FillOval(thumb.HorizontalCenter() - 2, thumb.VerticalCenter() - 2, 4, 4);
    return true;
}

bool DemoWindow::Tabulon1_PaintDisclosureWidget(Graphics& g, int row, int& x, int& y, int& width, int& height)
{
    Q_UNUSED(g);
    Q_UNUSED(row);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(width);
    Q_UNUSED(height);
    return false;
}

bool DemoWindow::Tabulon1_PaintDatePickerIcon(Graphics& g, int row, int column, int& x)
{
    Q_UNUSED(g);
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(x);
    return false;
}
