// The grid's entry points to the XML table format, which the data source writes and reads: toXML and
// toXMLText choose the flags on the way out (hidden marks always), fromXML and fromXMLText bring the
// grid up to date on the way in.
//
// A document is read whole and checked before the table changes (the data source's rule), so a document
// that fails leaves the table as it was; the grid changes nothing before the read but park its live
// containers, which hand their values back to the cells they stand on while those rows are still
// where they were. The edited and last clicked cells follow their rows across rows inserted above.
//
// Writes: the rows and columns (through the data source), the hierarchical mode, the row pictures.
#include "DataSource.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <QDomDocument>
#include <functional>

namespace {
void readIntoTable(tbTabulonInternals& grid, const std::function<void(tbDataSource&)>& read)
{
    grid.beginWrite();
    tbDataSource& source = grid.requireDataSource();
    grid.AdjustContainers(-1000, -1000, false, false);
    const tbTabulonInternals::TrackedRows tracked = grid.rememberTrackedRows();
    grid.changeTableHere([&] { read(source); });
    grid.restoreTrackedRows(tracked);
    grid.iHierarchical(source.hasFolders());
    grid.InvalidateAllCells();
    grid.HandleTimer_AddRowComplete(grid.timers.AddRowCompleteTimer.get());
    grid.Invalidate();
}
} // namespace

QDomDocument tbTabulonInternals::toXML(const QList<int>& rows, bool columns, bool hierarchy, bool pictures)
{
    return requireDataSource().toXML(rows, columns, hierarchy, pictures, true);
}

QByteArray tbTabulonInternals::toXMLText(const QList<int>& rows, bool columns, bool hierarchy, bool pictures)
{
    return requireDataSource().toXMLText(rows, columns, hierarchy, pictures, true);
}

void tbTabulonInternals::fromXML(const QDomDocument& document, int position)
{
    readIntoTable(*this, [&](tbDataSource& source) { source.fromXML(document, position); });
}

void tbTabulonInternals::fromXMLText(const QByteArray& text, int position)
{
    readIntoTable(*this, [&](tbDataSource& source) { source.fromXMLText(text, position); });
}
