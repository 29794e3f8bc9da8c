// tbDataSource: the views that show it (HostViews), the notifications, the record of the table's changes
// (TableStamps, changesSince, own changes), and ClearSelections.
//
// Every change of the rows or of the columns reaches every view, whichever view or host made it: rows
// added, inserted or removed and all rows deleted raise CountChanged (once per operation, through
// holdNotices where an operation is made of others), a sort, rows swapped, lifted rows dropped and the
// columns moved raise DataChanged, a column added or removed ColumnAdded. Whatever a row shows (a cell's
// value, format, type, state, border, picture, a row's format, depth or marks, a span) tells RowAltered,
// a row's height, its hidden mark or a folder opened or closed HeightsChanged, and a setting the columns
// are drawn by RowAltered of row -1; these go to the views alone (no subclass's raise hears them). The
// view whose own change raised a notice takes nothing from it (noticeOrigin).
//
// A notification calls the views one after another, in the order they registered, and returns when
// the last has returned; nothing is queued here but what a held change gathers (the views merge bursts
// with their timers). Entries appended during a delivery are reached in the same pass; an exception
// from a view ends the delivery and reaches the caller.
//
// The notices are not what keeps a view right: every change is recorded as it is made, quiet or held or
// not (recordChange), and a view compares the table's stamps with those it recorded where it uses what it
// keeps (TableStamps, changesSince); a notice only has it look now. The notices a view's own change
// (beginOwnChange) raises name the view (noticeOrigin), so that the view takes nothing from them, and the
// view learns whether anyone else changed the table meanwhile; whatever a handler of such a notice changes
// is the handler's, which every view hears.
#include "DataSourceMaps.h"

#include <QObject>
#include <algorithm>
#include <utility>

quint64 nextColumnStamp()
{
    // One counter for every column store, so that a store shared in place of another never reads a stamp
    // the other had.
    static quint64 stamps = 0;
    return ++stamps;
}

// The list of views is read again at every step, because a view may register or unregister views while
// it is called. Meanwhile the changes made are nobody's own (a view's change inside a handler opens an own
// change of its own), and a handler's raise records its change as any other raise from outside does.
template <typename Call> void tbDataSource::deliver(Call call)
{
    if (HostViews.empty())
        return;
    const HostView* origin = mChangeScopes.empty() ? nullptr : mChangeScopes.back().view;
    const QScopedValueRollback<const HostView*> named(mNoticeOrigin, origin);
    const QScopedValueRollback<int> handlersRaise(mRecordedRaises, 0);
    const std::size_t depth = beginOwnChange(nullptr);
    struct End {
        tbDataSource& source;
        std::size_t depth;
        ~End() { source.endOwnChange(depth); }
    } end { *this, depth };
    for (std::size_t i = 0; i < HostViews.size(); ++i) {
        HostView* view = HostViews[i].get();
        if (view && view->boundDataSource() == this)
            call(*view);
    }
}

void tbDataSource::recordChange(TableChange::Kind kind, int row)
{
    const quint32 rowID = kind == TableChange::Kind::Row && RowIDs.inRange(row) ? RowIDs[row] : 0;
    // The values a row is given while it is added: its count change tells of it.
    if (rowID != 0 && rowID == mRowBeingAdded)
        return;
    ++mGeneration;
    ChangeRing& ring = mChanges;
    const quint64 serial = ++ring.serial;
    if (kind == TableChange::Kind::Spans)
        mSpansStamp = serial;
    else if (kind == TableChange::Kind::Columns)
        mColumns->stamp = nextColumnStamp();
    if (HostViews.empty()) {
        // No view has seen the table: one that binds takes it as it stands. The change is listed to
        // none (changesSince answers it as every kind).
        ring.unlisted = serial;
        return;
    }
    if (!mChangeScopes.empty()) {
        const HostView* origin = mChangeScopes.back().view;
        for (ChangeScope& scope : mChangeScopes) {
            if (scope.view != origin)
                scope.othersChanged = true;
        }
    }
    if (ring.kept.empty())
        ring.kept.resize(ChangeRing::kKept);
    TableChange& entry = ring.kept[std::size_t(serial % ChangeRing::kKept)];
    entry.serial = serial;
    entry.kind = kind;
    entry.row = row;
    entry.rowID = rowID;
}

bool tbDataSource::changesSince(quint64 serial, const std::function<void(const TableChange&)>& visit) const
{
    const ChangeRing& ring = mChanges;
    if (serial >= ring.serial)
        return true;
    const quint64 kept = std::min<quint64>(ring.serial, ChangeRing::kKept);
    const quint64 first = std::max({ serial + 1, ring.serial - kept + 1, ring.unlisted + 1 });
    for (quint64 s = first; s <= ring.serial; ++s)
        visit(ring.kept[std::size_t(s % ChangeRing::kKept)]);
    return first == serial + 1;
}

void tbDataSource::fieldWritten(TableFieldName which, const std::optional<Pair>* focusBefore)
{
    // A focus moved to a row that is not there records no change.
    ++mGeneration;
    if (which == TableFieldName::FocusedCell) {
        // The focus ring leaves one row and is drawn round another.
        if (focusBefore && *focusBefore)
            recordChange(TableChange::Kind::Row, RowByID(quint32((*focusBefore)->Left)));
        const int row = FocusedCell ? RowByID(quint32(FocusedCell->Left)) : -1;
        if (row >= 0)
            recordChange(TableChange::Kind::Row, row);
        tellRow(row, &HostView::HandeDataSource_RowAltered);
        return;
    }
    // The bands are laid out again, every row in its new band.
    tellEveryRowAltered();
}

void tbDataSource::rowIDsWritten(int from, bool countChanged)
{
    // The rows' total follows the rows that are now stored.
    if (countChanged && mcount < 0)
        sumStoredRowsHeight(DefaultRowHeight());
    // Rows that stand elsewhere may show otherwise too (their alternating colour, their band).
    recordChange(TableChange::Kind::Rows, -1);
    ++mOrderStamp;
    tellCountChanged(from);
}

void TableRowIDs::set(int position, quint32 id)
{
    mList.set(position, id);
    mTable->rowIDsWritten(position, false);
}

void TableRowIDs::append(quint32 id)
{
    mList.append(id);
    mTable->rowIDsWritten(mList.size() - 1, true);
}

void TableRowIDs::insert(int position, quint32 id)
{
    mList.insert(position, id);
    mTable->rowIDsWritten(position, true);
}

void TableRowIDs::insert(int position, std::span<const quint32> ids)
{
    mList.insert(position, ids);
    mTable->rowIDsWritten(position, true);
}

void TableRowIDs::remove(int position, int count)
{
    mList.remove(position, count);
    mTable->rowIDsWritten(position, true);
}

void TableRowIDs::removePositions(std::vector<int> positions)
{
    const auto first = std::min_element(positions.begin(), positions.end());
    const int from = first == positions.end() ? mList.size() : std::max(*first, 0);
    mList.removePositions(std::move(positions));
    mTable->rowIDsWritten(from, true);
}

void TableRowIDs::resize(int count)
{
    const int from = std::min(count, mList.size());
    mList.resize(count);
    mTable->rowIDsWritten(std::max(from, 0), true);
}

void TableRowIDs::clear()
{
    mList.clear();
    mTable->rowIDsWritten(0, true);
}

void TableRowIDs::assign(std::vector<quint32> ids)
{
    mList.assign(std::move(ids));
    mTable->rowIDsWritten(0, true);
}

TableRowIDs& TableRowIDs::operator=(const RowIDList& ids)
{
    mList = ids;
    mTable->rowIDsWritten(0, true);
    return *this;
}

void tbDataSource::ColumnStore::columnWritten(ListColumn&)
{
    if (quiet > 0) {
        stamp = nextColumnStamp();
        for (tbDataSource* table : tables)
            ++table->mGeneration;
        return;
    }
    // A handler may share or drop the store meanwhile: the tables as they stood.
    const std::vector<tbDataSource*> told = tables;
    for (tbDataSource* table : told)
        table->columnsChanged();
}

void tbDataSource::columnsChanged()
{
    recordChange(TableChange::Kind::Columns, -1);
    tellRow(-1, &HostView::HandeDataSource_RowAltered);
}

void tbDataSource::tellEveryRowAltered()
{
    recordChange(TableChange::Kind::Rows, -1);
    tellRow(-1, &HostView::HandeDataSource_RowAltered);
}

void tbDataSource::tellSpansChanged(int row)
{
    recordChange(TableChange::Kind::Spans, row);
    tellRow(row, &HostView::HandeDataSource_RowAltered);
}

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
    if (mRecordedRaises == 0)
        recordChange(TableChange::Kind::Row, row);
    deliver([&](HostView& v) { v.HandeDataSource_CellChanged(row, column, scrollIntoView); });
}

void tbDataSource::RaiseColumnAdded(int column)
{
    if (mRecordedRaises == 0)
        recordChange(TableChange::Kind::Columns, -1);
    deliver([&](HostView& v) { v.HandeDataSource_ColumnAdded(column); });
}

void tbDataSource::RaiseCountChanged()
{
    if (mRecordedRaises == 0)
        recordChange(TableChange::Kind::Flow, 0);
    deliver([](HostView& v) { v.HandeDataSource_CountChanged(); });
}

void tbDataSource::RaiseDataChanged()
{
    if (mRecordedRaises == 0) {
        recordChange(TableChange::Kind::Flow, 0);
        recordChange(TableChange::Kind::Rows, -1);
    }
    deliver([](HostView& v) { v.HandeDataSource_DataChanged(); });
}

void tbDataSource::tellRowAltered(int row)
{
    recordChange(row < 0 ? TableChange::Kind::Rows : TableChange::Kind::Row, row);
    tellRow(row, &HostView::HandeDataSource_RowAltered);
}

void tbDataSource::tellHeightsChanged(int row)
{
    recordChange(TableChange::Kind::Flow, std::max(row, 0));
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
    deliver([&](HostView& v) { (v.*notice)(row); });
}

void tbDataSource::tellCountChanged(int from)
{
    recordChange(TableChange::Kind::Flow, std::max(from, 0));
    ++mRowsStamp;
    ++mRowPlacesStamp;
    if (mNoticeHolds > 0)
        mCountNoticeHeld = true;
    else
        raiseRecorded([this] { RaiseCountChanged(); });
}

void tbDataSource::tellDataChanged(bool rowsMoved)
{
    if (rowsMoved) {
        recordChange(TableChange::Kind::Order, 0);
        ++mRowsStamp;
        ++mOrderStamp;
        ++mRowPlacesStamp;
    } else {
        recordChange(TableChange::Kind::Columns, -1);
    }
    if (mNoticeHolds > 0)
        mDataNoticeHeld = true;
    else
        raiseRecorded([this] { RaiseDataChanged(); });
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
    raiseRecorded([&] {
        if (count)
            RaiseCountChanged();
        if (data)
            RaiseDataChanged();
    });
}

void tbDataSource::RaiseRowChanged(int row, bool scrollIntoView)
{
    if (mRecordedRaises == 0)
        recordChange(TableChange::Kind::Row, row);
    deliver([&](HostView& v) { v.HandeDataSource_RowChanged(row, scrollIntoView); });
}

void tbDataSource::RaiseSelectionChanged()
{
    if (mRecordedRaises == 0)
        recordChange(TableChange::Kind::Rows, -1);
    deliver([](HostView& v) { v.HandeDataSource_SelectionChanged(); });
}

void tbDataSource::ClearSelections(bool notify)
{
    SelectionMaps& selection = mMaps->selection;
    const bool anythingSelected = !selection.dSelectedCells.empty() || !selection.dSelectedRows.empty();
    // The rows that showed a selection show otherwise: each, or every row when they are many.
    if (selection.dSelectedCells.size() + selection.dSelectedRows.size() > ChangeRing::kKept) {
        recordChange(TableChange::Kind::Rows, -1);
    } else {
        for (const quint32 id : selection.dSelectedRows)
            recordChange(TableChange::Kind::Row, RowByID(id));
        for (const quint64 key : selection.dSelectedCells)
            recordChange(TableChange::Kind::Row, RowByID(quint32(key)));
    }
    selection.dSelectedCells = {};
    selection.dSelectedRows = {};
    if (anythingSelected && notify)
        raiseRecorded([this] { RaiseSelectionChanged(); });
}
