// The toolbar's cell actions on Tabulon1: one text for the whole table, a column or a row ("Set Cells:"),
// and random cell formats, help tags, cell and row heights, border sides and border colours. Loops read
// their bounds from the grid before every pass.
#include "Convert.h"
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"
#include "Tabulon.h"

#include <QFontDatabase>

using TarvoTabulon::Tabulon;

namespace {
// A border style from ThinDotted (2) to Raised (6).
Tabulon::BorderStyles borderStyle(double r)
{
    // Rounding maps 0 to 1 onto 2 to 6: 0.1 gives 2.4 and so 2, 0.5 gives 4, 0.9 gives 5.6 and so
    // 6. The two end styles come up half as often as the others, since only half a rounding step
    // falls to each.
    return Tabulon::BorderStyles(qint64(Round(r * 4 + 2)));
}
} // namespace

// Builds one block of random numbers, fields parted by tabs and lines by line feeds, and hands it
// to the grid in a single call. AddRowMethodSelection picks the target: 0 the whole table, 1 the
// first column, 2 the first row. With another value one number is built and nothing is written.
void DemoWindow::SetCells(int count)
{
    showProgress(QStringLiteral("Building Data"));
    Tabulon& g = *Tabulon1;
    const int columns = g.ColumnCount();
    // Both bounds are inclusive, so zero still means one line or one field; that is why
    // lines.first() below has an entry to return for a single row.
    int lastLine = 0, lastField = 0;
    switch (AddRowMethodSelection) {
    case 0:
        lastLine = count;
        lastField = columns - 1;
        break;
    case 1:
        lastLine = count;
        break;
    case 2:
        lastField = columns - 1;
        break;
    }
    QStringList lines;
    lines.reserve(lastLine + 1);
    QStringList fields;
    for (int i = 0; i <= lastLine; ++i) {
        fields.clear();
        for (int j = 0; j <= lastField; ++j)
            fields << QString::number(rnd() * 1000, 'g', 15);
        lines << fields.join(QLatin1Char('\t'));
    }
    const QString text = lines.join(QLatin1Char('\n'));
    showProgress(QStringLiteral("Setting Values"));
    switch (AddRowMethodSelection) {
    case 0:
        // An index of -1 stands for all rows or all columns, and the text is spread over them.
        g.Cell(-1, -1, text);
        break;
    case 1:
        g.Cell(-1, 0, text);
        break;
    case 2:
        g.Cell(0, -1, lines.first());
        break;
    }
    showProgress(QStringLiteral("done"));
}

void DemoWindow::AddRowMethod_SelectionChanged()
{
    // Kept in a member because SetCells reads it twice, once for the size of the text and once for
    // its target.
    AddRowMethodSelection = AddRowMethod->SelectedRowIndex();
}

void DemoWindow::PushButton22_Pressed()
{
    SetCells(mCount);
    Tabulon1->Invalidate();
}

void DemoWindow::PushButton13_Pressed()
{
    Tabulon& g = *Tabulon1;
    // Without installed fonts the cells keep theirs.
    const QStringList families = QFontDatabase::families();
    // At most the first ten families are used; fewer if the system has fewer.
    const int fontCount = std::min<int>(families.size(), 10);
    for (int i = 0; i < g.RowCount(); ++i) {
        // Truncation keeps the index below fontCount as long as rnd() stays below 1. With no fonts
        // it is 0, and the check on the next line keeps it from being used.
        const int pick = int(fontCount * rnd());
        const QString font = fontCount > 0 ? families[pick] : QString();
        for (int j = 0; j < g.ColumnCount(); ++j) {
            g.CellBoldAt(i, j, true);
            g.CellItalicAt(i, j, true);
            if (!font.isEmpty())
                g.CellFontNameAt(i, j, font);
            // Sizes run from 5 to 14: 0.73 gives 12.3, cut to 12.
            g.CellFontSizeAt(i, j, int(rnd() * 10 + 5));
            // Half brightness keeps the text dark, while the background below has full brightness
            // and half saturation, so the two stay apart whatever hues are drawn.
            g.CellTextColorAt(i, j, Color::HSV(rnd(), 1, 0.5));
            g.CellBackgroundColorAt(i, j, Color::HSV(rnd(), 0.5, 1));
        }
        g.InvalidateRowAt(i);
    }
}

void DemoWindow::PushButton12_Pressed()
{
    Tabulon& g = *Tabulon1;
    for (int i = 0; i < g.RowCount(); ++i) {
        // Each cell's own text becomes its help tag; later changes to the cell do not reach the
        // tag.
        for (int j = 0; j < g.ColumnCount(); ++j)
            g.CellHelpTagAt(i, j, g.Cell(i, j));
    }
}

void DemoWindow::PushButton8_Pressed()
{
    Tabulon& g = *Tabulon1;
    for (int i = 0; i < g.RowCount(); ++i) {
        const int column = int((g.ColumnCount() - 1) * rnd());
        const bool animate = AnimateCheck->Value();
        // Starts from the row's present height, so a cell is never made lower than that: a row of
        // 40 with 0.5 drawn gives 55.
        const int height = int(g.RowHeightAt(i) + rnd() * 30);
        g.CellHeightAt(i, column, animate, height);
    }
}

void DemoWindow::PushButton27_Pressed()
{
    Tabulon& g = *Tabulon1;
    // Heights fall on six steps from 20 to 50: 0.25 gives 1.25, rounded to 1, and so 26.
    for (int i = 0; i < g.RowCount(); ++i)
        g.RowHeightAt(i, 20 + 6 * int(Round(rnd() * 5)));
}

void DemoWindow::PushButton19_Pressed()
{
    Tabulon& g = *Tabulon1;
    for (int i = 0; i <= g.RowCount() - 1; ++i) {
        for (int j = 0; j <= g.ColumnCount() - 1; ++j) {
            // Style and colour are drawn separately for each side, so a cell's bottom and right
            // borders normally differ.
            g.CellBorderBottomAt(i, j, borderStyle(rnd()));
            g.CellBorderRightAt(i, j, borderStyle(rnd()));
            g.CellBorderColorBottomAt(i, j, Color::HSV(rnd(), 1, 1));
            g.CellBorderColorRightAt(i, j, Color::HSV(rnd(), 1, 1));
            // The last row, not the first, closes the table with its top and left sides.
            if (i == g.RowCount() - 1) {
                g.CellBorderTopAt(i, j, borderStyle(rnd()));
                g.CellBorderLeftAt(i, j, borderStyle(rnd()));
                g.CellBorderColorTopAt(i, j, Color::HSV(rnd(), 1, 1));
                g.CellBorderColorLeftAt(i, j, Color::HSV(rnd(), 1, 1));
            }
        }
    }
}

void DemoWindow::Button03_Pressed()
{
    Tabulon& g = *Tabulon1;
    for (int i = 0; i <= g.RowCount() - 1; ++i) {
        for (int j = 0; j <= g.ColumnCount() - 1; ++j)
            g.CellBorderColorAt(i, j, Color::HSV(rnd(), 1, 1));
    }
}
