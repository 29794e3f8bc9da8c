// Date cells: the date chooser (TarvoDatePicker) opened over a cell, and the chosen date stored as the
// cell's value (a QDateTime, whatever the column holds otherwise).
//
// dateChooserCell and inPopup say that a chooser of this grid is open: the key handler then hands the
// keys to it, the one this grid opened (dateChooser), not the one opened last, which may be another
// grid's. Its first report (a date, or a cancel) clears both; so do a press in the grid, the grid's
// closing and the window's deactivation, which close it without a report (the grid's closing also one
// that reported and stays on screen for a moment). Rows may come and go while it is open: the date goes
// to the row it was opened on, found by its ID (dateChooserRowID), and nowhere once that row has gone.
// Columns too: the cell's column moves with them, and the chooser closes once that column has gone
// (followColumns).
//
// Reads and writes: dateChooserCell, dateChooser, dateChooserRowID, inPopup, LastClickedCell,
// LastClickedPopup, the cell's value.
#include "Convert.h"
#include "DataSource.h"
#include "editing/TarvoDatePicker.h"
#include "exchange/PasteText.h"
#include "tbTabulonInternals.h"

#include <QDateTime>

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
    const Rect r = Calculate_RectFromCell(row, mapped, false, true).Operator_Convert();
    pointer.LastClickedCell = cell;
    editing.dateChooserCell = cell;
    editing.dateChooserRowID = iDataSource ? iDataSource->RowID(row) : 0;
    editing.inPopup = true;
    InvalidateRowImmediatly(row);
    RefreshRectScrollingLayer(r.Left(), r.Top(), r.Width(), r.Height());

    QDateTime minimum, maximum;
    bool flag = false;
    const QPointer<tbTabulonInternals> alive(this);
    prepareDatePicker(row, column, minimum, maximum, flag);
    if (!alive || !iDataSource)
        return;
    const QDateTime value = dateOfValue(iDataSource->CellValue(row, mapped, QVariant()));
    const double z = Zoom();
    TarvoDatePicker::SelectDate(
        value,
        [alive](DesktopUIControl*, const QDateTime& date) {
            if (alive)
                alive->Handle_DateSelection(date);
        },
        this, truncateToInt(r.Left() + r.Width() - 23 * z), truncateToInt(r.Top() + 0.7 * r.Height()), 1,
        r.Height(), minimum, maximum, flag);
    editing.dateChooser = TarvoDatePicker::CurrentPicker();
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
        const quint32 id = editing.dateChooserRowID;
        const int row = id != 0 ? iDataSource->RowByID(id) : int(cell->Left);
        const int column = int(cell->Right);
        if (row >= 0 && row < iDataSource->Count()) {
            iDataSource->CellValueAssign(row, column, date);
            iInvalidateCell(row, column);
            const int shown = publicColumn(column);
            CellAction(row, shown);
            CellTextChange(row, shown);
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
