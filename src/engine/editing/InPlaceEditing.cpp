// In-place editing of cells: starting, placing and ending the editor, its keys and events.
#include "tbTabulonInternals.h"

#include <QWidget>

// FIXME(engine): editing — start editing the cell under the mouse.
void tbTabulonInternals::HandleTimer_HoveringMouse(TimerTVK* timer)
{
    Q_UNUSED(timer);
}

// FIXME(engine): editing — end the running edit and remove its editor; open one on a given cell.
void tbTabulonInternals::editingCell(const std::optional<Pair>& cell)
{
    editing.meditingCell = cell;
}

// FIXME(engine): editing — the editor's text control takes the size; no editor opens until editing is
// built.
void tbTabulonInternals::setEditorFontSize(double points)
{
    Q_UNUSED(points);
}

// FIXME(engine): editing — the focus as the editing family tracks it.
bool tbTabulonInternals::FocusIsChild()
{
    const QWidget* focus = window()->focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void tbTabulonInternals::iFocusCell(int row, int column)
{
    mapColumn(column);
    FocusedCell(Pair { row, column });
    iInvalidateCell(row, column);
}

// FIXME(engine): editing — the editor opens over the cell; until it is built the cell is only recorded.
void tbTabulonInternals::iEditCell(int row, int column)
{
    mapColumn(column);
    editingCell(Pair { row, column });
}

// FIXME(engine): editing — tbCellEdit's Editor, once the editor is built.
QWidget* tbTabulonInternals::editorTextControl()
{
    return nullptr;
}
