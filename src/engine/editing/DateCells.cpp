// Date cells: the date chooser over a cell.
#include "tbTabulonInternals.h"

// FIXME(engine): editing — TarvoDatePicker's shared Cancel, once the date chooser is built.
void tbTabulonInternals::closeDateChooser()
{
}

// FIXME(engine): editing — TarvoDatePicker: raise prepareDatePicker, open the chooser at the cell's left
// edge and record the cell in dateChooserCell.
void tbTabulonInternals::iShowDatePicker(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}

// FIXME(engine): editing — TarvoDatePicker's CurrentPicker and its HandleKeyDown.
bool tbTabulonInternals::dateChooserKeyDown(const QString& key)
{
    Q_UNUSED(key);
    return false;
}
