// Row attributes: colours, fonts, depth, tags, expansion, hiding, folders and groups, pictures.
#include "DataSource.h"
#include "tbTabulonInternals.h"

// FIXME(engine): model — the row attributes, as their family builds them.
Color tbTabulonInternals::iRowTextColor(int row)
{
    return requireDataSource().RowTextColor(row);
}

void tbTabulonInternals::iRowIsFolder(int row, bool folder)
{
    if (requireDataSource().isFolder(row) == folder)
        return;
    iDataSource->isFolder(row, folder);
    iHierarchical(true);
    if (iDataSource->CurrentParent == -1)
        iInvalidateRow(row);
}
