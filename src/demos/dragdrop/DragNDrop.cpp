#include "DragNDrop.h"

#include "DesktopCheckBox.h"
#include "Tabulon.h"

#include <QGridLayout>

using TarvoTabulon::Tabulon;

namespace {
// Both grids alike: cells selected one at a time, dragged after a press held 0.8 s; the heading "This"
// over five rows.
Tabulon* makeGrid(DesktopWindow* window, int left, int tabIndex)
{
    auto* grid = new Tabulon(window);
    grid->setGeometry(left, 20, 316, 360);
    grid->TabIndex(tabIndex);
    grid->AllowRowDragging(true);
    grid->AllowRowReordering(false);
    grid->DragDelay(0.8);
    grid->CellSelectionMode(true);
    grid->RowSelectionType(Tabulon::RowSelectionTypes::Single);
    grid->HasHeader(true);
    grid->AutomaticHeaderHeight(true);
    grid->AllowResizableColumns(true);
    grid->ColumnCount(1);
    grid->FontName(QStringLiteral("System"));
    grid->InitialValue(QStringLiteral("This\ris\ra\rtest\rto try \rdrag and drop"));
    // Every drag may go; rows dragged (in row selection) leave their grid once dropped elsewhere.
    grid->DragRows = [](const std::shared_ptr<DragItem>&, const QList<int>&, bool&) { return true; };
    grid->DragCells = [](const std::shared_ptr<DragItem>&, const QList<Pair>&) { return true; };
    return grid;
}
} // namespace

DragNDrop::DragNDrop()
{
    Title(QStringLiteral("Drag Drop Test"));
    Width(716);
    Height(400);
    // Both grids keep a few rows and columns; the check box stays under them.
    MinimumWidth(400);
    MinimumHeight(200);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Resizeable(true);
    DefaultLocation(2);
    HasBackgroundColor(false);

    Tabulon1 = makeGrid(this, 20, 0);
    Tabulon2 = makeGrid(this, 380, 1);
    CheckBox1 = new DesktopCheckBox(this);
    CheckBox1->setGeometry(278, 380, 194, 20);
    CheckBox1->TabIndex(2);
    CheckBox1->Caption(QStringLiteral("Multiselect"));
    CheckBox1->ValueChanged = [this] { CheckBox1_ValueChanged(); };

    // The two grids share the window's width and take its height; the check box stays centred under
    // them. At the designed size this is the designed place of each.
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(20, 20, 20, 0);
    layout->setHorizontalSpacing(44);
    layout->setVerticalSpacing(0);
    for (Tabulon* grid : { Tabulon1, Tabulon2 }) {
        grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->setMinimumSize(100, 60);
    }
    CheckBox1->setFixedSize(CheckBox1->size());
    layout->addWidget(Tabulon1, 0, 0);
    layout->addWidget(Tabulon2, 0, 1);
    layout->addWidget(CheckBox1, 1, 0, 1, 2, Qt::AlignHCenter);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
}

DragNDrop::~DragNDrop() = default;

// The selections that the grids hold stay; the mode governs the next one.
void DragNDrop::CheckBox1_ValueChanged()
{
    const auto type = CheckBox1->Value() ? Tabulon::RowSelectionTypes::Multiple : Tabulon::RowSelectionTypes::Single;
    Tabulon1->RowSelectionType(type);
    Tabulon2->RowSelectionType(type);
}

#include "moc_DragNDrop.cpp"
