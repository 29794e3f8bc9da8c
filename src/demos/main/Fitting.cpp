// Fitting Tabulon1 to its content, through the grid's own text measuring: every row as tall as its
// tallest cell text (never below the default row height), every column as wide as the widest one-line
// content of its shown rows (between its minimum and maximum widths); and row pictures, ten blue discs
// made once and handed out at random.
#include "DemoWindow.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "Tabulon.h"

using TarvoTabulon::Tabulon;

void DemoWindow::FitCellTextHeights()
{
    Tabulon& g = *Tabulon1;
    for (int i = 0; i < g.RowCount(); ++i) {
        int height = int(g.DefaultRowHeight());
        for (int j = 0; j < g.ColumnCount(); ++j)
            height = std::max(height, g.CalculateCellTextHeightAt(i, j, -1));
        g.RowHeightAt(i, height);
    }
}

void DemoWindow::FitCellTextWidths()
{
    Tabulon& g = *Tabulon1;
    for (int i = 0; i < g.ColumnCount(); ++i) {
        const std::shared_ptr<TarvoTabulon::ListColumn> column = g.ColumnAttributesAt(i);
        if (!column)
            continue;
        qint64 width = column->MinWidthActual;
        for (int j = 0; j < g.RowCount(); ++j) {
            if (!g.RowHiddenAt(j))
                width = std::max<qint64>(width, g.CalculateCellTextWidthAt(j, i));
        }
        const QString expression = QString::number(width);
        if (column->WidthExpression != expression) {
            column->WidthExpression = expression;
            g.Redraw();
        }
    }
}

void DemoWindow::PopulateRowPictures(bool withPictures)
{
    while (rowPics.size() < 10) {
        std::shared_ptr<Picture> disc = BitmapForCaching(50, 50);
        Graphics& g = disc->Graphics();
        g.DrawingColor(Color::HSV(0.6, 1, rnd()));
        g.FillOval(5, 5, 45, 45);
        rowPics.push_back(std::move(disc));
    }
    Tabulon& g = *Tabulon1;
    for (int j = 0; j < g.RowCount(); ++j)
        g.RowPictureAt(j, withPictures ? rowPics[std::min(9, int(rnd() * 10))] : nullptr);
}

void DemoWindow::fitcelltextcheckbox_ValueChanged()
{
    FitCellTextHeights();
}

void DemoWindow::fitcelltextwidthcheckbox_Pressed()
{
    FitCellTextWidths();
}
