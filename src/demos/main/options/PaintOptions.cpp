// The painting and picture switches: pictures in every cell, the backdrop, the background pattern, the
// grid's line event, the window's cell painting hooks (which read their boxes each time they run, so the
// switches here only have the grid repaint) and the rows' pictures.
//
// Cell pictures are bounded: past kMostCellPictures cells the switch is refused with a message, since
// each picture holds a bitmap and the on-demand data source alone has 50,000,000 cells.
#include "DemoImages.h"
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "MessageBox.h"
#include "OptionPane.h"
#include "Picture.h"
#include "Tabulon.h"

#include <random>

using TarvoTabulon::Tabulon;

namespace {
constexpr qint64 kMostCellPictures = 100000;
} // namespace

double randomUnit()
{
    static std::mt19937_64 engine { std::random_device {}() };
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

void OptionPane::CellPictures_ValueChanged()
{
    Tabulon& g = TheView();
    if (CellPictures->Value()) {
        const qint64 cells = qint64(g.RowCount()) * g.ColumnCount();
        if (cells > kMostCellPictures) {
            MessageBox(QStringLiteral("CellPictures: %1 cells are too many for a picture each (at most %2)")
                           .arg(cells)
                           .arg(kMostCellPictures));
        } else {
            for (int c = 0; c < g.ColumnCount(); ++c) {
                for (int r = 0; r < g.RowCount(); ++r) {
                    const std::shared_ptr<Picture> picture = BitmapForCaching(100, 100);
                    const double hue = randomUnit();
                    const double saturation = randomUnit();
                    picture->Graphics().DrawingColor(Color::HSV(hue, saturation, 1));
                    picture->Graphics().FillOval(0, 0, 100, 100);
                    g.CellPictureAt(r, c, picture);
                }
            }
        }
    } else {
        for (int c = 0; c < g.ColumnCount(); ++c) {
            if (const std::shared_ptr<TarvoTabulon::ListColumn> column = g.ColumnAttributesAt(c))
                column->CellContainer.clear();
            // Reading first: a grid of millions of cells holds few pictures, and a removal repaints.
            for (int r = 0; r < g.RowCount(); ++r) {
                if (g.CellPictureAt(r, c))
                    g.CellPictureAt(r, c, nullptr);
            }
        }
    }
    g.Redraw();
}

void OptionPane::backdropimgcheck_ValueChanged()
{
    Tabulon& g = TheView();
    g.BackdropImage(backdropimgcheck->Value() ? DemoImages::background() : nullptr);
    g.Invalidate();
}

void OptionPane::BackgroundPatternCheck_ValueChanged()
{
    Tabulon& g = TheView();
    if (BackgroundPatternCheck->Value()) {
        auto pattern = std::make_shared<Picture>(4, 4);
        pattern->Graphics().DrawingColor(Color::RGB(221, 221, 221));
        pattern->Graphics().FillRectangle(0, 0, 4, 2);
        g.BackgroundPattern(pattern);
    } else {
        g.BackgroundPattern(nullptr);
    }
    g.Invalidate();
}

void OptionPane::GridlinePaintCheckBox_ValueChanged()
{
    // Either way: the window's handler of the line event reads the box.
    // The lines are part of the cached row pictures: those go too, so that the change shows at once.
    Tabulon& g = TheView();
    g.GridlinePaintEnabled(true);
    g.InvalidateAllCells();
    g.Invalidate();
}

void OptionPane::cellBGPaintCheckBox_ValueChanged()
{
    TheView().InvalidateAllCells();
}

void OptionPane::cellTextPaintCheckBox_ValueChanged()
{
    TheView().InvalidateAllCells();
}

void OptionPane::RowPicturesCheckbox_ValueChanged()
{
    if (auto* window = qobject_cast<DemoWindow*>(Window()))
        window->PopulateRowPictures(RowPicturesCheckbox->Value());
}
