// The cell members of Tabulon that TabulonMembers.def cannot generate: the text and value forms (whose
// row and column -1 address a whole column or row), the check-box state (which asks the engine to
// spread it), the cell height with its animation flag, measuring, rectangles, scrolling and pictures.
#include "Tabulon.h"
#include "TarvoGeometry.h"

namespace TarvoTabulon {

// The older and newer names each call the engine, never each other, so that a subclass's override of
// one name is not called through the other.

bool Tabulon::textCellInTable(int row, int column)
{
    // Each axis is judged on its own. Anything below -1 is refused first, then -1 passes without
    // asking rowInTable or columnInTable. So (-1, 2) is accepted if column 2 exists, (-1, -1) is
    // accepted even in a grid with no rows, and (-2, 0) is refused.
    return row >= -1 && column >= -1 && (row == -1 || rowInTable(row))
        && (column == -1 || columnInTable(column));
}

QString Tabulon::CellTextAt(int row, int column)
{
    // Outside the table the answer is a null QString, so a caller that must tell a missing cell
    // from an empty one has to check the indexes itself.
    return textCellInTable(row, column) ? iCell(row, column) : QString();
}

void Tabulon::CellTextAt(int row, int column, const QString& text)
{
    // A write outside the table is dropped without a word; the state and height setters below ask
    // cellWritable instead.
    if (textCellInTable(row, column))
        iCell(row, column, true, QVariant(text));
}

QString Tabulon::Cell(int row, int column)
{
    return textCellInTable(row, column) ? iCell(row, column) : QString();
}

void Tabulon::Cell(int row, int column, const QVariant& value)
{
    if (textCellInTable(row, column))
        iCell(row, column, true, value);
}

QVariant Tabulon::CellValueAt(int row, int column, const QVariant& defaultValue)
{
    // Reading a value asks for one real cell and lacks the -1 exemption that CellValueAtAssign
    // gets from textCellInTable. The default is the answer for a cell outside and is also handed
    // to the engine for a cell inside.
    return rowInTable(row) && columnInTable(column) ? iCellValue(row, column, defaultValue) : defaultValue;
}

void Tabulon::CellValueAtAssign(int row, int column, const QVariant& value)
{
    if (textCellInTable(row, column))
        iCell(row, column, true, value);
}

QVariant Tabulon::CellValue(int row, int column, const QVariant& defaultValue)
{
    return rowInTable(row) && columnInTable(column) ? iCellValue(row, column, defaultValue) : defaultValue;
}

Tabulon::CheckboxStates Tabulon::CellCheckBoxStateAt(int row, int column)
{
    // A cell outside the table reads as Unchecked, the same answer as a box that is there and not
    // ticked.
    return rowInTable(row) && columnInTable(column) ? iCellState(row, column) : CheckboxStates::Unchecked;
}

void Tabulon::CellCheckBoxStateAt(int row, int column, CheckboxStates state)
{
    // The getter tests the indexes directly, but the setter leaves the decision to cellWritable,
    // and the engine is reached only when that returns true.
    if (cellWritable(row, column, OutsideWrite::Raises))
        iCellState(row, column, true, state);
}

qint64 Tabulon::CellState(int row, int column)
{
    // The answer outside the table is a literal 0, not CheckboxStates::Unchecked, so this getter
    // and CellCheckBoxStateAt agree there only as long as that enumerator is 0.
    return rowInTable(row) && columnInTable(column) ? qint64(iCellState(row, column)) : 0;
}

void Tabulon::CellState(int row, int column, qint64 state)
{
    // The number is cast as it stands, so the caller must pass the value of a CheckboxStates
    // enumerator.
    if (cellWritable(row, column, OutsideWrite::Raises))
        iCellState(row, column, true, CheckboxStates(state));
}

int Tabulon::CellHeightAt(int row, int column)
{
    return rowInTable(row) && columnInTable(column) ? iCellHeight(row, column) : 0;
}

void Tabulon::CellHeightAt(int row, int column, bool animate, int height)
{
    if (cellWritable(row, column, OutsideWrite::Raises))
        iCellHeight(row, column, animate, height);
}

int Tabulon::CellHeight(int row, int column)
{
    return rowInTable(row) && columnInTable(column) ? iCellHeight(row, column) : 0;
}

void Tabulon::CellHeight(int row, int column, bool animate, int height)
{
    if (cellWritable(row, column, OutsideWrite::Raises))
        iCellHeight(row, column, animate, height);
}

int Tabulon::CalculateCellTextHeightAt(int row, int column, int width)
{
    return rowInTable(row) && columnInTable(column) ? iCellTextHeight(row, column, width) : 0;
}

int Tabulon::CellTextHeight(int row, int column, int width)
{
    return rowInTable(row) && columnInTable(column) ? iCellTextHeight(row, column, width) : 0;
}

Rect Tabulon::CalculateRectForCellAt(int row, int column)
{
    return rowInTable(row) && columnInTable(column) ? iRectFromCell(row, column, true) : Rect();
}

Rect Tabulon::RectFromCell(int row, int column)
{
    return rowInTable(row) && columnInTable(column) ? iRectFromCell(row, column, true) : Rect();
}

Rect Tabulon::CalculateViewRectForCellAt(int row, int column)
{
    // The explicit Rect converts the engine's result, so that both arms of the conditional have
    // one type.
    return rowInTable(row) && columnInTable(column) ? Rect(iViewRectFromCell(row, column)) : Rect();
}

Rect Tabulon::ViewRectFromCell(int row, int column)
{
    return rowInTable(row) && columnInTable(column) ? Rect(iViewRectFromCell(row, column)) : Rect();
}

void Tabulon::ScrollCellIntoView(int row, int column)
{
    if (rowInTable(row) && columnInTable(column))
        iScrollCellIntoView(row, column, -1.0);
}

std::shared_ptr<Picture> Tabulon::RenderCellAsPictureAt(int row, int column, bool backgrounds)
{
    // The pointer is null for a cell outside the table, so callers must test it before drawing.
    return rowInTable(row) && columnInTable(column) ? iRenderCell(row, column, backgrounds) : nullptr;
}

std::shared_ptr<Picture> Tabulon::RenderCell(int row, int column, bool backgrounds)
{
    return rowInTable(row) && columnInTable(column) ? iRenderCell(row, column, backgrounds) : nullptr;
}

} // namespace TarvoTabulon
