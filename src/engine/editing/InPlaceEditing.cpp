// In-place editing: opening, moving and closing the editor over a cell (editingCell), starting an edit
// from code or after the edit delay, the focused cell, whether the focus is inside the grid, and laying
// the editor over its cell as the grid scrolls, zooms and resizes (Adjust_EditCell).
//
// Every edit gets a new tbCellEdit embedded in the grid; closing an edit closes its editor. Clearing
// editingCell stores nothing: an edit is stored only when it ends through HandleEditCell_EndEditing
// (editing/EditorEvents.cpp), which every path that closes an edit with text in it runs first.
//
// Placement works in the coordinates the grid is placed in (its Left and Top), as the editor's own Left
// and Top are. A cell covered by the header, the locked rows, the footer rows or the locked columns
// parks its editor at (-500, -500), one point high, until the cell shows again; a footer row, which
// never scrolls, keeps its editor over the part of it that shows. The editor's text is the cell's size
// at the zoom: the size its format gives, else the grid's.
//
// The edit is kept by its cell's identity (its table, row ID and column ID) as well as by its position:
// whatever inserts or removes rows around it (the grid's own operations, a paste, a drop, the host on
// the data source or in CellWillEdit) moves it to where its cell stands before the edit is used
// (followEditedRow). An edit whose row is removed ends first. Its column moves with every change of the
// columns, and an edit whose column has gone closes storing nothing (followColumns, HeldGestures.cpp);
// so does one whose table the host emptied or replaced behind the grid's back, its editor parked until
// then.
//
// Reads and writes: EditSession (meditingCell, editTarget, openedText, Edit), LastClickedCell,
// SortTimer, HoveringTimer.
#include "CellContainer.h"
#include "Convert.h"
#include "DataSource.h"
#include "FormatDictionary.h"
#include "ListColumn.h"
#include "TimerTVK.h"
#include "Variant.h"
#include "editing/tbCellEdit.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace {
// The text controls' alignment for a cell's: decimal alignment shows right-aligned while typing.
int editorAlignment(tbTabulonInternals::Alignments alignment)
{
    const int number = int(alignment);
    return number == 4 ? 3 : number;
}

// The editor's font size for the grid's (0: the system's) at a zoom, in whole points.
int zoomedFontSize(double gridSize, double zoom)
{
    const int base = truncateToInt(gridSize) != 0 ? truncateToInt(gridSize) : tbTabulonInternals::SystemFontSize();
    return int(Round(base * zoom));
}
} // namespace

void tbTabulonInternals::editingCell(const std::optional<Pair>& cell)
{
    if (!isOpen)
        return;
    EditSession& e = editing;
    if (!cell && !e.meditingCell)
        return;
    std::optional<Pair> old;
    HostCalls host(*this);
    if (e.meditingCell) {
        // The host hears of the row the edit was on, found by its ID: rows may have come or gone on
        // the data source since the grid last looked, and a row that has gone is none (-1).
        if (!followEditedRow())
            e.meditingCell->Left = -1;
        old = e.meditingCell;
        e.meditingCell.reset();
        e.editTarget = {};
        host.call([&] { CellLostFocus(int(old->Left), publicColumn(int(old->Right))); });
        if (host.gridClosed())
            return;
    }
    // A second editor never lives beside the first.
    closeEditorControl();
    // A row past the table has nothing to edit: it closes as none does; nor has a cell of a table the
    // host has replaced meanwhile.
    if (!cell || cell->Left < 0 || !iDataSource || cell->Left >= iDataSource->Count()
        || host.tableReplaced()) {
        // A column that has gone (-1) is no sort column.
        if (old && old->Right >= 0 && SourceColumn(int(old->Right)) == sorting.mSortColumn)
            timers.SortTimer->Mode(1);
        if (old && old->Left >= 0)
            Clear_CachedRow(int(old->Left));
        Refresh(false);
        return;
    }
    openEditor(*cell);
}

void tbTabulonInternals::closeEditorControl()
{
    const QPointer<tbCellEdit> editor = editing.Edit;
    if (!editor || !editor->isVisible())
        return;
    // Its handlers stay bound until it has gone: a closing editor's focus loss ends nothing, since no
    // cell is edited by then. The focus goes to the grid, not to the next control of the window.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && editor->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    if (editor)
        editor->Close();
}

void tbTabulonInternals::openEditor(const Pair& cell)
{
    int r = int(cell.Left), c = int(cell.Right);

    auto* editor = new tbCellEdit();
    const QPointer<tbCellEdit> alive(editor);
    editing.Edit = editor;
    editor->HandlePaste = [this](tbCellEdit& sender) { return HandleEditCell_Paste(sender); };
    editor->mKeyDown = [this](tbCellEdit& sender, const QString& key) {
        return HandleEditCell_KeyDown(sender, key);
    };
    editor->mlostfocus = [this](tbCellEdit& sender) { HandleEditCell_LostFocus(sender); };
    editor->mGotFocus = [this](tbCellEdit& sender) { HandleEditCell_GotFocus(sender); };
    editor->mTextChange = [this](tbCellEdit& sender) { HandleEditCell_TextChanged(sender); };
    editor->EmbedWithin(this, 0, 0, 100, 20);
    editing.meditingCell = cell;
    editing.editTarget = holdCell(r, c);

    if (EffectiveCellType(r, c) == CellTypes::Password) {
        editor->Multiline(false);
        editor->Password = true;
    } else {
        editor->Multiline(qint64(get_cellWrap(r, c)) > 0);
        editor->Password = false;
    }
    editor->setAllowFocusRing(settings.iCellEditorAllowsFocusRing);
    editor->Editor()->TextAlignment(editorAlignment(iCellAlignment(r, publicColumn(c))));

    const QVariant stored = requireDataSource().CellValue(r, c, QVariant());
    QVariant value = isNil(stored) ? QVariant(QString()) : stored;
    QString text = requireDataSource().CellText(r, c);
    const HostCalls host(*this);
    const bool refused = raiseEditEvent(host, [&] { return CellWillEdit(r, publicColumn(c), value, text); });
    // The editor is the grid's child: gone with the grid.
    if (!alive || host.gridGone())
        return;
    // The handler may have moved the cell, or taken its row, column or table away: it closes then too.
    if (refused || (editing.Edit == editor && !followEditedRow())) {
        editingCell(std::nullopt);
        return;
    }
    if (editing.Edit != editor || !editing.meditingCell)
        return;
    r = int(editing.meditingCell->Left);
    c = int(editing.meditingCell->Right);
    tbDataSource& source = requireDataSource();
    editor->Value(value);
    // A cell without a value takes its column's declared kind; an untyped column keeps the text.
    if (isNil(stored)) {
        const std::shared_ptr<ListColumn> column = source.Column(c);
        if (column && column->VarType > 0)
            editor->varType = column->VarType;
    }
    DesktopTextControl* control = editor->Editor();
    control->Text(text);
    // As the control holds it: a multi-line control keeps line feeds where the cell had CR LF.
    editing.openedText = control->Text();
    control->SelectionStart(0);
    control->SelectionLength(int(text.size()));
    if (!alive || !editing.meditingCell)
        return;

    if (const std::shared_ptr<FormatDictionary> format = source.CellFormat(r, c, false)) {
        const int base = truncateToInt(settings.mFontSize) != 0 ? truncateToInt(settings.mFontSize)
                                                                 : SystemFontSize();
        editor->FontSize(truncateToInt(format->Lookup(QStringLiteral("FontSize"), base).toDouble() * Zoom()));
        control->FontName(format->Lookup(QStringLiteral("Font"), settings.mTextFont).toString());
    } else {
        // The grid's size 0 is the system's, zoomed as the cells draw it.
        editor->FontSize(zoomedFontSize(settings.mFontSize, Zoom()));
        control->FontName(iTextFont());
    }
    Adjust_EditCell();
    if (!alive || !editing.meditingCell)
        return;
    if (isOpen)
        editor->Refresh(false);
    ScrollCellIntoView(r, SourceColumn(c), -1);
    if (!alive || !editing.meditingCell)
        return;
    const Pair edited = *editing.meditingCell;
    iInvalidateCell(int(edited.Left), int(edited.Right));
    pointer.LastClickedCell = Pair { r, c };
    control->SetFocus();
}

void tbTabulonInternals::iEditCell(int row, int column)
{
    mapColumn(column);
    settleEditedRow();
    if (const std::optional<Pair> edited = editingCell(); edited && editing.Edit) {
        tbCellEdit& editor = *editing.Edit;
        // The cell asked for, by identity: the running edit's CellDidEdit may move it or take it away.
        const HeldCell wanted = holdCell(row, column);
        Clear_CachedRow(row);
        QVariant value = editedValue(editor);
        bool closeEditor = false;
        const QScopedValueRollback<bool> ignoring(editing.ignoreEditCellFocus, true);
        if (!HandleEditCell_EndEditing(int(edited->Left), int(edited->Right), editor.Editor()->Text(), value,
                EditorActions::FocusLost, closeEditor)) {
            if (editing.Edit)
                editing.Edit->Editor()->SetFocus();
            return;
        }
        editingCell(std::nullopt);
        Pair at { row, column };
        if (row >= 0 && column >= 0) {
            if (!findHeldCell(wanted, at)) {
                SetFocus();
                return;
            }
            row = int(at.Left);
            column = int(at.Right);
        }
    }
    editingCell(Pair { row, column });
    if (row < 0 || column < 0)
        SetFocus();
}

void tbTabulonInternals::endRunningEdit(OpenEditor left)
{
    settleEditedRow();
    const std::optional<Pair> edited = editingCell();
    if (!edited)
        return;
    if (const QPointer<tbCellEdit> editor = editing.Edit) {
        const QScopedValueRollback<bool> ignoring(editing.ignoreEditCellFocus, true);
        QVariant value = editedValue(*editor);
        const QVariant handed = value;
        const QString text = editor->Editor()->Text();
        const bool refused = textRefused(*editor);
        bool closeEditor = true;
        HandleEditCell_EndEditing(
            int(edited->Left), int(edited->Right), text, value, EditorActions::FocusLost, closeEditor);
        // The host's handler may have ended the edit or moved its row meanwhile.
        settleEditedRow();
        const std::optional<Pair> now = editingCell();
        if (!closeEditor && now && editing.Edit) {
            if (left == OpenEditor::KeepOpen) {
                editing.Edit->Editor()->SetFocus();
                return;
            }
            // Refused text goes into its cell as it was typed rather than nowhere.
            if (left == OpenEditor::StoreText && refused && value == handed && iDataSource
                && iDataSource->rowInTable(int(now->Left))) {
                iDataSource->CellValueAssign(int(now->Left), int(now->Right), QVariant(text));
                const HostCalls host(*this);
                host.call([&] { CellTextChange(int(now->Left), publicColumn(int(now->Right))); });
                if (host.gridClosed())
                    return;
            }
        }
    }
    if (editingCell())
        editingCell(std::nullopt);
}

QVariant tbTabulonInternals::editedValue(tbCellEdit& editor)
{
    // Untouched text is the stored value itself: read back, it could differ from it (a number shown
    // rounded by its format), and storing that would change a cell the user did not change.
    if (editor.Editor()->Text() != editing.openedText) {
        if (std::optional<QVariant> typed = editor.typedValue())
            return *typed;
        if (!textRefused(editor))
            return QVariant(editor.Editor()->Text());
    }
    // CellDidEdit shows the host refused text beside the value kept.
    const std::optional<Pair> edited = editingCell();
    if (!edited || !iDataSource)
        return QVariant();
    return iDataSource->CellValue(int(edited->Left), int(edited->Right), QVariant());
}

bool tbTabulonInternals::textRefused(tbCellEdit& editor)
{
    const std::optional<Pair> edited = editingCell();
    if (!edited || !iDataSource || editor.Editor()->Text() == editing.openedText || editor.typedValue())
        return false;
    // A column's kind is the one it declares, or that of the first value it received (by which it sorts).
    const std::shared_ptr<ListColumn> column = iDataSource->Column(int(edited->Right));
    if (!column || column->VarType <= 0)
        return false;
    const auto kind = ValueKind(column->VarType);
    return kind != ValueKind::String && kind != ValueKind::Object;
}

bool tbTabulonInternals::followEditedRow()
{
    EditSession& e = editing;
    return !e.meditingCell || findHeldCell(e.editTarget, *e.meditingCell);
}

void tbTabulonInternals::settleEditedRow()
{
    // A row that went without its edit ending first leaves nothing to store the text in.
    if (!followEditedRow())
        editingCell(std::nullopt);
}

void tbTabulonInternals::HandleTimer_HoveringMouse(TimerTVK* timer)
{
    Q_UNUSED(timer);
    if (!iDataSource)
        return;
    const std::optional<Pair> cell = Find_CellFromXYDisplay(MousePositionX(), MousePositionY());
    if (!cell || cell->Left < 0 || !pointer.LastClickedCell || *cell != *pointer.LastClickedCell)
        return;
    const CellTypes type = EffectiveCellType(int(cell->Left), int(cell->Right));
    if (type != CellTypes::Editable && type != CellTypes::Password)
        return;
    if (editingCell() == cell)
        return;
    // What an edit elsewhere holds is stored before the editor moves.
    endRunningEdit();
    editingCell(cell);
}

void tbTabulonInternals::setEditorFontSize(double points)
{
    Q_UNUSED(points);
    if (const std::optional<Pair> edited = editingCell(); edited && editing.Edit)
        editing.Edit->FontSize(editorFontSize(int(edited->Left), int(edited->Right)));
}

int tbTabulonInternals::editorFontSize(int row, int column)
{
    if (iDataSource) {
        const std::shared_ptr<FormatDictionary> format = iDataSource->CellFormat(row, column, false);
        if (format && format->HasKey(QStringLiteral("FontSize")))
            return truncateToInt(format->Value(QStringLiteral("FontSize")).toDouble() * Zoom());
    }
    return zoomedFontSize(settings.mFontSize, Zoom());
}

bool tbTabulonInternals::FocusIsChild()
{
    const QWidget* w = window();
    const QWidget* focus = w ? w->focusWidget() : nullptr;
    return focus && (focus == this || isAncestorOf(focus));
}

void tbTabulonInternals::iFocusCell(int row, int column)
{
    mapColumn(column);
    FocusedCell(Pair { row, column });
    iInvalidateCell(row, column);
}

DesktopTextControl* tbTabulonInternals::iActiveCell()
{
    return editing.Edit ? editing.Edit->Editor() : nullptr;
}

void tbTabulonInternals::Adjust_EditCell()
{
    tbCellEdit* editor = editing.Edit;
    // Placement runs inside the refresh pass: an edit whose cell has gone (its rows deleted on the
    // table itself, the table replaced meanwhile) is parked here and ends soon after.
    if (!followEditedRow()) {
        if (editor)
            editor->Reposition(-500, -500, editor->Width(), 1, false);
        settleHeldGesturesSoon();
        return;
    }
    const std::optional<Pair> edited = editingCell();
    if (!edited || !editor || !iDataSource)
        return;
    tbDataSource& source = *iDataSource;
    const int r = int(edited->Left), c = int(edited->Right);
    if (r >= source.Count())
        return;
    const DoubleRect cellRect = cellRectShown(r, c);
    const double zoom = Zoom();
    double left = cellRect.left() + Left();
    double width = cellRect.width();
    double top = cellRect.top() + Top();
    double height = cellRect.height();
    if (c == 0) {
        if (iHierarchical() && !source.isGroup(r)) {
            width -= 15 * zoom;
            left += 15 * zoom;
        }
        if (const int depth = source.RowDepth(r); depth > 0) {
            width -= depth * 15 * zoom;
            left += depth * 15 * zoom;
        }
    }
    const bool changed = top != editor->Top() || left != editor->Left() || height != editor->Height()
        || width != editor->Width();
    if (!changed)
        return;
    if (cellCoveredInView(r, c, cellRect)) {
        top = -500;
        left = -500;
        height = 1;
    }
    editor->Reposition(truncateToInt(left), truncateToInt(top), truncateToInt(width), truncateToInt(height),
        settings.mAutoExpandCellEditor);
    // The cell's own size, where its format gives one, follows the zoom as the grid's does.
    const int size = editorFontSize(r, c);
    if (editor->FontSize() != size)
        editor->FontSize(size);
}

TarvoGeometry::DoubleRect tbTabulonInternals::cellRectShown(int row, int column)
{
    const DoubleRect cell = Calculate_RectFromCell(row, column, false, true);
    // A footer row never scrolls: where the locked band (or the heading) covers the top of it, in a view
    // shorter than both bands, the editor or the container lies over the part that shows, which the hit
    // test gives the row, since parked it would never show again.
    if (row < requireDataSource().Count() - footerRowsInUse())
        return cell;
    const double shownTop = measureFixedBands().lockedBottom;
    if (cell.top() < shownTop && cell.bottom() > shownTop)
        return DoubleRect(cell.left(), shownTop, cell.width(), cell.bottom() - shownTop);
    return cell;
}

bool tbTabulonInternals::cellCoveredInView(int row, int column, const DoubleRect& cell)
{
    const double zoom = Zoom();
    // A locked row is measured against the heading alone; a scrolling row's top may reach 5 points
    // under the locked rows.
    const int coveringTop
        = Calculate_HeadingSpace(true) + (row >= iLockedRowCount() ? Calculate_LockedRowSpace(true) : 0);
    if (cell.top() < coveringTop - 5 * zoom)
        return true;
    if (row < requireDataSource().Count() - iFooterRowCount()
        && cell.top() + cell.height() > Height() - Calculate_FooterRowSpace(true))
        return true;
    return settings.mLockedColumnCount > 0 && column >= settings.mLockedColumnCount
        && calculate_lockedColumnsWidth() > cell.left();
}
