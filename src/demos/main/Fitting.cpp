// Fitting Tabulon1 to its content, through the grid's own text measuring: every row as tall as its
// tallest cell text (never below the default row height), every column as wide as the widest one-line
// content of its shown rows and as its heading (between its minimum and maximum widths); and row
// pictures, ten blue discs made once and handed out at random.
#include "DemoWindow.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopTextField.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "Tabulon.h"

#include <cmath>

using TarvoTabulon::Tabulon;

namespace {
// The width a column's heading needs on one line: its text in the heading's font, the room the grid
// keeps on both sides of it (the padding, at least its text margin) and the sort indicator's room, so
// that neither a fit nor a later sort wraps it. Cells whose content has no text width (progress bars)
// would otherwise leave the column narrower than its name.
int headingWidth(Tabulon& g, const TarvoTabulon::ListColumn& column, Graphics& measure)
{
    if (column.Heading->isEmpty())
        return 0;
    measure.FontName(column.HeadingTextFont->isEmpty() ? g.HeadingFont() : column.HeadingTextFont.get());
    measure.FontSize(column.HeadingFontSize > 0 ? double(column.HeadingFontSize) : double(g.HeadingFontSize()));
    measure.Bold(column.HeadingTextBold);
    measure.Italic(column.HeadingTextItalic);
    return int(std::ceil(measure.TextWidth(column.Heading))) + 2 * enginestate::textInset(g.CellPadding())
        + enginestate::kSortIndicatorRoom;
}
} // namespace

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
    const std::shared_ptr<Picture> scratch = BitmapForCaching(1, 1);
    for (int i = 0; i < g.ColumnCount(); ++i) {
        const std::shared_ptr<TarvoTabulon::ListColumn> column = g.ColumnAttributesAt(i);
        if (!column)
            continue;
        qint64 width = column->MinWidthActual;
        for (int j = 0; j < g.RowCount(); ++j) {
            if (!g.RowHiddenAt(j))
                width = std::max<qint64>(width, g.CalculateCellTextWidthAt(j, i));
        }
        width = std::max<qint64>(width, headingWidth(g, *column, scratch->Graphics()));
        // The grid never makes a column wider than its maximum.
        if (column->MaxWidthActual > 0)
            width = std::min<qint64>(width, std::max<qint64>(column->MaxWidthActual, column->MinWidthActual));
        const QString expression = QString::number(width);
        if (column->WidthExpression != expression) {
            column->WidthExpression = expression;
            g.Redraw();
        }
    }
    // The widths field shows what the columns now have.
    tfWidths->Text(g.ColumnWidths());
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
