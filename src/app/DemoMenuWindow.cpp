/*
 * Builds the launcher: a two-column grid that lists the demonstrations, with a dark mode check box
 * below it. The constructor sets the geometry and the grid's settings, then hooks up the events;
 * the grid's Opening handler fills the rows from kDemonstrations and DemoImages. Demonstration k
 * takes two rows, 2k for the title and 2k + 1 for the description, and the mouse handlers divide
 * the row by two to get back to the pair or to k. Closing the window quits the application.
 */
#include "DemoMenuWindow.h"

#include "App.h"
#include "AppWindows.h"
#include "DemoImages.h"
#include "DesktopCheckBox.h"
#include "Guard.h"
#include "ListColumn.h"
#include "MainMenuBar.h"
#include "Tabulon.h"

#include <QApplication>
#include <QTimer>

using TarvoTabulon::Tabulon;
using Alignments = Tabulon::Alignments;

const QString DemoMenuWindow::kDemonstrations = QStringLiteral(
    "Main Demo.\n"
    "Click here to see as many options as I could cram into one window. Be sure to scroll down the "
    "left-hand pane. Click the \"Event Log\" to see real time events.\n"
    "Style Demo.\n"
    "Demonstrates a couple of pre-made Tabulon subclasses that mimic Listbox and Finder/Explorer as closely "
    "as possible.\n"
    "Container Demo\n"
    "Demonstrates the use of CellContainers to customize the interface in cool and interesting ways!\n"
    "Resizing Demo.\n"
    "This window allows you to play with different resizing modes to see how they affect Tabulon.\n"
    "Database Demo.\n"
    "A basic database browser using Tabulon. This example is a good starting point to learn how to use a "
    "DataSource subclass to access and edit the contents of a table in a database.\n"
    "Comparison Demo.\n"
    "This window allows a side-by side look at Tabulon and Listbox. Also demonstrates a simple NSTableView "
    "on macOS.\n"
    "Contacts Demo.\n"
    "A simple example of a contacts list. Demonstrates a simple use of CellContainers with minimalistic "
    "editing and display.\n"
    "Drag N Drop\n"
    "Here to test and verify the drag and drop behavior!\n"
    "File Browser Demo\n"
    "An example showing the use of a custom DataSource subclass to create a file browser with Tabulon\n"
    "Filtered TextField Demo\n"
    "An example showing the use of Tabulon as a dropdown menu");

DemoMenuWindow::DemoMenuWindow()
    : Tabulon1(new Tabulon(this))
    , CheckBox1(new DesktopCheckBox(this))
{
    BackgroundColor(Colors::White);
    MenuBar(MainMenuBar::shared());
    Title(QStringLiteral("Tabulon Demo (This is a Tabulon too)"));
    Width(622);
    Height(806);
    // The check box, which keeps its place from the left, stays inside; the grid shows one whole
    // demonstration (its title and description rows) above it.
    MinimumWidth(560);
    // Less the check box's strip of 20, this leaves 200 for the grid; a title row of 45 and a
    // description row of 150 need 195. Across, the check box ends at 452 + 100 = 552, within the
    // 560 above.
    MinimumHeight(220);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Type(0);
    HasMaximizeButton(true);
    Resizeable(true);
    DefaultLocation(2);
    HasBackgroundColor(false);

    Tabulon1->Left(0);
    Tabulon1->Top(0);
    Tabulon1->Width(622);
    // The window is 806 high, so 786 leaves a strip of 20 at the bottom, exactly the check box's
    // height. The grid's bottom is locked and the check box is locked to the bottom alone, so the
    // strip stays as the window is resized.
    Tabulon1->Height(786);
    Tabulon1->LockRight(true);
    Tabulon1->LockBottom(true);
    Tabulon1->TabIndex(0);
    layOutGrid();

    CheckBox1->Left(452);
    CheckBox1->Top(786);
    CheckBox1->Width(100);
    CheckBox1->Height(20);
    CheckBox1->LockTop(false);
    CheckBox1->LockBottom(true);
    CheckBox1->Caption(QStringLiteral("DarkMode"));
    CheckBox1->VisualState(DesktopCheckBox::VisualStates::Unchecked);
    CheckBox1->TabIndex(1);
    CheckBox1->TabStop(true);

    Tabulon1->Opening = [this] { Tabulon1_Opening(); };
    Tabulon1->ThemeChanged = [this] { Tabulon1_ThemeChanged(); };
    Tabulon1->CellMouseEnter = [this](int row, int column) { Tabulon1_CellMouseEnter(row, column); };
    Tabulon1->CellMouseExit = [this](int row, int column) { Tabulon1_CellMouseExit(row, column); };
    Tabulon1->CellPressed
        = [this](int row, int column, int x, int y) { return Tabulon1_CellPressed(row, column, x, y); };
    // Hooked up after the initial state is set, so that a ValueChanged raised by setting it finds
    // no handler and leaves the application's appearance alone.
    CheckBox1->ValueChanged = [this] { CheckBox1_ValueChanged(); };
    CancelClosing.implement([this](bool appQuitting) { return Event_CancelClosing(appQuitting); });
}

DemoMenuWindow::~DemoMenuWindow() = default;

// The grid's designer settings.
void DemoMenuWindow::layOutGrid()
{
    Tabulon& grid = *Tabulon1;
    grid.HasHeader(false);
    grid.HasBorder(true);
    grid.BorderColor(Color(0x444444));
    grid.ColumnCount(2);
    grid.ColumnWidths(QStringLiteral("280,*"));
    grid.DefaultColumnWidth(QStringLiteral("100"));
    grid.DefaultMinColumnWidth(QStringLiteral("50"));
    grid.DefaultMaxColumnWidth(QStringLiteral("-1"));
    // The description rows' height; Tabulon1_Opening gives the title rows 45 instead.
    grid.DefaultRowHeight(150);
    grid.CellPadding(20);
    grid.TextWrapMode(Tabulon::TextWrapModes::Wrap);
    grid.RowSelectionType(Tabulon::RowSelectionTypes::Single);
    grid.FontName(QStringLiteral("System"));
    grid.AllowResizableColumns(true);
    grid.AllowColumnReorder(false);
    grid.AllowRowDragging(false);
    grid.AllowRowReordering(false);
    grid.AllowExpandableRows(false);
    grid.HasHorizontalScrollbar(true);
    grid.HasVerticalScrollbar(true);
    grid.UseNativeScrollers(true);
    grid.DisableHorizontalBounce(true);
    grid.DisableVerticalBounce(false);
    grid.NSVisualEffectMaterial(Tabulon::NSVisualEffectMaterials(13));
    grid.AutoDarkMode = true;
    grid.UsesThemeHighlightColor(true);
    grid.UsesSystemHeaders(true);
    grid.UsesSystemColors(false);
    grid.UsesAlternatingBackgroundColors(false);
    grid.ListBackgroundColorA(Color(0xFFFFFF));
    grid.ListBackgroundColorB(Color(0xFFFFFF));
    grid.ListHighlightedTextColor(Color(0xFFFFFF));
    grid.ListDisabledTextColor(Color(0x404040));
    grid.EditDelay(0.8);
    grid.DragDelay(0.8);
    grid.ScrollwheelDuration = 0.3;
    grid.ScrollToDuration = 0.5;
    grid.FolderAnimationDuration(0.5);
    grid.FloatGroupRows(true);
    grid.StaticHeader(true);
    grid.PaintEmptyRows(true);
    grid.ScrollOnEdgeDrag = true;
    grid.ScrollPast = true;
}

void DemoMenuWindow::Tabulon1_Opening()
{
    Tabulon& grid = *Tabulon1;
    grid.UsesAlternatingBackgroundColors(false);
    const QStringList lines = kDemonstrations.split(QLatin1Char('\n'));
    std::vector<std::shared_ptr<Picture>> screenshots;
    // The pictures are fetched before this handler adds a row, so an exception from one that
    // cannot be read does not leave a half-filled list.
    for (DemoImages::Id id : kScreenshots)
        screenshots.push_back(DemoImages::picture(id));
    const int lastScreenshot = int(screenshots.size()) - 1;
    for (int k = 0; k < demonstrationCount; ++k) {
        grid.AddRow();
        const int t = grid.LastAddedRowIndex();
        // With fewer pictures than demonstrations, the later ones go without a picture: ten
        // demonstrations and eight pictures leave k = 8 and 9 bare.
        if (k <= lastScreenshot)
            grid.CellPictureAt(t, 0, screenshots[k]);
        grid.CellVerticalAlignmentAt(t, 0, Alignments::Top);
        // value() answers an empty string past the end of the list, so a missing line gives an
        // empty cell and not an index failure.
        grid.Cell(t, 1, lines.value(2 * k));
        grid.CellFontSizeAt(t, 1, 20);
        grid.RowHeightAt(t, 45);
        grid.AddRow();
        const int d = grid.LastAddedRowIndex();
        grid.Cell(d, 1, lines.value(2 * k + 1));
        grid.CellVerticalAlignmentAt(d, 1, Alignments::Top);
        // Row d - 1 is the title row t. Its picture cell reaches down over the description row,
        // which gives the picture 45 + 150 = 195 of height; the span is set once row d exists to
        // be covered.
        grid.CellRowSpanAt(d - 1, 0, 2);
        grid.RowHeightAt(d, 150);
    }
    // Straight into the column records: nothing has been drawn yet.
    grid.ColumnAttributesAt(0)->Alignment = Alignments::Center;
    // Takes the place of the 280 that layOutGrid asked for this column.
    grid.ColumnAttributesAt(0)->WidthExpression = QStringLiteral("200");
    grid.ColumnAttributesAt(1)->Alignment = Alignments::Center;
}

void DemoMenuWindow::Tabulon1_ThemeChanged()
{
    Tabulon& grid = *Tabulon1;
    // The system colours are copied first, so the launcher's own settings below have the last word
    // wherever the two overlap.
    grid.CopySystemColors();
    grid.DefaultRowHeight(150);
    grid.UsesAlternatingBackgroundColors(false);
    grid.ListBackgroundColorA(Colors::Unset);
    grid.Redraw();
}

void DemoMenuWindow::Tabulon1_CellMouseEnter(int row, int /*column*/)
{
    Tabulon& grid = *Tabulon1;
    // Rounds down to the title row of the pair: rows 6 and 7 both give 6. Both rows are coloured
    // in both columns, so picture, title and description light up as one item whichever cell the
    // mouse is over.
    const int first = row / 2 * 2;
    for (int r = first; r <= first + 1; ++r) {
        for (int c = 0; c <= 1; ++c) {
            // Both colours are read from the grid at the time of the hover, so a change of theme
            // in between is picked up.
            grid.CellBackgroundColorAt(r, c, grid.ListHighlightColor());
            grid.CellTextColorAt(r, c, grid.ListHighlightedTextColor());
        }
    }
}

void DemoMenuWindow::Tabulon1_CellMouseExit(int row, int /*column*/)
{
    Tabulon& grid = *Tabulon1;
    const int first = row / 2 * 2;
    for (int r = first; r <= first + 1; ++r) {
        for (int c = 0; c <= 1; ++c) {
            // The hover is undone by clearing, not by restoring: a colour of its own given to one
            // of these cells elsewhere would be lost after the first hover.
            grid.CellBackgroundColorAt(r, c, Colors::Unset);
            grid.CellTextColorAt(r, c, Colors::Unset);
        }
    }
}

// Every press is taken, so the launcher never selects, edits or drags; rows past the ten open nothing.
bool DemoMenuWindow::Tabulon1_CellPressed(int row, int /*column*/, int /*x*/, int /*y*/)
{
    // Rows 2k and 2k + 1 both give k: row 7 opens demonstration 3, the Resizing Demo.
    // showDemonstration turns away numbers of ten and more, but a negative row has to be stopped
    // here, because -1 / 2 is 0 in C++ and would open the first demonstration.
    if (row >= 0)
        showDemonstration(row / 2);
    return true;
}

void DemoMenuWindow::CheckBox1_ValueChanged()
{
    App::running().setDarkModeEnabled(CheckBox1->Value());
}

// Whatever closes the launcher ends the application; the answer lets the window close. The quit runs
// right after this close: run within it, it would ask this window to close again, which Qt refuses
// while the window is closing, and the quit would stop there. Every other window hears it in its own
// CancelClosing.
bool DemoMenuWindow::Event_CancelClosing(bool appQuitting)
{
    // When the application is already quitting, this close is part of that quit and must not ask
    // for another. The timer's context is qApp and the lambda captures nothing of this window, so
    // the quit does not depend on the window still existing when it runs.
    if (!appQuitting)
        QTimer::singleShot(0, qApp, [] { guarded([] { App::running().Quit(); }); });
    return false;
}

#include "moc_DemoMenuWindow.cpp"
