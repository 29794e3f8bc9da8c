// How one cell looks: its alignments, colours, bold and italic, font, size, wrap mode and type, and the
// grid's own background colour. Cell rendering asks these for every cell it draws, so a getter is a
// few look-ups: the data source answers the cell's own value (for several attributes already falling
// back to the row's and the column's), then the getter falls back to the column's ListColumn, the row
// as the engine paints it and the grid's default, until a level answers a value other than the unset
// one (0, -1, "", the unset colour).
//
// None of these tests the row against the row count: outside the table the data source answers its
// default and ignores writes. Every setter writes through writeCell, which queues the cell's row, but
// the alignment, which drops every row picture.
//
// Reads: the cells' formats and types, the columns, mTextBold, mTextItalic, miTextWrapMode,
// mVerticalAlignment, ParentForDrag, SystemColorsDict.
#include "Convert.h"
#include "DataSource.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

tbTabulonInternals::Alignments tbTabulonInternals::iCellAlignment(int row, int column)
{
    const int c = dataColumn(column);
    Alignments alignment = requireDataSource().CellAlignment(row, c);
    if (alignment == Alignments::Default)
        alignment = iDataSource->Column(c)->Alignment;
    return alignment == Alignments::Default ? Alignments::Left : alignment;
}

void tbTabulonInternals::iCellAlignment(int row, int column, Alignments alignment)
{
    beginWrite();
    const int c = dataColumn(column);
    if (c < 0)
        return;
    changeTableHere([&] { requireDataSource().CellAlignment(row, c, alignment); });
    InvalidateAllCells();
}

tbTabulonInternals::Alignments tbTabulonInternals::iCellVerticalAlignment(int row, int column)
{
    const int c = dataColumn(column);
    Alignments alignment = requireDataSource().CellVerticalAlignment(row, c);
    if (alignment == Alignments::Default)
        alignment = iDataSource->Column(c)->VerticalAlignment;
    if (alignment == Alignments::Default)
        alignment = settings.mVerticalAlignment;
    return alignment == Alignments::Default ? Alignments::Middle : alignment;
}

void tbTabulonInternals::iCellVerticalAlignment(int row, int column, Alignments alignment)
{
    beginWrite();
    const int c = dataColumn(column);
    if (c < 0 || requireDataSource().CellVerticalAlignment(row, c) == alignment)
        return;
    changeTableHere([&] { iDataSource->CellVerticalAlignment(row, c, alignment); });
    iInvalidateCell(row, column);
}

tbTabulonInternals::TextWrapModes tbTabulonInternals::iCellTextWrapMode(int row, int column)
{
    const int c = dataColumn(column);
    TextWrapModes mode = requireDataSource().CellTextWrapMode(row, c);
    if (mode == TextWrapModes::Default)
        mode = iDataSource->Column(c)->TextWrapMode;
    return mode == TextWrapModes::Default ? settings.miTextWrapMode : mode;
}

void tbTabulonInternals::iCellTextWrapMode(int row, int column, TextWrapModes mode)
{
    beginWrite();
    const int c = dataColumn(column);
    if (requireDataSource().CellTextWrapMode(row, c) == mode)
        return;
    changeTableHere([&] { iDataSource->CellTextWrapMode(row, c, mode); });
    iInvalidateCell(row, column);
}

tbTabulonInternals::CellTypes tbTabulonInternals::iCellType(int row, int column)
{
    const int c = dataColumn(column);
    const CellTypes type = requireDataSource().CellType(row, c);
    return type == CellTypes::Default ? iDataSource->Column(c)->Type : type;
}

void tbTabulonInternals::iCellType(int row, int column, CellTypes type)
{
    writeCell(row, column, [&](tbDataSource& source, int c) { source.CellType(row, c, type); });
}

Color tbTabulonInternals::iCellBackgroundColor(int row, int column)
{
    Color color = requireDataSource().CellBackgroundColor(row, dataColumn(column));
    if (color == Colors::Unset)
        color = RowBGColor(row);
    // The folder row that a drag would drop into shows as highlighted, whatever its cells' colours.
    if (row >= 0 && row == ParentForDrag())
        color = iListHighlightColor();
    return color;
}

void tbTabulonInternals::iCellBackgroundColor(int row, int column, Color color)
{
    writeCell(row, column, [&](tbDataSource& source, int c) { source.CellBackgroundColor(row, c, color); });
}

Color tbTabulonInternals::iCellTextColor(int row, int column)
{
    Color color = requireDataSource().CellTextColor(row, dataColumn(column));
    if (color == Colors::Unset)
        color = iRowTextColor(row);
    if (color == Colors::Unset)
        color = iTextColor();
    return color == Colors::Unset ? Colors::Black : color;
}

void tbTabulonInternals::iCellTextColor(int row, int column, Color color)
{
    writeCell(row, column, [&](tbDataSource& source, int c) { source.CellTextColor(row, c, color); });
}

bool tbTabulonInternals::iCellBold(int row, int column)
{
    return requireDataSource().CellBold(row, dataColumn(column)) || settings.mTextBold;
}

void tbTabulonInternals::iCellBold(int row, int column, bool bold)
{
    writeCell(row, column, [&](tbDataSource& source, int c) { source.CellBold(row, c, bold); });
}

bool tbTabulonInternals::iCellItalic(int row, int column)
{
    return requireDataSource().CellItalic(row, dataColumn(column)) || settings.mTextItalic;
}

void tbTabulonInternals::iCellItalic(int row, int column, bool italic)
{
    writeCell(row, column, [&](tbDataSource& source, int c) { source.CellItalic(row, c, italic); });
}

QString tbTabulonInternals::iCellFont(int row, int column)
{
    const QString font = requireDataSource().CellFont(row, dataColumn(column));
    return font.isEmpty() ? iTextFont() : font;
}

void tbTabulonInternals::iCellFont(int row, int column, const QString& font)
{
    writeCell(row, column, [&](tbDataSource& source, int c) { source.CellFont(row, c, font); });
}

int tbTabulonInternals::iCellFontSize(int row, int column)
{
    const int size = requireDataSource().CellFontSize(row, dataColumn(column));
    return size != 0 ? size : int(truncateToInteger(iFontSize()));
}

void tbTabulonInternals::iCellFontSize(int row, int column, int size)
{
    writeCell(row, column, [&](tbDataSource& source, int c) { source.CellFontSize(row, c, size); });
}

Color tbTabulonInternals::iBackgroundColor()
{
    if (colours.mUsesSystemColors)
        return colours.SystemColorsDict.value(QStringLiteral("BackgroundColor"), Colors::Unset);
    return TarvoScrollingCanvas::iBackgroundColor();
}
