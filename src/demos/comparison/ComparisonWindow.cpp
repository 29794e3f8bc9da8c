/*
 * Places three list controls next to each other and fills them with similar rows through buttons.
 * The list box and the grid have rows appended with their texts and box states, while the table
 * view is only told of a larger count and asks its handlers for each cell. For the grid,
 * isondemand chooses between the two ways: its on-demand button sets the flag, a fill clears it,
 * and the handler run before a row is drawn obeys it. Column types wait for the window's Opening.
 * The fills and the table's check handler draw from one random source, so each use shifts the
 * numbers the others get.
 */
#include "ComparisonWindow.h"

#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "DesktopListBox.h"
#include "DesktopTextArea.h"
#include "ListColumn.h"
#include "NSTableView.h"
#include "SampleState.h"
#include "TabulonStyles.h"

using TarvoTabulon::Tabulon;

namespace {
// The text of a number, as the framework writes a Double.
QString textOf(double value)
{
    // Fifteen significant digits without trailing zeros: 0.5 gives "0.5" and a third gives
    // "0.333333333333333". Very small values come out with an exponent.
    return QString::number(value, 'g', 15);
}

// A control placed at its designer position.
template <typename Control> Control* place(Control* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    return control;
}

DesktopButton* button(QWidget* window, const QString& caption, int left, int width, int tabIndex)
{
    auto* b = place(new DesktopButton(window), left, 603, width, 20);
    b->Caption(caption);
    b->TabIndex(tabIndex);
    b->LockTop(false);
    b->LockBottom(true);
    return b;
}

DesktopLabel* label(QWidget* window, const QString& text, int left, int width, int tabIndex)
{
    auto* l = place(new DesktopLabel(window), left, 84, width, 20);
    l->Text(text);
    l->TabIndex(tabIndex);
    l->TextColor(Colors::Black);
    return l;
}
} // namespace

// The random source is set before the body runs, so it is ready for the handlers that
// CreateControls attaches.
ComparisonWindow::ComparisonWindow()
    : random(SampleState::uniformSource(6))
{
    Title(QStringLiteral("Side-by-Side Comparison"));
    Width(1376);
    Height(632);
    // The three lists keep their width and a few rows; the buttons under them stay inside.
    MinimumWidth(1360);
    MinimumHeight(360);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Resizeable(true);
    DefaultLocation(2);
    BackgroundColor(Colors::White);
    HasBackgroundColor(false);
    CreateControls();
    Opening.implement([this] { Event_Opening(); });
}

ComparisonWindow::~ComparisonWindow() = default;

void ComparisonWindow::CreateControls()
{
    // The lists start at 20, 472 and 925, each 415 wide, so the last ends at 1340 and fits the
    // minimum width of 1360. This one is 14 shorter than its neighbours: it ends at 580 and leaves
    // room for cbSnap at 582.
    Tabulon1 = place(new TarvoTabulon::TabulonDefaultStyle(this), 472, 108, 415, 472);
    Tabulon1->LockBottom(true);
    Tabulon1->TabIndex(0);
    Tabulon1->ColumnCount(3);
    Tabulon1->HasHeader(true);
    // The carriage return separates rows: the first becomes the headings and the second a data
    // row, so the grid starts with one row.
    Tabulon1->InitialValue(QStringLiteral("ColA\tColB\tColC\rtest1\ttest2\ttest3"));
    Tabulon1->ColumnWidths(QStringLiteral("120,120,*"));
    Tabulon1->AccessColumnsByInsertionOrder(false);
    Tabulon1->AllowColumnReorder(true);
    Tabulon1->AllowResizableColumns(true);
    Tabulon1->AllowRowReordering(true);
    Tabulon1->AutoExpandCellEditor(false);
    Tabulon1->DefaultMaxColumnWidth(QStringLiteral("-1"));
    Tabulon1->DefaultRowHeight(-1);
    Tabulon1->HeaderHeight(0);
    Tabulon1->DrawsCellRect(true);
    Tabulon1->PaintEmptyRows(true);
    Tabulon1->FontName(QStringLiteral("System"));
    Tabulon1->AnimationDuration(0.2);
    Tabulon1->TabStop(false);
    Tabulon1->HeadingBGColor(Color(0x00FFFEFEu));
    Tabulon1->HeadingSelectedBGColor(Color(0x00FFFEFEu));
    Tabulon1->HeadingTextColor(Color(0x000B0B0Bu));
    Tabulon1->HeadingSelectedTextColor(Colors::Black);
    Tabulon1->ListBackgroundColorB(Color(0x00FFFEFEu));
    Tabulon1->LockedColumnSeparatorColor(Colors::Black);
    Tabulon1->RowWillRender = [this](int row) { Tabulon1_RowWillRender(row); };
    Tabulon1->Opening = [this] { Tabulon1_Opening(); };

    Listbox1 = place(new DesktopListBox(this), 20, 108, 415, 486);
    Listbox1->LockBottom(true);
    Listbox1->TabIndex(1);
    Listbox1->ColumnCount(3);
    Listbox1->HasHeader(true);
    Listbox1->InitialValue(QStringLiteral("ColA\tColB\tColC\rtest1\ttest2\ttest3"));
    Listbox1->RowSelectionType(DesktopListBox::RowSelectionTypes::Single);
    Listbox1->HasHorizontalScrollbar(false);
    Listbox1->AllowAutoHideScrollbars(true);
    Listbox1->AllowResizableColumns(false);
    Listbox1->DefaultRowHeight(-1);
    Listbox1->HasBorder(true);

    PushButton2 = button(this, QStringLiteral("Populate"), 190, 80, 3);
    PushButton3 = button(this, QStringLiteral("X100000"), 626, 80, 4);
    PushButton4 = button(this, QStringLiteral("X100000"), 273, 80, 5);

    NSTableView1 = place(new NSTableView(this), 925, 108, 415, 486);
    NSTableView1->LockBottom(true);
    NSTableView1->TabIndex(6);
    NSTableView1->AllowFocus(false);
    NSTableView1->AllowTabs(false);
    NSTableView1->Transparent(true);
    NSTableView1->UseAlternatingRowColors(false);
    NSTableView1->CellTypeEvent = [](qint64, qint64 column, const QString&) {
        return column == 0 ? NSTableView::cellTypes::CheckBox : NSTableView::cellTypes::Label;
    };
    // Built from the indexes at each request, so no text is stored: row 7, column 2 gives "7:2".
    NSTableView1->CellTextEvent = [](qint64 row, qint64 column, const QString&) {
        return QStringLiteral("%1:%2").arg(row).arg(column);
    };
    // Columns can be added only from here on: addColumnAttributesAt does nothing until the inner
    // view exists, and NSTableView raises Opening after making it.
    NSTableView1->Opening = [this] {
        for (const char* name : { "ColA", "ColB", "ColC" }) {
            // 415 / 3 is cut to 138, so the three columns take 414 and fit the control. The mask 3
            // passed below contains the bit 2 that lets the user drag the width.
            const int width = int(double(NSTableView1->Width()) / 3);
            NSTableView1->addColumnAttributesAt(QLatin1String(name), QLatin1String(name), width, 3);
        }
    };
    // The answer is drawn afresh and not kept, so the same cell may answer differently when it is
    // asked again.
    NSTableView1->CellCheckEvent = [this](qint64, qint64, const QString&) { return random() > 0.5; };
    NSTableView1->RowCountEvent = [this] { return NSTableCount; };

    PushButton5 = button(this, QStringLiteral("Populate"), 1038, 80, 7);
    PushButton6 = button(this, QStringLiteral("X100000(on-demand)"), 1143, 162, 8);
    Label2 = label(this, QStringLiteral("Tabulon"), 642, 99, 10);
    Label3 = label(this, QStringLiteral("ListBox"), 223, 99, 11);

    TextArea1 = place(new DesktopTextArea(this), 20, 12, 1327, 73);
    TextArea1->LockRight(true);
    TextArea1->TabIndex(13);
    TextArea1->BackgroundColor(Colors::White);
    TextArea1->TextColor(Colors::Black);
    TextArea1->Text(QStringLiteral(
        "This window is intended to highlight the differences between the Listbox control and Tabulon. On "
        "MacOS an NSTableView is included. \rNote that the NSTableView is an on-demand view, while the "
        "Tabulon in the example is only a partial on-demand list. \r\rThe X5,000,000 button sets up a "
        "pseudo-on-demand list. List count is set and values populated when each cell becomes visible."));

    PushButton1 = button(this, QStringLiteral("Populate"), 540, 80, 2);
    PushButton7 = button(this, QStringLiteral("X5,000,000(on demand)"), 712, 177, 14);
    PushButton8 = button(this, QStringLiteral("Reset"), 457, 80, 15);
    PushButton9 = button(this, QStringLiteral("Reset"), 107, 80, 16);
    Label1 = label(this, QStringLiteral("NSTableView (on demand)"), 1053, 177, 18);

    cbSnap = place(new DesktopCheckBox(this), 712, 582, 176, 20);
    cbSnap->Caption(QStringLiteral("SnapToRowTops"));
    cbSnap->TabIndex(19);
    // Under the grid, which grows to the bottom.
    cbSnap->LockTop(false);
    cbSnap->LockBottom(true);
    cbSnap->ValueChanged = [this] { Tabulon1->SnapToRowTops(cbSnap->Value()); };

    PushButton1->Pressed = [this] { fillGrid(1001, false); };
    PushButton3->Pressed = [this] { fillGrid(100001, true); };
    PushButton7->Pressed = [this] {
        // Most on-demand rows hold no values until they are drawn, so there is nothing to sort
        // them by.
        Tabulon1->SortingColumn(-1);
        // Set before the row count, so that rows drawn as soon as the count changes already get
        // their values.
        isondemand = true;
        Tabulon1->RowCount(onDemandRows);
    };
    PushButton8->Pressed = [this] { Tabulon1->RemoveAllRows(); };
    PushButton2->Pressed = [this] { fillListBox(1001); };
    PushButton4->Pressed = [this] { fillListBox(100001); };
    PushButton9->Pressed = [this] { Listbox1->RemoveAllRows(); };
    PushButton5->Pressed = [this] { growTable(1000); };
    PushButton6->Pressed = [this] { growTable(100000); };
}

// Makes the first column of both lists a check box column. The fills rely on this: they set only
// the state of a box, never the type of a cell.
void ComparisonWindow::Event_Opening()
{
    Tabulon1->ColumnTypeAt(0, Tabulon::CellTypes::CheckBox);
    for (int column : { 1, 2 }) {
        if (auto attributes = Tabulon1->ColumnAttributesAt(column))
            attributes->FormatString = QStringLiteral("#.#######");
    }
    Listbox1->ColumnTypeAt(0, DesktopListBox::CellTypes::CheckBox);
}

void ComparisonWindow::Tabulon1_Opening()
{
    Tabulon1->BackgroundColor(Tabulon1->ListBackgroundColorA());
    Tabulon1->UsesSystemColors(true);
    Tabulon1->UsesAlternatingBackgroundColors(false);
    Tabulon1->EnableVibrantHeader();
}

// Writes row + column into each cell, so row 10 gets 10, 11 and 12. The values depend on the
// position alone, so a row scrolled back into view shows the same numbers. With the flag off it
// leaves the cells as fillGrid wrote them.
void ComparisonWindow::Tabulon1_RowWillRender(int row)
{
    if (!isondemand)
        return;
    for (int column = 0; column <= Tabulon1->ColumnCount() - 1; ++column)
        Tabulon1->Cell(row, column, QVariant(row + column));
}

// "Populate" labels the rows by the loop counter, "X100000" by the index each row gets.
void ComparisonWindow::fillGrid(int rows, bool labelByIndex)
{
    // Cleared before rows are added, otherwise drawing them would overwrite their texts with
    // on-demand numbers.
    isondemand = false;
    for (int i = 0; i < rows; ++i) {
        // Rows are appended to what is there. With 1001 rows present, labelling by index goes on
        // at Row1001, while labelling by the counter starts again at Row0.
        const int label = labelByIndex ? Tabulon1->RowCount() : i;
        // The numbers are drawn in the order of the columns.
        const QString second = textOf(random());
        const QString third = textOf(random());
        Tabulon1->AddRow(QVariant(QStringLiteral("Row%1").arg(label)), QVariant(second), QVariant(third));
        Tabulon1->CellCheckBoxValueAt(Tabulon1->LastAddedRowIndex(), 0, random() > 0.5);
    }
}

// Appends like fillGrid, with three draws per row in the same order: second column, third column,
// box. The label is the row count before the row is added, which is the index of a row added at
// the end.
void ComparisonWindow::fillListBox(int rows)
{
    for (int i = 0; i < rows; ++i) {
        const QString second = textOf(random());
        const QString third = textOf(random());
        Listbox1->AddRow({ QStringLiteral("Row%1").arg(Listbox1->RowCount()), second, third });
        Listbox1->CellCheckBoxValueAt(Listbox1->LastAddedRowIndex(), 0, random() > 0.5);
    }
}

// The table asks for its count through RowCountEvent, so it has to be reloaded to notice the new
// one. The count starts at 1: "Populate" makes it 1001, then 2001.
void ComparisonWindow::growTable(qint64 rows)
{
    NSTableCount += rows;
    NSTableView1->Reload();
}

#include "moc_ComparisonWindow.cpp"
