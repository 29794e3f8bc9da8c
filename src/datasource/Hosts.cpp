// tbDataSource: the views that show it (HostViews), the notifications, and ClearSelections.
//
// Every change of the rows or of the columns' order reaches every view, whichever view or host made it:
// rows added, inserted or removed and all rows deleted raise CountChanged (once per operation, through
// holdNotices where an operation is made of others), a sort, rows swapped, lifted rows dropped and the
// columns moved raise DataChanged, a column added or removed ColumnAdded. A cell's value or format and a
// row's format or picture tell RowAltered, a row's height, its hidden mark or a folder opened or closed
// HeightsChanged; these two go to the views alone (no subclass's raise hears them), and the view that
// wrote sets its changingHere first and takes nothing from them.
//
// A notification calls the views one after another, in the order they registered, and returns when
// the last has returned; nothing is queued here but what a held change gathers (the views merge bursts
// with their timers). Entries appended during a delivery are reached in the same pass; an exception
// from a view ends the delivery and reaches the caller.
#include "DataSourceMaps.h"

#include <QObject>
#include <utility>

namespace {
// Calls call(view) on every registered view that still exists and is bound to source. The list is
// read again at every step, because a view may register or unregister views while it is called.
template <typename Call>
void deliver(const std::vector<tbDataSource::HostViewRef>& views, tbDataSource* source, Call call)
{
    for (std::size_t i = 0; i < views.size(); ++i) {
        HostView* view = views[i].get();
        if (view && view->boundDataSource() == source)
            call(*view);
    }
}
} // namespace

void tbDataSource::AddHost(HostView* view)
{
    auto* object = dynamic_cast<QObject*>(view);
    if (view && !object)
        throw InvalidArgumentException(QStringLiteral("A data source's host view must be a QObject"));
    HostViews.push_back({ object, view });
}

void tbDataSource::removeHost(HostView* view)
{
    for (auto i = HostViews.size(); i-- > 0;) {
        const HostViewRef& entry = HostViews[i];
        if (!entry.get() || entry.view == view)
            HostViews.erase(HostViews.begin() + std::ptrdiff_t(i));
    }
}

void tbDataSource::RaiseCellChanged(int row, int column, bool scrollIntoView)
{
    deliver(
        HostViews, this, [&](HostView& v) { v.HandeDataSource_CellChanged(row, column, scrollIntoView); });
}

void tbDataSource::RaiseColumnAdded(int column)
{
    deliver(HostViews, this, [&](HostView& v) { v.HandeDataSource_ColumnAdded(column); });
}

void tbDataSource::RaiseCountChanged()
{
    deliver(HostViews, this, [](HostView& v) { v.HandeDataSource_CountChanged(); });
}

void tbDataSource::RaiseDataChanged()
{
    deliver(HostViews, this, [](HostView& v) { v.HandeDataSource_DataChanged(); });
}

void tbDataSource::tellRowAltered(int row)
{
    tellRow(row, &HostView::HandeDataSource_RowAltered);
}

void tbDataSource::tellHeightsChanged(int row)
{
    tellRow(row, &HostView::HandeDataSource_HeightsChanged);
}

void tbDataSource::tellRow(int row, void (HostView::*notice)(int))
{
    if (mQuietRows > 0 || HostViews.empty())
        return;
    if (mNoticeHolds > 0) {
        mRowsNoticeHeld = true;
        return;
    }
    deliver(HostViews, this, [&](HostView& v) { (v.*notice)(row); });
}

void tbDataSource::tellCountChanged()
{
    ++mRowsStamp;
    ++mRowPlacesStamp;
    if (mNoticeHolds > 0)
        mCountNoticeHeld = true;
    else
        RaiseCountChanged();
}

void tbDataSource::tellDataChanged(bool rowsMoved)
{
    if (rowsMoved) {
        ++mRowsStamp;
        ++mOrderStamp;
        ++mRowPlacesStamp;
    }
    if (mNoticeHolds > 0)
        mDataNoticeHeld = true;
    else
        RaiseDataChanged();
}

void tbDataSource::holdNotices(const std::function<void()>& change)
{
    ++mNoticeHolds;
    try {
        change();
    } catch (...) {
        // What changed before the failure is told all the same.
        releaseNotices();
        throw;
    }
    releaseNotices();
}

void tbDataSource::releaseNotices()
{
    if (--mNoticeHolds > 0)
        return;
    const bool count = std::exchange(mCountNoticeHeld, false);
    const bool rows = std::exchange(mRowsNoticeHeld, false);
    // Rows altered in a held change that neither counts nor orders them: told as a change of the whole.
    const bool data = std::exchange(mDataNoticeHeld, false) || (rows && !count);
    // Through the virtual table: a subclass's own raise sees them as any other.
    if (count)
        RaiseCountChanged();
    if (data)
        RaiseDataChanged();
}

void tbDataSource::RaiseRowChanged(int row, bool scrollIntoView)
{
    deliver(HostViews, this, [&](HostView& v) { v.HandeDataSource_RowChanged(row, scrollIntoView); });
}

void tbDataSource::RaiseSelectionChanged()
{
    deliver(HostViews, this, [](HostView& v) { v.HandeDataSource_SelectionChanged(); });
}

void tbDataSource::ClearSelections(bool notify)
{
    SelectionMaps& selection = mMaps->selection;
    const bool anythingSelected = !selection.dSelectedCells.empty() || !selection.dSelectedRows.empty();
    selection.dSelectedCells = {};
    selection.dSelectedRows = {};
    if (anythingSelected && notify)
        RaiseSelectionChanged();
}
