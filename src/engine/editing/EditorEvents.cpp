// The editor's events as the grid handles them, and the one way every edit ends
// (HandleEditCell_EndEditing): the host decides through CellDidEdit, a changed value is stored, and
// CellTextChange and CellAction follow. Typed text that is no value of the cell's kind is stored as
// text where the column's kind is text or none, and refused where the column holds numbers, dates or
// the like: the editor stays open with it. Return, Enter and line feed end the edit on the cell, Escape
// drops it, Tab and Shift-Tab carry it on to the next or previous cell (HandleEditCell_KeyDown). Also
// the focused cell moved by a step without editing (iNavigateToNextCell).
//
// ignoreEditCellFocus is up while a key path moves the focus itself: the editor's focus loss it causes
// must not end the edit a second time.
//
// The host's handlers of the edit's events may change the grid under it (sort, insert rows, move the
// columns, replace or empty its table): after each the cell is found again by its identity, and the
// value goes to that cell where it stands now. Taken out of the grid's table, the cell gets the value in
// its own table while that still holds it, with no further event, and the editor closes.
//
// Reads and writes: EditSession, FocusedCell, LastClickedCell, the selection, the stored cell values.
#include "Convert.h"
#include "DataSource.h"
#include "Input.h"
#include "Variant.h"
#include "editing/CellContainer.h"
#include "editing/tbCellEdit.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {
// Strings differ by any character, letter case included; other values as the framework compares them.
bool valueChanged(const QVariant& edited, const QVariant& stored)
{
    if (valueKind(edited) == ValueKind::String && valueKind(stored) == ValueKind::String)
        return edited.toString().compare(stored.toString(), Qt::CaseSensitive) != 0;
    // An empty cell left empty is no change.
    if (isNil(edited) && valueKind(stored) == ValueKind::String)
        return !stored.toString().isEmpty();
    if (isNil(stored) && valueKind(edited) == ValueKind::String)
        return !edited.toString().isEmpty();
    return !variantEquals(edited, stored);
}

// Whether the key being handled by the control was typed with Shift (Shift-Tab arrives as Backtab).
bool shiftHeld(const DesktopTextControl& control)
{
    const QEvent* event = control.currentEvent();
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
}
} // namespace

bool tbTabulonInternals::HandleEditCell_EndEditing(
    int row, int column, const QString& text, QVariant& value, EditorActions action, bool& closeEditor)
{
    const HeldCell target = holdCell(row, column);
    bool leaveEditor = true;
    // Text the column refuses came with the stored value (editedValue).
    const bool refused = editing.Edit && editing.Edit->Editor()->Text() == text && textRefused(*editing.Edit);
    const QVariant handed = value;
    HostCalls host(*this);
    const bool handled = raiseEditEvent(host, [&] {
        return CellDidEdit(row, publicColumn(column), action, text, value, leaveEditor, closeEditor);
    });
    if (host.gridGone())
        return false;
    Pair cell { row, column };
    const std::shared_ptr<tbDataSource> table = locateHeldCell(target, cell);
    // Its table is the grid's no more, or its row or column has gone: the edit ends there.
    const bool inGrid = table && table.get() == boundDataSource();
    if (!inGrid)
        closeEditor = true;
    if (handled) {
        if (editing.Edit)
            editing.Edit->Editor()->Text(valueText(value));
    } else if (action != EditorActions::EscapeKey && table) {
        // Unless the host gave a value of its own, the editor stays open with the text, so that nothing
        // typed goes unseen.
        if (refused && value == handed) {
            if (!inGrid)
                return true;
            closeEditor = false;
            return false;
        }
        if (inGrid)
            beginWrite();
        const QVariant stored = table->CellValue(int(cell.Left), int(cell.Right), QVariant());
        if (valueChanged(value, stored)) {
            table->CellValueAssign(int(cell.Left), int(cell.Right), value);
            if (inGrid)
                raiseEditEvent(host, [&] { CellTextChange(int(cell.Left), publicColumn(int(cell.Right))); });
        }
        if (host.gridGone())
            return false;
        if (inGrid && findHeldCell(target, cell))
            raiseEditEvent(host, [&] { CellAction(int(cell.Left), publicColumn(int(cell.Right))); });
        if (host.gridGone())
            return false;
        if (!findHeldCell(target, cell))
            closeEditor = true;
    }
    // The focus goes to the grid only from the editor: a control that took it keeps it.
    const QWidget* focus = QApplication::focusWidget();
    if (closeEditor && (!focus || (editing.Edit && editing.Edit->isAncestorOf(focus))))
        SetFocus();
    return closeEditor || leaveEditor;
}

void tbTabulonInternals::HandleEditCell_LostFocus(tbCellEdit& editor)
{
    if (editing.ignoreEditCellFocus)
        return;
    settleEditedRow();
    const std::optional<Pair> edited = editingCell();
    if (!edited)
        return;
    // A popup (the text control's own menu, a menu of the window) only borrows the focus.
    if (QApplication::activePopupWidget())
        return;
    QVariant value = editedValue(editor);
    bool closeEditor = true;
    HandleEditCell_EndEditing(
        int(edited->Left), int(edited->Right), editor.Editor()->Text(), value, EditorActions::FocusLost, closeEditor);
    if (closeEditor) {
        if (editingCell())
            editingCell(std::nullopt);
    } else if (editing.Edit) {
        editing.Edit->Editor()->SetFocus();
    }
}

void tbTabulonInternals::HandleEditCell_GotFocus(tbCellEdit& editor)
{
    Q_UNUSED(editor);
}

bool tbTabulonInternals::HandleEditCell_Paste(tbCellEdit& editor)
{
    Q_UNUSED(editor);
    return HostCalls(*this).call([&] { return EditCellPaste(); });
}

void tbTabulonInternals::HandleEditCell_TextChanged(tbCellEdit& editor)
{
    Q_UNUSED(editor);
    if (editingCell())
        Adjust_EditCell();
}

bool tbTabulonInternals::HandleEditCell_KeyDown(tbCellEdit& editor, const QString& key)
{
    DesktopTextControl* control = editor.Editor();
    // Rows may have come or gone around the edit since the last key.
    settleEditedRow();
    const std::optional<Pair> edited = editingCell();
    if (!edited)
        return true;
    HostCalls host(*this);
    if (host.call(
            [&] { return CellKeyDown(int(edited->Left), publicColumn(int(edited->Right)), key, control); }))
        return true;
    // The handler closed the grid or gave it another table, which ended the edit.
    if (host.ended())
        return true;
    switch (KeyCode::of(key)) {
    case KeyCode::Return:
    case KeyCode::Enter:
    case KeyCode::LineFeed:
        return editorReturn(editor);
    case KeyCode::Escape:
        return editorEscape(editor);
    case KeyCode::Tab:
        return editorTab(editor, shiftHeld(*control));
    default:
        return false;
    }
}

bool tbTabulonInternals::editorReturn(tbCellEdit& editor)
{
    const QScopedValueRollback<bool> ignoring(editing.ignoreEditCellFocus, true);
    const std::optional<Pair> edited = editingCell();
    if (!edited)
        return true;
    const HeldCell target = editing.editTarget;
    Pair cell = *edited;
    Clear_CachedRow(int(edited->Left));
    QVariant value = editedValue(editor);
    bool closeEditor = true;
    HostCalls host(*this);
    if (!HandleEditCell_EndEditing(int(edited->Left), int(edited->Right), editor.Editor()->Text(), value,
            EditorActions::ReturnKey, closeEditor)) {
        if (!host.gridGone() && editing.Edit)
            editing.Edit->Editor()->SetFocus();
        return true;
    }
    // In a table the grid shows no more (or a grid closed meanwhile), the edit leaves the grid's selection
    // and focus alone.
    const auto endElsewhere = [&] {
        if (host.gridClosed())
            return true;
        if (editingCell())
            editingCell(std::nullopt);
        SetFocus();
        return true;
    };
    // The host's handlers may have moved the cell: it is found again.
    const bool found = findHeldCell(target, cell);
    if (host.ended() || (!found && target.table.lock().get() != boundDataSource()))
        return endElsewhere();
    iClearSelections(false);
    if (host.ended())
        return endElsewhere();
    if (editingCell()) {
        FocusedCell(found ? std::optional<Pair>(cell) : std::nullopt);
        if (host.ended())
            return endElsewhere();
    }
    if (closeEditor && editingCell())
        editingCell(std::nullopt);
    if (host.ended())
        return endElsewhere();
    SetFocus();
    selectFocusedCell();
    return true;
}

bool tbTabulonInternals::editorEscape(tbCellEdit& editor)
{
    const QScopedValueRollback<bool> ignoring(editing.ignoreEditCellFocus, true);
    const std::optional<Pair> edited = editingCell();
    if (!edited)
        return true;
    Clear_CachedRow(int(edited->Left));
    QVariant value = editedValue(editor);
    bool closeEditor = true;
    HostCalls host(*this);
    HandleEditCell_EndEditing(
        int(edited->Left), int(edited->Right), editor.Editor()->Text(), value, EditorActions::EscapeKey, closeEditor);
    if (host.gridClosed())
        return true;
    if (closeEditor && editingCell())
        editingCell(std::nullopt);
    if (!host.gridClosed())
        SetFocus();
    return true;
}

bool tbTabulonInternals::editorTab(tbCellEdit& editor, bool backwards)
{
    QScopedValueRollback<bool> ignoring(editing.ignoreEditCellFocus, true);
    const std::optional<Pair> edited = editingCell();
    if (!edited)
        return true;
    const HeldCell target = editing.editTarget;
    Pair cell = *edited;
    QVariant value = editedValue(editor);
    bool closeEditor = false;
    HostCalls host(*this);
    const bool leave = HandleEditCell_EndEditing(int(edited->Left), int(edited->Right),
        editor.Editor()->Text(), value, EditorActions::TabKey, closeEditor);
    if (host.gridClosed())
        return true;
    // The handlers gave the grid another table: the Tab has nowhere to go in it.
    if (host.tableReplaced()) {
        if (editingCell())
            editingCell(std::nullopt);
        return true;
    }
    if (leave && !closeEditor) {
        iClearSelections(false);
        if (host.ended())
            return true;
        // From the cell where CellDidEdit left it.
        const std::optional<Pair> next = findHeldCell(target, cell)
            ? find_nextValidCell(cell, backwards ? -1 : 1, 0, true, false)
            : std::nullopt;
        FocusedCell(next);
        if (host.ended())
            return true;
        pointer.LastClickedCell = FocusedCell();
        const std::optional<Pair> focused = FocusedCell();
        if (!focused) {
            // Past the last cell (or before the first): the edit, stored already, ends there, and no
            // tab is typed into it.
            if (editingCell())
                editingCell(std::nullopt);
            SetFocus();
            return true;
        }
        enterFocusedCell();
    } else if (closeEditor) {
        if (editingCell())
            editingCell(std::nullopt);
    } else if (editing.Edit) {
        editing.Edit->Editor()->SetFocus();
    }
    return true;
}

void tbTabulonInternals::enterFocusedCell()
{
    const std::optional<Pair> focused = FocusedCell();
    if (!focused || focused->Left < 0)
        return;
    const int row = int(focused->Left), column = int(focused->Right);
    HostCalls host(*this);
    const CellTypes type = EffectiveCellType(row, column);
    editingCell(std::nullopt);
    if (host.ended())
        return;
    if (type == CellTypes::Editable || type == CellTypes::Password) {
        // A container left for the editor hands its values back now.
        parkContainers();
        if (host.ended())
            return;
        editingCell(focused);
    } else {
        const QPointer<CellContainer> container = iActivateCell(row, column, true);
        if (host.ended())
            return;
        // A container that took the focus keeps it; anything else leaves it with the grid.
        const QWidget* focus = QApplication::focusWidget();
        if (!container || !container->WantsEvents || !focus || !container->isAncestorOf(focus))
            SetFocus();
    }
    if (!host.ended())
        selectFocusedCell();
}

void tbTabulonInternals::selectFocusedCell()
{
    const std::optional<Pair> focused = FocusedCell();
    if (!focused || focused->Left < 0)
        return;
    const int row = int(focused->Left), column = int(focused->Right);
    if (settings.mCellSelectionMode)
        iSelected(row, publicColumn(column), true);
    else
        iSelected(row, true);
    ScrollCellIntoView(row, SourceColumn(column), -1);
}

void tbTabulonInternals::iNavigateToNextCell(int columnStep, int rowStep, bool wrap, double duration)
{
    // With no focused cell there is nowhere to step from.
    const std::optional<Pair> focused = FocusedCell();
    if (!focused)
        return;
    const std::optional<Pair> next = find_nextValidCell(*focused, columnStep, rowStep, wrap, false);
    if (!next)
        return;
    ScrollCellIntoView(int(next->Left), SourceColumn(int(next->Right)), duration);
    FocusedCell(next);
}
