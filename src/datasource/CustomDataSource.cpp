/*
 * Routes the default row height and the change notices through pairs of virtual methods. A call to
 * an upper-case name enters the override here, goes on to the lower-case virtual and, unless a
 * subclass replaced that, ends in the base's implementation. The shorter forms only fill in a
 * fixed argument.
 */
#include "CustomDataSource.h"

#include "FormatDictionary.h"

namespace TarvoTabulon {

void CustomDataSource::cancelRowPickup()
{
    CancelRowPickup(true);
}

std::shared_ptr<FormatDictionary> CustomDataSource::CellFormat(int row, int column)
{
    return CellFormat(row, column, false);
}

QList<int> CustomDataSource::SelectedRows()
{
    return SelectedRows(false);
}

// The lower-case operations do the base's work; the base's upper-case ones reach them.

int CustomDataSource::defaultRowHeight()
{
    // The qualified name bypasses virtual dispatch; a plain DefaultRowHeight() would return here
    // through the override below and recurse without end.
    return tbDataSource::DefaultRowHeight();
}

void CustomDataSource::raiseCellChanged(int row, int column, bool scrollIntoView)
{
    tbDataSource::RaiseCellChanged(row, column, scrollIntoView);
}

void CustomDataSource::raiseCountChanged()
{
    tbDataSource::RaiseCountChanged();
}

void CustomDataSource::raiseDataChanged()
{
    tbDataSource::RaiseDataChanged();
}

void CustomDataSource::raiseRowChanged(int row, bool scrollIntoView)
{
    tbDataSource::RaiseRowChanged(row, scrollIntoView);
}

int CustomDataSource::DefaultRowHeight()
{
    return defaultRowHeight();
}

void CustomDataSource::RaiseCellChanged(int row, int column, bool scrollIntoView)
{
    raiseCellChanged(row, column, scrollIntoView);
}

void CustomDataSource::RaiseCountChanged()
{
    raiseCountChanged();
}

void CustomDataSource::RaiseDataChanged()
{
    raiseDataChanged();
}

void CustomDataSource::RaiseRowChanged(int row, bool scrollIntoView)
{
    // A subclass's raiseRowChanged runs from here, so calling RaiseRowChanged unqualified inside
    // it would loop.
    raiseRowChanged(row, scrollIntoView);
}

} // namespace TarvoTabulon
