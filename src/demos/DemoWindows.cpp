#include "DemoWindows.h"

#include "AppWindows.h"
#include "ColumnTesting.h"
#include "ComparisonWindow.h"
#include "ContainerDemoWindow.h"
#include "ContactsView.h"
#include "DataBaseWindow.h"
#include "DemoWindow.h"
#include "DragNDrop.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"
#include "FileBrowserWindow.h"
#include "FilteredTextField_Demo.h"
#include "OptionScroller.h"
#include "StyledTabulonTest.h"
#include "Tabulon.h"
#include "WindowRender.h"

namespace {
// The main demonstration with every painting box of its panel ticked, over rows of three levels, a
// group, a selection and a sort column, so that each of its painting rules shows.
DesktopWindow* showPaintedMainDemo()
{
    DemoWindow& window = sharedWindow<DemoWindow>();
    window.Show();
    OptionPane& pane = *window.OptionWindow->OptionPane1();
    for (DesktopCheckBox* box : { pane.cellBGPaintCheckBox, pane.cellTextPaintCheckBox, pane.HeadingBGPaintCheckBox,
             pane.GridlinePaintCheckBox, pane.OverlayPaintCheckBox, pane.customScrollersCheck })
        box->Value(true);
    TarvoTabulon::Tabulon& g = *window.Tabulon1;
    // What the panel's boxes switch on in the grid.
    g.GridlinePaintEnabled(true);
    g.UseNativeScrollers(false);
    g.AutoHideScrollers(false);
    g.SortingColumn(3);
    g.RowExpandedAt(5, true);
    g.RowExpandedAt(6, true);
    g.RowIsGroupAt(3, true);
    g.RowSelected(1, true);
    g.ColumnWidths(QStringLiteral("110,110,90,110,120,110"));
    g.Redraw();
    return &window;
}

// The main demonstration after the toolbar's cell formats, border sides, row pictures and fitted widths.
DesktopWindow* showToolbarMainDemo()
{
    DemoWindow& window = sharedWindow<DemoWindow>();
    window.Show();
    window.PushButton13_Pressed();
    window.PushButton19_Pressed();
    window.PopulateRowPictures(true);
    window.fitcelltextwidthcheckbox_Pressed();
    return &window;
}

// The column-width window with an automatic resizing mode over shares of the width: the columns fill the
// grid and the warning shows.
DesktopWindow* showColumnsWarning()
{
    ColumnTesting& window = sharedWindow<ColumnTesting>();
    window.Show();
    window.ResizingStylePopupMenu->SelectedRowIndex(1);
    window.PushButton2->Press();
    return &window;
}

// The drag-and-drop window in multiple selection, two cells of the left grid selected and one of the
// right.
DesktopWindow* showDragDropSelection()
{
    DragNDrop& window = sharedWindow<DragNDrop>();
    window.Show();
    window.CheckBox1->Value(true);
    window.Tabulon1->CellSelected(0, 0, true);
    window.Tabulon1->CellSelected(3, 0, true);
    window.Tabulon2->CellSelected(4, 0, true);
    return &window;
}

// The contacts window with its second card selected, beside cards that are not.
DesktopWindow* showContactsWithSelection()
{
    ContactsView& window = sharedWindow<ContactsView>();
    window.Show();
    window.TabulonCardView->RowSelected(1, true);
    return &window;
}
} // namespace

void installDemoWindows()
{
    setAppWindow(QStringLiteral("DemoWindow"), showSharedWindow<DemoWindow>);
    setAppWindow(QStringLiteral("FileBrowserWindow"), showSharedWindow<FileBrowserWindow>);
    setAppWindow(QStringLiteral("FilteredTextField_Demo"), showSharedWindow<FilteredTextField_Demo>);
    setAppWindow(QStringLiteral("ComparisonWindow"), showSharedWindow<ComparisonWindow>);
    setAppWindow(QStringLiteral("StyledTabulonTest"), showSharedWindow<StyledTabulonTest>);
    setAppWindow(QStringLiteral("DataBaseWindow"), showSharedWindow<DataBaseWindow>);
    setAppWindow(QStringLiteral("DragNDrop"), showSharedWindow<DragNDrop>);
    setAppWindow(QStringLiteral("ColumnTesting"), showSharedWindow<ColumnTesting>);
    setAppWindow(QStringLiteral("ContainerDemoWindow"), showSharedWindow<ContainerDemoWindow>);
    setAppWindow(QStringLiteral("ContactsView"), showSharedWindow<ContactsView>);
    addRenderableWindow({ QStringLiteral("main-demo-painted"), showPaintedMainDemo });
    addRenderableWindow({ QStringLiteral("main-demo-toolbar"), showToolbarMainDemo });
    addRenderableWindow({ QStringLiteral("columns"), showColumnsWarning });
    addRenderableWindow({ QStringLiteral("drag-drop"), showDragDropSelection });
    addRenderableWindow({ QStringLiteral("containers"), showSharedWindow<ContainerDemoWindow> });
    addRenderableWindow({ QStringLiteral("contacts"), showContactsWithSelection });
}
