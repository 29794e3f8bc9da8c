// The column members of Tabulon that TabulonMembers.def cannot generate: the column records (which
// become this grid's), the headings, the flags whose getters and setters are different operations, and
// the plain width split.
#include "DataSource.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "Tabulon.h"

namespace TarvoTabulon {

namespace {
// Runs before the record is used, because both callers go on to call parent() through the pointer.
void requireColumnRecord(const std::shared_ptr<ListColumn>& column)
{
    if (!column)
        throw NilObjectException(QStringLiteral("The column record is Nil"));
}
} // namespace

void Tabulon::AddColumn(const std::shared_ptr<ListColumn>& column, int index)
{
    requireColumnRecord(column);
    // The index may equal the column count, which is the place after the last column. With 3
    // columns, -1 to 3 pass, while -2 and 4 throw. A -1 is handed to the engine unchanged.
    if (index < -1 || index > iColumnCount()) {
        throw OutOfBoundsException(
            QStringLiteral("Column %1 is outside the columns (%2 columns)").arg(index).arg(iColumnCount()));
    }
    // The parent is set after both checks, so a refused record keeps the parent it had, and before
    // the engine call, so the engine receives a record that already belongs to this grid.
    column->parent(this);
    iAddColumn(column, index);
}

// The record becomes this grid's even where the column does not exist.
void Tabulon::assignColumnRecord(int column, const std::shared_ptr<ListColumn>& value)
{
    // Being first, this throws for a null record even when the column does not exist.
    requireColumnRecord(value);
    value->parent(this);
    if (columnInTable(column))
        iColumn(column, value);
}

std::shared_ptr<ListColumn> Tabulon::ColumnAttributesAt(int column)
{
    // Null means there is no such column; callers need to check before using the record.
    return columnInTable(column) ? iColumn(column) : nullptr;
}

void Tabulon::ColumnAttributesAt(int column, const std::shared_ptr<ListColumn>& value)
{
    assignColumnRecord(column, value);
}

std::shared_ptr<ListColumn> Tabulon::Column(int column)
{
    return columnInTable(column) ? iColumn(column) : nullptr;
}

void Tabulon::Column(int column, const std::shared_ptr<ListColumn>& value)
{
    assignColumnRecord(column, value);
}

// Column -1 takes one heading per column from the tab-separated text; a piece with no column to take it
// is dropped rather than failing halfway through the headings.
void Tabulon::assignHeading(int column, const QString& text)
{
    if (column != -1) {
        // Other negative numbers come here too and get no special treatment: the column test
        // decides, and a heading for a missing column is ignored.
        if (columnInTable(column))
            iHeading(column, text);
        return;
    }
    const int count = iColumnCount();
    // With 2 columns, "A\tB\tC" splits into three pieces, mid keeps the first two, and the engine
    // gets "A\tB". Text with fewer pieces than columns passes through unchanged, leaving the
    // engine to deal with the rest.
    if (count > 0)
        iHeading(-1, text.split(QLatin1Char('\t')).mid(0, count).join(QLatin1Char('\t')));
}

QString Tabulon::HeaderAt(int column)
{
    return columnInTable(column) ? iHeading(column) : QString();
}

void Tabulon::HeaderAt(int column, const QString& text)
{
    assignHeading(column, text);
}

QString Tabulon::Heading(int column)
{
    return columnInTable(column) ? iHeading(column) : QString();
}

void Tabulon::Heading(int column, const QString& text)
{
    assignHeading(column, text);
}

bool Tabulon::ColumnHiddenAt(int column)
{
    // The column test comes first and short-circuits, so the engine is not asked about a missing
    // column, which reads as not hidden.
    return columnInTable(column) && iColumnHidden(column, true);
}

void Tabulon::ColumnHiddenAt(int column, bool hidden)
{
    if (columnInTable(column))
        iColumnHiddenAssign(column, hidden);
}

bool Tabulon::ColumnHidden(int column)
{
    return columnInTable(column) && iColumnHidden(column, true);
}

void Tabulon::ColumnHidden(int column, bool hidden)
{
    if (columnInTable(column))
        iColumnHiddenAssign(column, hidden);
}

bool Tabulon::ColumnIsResizableAt(int column)
{
    return columnInTable(column) && iColumnResizable(column, true);
}

void Tabulon::ColumnIsResizableAt(int column, bool resizable)
{
    // Unlike the hidden flag, this goes through columnWritable with the AllColumns policy. The
    // column number is passed on unchanged, so iColumnResizableAssign must cope with whatever that
    // policy lets through.
    if (columnWritable(column, OutsideWrite::AllColumns))
        iColumnResizableAssign(column, resizable);
}

bool Tabulon::ColumnResizable(int column)
{
    return columnInTable(column) && iColumnResizable(column, true);
}

void Tabulon::ColumnResizable(int column, bool resizable)
{
    if (columnWritable(column, OutsideWrite::AllColumns))
        iColumnResizableAssign(column, resizable);
}

bool Tabulon::ColumnCheckAllValueAt(int column)
{
    // Only Checked counts as true; any other state the engine reports, like a missing column,
    // gives false.
    return columnInTable(column) && iColumnCheckAllState(column) == CheckboxStates::Checked;
}

bool Tabulon::ColumnCheckAllChecked(int column)
{
    return columnInTable(column) && iColumnCheckAllState(column) == CheckboxStates::Checked;
}

// A column outside the columns takes no share of the width.
std::vector<int> Tabulon::splitWidth(const std::vector<int>& columns, int width)
{
    // Keeps the caller's order and any repeats, so a column listed twice is also passed on twice.
    std::vector<int> shown;
    for (const int column : columns) {
        if (columnInTable(column))
            shown.push_back(column);
    }
    // Must return at least one width per entry of shown, in the same order, since the loop below
    // steps through the shares without testing for their end.
    const std::vector<int> shares = Calculate_ColumnWidths(shown, width);
    std::vector<int> widths;
    widths.reserve(columns.size());
    auto share = shares.begin();
    // Puts the shares back at the caller's positions. In a grid of 3 columns, {0, 7, 2} gives
    // shown {0, 2}; if the shares are {60, 40}, the result is {60, 0, 40}. The column test must
    // match the one in the first loop, or the shares would slip to the wrong columns.
    for (const int column : columns)
        widths.push_back(columnInTable(column) ? *share++ : 0);
    return widths;
}

std::vector<int> Tabulon::CalculateColumnWidthsForWidth(const std::vector<int>& columns, int width)
{
    return splitWidth(columns, width);
}

std::vector<int> Tabulon::ColumnWidthsForWidth(const std::vector<int>& columns, int width)
{
    return splitWidth(columns, width);
}

} // namespace TarvoTabulon
