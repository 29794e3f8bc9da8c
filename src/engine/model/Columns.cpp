// Columns: adding, inserting and removing them, the live column object, headings, look-ups by field
// name and title, the column attributes, three cell and row attributes of the same family (a cell's
// column span, a group row's show/hide text, whether cells have heights of their own), and the two
// resolvers that painting, editing and input use to decide how a cell behaves.
//
// A column is a ListColumn that the data source owns, in display order in its column list. Public
// columns are mapped first (dataColumn); look-ups answer public columns (mapColumnGet). Adding a column
// arms nothing here: the data source tells every view of it, whose completion lays the columns out.
//
// Reads and writes: the columns, CachedColumnWidths, ScrollerBounds, HeadingWasSet, gridLineRects,
// AddColumnCompleteTimer, AddRowCompleteTimer.
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

void tbTabulonInternals::iAddColumn(const std::shared_ptr<ListColumn>& column, int index)
{
    beginWrite();
    iInvalidateHeader();
    changeTableHere([&] { requireDataSource().AddColumn(column, index); });
}

void tbTabulonInternals::iAddColumn(const QString& heading, const QString& fieldName)
{
    iAddColumn(QString(), heading, fieldName);
}

void tbTabulonInternals::iAddColumn(
    const QString& widthExpression, const QString& heading, const QString& fieldName)
{
    iInvalidateHeader();
    tbDataSource& source = requireDataSource();
    changeTableHere([&] { source.AddColumn(iColumnDefaults(), -1); });
    const std::shared_ptr<ListColumn> added = source.Column(source.ColumnCount() - 1);
    writeColumnsHere([&] {
        if (!widthExpression.isNull())
            added->WidthExpression = widthExpression;
        added->Heading = heading;
        added->FieldName = fieldName;
    });
}

void tbTabulonInternals::iInsertColumn(int position, const QString& heading)
{
    beginWrite();
    const int m = dataColumn(position);
    const int count = iColumnCount();
    // After column m, not in its place; first for a negative position, last past the end.
    const int at = m < 0 ? 0 : m > count - 1 ? count : m + 1;
    tbDataSource& source = requireDataSource();
    changeTableHere([&] { source.AddColumn(iColumnDefaults(), at); });
    writeColumnsHere([&] { source.Column(at)->Heading = heading; });
}

void tbTabulonInternals::iRemoveColumn(int column)
{
    beginWrite();
    const int c = dataColumn(column);
    if (c < 0 || c > iColumnCount() - 1)
        return;
    iInvalidateHeader();
    changeTableHere([&] { iDataSource->RemoveColumn(c); });
    timers.AddColumnCompleteTimer->Mode(1);
}

std::shared_ptr<tbTabulonInternals::ListColumn> tbTabulonInternals::iColumn(int column)
{
    if (column < 0 || column >= int(requireDataSource().Columns().size()))
        return nullptr;
    return iDataSource->Column(dataColumn(column));
}

void tbTabulonInternals::iColumn(int column, const std::shared_ptr<ListColumn>& value)
{
    beginWrite();
    if (column < 0 || column >= int(requireDataSource().Columns().size()))
        return;
    changeTableHere([&] { iDataSource->Column(dataColumn(column), value); });
    columnsRearranged();
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
}

QString tbTabulonInternals::iHeading(int column)
{
    return requireDataSource().ColumnHeading(dataColumn(column));
}

void tbTabulonInternals::iHeading(int column, const QString& text)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    if (column == -1) {
        // The parts name the columns in the data source's order; one past the last column fails there.
        const QStringList parts = text.split(QLatin1Char('\t'));
        changeTableHere([&] {
            for (int i = 0; i < parts.size(); ++i)
                source.ColumnHeading(i, parts[i]);
        });
    } else {
        changeTableHere([&] { source.ColumnHeading(dataColumn(column), text); });
    }
    header.HeadingWasSet = true;
    // Measured where the heading's height is next read: headings set one by one measure once.
    markHeaderStale();
}

int tbTabulonInternals::iColumnByFieldName(const QString& name)
{
    int column = requireDataSource().ColumnByFieldName(name);
    mapColumnGet(column);
    return column;
}

int tbTabulonInternals::iColumnByTitle(const QString& title)
{
    int column = requireDataSource().ColumnByTitle(title);
    mapColumnGet(column);
    return column;
}

tbTabulonInternals::Alignments tbTabulonInternals::iColumnAlignment(int column)
{
    return requireDataSource().ColumnAlignment(dataColumn(column));
}

void tbTabulonInternals::iColumnAlignment(int column, Alignments alignment)
{
    beginWrite();
    const int c = dataColumn(column);
    if (c < 0)
        return;
    const std::shared_ptr<ListColumn> object = requireDataSource().Column(c);
    writeColumnsHere([&] {
        object->Alignment = alignment;
        object->HeadingAlignment = alignment;
    });
    iInvalidateHeader();
    InvalidateAllCells();
}

qint64 tbTabulonInternals::iColumnAlignmentOffset(int column)
{
    return requireDataSource().ColumnAlignmentOffset(dataColumn(column));
}

void tbTabulonInternals::iColumnAlignmentOffset(int column, qint64 offset)
{
    beginWrite();
    const int c = dataColumn(column);
    if (c < 0)
        return;
    changeTableHere([&] { requireDataSource().ColumnAlignmentOffset(c, offset); });
    iInvalidateHeader();
    InvalidateAllCells();
}

QVariantList tbTabulonInternals::iColumnData(int column)
{
    return requireDataSource().ColumnData(dataColumn(column));
}

void tbTabulonInternals::iColumnData(int column, const QVariantList& values)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().ColumnData(dataColumn(column), values); });
}

tbTabulonInternals::DateFormatStyles tbTabulonInternals::iColumnDateFormat(int column)
{
    return requireDataSource().ColumnDateFormat(dataColumn(column));
}

void tbTabulonInternals::iColumnDateFormat(int column, DateFormatStyles format)
{
    beginWrite();
    const int c = dataColumn(column);
    if (c < 0)
        return;
    changeTableHere([&] { requireDataSource().ColumnDateFormat(c, format); });
    InvalidateAllCells();
}

QString tbTabulonInternals::iColumnFormatString(int column)
{
    return requireDataSource().ColumnFormatString(dataColumn(column));
}

void tbTabulonInternals::iColumnFormatString(int column, const QString& format)
{
    beginWrite();
    const int c = dataColumn(column);
    if (c < 0)
        return;
    changeTableHere([&] { requireDataSource().ColumnFormatString(c, format); });
    InvalidateAllCells();
}

bool tbTabulonInternals::iColumnHidden(int column, bool mapFirst)
{
    const int c = mapFirst ? dataColumn(column) : column;
    if (c > iColumnCount() - 1)
        return false;
    return requireDataSource().Column(c)->Hidden;
}

void tbTabulonInternals::iColumnHiddenAssign(int column, bool hidden)
{
    beginWrite();
    const int c = dataColumn(column);
    // Outside the columns the data source hands out a fresh column, so nothing is stored.
    writeColumnsHere([&] { requireDataSource().Column(c)->Hidden = hidden; });
    columnsRearranged();
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
}

QString tbTabulonInternals::icolumnIndexes()
{
    return requireDataSource().ColumnIndexes();
}

void tbTabulonInternals::icolumnIndexes(const QString& indexes)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    // The sort column moves with its column, as in a heading drag.
    assignSortColumn(sorting.mSortColumn);
    changeTableHere([&] { source.ColumnIndexes(indexes); });
    followSortColumn();
    columnsRearranged();
    iRedraw();
}

std::shared_ptr<tbTabulonInternals::OptionList> tbTabulonInternals::iColumnOptionList(int column)
{
    return requireDataSource().ColumnOptionList(dataColumn(column));
}

void tbTabulonInternals::iColumnOptionList(int column, const std::shared_ptr<OptionList>& list)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().ColumnOptionList(dataColumn(column), list); });
}

bool tbTabulonInternals::iColumnResizable(int column, bool mapFirst)
{
    const int c = mapFirst ? dataColumn(column) : column;
    tbDataSource& source = requireDataSource();
    const std::shared_ptr<ListColumn> object = source.Column(c);
    // The last column takes what is left of the width: its edge is no edge the user can drag.
    if (c == source.ColumnCount() - 1 && object->WidthExpression->contains(QLatin1Char('*')))
        return false;
    return object->UserResizable;
}

void tbTabulonInternals::iColumnResizableAssign(int column, bool resizable)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    if (column == -1) {
        for (const std::shared_ptr<ListColumn>& object : source.Columns())
            object->UserResizable = resizable;
    } else {
        source.Column(dataColumn(column))->UserResizable = resizable;
    }
    iInvalidateHeader();
    Refresh(false);
}

int tbTabulonInternals::iColumnSpan(int row, int column)
{
    return requireDataSource().ColumnSpan(row, dataColumn(column));
}

void tbTabulonInternals::iColumnSpan(int row, int column, int span)
{
    beginWrite();
    const int c = dataColumn(column);
    if (requireDataSource().ColumnSpan(row, c) == span)
        return;
    changeTableHere([&] { iDataSource->ColumnSpan(row, c, span); });
    FindSpannedCellsForCell(row, c, true);
    FindOverlapsForCell(row, c, true);
    iInvalidateRow(row);
    maps->gridLineRects = {};
}

QVariant tbTabulonInternals::iColumnTag(int column)
{
    return requireDataSource().ColumnTag(dataColumn(column));
}

void tbTabulonInternals::iColumnTag(int column, const QVariant& tag)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().ColumnTag(dataColumn(column), tag); });
}

tbTabulonInternals::CellTypes tbTabulonInternals::iColumnType(int column)
{
    return iDataSource ? iDataSource->ColumnType(dataColumn(column)) : CellTypes::Default;
}

void tbTabulonInternals::iColumnType(int column, CellTypes type)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().ColumnType(dataColumn(column), type); });
    InvalidateAllCells();
}

bool tbTabulonInternals::iGroupSuppressShowHideText(int row)
{
    return iDataSource && iDataSource->GroupSuppressShowHideText(row);
}

void tbTabulonInternals::iGroupSuppressShowHideText(int row, bool suppress)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    changeTableHere([&] { source.GroupSuppressShowHideText(row, suppress); });
    // While children are being added under a parent, their completion follows anyway.
    if (source.CurrentParent == -1)
        armRowCompletion();
    Refresh(false);
}

bool tbTabulonInternals::iHasCellHeights()
{
    return requireDataSource().hasCellHeights();
}

tbTabulonInternals::CellTypes tbTabulonInternals::EffectiveCellType(int row, int column)
{
    if (row < 0 || column < 0)
        return CellTypes::Default;
    const CellTypes type = requireDataSource().CellType(row, column);
    return type == CellTypes::Default ? iDataSource->ColumnType(column) : type;
}

tbTabulonInternals::Alignments tbTabulonInternals::EffectiveCellValign(int row, int column)
{
    if (row < 0 || column < 0)
        return Alignments::Default;
    const Alignments own = requireDataSource().CellVerticalAlignment(row, column);
    if (own != Alignments::Default)
        return own;
    const Alignments ofColumn = iDataSource->Column(column)->VerticalAlignment;
    return qint64(ofColumn) > 0 ? ofColumn : settings.mVerticalAlignment;
}
