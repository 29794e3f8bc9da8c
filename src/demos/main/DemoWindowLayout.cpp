// DemoWindow's layout: the window's own settings, then its 54 controls in building order, each placed in
// window coordinates (toolbar controls too: their parent, the canvas Rectangle1, places its children in
// its window's coordinates), given its settings and bound to its handlers.
#include "DemoWindow.h"
#include "ControlPlacement.h"
#include "DesktopButton.h"
#include "DesktopCanvas.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopTextField.h"
#include "MainMenuBar.h"
#include "OptionScroller.h"
#include "Tabulon.h"
#include "PropertyGrid.h"
#include "Thread.h"
#include "TimerTVK.h"

using TarvoTabulon::Tabulon;
using namespace ControlPlacement;

namespace {

// Creates the button as a child of parent, so Qt deletes it along with that widget and the
// returned pointer must not be deleted by hand. The caption is read as UTF-8.
DesktopButton* button(QWidget* parent, const char* name, const char* caption, Place place)
{
    auto* b = placed(new DesktopButton(parent), name, place);
    b->Caption(QString::fromUtf8(caption));
    return b;
}

// The items come as one string with a line feed between rows, so an item cannot contain one. The
// first row is selected here, before the caller binds SelectionChanged, so at that point the
// window has no handler for the change.
DesktopPopupMenu* popup(QWidget* parent, const char* name, const QString& items, Place place)
{
    auto* p = placed(new DesktopPopupMenu(parent), name, place);
    p->InitialValue(items);
    p->SelectedRowIndex(0);
    return p;
}

// Background and text colour are set as a pair, so that the entry stays black on white whatever
// the colours around it.
DesktopTextField* textField(QWidget* parent, const char* name, Place place)
{
    auto* t = placed(new DesktopTextField(parent), name, place);
    t->BackgroundColor(Colors::White);
    t->TextColor(Colors::Black);
    t->AllowTabs(false);
    return t;
}

} // namespace

// The size set here, 1233 by 822, is the one the coordinates in CreateControls are worked out for:
// the inspector ends at 1004 + 229 = 1233 and the toolbar at 524 + 297 = 821. Change the two
// functions together.
void DemoWindow::_Layout()
{
    BackgroundColor(Color(0x00BEBEBEu));
    MenuBar(MainMenuBar::shared());
    Width(1233);
    Height(822);
    // Narrower, the toolbar under the grid would leave the window.
    MinimumWidth(1233);
    // The height can shrink by 822 - 400 = 422. The toolbar, which hangs on the bottom edge, then
    // moves up from 524 to 102 and still shows its full 297.
    MinimumHeight(400);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Type(0);
    Title(QStringLiteral("Tabulon"));
    HasTitleBar(true);
    HasCloseButton(true);
    HasMaximizeButton(true);
    Resizeable(true);
    HasMinimizeButton(false);
    HasBackgroundColor(false);
    DefaultLocation(2);
}

// Each control is stored in its member before anything is set or bound on it, and parents come
// before their children. The handlers capture this and reach the other controls through the
// members, so neither a control nor a handler may outlive the window.
void DemoWindow::CreateControls()
{
    // The three large views sit on the window.
    OptionWindow = placed(new OptionScroller(this), "OptionWindow", { 0, 0, 336, 520, 40 });
    // Unlike Rectangle1 below, the panel does not release its top edge, so it stretches with the
    // window instead of moving. OptionScroller::resizeEvent passes the new size on to its pane.
    OptionWindow->LockBottom(true);
    OptionWindow->Transparent(true);
    OptionWindow->AllowFocus(false);
    OptionWindow->AllowFocusRing(false);

    // The timer gets no parent widget, so the window's smart pointer member keeps it alive.
    Timer1 = std::make_unique<TimerTVK>();
    Timer1->Period(1000);
    Timer1->Mode(2);
    Timer1->Action = [this](TimerTVK&) { Timer1_Action(); };

    // The grid starts where the option panel ends, at 336, and ends at 336 + 665 = 1001, three
    // short of the inspector at 1004.
    Tabulon1 = placed(new Tabulon(this), "Tabulon1", { 336, 0, 665, 520, 19 });
    // Both calls take no argument and rely on the Tabulon1 member, so they must follow the
    // assignment. Settings go first, while the window's grid handlers are not yet bound.
    applyGridSettings();
    bindGridEvents();

    Rectangle1 = placed(new DesktopCanvas(this), "Rectangle1", { 0, 524, 1233, 297, 51 });
    // With the top released and the bottom locked, the toolbar keeps its height and its distance
    // from the bottom edge, and the views above it take up any change in height.
    Rectangle1->LockTop(false);
    Rectangle1->LockBottom(true);
    Rectangle1->Transparent(true);
    Rectangle1->AllowFocus(false);
    Rectangle1->TabStop(false);
    Rectangle1->Paint = [this](Graphics& g, const auto&) { Rectangle1_Paint(g); };

    // The toolbar controls are children of the canvas and so move with it when the window is
    // resized. A top of 557, for instance, lies 557 - 524 = 33 below the canvas's upper edge.
    QWidget* const bar = Rectangle1;
    PushButton14 = button(bar, "PushButton14", "Enable Vibrant Header", { 1034, 557, 155, 20, 4 });
    // Disabled until the Opening handler bound below enables it, so it takes no press before then.
    // PushButton10 works the same way.
    PushButton14->Enabled(false);
    PushButton14->Pressed = [this] { PushButton14_Pressed(); };
    PushButton14->Opening = [this] { PushButton14->Enabled(true); };
    PushButton13 = button(bar, "PushButton13", "Set Cell Formats", { 647, 583, 143, 22, 5 });
    PushButton13->Pressed = [this] { PushButton13_Pressed(); };
    PushButton12 = button(bar, "PushButton12", "Set CellHelpTags", { 647, 557, 143, 22, 6 });
    PushButton12->Pressed = [this] { PushButton12_Pressed(); };
    PushButton11 = button(bar, "PushButton11", "Add Col x100", { 20, 718, 119, 22, 8 });
    PushButton11->Pressed = [this] { PushButton11_Pressed(); };
    PushButton4 = button(bar, "PushButton4", "Reset List", { 299, 544, 119, 22, 9 });
    PushButton4->Pressed = [this] { PushButton4_Pressed(); };
    PushButton1 = button(bar, "PushButton1", "Add Row", { 20, 570, 119, 22, 10 });
    PushButton1->Pressed = [this] { PushButton1_Pressed(); };
    wholeWindowCheck = checkBox(bar, "wholeWindowCheck", "WholeWindow", { 1049, 634, 110, 20, 12 });
    wholeWindowCheck->Opening = [this] { wholeWindowCheck->Enabled(true); };
    titleBarCheck = checkBox(bar, "titleBarCheck", "TitleBar", { 1049, 609, 100, 20, 13 });
    titleBarCheck->Opening = [this] { titleBarCheck->Enabled(true); };
    PushButton10 = button(bar, "PushButton10", "Enable Vibracy", { 1034, 585, 155, 20, 14 });
    PushButton10->Enabled(false);
    PushButton10->Pressed = [this] { PushButton10_Pressed(); };
    PushButton10->Opening = [this] { PushButton10->Enabled(true); };
    AddRowMethod = popup(bar, "AddRowMethod", QStringLiteral("Cell(-1,-1)\nCell(-1,0)\ncell(0,-1)"),
        { 277, 686, 120, 22, 17 });
    AddRowMethod->SelectionChanged = [this](const auto&) { AddRowMethod_SelectionChanged(); };
    PushButton9 = button(bar, "PushButton9", "RemoveSelected", { 151, 544, 119, 22, 18 });
    // Has no Opening handler to enable it, unlike PushButton14. Without a selected row its handler
    // would walk the whole grid and remove nothing.
    PushButton9->Enabled(false);
    PushButton9->Pressed = [this] { PushButton9_Pressed(); };
    AnimateCheck = checkBox(bar, "AnimateCheck", "Animate CellHeight", { 467, 662, 145, 20, 19 });
    PushButton8 = button(bar, "PushButton8", "Random CellHeights", { 467, 635, 143, 22, 20 });
    PushButton8->Pressed = [this] { PushButton8_Pressed(); };
    fitcelltextcheckbox
        = checkBox(bar, "fitcelltextcheckbox", "Fit CellTextHeights", { 467, 557, 143, 22, 21 });
    fitcelltextcheckbox->ValueChanged = [this] { fitcelltextcheckbox_ValueChanged(); };
    PushButton6 = button(bar, "PushButton6", "Test XML Save/Load", { 823, 557, 142, 22, 22 });
    PushButton6->Pressed = [this] { PushButton6_Pressed(); };
    withDataCheckbox = checkBox(bar, "withDataCheckbox", "With Data", { 136, 631, 95, 20, 23 });
    // The handler copies the box into mWithData, which Thread1_Run hands to AddRows, so that the
    // thread need not read a control. PushButton2_Pressed reads the box itself when it adds rows
    // directly.
    withDataCheckbox->ValueChanged = [this] { withDataCheckbox_ValueChanged(); };
    Label5 = label(bar, "Label5", "Right-Click a cell to change cell type", { 409, 525, 282, 20, 25 }, true);
    Label5->Italic(true);
    RowCountPopup = popup(bar, "RowCountPopup", QStringLiteral("100\n1000\n10000\n100000\n\n1000000"),
        { 150, 605, 120, 22, 27 });
    // The handler turns the row's text into mCount with Val, so the entries have to be plain
    // numbers. Both PushButton2_Pressed and Thread1_Run take their count from there.
    RowCountPopup->SelectionChanged = [this](const auto&) { RowCountPopup_SelectionChanged(); };
    PushButton2 = button(bar, "PushButton2", "AddRows x", { 20, 604, 119, 22, 35 });
    PushButton2->Pressed = [this] { PushButton2_Pressed(); };
    PushButton19 = button(bar, "PushButton19", "Set Cell Border Sides", { 647, 636, 143, 22, 37 });
    PushButton19->Pressed = [this] { PushButton19_Pressed(); };
    // The new row goes in at SelectedRowIndex() + 1, just below the selected one, whereas
    // PushButton1 adds at the end. With "onDemand" on, both only raise the row count by one.
    PushButton20 = button(bar, "PushButton20", "Insert Row", { 20, 544, 119, 22, 38 });
    PushButton20->Pressed = [this] { PushButton20_Pressed(); };
    PushButton21 = button(bar, "PushButton21", "Insert Column", { 20, 668, 119, 22, 39 });
    PushButton21->Pressed = [this] { PushButton21_Pressed(); };
    PushButton22 = button(bar, "PushButton22", "Set Cells:", { 151, 686, 119, 22, 40 });
    PushButton22->Pressed = [this] { PushButton22_Pressed(); };
    PushButton23 = button(bar, "PushButton23", "Unhide all rows", { 277, 778, 119, 22, 41 });
    PushButton23->Pressed = [this] { PushButton23_Pressed(); };
    // Beside the row-count popup rather than over its end.
    Label8 = label(bar, "Label8", "-", { 274, 604, 100, 20, 42 }, false);
    // The popup ends at 150 + 120 = 270, four short of this label. showProgress writes the
    // generators' progress here, from "Adding Rows" to "Done", but only when they run outside
    // Thread1.
    Label8->Transparent(true);
    PushButton3 = button(bar, "PushButton3", "Add Column", { 20, 693, 119, 22, 44 });
    PushButton3->Pressed = [this] { PushButton3_Pressed(); };

    PushButton17 = button(bar, "PushButton17", "Add Group", { 20, 778, 119, 22, 45 });
    PushButton17->Pressed = [this] { PushButton17_Pressed(); };
    PushButton5 = button(bar, "PushButton5", "Add Folder", { 20, 752, 119, 22, 46 });
    PushButton5->Pressed = [this] { PushButton5_Pressed(); };
    PushButton24 = button(bar, "PushButton24", "Save as PDF", { 823, 608, 142, 22, 47 });
    PushButton24->Pressed = [this] { PushButton24_Pressed(); };
    PushButton15 = button(bar, "PushButton15", "Print", { 823, 583, 142, 22, 48 });
    PushButton15->Pressed = [this] { PushButton15_Pressed(); };
    // Ends exactly at the window's right edge, 1100 + 133 = 1233, so a longer text needs a smaller
    // left value, and FPS, which ends at 1088, leaves only 12 for that.
    Label1 = label(bar, "Label1", "Untitled", { 1100, 801, 133, 15, 49 }, true);
    FPS = label(bar, "FPS", "Untitled", { 955, 801, 133, 15, 50 }, true);
    PushButton25 = button(bar, "PushButton25", "Expand all", { 147, 752, 119, 22, 51 });
    PushButton25->Pressed = [this] { PushButton25_Pressed(); };
    PushButton26 = button(bar, "PushButton26", "Collapse all", { 147, 778, 119, 22, 52 });
    PushButton26->Pressed = [this] { PushButton26_Pressed(); };
    PushButton27 = button(bar, "PushButton27", "Random RowHeights", { 467, 608, 143, 22, 53 });
    PushButton27->Pressed = [this] { PushButton27_Pressed(); };
    // A button in spite of its name: it holds no state, and each press fits the column widths
    // once.
    fitcelltextwidthcheckbox
        = button(bar, "fitcelltextwidthcheckbox", "Fit CellTextWidths", { 467, 581, 143, 22, 54 });
    fitcelltextwidthcheckbox->Pressed = [this] { fitcelltextwidthcheckbox_Pressed(); };
    // This box and asArraysCheckbox need no handlers, as PushButton2_Pressed reads them at the
    // press. It asks this one first, so with both on the rows come from Thread1 one by one and not
    // as arrays.
    fromThreadCheckbox1 = checkBox(bar, "fromThreadCheckbox1", "From Thread", { 233, 631, 113, 20, 55 });
    asArraysCheckbox = checkBox(bar, "asArraysCheckbox", "As Arrays", { 41, 631, 97, 20, 56 });
    // One press can hide many rows: the handler hides each row for which rnd() exceeds 0.5, so
    // further presses hide more. PushButton23 shows them all again.
    Button01 = button(bar, "Button01", "Hide Random Row", { 277, 752, 119, 22, 57 });
    Button01->Pressed = [this] { Button01_Pressed(); };
    Button03 = button(bar, "Button03", "Set Cell Border Colors", { 647, 609, 143, 22, 59 });
    Button03->Pressed = [this] { Button03_Pressed(); };
    Label4 = label(bar, "Label4", "ColumnWidths:", { 467, 695, 100, 20, 60 }, true);
    // FitCellTextWidths also writes the grid's column widths into this field after a fit,
    // replacing what was typed.
    tfWidths = textField(bar, "tfWidths", { 579, 694, 447, 22, 61 });
    tfWidths->Opening = [this] { tfWidths_Opening(); };
    // The handler's answer goes back to the field, so the return has to stay; the handlers for
    // presses and openings have nothing to report.
    tfWidths->KeyDown = [this](const QString& key) { return tfWidths_KeyDown(key); };
    pbWidths = button(bar, "pbWidths", "Set Widths", { 1114, 694, 92, 20, 62 });
    pbWidths->Pressed = [this] { pbWidths_Pressed(); };
    Label9 = label(bar, "Label9", "ColumnIndexes:", { 467, 728, 100, 20, 63 }, true);
    tfIndexes = textField(bar, "tfIndexes", { 579, 727, 447, 22, 64 });
    tfIndexes->Opening = [this] { tfIndexes_Opening(); };
    tfIndexes->KeyDown = [this](const QString& key) { return tfIndexes_KeyDown(key); };
    pbIndexes = button(bar, "pbIndexes", "Set Indexes", { 1114, 728, 92, 20, 65 });
    pbIndexes->Pressed = [this] { pbIndexes_Pressed(); };
    pbIndexesGet = button(bar, "pbIndexesGet", "Get Indexes", { 1024, 727, 92, 20, 66 });
    pbIndexesGet->Pressed = [this] { pbIndexesGet_Pressed(); };
    pbWidthsGet = button(bar, "pbWidthsGet", "Get Widths", { 1024, 694, 92, 20, 67 });
    pbWidthsGet->Pressed = [this] { pbWidthsGet_Pressed(); };

    // Run is bound before any press can start the thread. PushButton2_Pressed starts it only while
    // its state is NotRunning, so one Thread object serves every batch.
    Thread1 = std::make_unique<Thread>();
    Thread1->Priority(5);
    Thread1->Run = [this] { Thread1_Run(); };

    // A child of the window and not of the toolbar, so it does not move with Rectangle1. Its
    // settings are applied through the member, which therefore has to be assigned first.
    TabulonInspectorSubclass1
        = placed(new TabulonInspectorSubclass(this), "TabulonInspectorSubclass1", { 1004, 0, 229, 520, 52 });
    applyInspectorSettings();
    TabulonInspectorSubclass1->Opening = [this] { TabulonInspectorSubclass1_Opening(); };
}
