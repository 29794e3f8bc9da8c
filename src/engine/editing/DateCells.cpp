// Date cells: the date chooser over a cell.
#include "tbTabulonInternals.h"

// FIXME(engine): editing — TarvoDatePicker's shared Cancel, once the date chooser is built.
void tbTabulonInternals::closeDateChooser()
{
}

// FIXME(engine): editing — raise prepareDatePicker and open the date chooser at the cell's left edge.
void tbTabulonInternals::iShowDatePicker(int row, int column)
{
    mapColumn(column);
    editing.dateChooserCell = Pair { row, column };
}

// FIXME(engine): editing — TarvoDatePicker's CurrentPicker and its HandleKeyDown.
bool tbTabulonInternals::dateChooserKeyDown(const QString& key)
{
    Q_UNUSED(key);
    return false;
}
