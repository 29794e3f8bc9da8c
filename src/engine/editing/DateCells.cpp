// Date cells: the date chooser over a cell.
#include "tbTabulonInternals.h"

// FIXME(engine): editing — TarvoDatePicker's shared Cancel, once the date chooser is built.
void tbTabulonInternals::closeDateChooser()
{
}
