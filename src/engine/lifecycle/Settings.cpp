// Grid-wide settings with an accessor: each assignment stores the value and asks for the redraw the
// change needs.
#include "DataSource.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

#include <QApplication>

void tbTabulonInternals::ParentForDrag(int row)
{
    if (!isOpen || row == rowDrag.mParentForDrag)
        return;
    const int old = rowDrag.mParentForDrag;
    rowDrag.mParentForDrag = row;
    if (row >= 0)
        iInvalidateRow(row);
    if (old >= 0)
        iInvalidateRow(old);
}

// FIXME(engine): lifecycle — the template column, as the settings family builds it.
std::shared_ptr<tbTabulonInternals::ListColumn> tbTabulonInternals::iColumnDefaults()
{
    if (!settings.miColumnDefaults)
        settings.miColumnDefaults = ListColumn::defaults()->Clone();
    return settings.miColumnDefaults;
}

bool tbTabulonInternals::iHierarchical()
{
    return requireDataSource().iHierarchical();
}

// FIXME(engine): lifecycle — the hierarchy setting, as the settings family builds it.
void tbTabulonInternals::iHierarchical(bool value)
{
    if (requireDataSource().iHierarchical() == value)
        return;
    iDataSource->iHierarchical(value);
    iRedraw();
}

// FIXME(engine): lifecycle — the cell-text defaults, as the settings family builds them.
QString tbTabulonInternals::iTextFont()
{
    return settings.mTextFont.isEmpty() ? QStringLiteral("System") : settings.mTextFont;
}

double tbTabulonInternals::iFontSize()
{
    return settings.mFontSize != 0 ? settings.mFontSize : QApplication::font().pointSizeF();
}
