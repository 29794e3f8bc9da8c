// tbDataSource: copying a range of rows with their marks and cells into another data source
// (CloneToDataSource), which then stands in for this one while those rows are drawn.
//
// The target shares this data source's column list and takes its row count, default row height and
// total row height; each copied row keeps its index and gets an ID of the target's own, and its cells
// travel as XML elements (CellToXML, CellFromXML), so that every attribute a cell can carry is copied.
// Row tags, pictures, formats, identifiers, hidden marks, links, selection and selectability are not
// copied.
#include "DataSourceMaps.h"

#include <QDomDocument>
#include <QDomElement>

void tbDataSource::CloneToDataSource(const std::shared_ptr<tbDataSource>& target, int firstRow, int lastRow)
{
    if (!target)
        throw NilObjectException(QStringLiteral("CloneToDataSource needs a target data source"));
    // Onto itself, the copy would give its rows new IDs and lose their records.
    if (target.get() == this)
        return;
    tbDataSource& copy = *target;
    const int count = Count();
    // Stored rows: cells under a virtual count belong to a subclass and would not read back, so a
    // target that only counts its rows leaves that state, whatever its count.
    if (copy.mcount >= 0) {
        copy.RowIDs.list().clear();
        copy.mcount = -1;
        copy.Count(true, count);
    } else if (copy.Count() < count) {
        copy.Count(true, count);
    }
    copy.RowIDs.list().resize(count);
    QDomDocument document;
    copy.iHierarchical(iHierarchical());
    copy.shareColumnsOf(*this);
    copy.DefaultRowHeight(DefaultRowHeight());

    const int last = std::min(lastRow, count - 1);
    const int columns = ColumnCount();
    // A stand-in drawn by the grid that made it: the rows it takes tell nobody.
    const QScopedValueRollback<int> quiet(copy.mQuietRows, copy.mQuietRows + 1);
    for (int row = std::max(firstRow, 0); row <= last; ++row) {
        // The target's own counter: the row's ID is held by no other row of the target.
        copy.RowIDs.list().set(row, copy.GetUniqueRowID());
        copy.RowHeight(row, RowHeight(row));
        copy.isFolder(row, isFolder(row));
        copy.isGroup(row, isGroup(row));
        copy.RowDepth(row, RowDepth(row));
        copy.RowExpanded(row, RowExpanded(row));
        for (int column = 0; column < columns; ++column)
            copy.CellFromXML(CellToXML(document, row, column, false), row, column);
    }
    // Last: the copied heights moved the target's total, which must answer this one's.
    copy.TotalRowsHeight(TotalRowsHeight());
}
