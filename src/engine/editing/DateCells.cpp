// Date cells: the date chooser (TarvoDatePicker) opened over a cell, and the chosen date stored as the
// cell's value (a QDateTime, whatever the column holds otherwise).
//
// dateChooserCell and inPopup say that a chooser of this grid is open: the key handler then hands the
// keys to it, the one this grid opened (dateChooser), not the one opened last, which may be another
// grid's. Its first report (a date, or a cancel) clears both; so do a press in the grid, the grid's
// closing and the window's deactivation, which close it without a report (the grid's closing also one
// that reported and stays on screen for a moment). The grid may change while it is open, and in the
// handlers of its events: the chooser holds its cell by identity (dateChooserTarget) and finds it again
// after each, so that it opens on its own cell's value and the date goes to that cell wherever it stands
// by then; it closes once that cell's column has gone (followColumns), or its row or its table
// (followHeldCells, endHeldGestures), storing nothing.
//
// Reads and writes: dateChooserCell, dateChooser, dateChooserTarget, inPopup, LastClickedCell,
// LastClickedPopup, the cell's value.
#include "Convert.h"
#include "DataSource.h"
#include "editing/TarvoDatePicker.h"
#include "exchange/PasteText.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QDateTime>
#include <QPointer>

namespace {
// A cell's value as the chooser's first date: a date, or text that reads as one; else none.
QDateTime dateOfValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() == QMetaType::QString)
        return pastetext::readDateTime(value.toString()).value_or(QDateTime());
    return QDateTime();
}
} // namespace

void tbTabulonInternals::closeDateChooser()
{
    if (const std::shared_ptr<TarvoDatePicker> picker = editing.dateChooser.lock())
        picker->Close();
    editing.dateChooser.reset();
}

void tbTabulonInternals::endDateChooser()
{
    const bool focusRect = isOpen && isFocusRectDrawn();
    if (editing.dateChooserCell)
        closeDateChooser();
    editing.dateChooserCell.reset();
    editing.inPopup = false;
    redrawFocusRectIfToggled(focusRect);
}

void tbTabulonInternals::iShowDatePicker(int row, int column)
{
    int mapped = column;
    mapColumn(mapped);
    const Pair cell { row, mapped };
    Rect r = Calculate_RectFromCell(row, mapped, false, true).Operator_Convert();
    pointer.LastClickedCell = cell;
    editing.dateChooserCell = cell;
    editing.dateChooserTarget = holdCell(row, mapped);
    editing.inPopup = true;
    InvalidateRowImmediatly(row);
    RefreshRectScrollingLayer(r.Left(), r.Top(), r.Width(), r.Height());

    QDateTime minimum, maximum;
    bool flag = false;
    HostCalls host(*this);
    host.call([&] { prepareDatePicker(row, column, minimum, maximum, flag); });
    if (host.gridGone() || !iDataSource)
        return;
    // The handler may have moved the cell, or taken it away (the chooser closed with it).
    Pair at = cell;
    if (!editing.dateChooserCell || !findHeldCell(editing.dateChooserTarget, at)) {
        endDateChooser();
        return;
    }
    editing.dateChooserCell = at;
    row = int(at.Left);
    mapped = int(at.Right);
    r = Calculate_RectFromCell(row, mapped, false, true).Operator_Convert();
    const QDateTime value = dateOfValue(iDataSource->CellValue(row, mapped, QVariant()));
    const QPoint spot = dateChooserSpot(at);
    // The chooser reports later, from the event loop: to the grid while it is there.
    TarvoDatePicker::SelectDate(
        value,
        [grid = QPointer<tbTabulonInternals>(this)](DesktopUIControl*, const QDateTime& date) {
            if (grid)
                grid->Handle_DateSelection(date);
        },
        this, spot.x(), spot.y(), 1, r.Height(), minimum, maximum, flag);
    editing.dateChooser = TarvoDatePicker::CurrentPicker();
}

QPoint tbTabulonInternals::dateChooserSpot(Pair cell)
{
    const Rect r = Calculate_RectFromCell(int(cell.Left), int(cell.Right), false, true).Operator_Convert();
    const double z = Zoom();
    return QPoint(truncateToInt(r.Left() + r.Width() - 23 * z), truncateToInt(r.Top() + 0.7 * r.Height()));
}

void tbTabulonInternals::Handle_DateSelection(const QDateTime& date)
{
    if (!iDataSource)
        return;
    // Chosen or dismissed, the chooser no longer hides the focus ring.
    const bool focusRect = isFocusRectDrawn();
    editing.inPopup = false;
    redrawFocusRectIfToggled(focusRect);
    if (const std::optional<Pair> cell = editing.dateChooserCell; cell && date.isValid()) {
        const HeldCell target = editing.dateChooserTarget;
        Pair at = *cell;
        if (findHeldCell(target, at)) {
            beginWrite();
            iDataSource->CellValueAssign(int(at.Left), int(at.Right), date);
            iInvalidateCell(int(at.Left), int(at.Right));
            HostCalls host(*this);
            host.call([&] { CellAction(int(at.Left), publicColumn(int(at.Right))); });
            if (host.gridGone())
                return;
            // The handler may have moved the cell, or taken it out of the grid.
            if (findHeldCell(target, at))
                host.call([&] { CellTextChange(int(at.Left), publicColumn(int(at.Right))); });
            if (host.gridGone())
                return;
            doRaiseChangeEvent();
        }
        pointer.LastClickedPopup.reset();
    }
    editing.dateChooserCell.reset();
}

bool tbTabulonInternals::dateChooserKeyDown(const QString& key)
{
    const std::shared_ptr<TarvoDatePicker> picker = editing.dateChooser.lock();
    if (!picker || !picker->IsOpen())
        return false;
    picker->HandleKeyDown(key);
    return true;
}
