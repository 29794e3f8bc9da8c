// The cell container's own operations: filling, the selection look, new instances of its class.
#include "CellContainer.h"

#include "DataSource.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QPalette>

namespace TarvoTabulon {

CellContainer::CellContainer(QWidget* parent)
    : DesktopContainer(parent)
{
}

CellContainer::~CellContainer() = default;

bool CellContainer::Populate()
{
    UpdateAppearance();
    return PopulateValues();
}

void CellContainer::Depopulate()
{
    DepopulateValues();
}

void CellContainer::getPrintHeight(int& height, int width)
{
    SetPrintHeight(height, width);
}

bool CellContainer::PrintCell(Graphics& g, const CellInfo& info)
{
    return PrintCellEvent(g, info);
}

void CellContainer::setSelected(bool selected)
{
    SelectedState = selected;
    SelectedStateChanged(selected);
}

void CellContainer::UpdateAppearance()
{
    tbTabulonInternals* grid = View;
    if (!grid || Row < 0 || Column < 0 || !grid->iDataSource)
        return;
    tbDataSource& source = *grid->iDataSource;
    const bool selected = source.Selected(Row) || source.Selected(Row, Column);
    Color background;
    if (selected) {
        const QWidget* focus = QApplication::focusWidget();
        const bool active
            = grid->isActive() || (focus && isAncestorOf(focus)) || grid->editing.ActiveContainer;
        background = active ? grid->iListHighlightColor() : grid->iListDisabledHighlightColor();
        TextColor = grid->iListHighlightedTextColor();
    } else {
        background = grid->iCellBackgroundColor(Row, Column);
        TextColor = grid->iTextColor();
    }
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background.toQColor());
    colours.setColor(QPalette::WindowText, TextColor.toQColor());
    setPalette(colours);
    setSelected(selected);
    Refresh(false);
}

CellContainer* CellContainer::newInstance() const
{
    return qobject_cast<CellContainer*>(metaObject()->newInstance());
}

} // namespace TarvoTabulon
