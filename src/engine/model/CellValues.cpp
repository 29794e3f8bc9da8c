// The model facade and the cell values. Every i... operation of the model reaches the table through the
// data source in iDataSource, by its virtual operations, so that a data source serving its own rows
// answers. The rules they share:
//   columns      a public column is mapped (dataColumn) before the data source is asked, and every
//                fall-back to the column's settings reads the mapped column; events about the cell
//                carry the caller's column.
//   row test     where an operation says so, a row past the last row reads empty and a write there
//                does nothing at all; other rows outside the table are the data source's to refuse.
//   -1 forms     row -1 (a whole column) and column -1 (a whole row) reach the data source unchanged.
//   redraw       a setter stores, then asks for the least redraw that shows the change: the row, every
//                row, the header, a repaint from the cached pictures, or nothing.
//   gate         a setter that reaches the rows or cells passes beginWrite first, so that a write made
//                while a column resize runs on its temporary data source lands in the real one; a
//                write of one cell's attribute goes through writeCell, which also queues the row. A
//                cell's text and value are read from the real one too (boundDataSource): the
//                temporary one holds only the rows in view.
//
// Reads and writes: the cells' values, tags, format strings, cue texts and help tags; reads
// PopulatingContainer and inDepopulate.
#include "DataSource.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Variant.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

namespace {
using OptionListPtr = std::shared_ptr<TarvoTabulon::OptionList>;

bool holdsOptionList(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<OptionListPtr>();
}

// Stores value in the cell of the data-source column c, whose type is type: a text given to a popup
// cell with an option list (its own or its column's) chooses the option it names (one that names none
// keeps the choice), and the cell's value is the chosen index. A popup cell without a list keeps the
// text itself, which it shows: the list offers choices, it does not decide what the cell may hold. A
// whole row or column (row or column -1) of popup cells takes no text.
void storeCellValue(
    tbDataSource& source, int row, int c, tbTabulonInternals::CellTypes type, const QVariant& value)
{
    if (type != tbTabulonInternals::CellTypes::PopupMenu || valueKind(value) != ValueKind::String) {
        source.CellValueAssign(row, c, value);
        return;
    }
    if (const OptionListPtr list = source.CellOptionList(row, c)) {
        list->StringValue(valueText(value));
        source.CellValueAssign(row, c, QVariant(int(list->Index)));
        return;
    }
    if (row >= 0 && c >= 0)
        source.CellValueAssign(row, c, value);
}
} // namespace

tbDataSource& tbTabulonInternals::requireDataSource()
{
    if (!iDataSource)
        throw NilObjectException(QStringLiteral("The grid has no data source"));
    return *iDataSource;
}

bool tbTabulonInternals::rowPastLast(int row)
{
    return row > requireDataSource().Count() - 1;
}

QString tbTabulonInternals::iCell(int row, int column)
{
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return {};
    return boundDataSource()->CellText(row, c);
}

void tbTabulonInternals::iCell(int row, int column, bool invalidate, const QVariant& value)
{
    beginWrite();
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    const CellTypes type = iDataSource->CellType(row, c);
    if (type == CellTypes::PopupMenu && holdsOptionList(value)) {
        // The list replaces the cell's own; its value stays, and the row keeps its pictures.
        iCellOptionList(row, column, value.value<OptionListPtr>());
        return;
    }
    changeTableHere([&] { storeCellValue(*iDataSource, row, c, type, value); });
    if (!invalidate || editing.PopulatingContainer)
        return;
    iInvalidateRow(row);
    if (editing.inDepopulate)
        HostCalls(*this).call([&] { CellTextChange(row, column); });
}

void tbTabulonInternals::iCellTextAt(int row, int column, bool invalidate, const QString& text)
{
    beginWrite();
    Q_UNUSED(invalidate);
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    changeTableHere([&] { storeCellValue(*iDataSource, row, c, iDataSource->CellType(row, c), text); });
    iInvalidateRow(row);
    if (editing.inDepopulate)
        HostCalls(*this).call([&] { CellTextChange(row, column); });
}

QVariant tbTabulonInternals::iCellValue(int row, int column, const QVariant& defaultValue)
{
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return defaultValue;
    return boundDataSource()->CellValue(row, c, defaultValue);
}

QVariant tbTabulonInternals::iCellTag(int row, int column)
{
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return {};
    return iDataSource->CellTag(row, c);
}

void tbTabulonInternals::iCellTag(int row, int column, const QVariant& tag)
{
    beginWrite();
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    iDataSource->CellTag(row, c, tag);
    iInvalidateRow(row);
}

QString tbTabulonInternals::iCellFormatString(int row, int column)
{
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return {};
    return iDataSource->CellFormatString(row, c);
}

void tbTabulonInternals::iCellFormatString(int row, int column, const QString& format)
{
    beginWrite();
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    iDataSource->CellFormatString(row, c, format);
    Refresh(false);
}

QString tbTabulonInternals::iCellCueText(int row, int column)
{
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return {};
    const QString own = iDataSource->CellCueText(row, c);
    return own.isEmpty() ? iDataSource->Column(c)->CueText : own;
}

void tbTabulonInternals::iCellCueText(int row, int column, const QString& text)
{
    beginWrite();
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    iDataSource->CellCueText(row, c, text);
    iInvalidateRow(row);
}

QString tbTabulonInternals::iCellHelpTag(int row, int column)
{
    const int c = dataColumn(column);
    if (rowPastLast(row) || c > iDataSource->ColumnCount() - 1)
        return {};
    return iDataSource->CellHelpTag(row, c);
}

void tbTabulonInternals::iCellHelpTag(int row, int column, const QString& text)
{
    beginWrite();
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    iDataSource->CellHelpTag(row, c, text);
}
