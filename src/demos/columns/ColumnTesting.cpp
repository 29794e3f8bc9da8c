/*
 * Builds a window whose controls write straight into the column settings of one grid, and the grid
 * itself displays the outcome. The grid is made before the other controls, and the handlers of
 * both sides reach each other through the window's member pointers. A width preset fills the width
 * field and presses the apply button, while a minimum-width preset only changes its field, whose
 * change handler does the applying. Handlers that write a column's attributes directly follow with
 * a Redraw. The warning label is recomputed whenever a popup, the underflow box or the apply
 * button changes something it depends on.
 */
#include "ColumnTesting.h"

#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopSlider.h"
#include "DesktopTextArea.h"
#include "DesktopTextField.h"
#include "Input.h"
#include "ListColumn.h"
#include "Tabulon.h"

#include <cmath>

using TarvoTabulon::Tabulon;

namespace {
// The grid's width at the window's designed size: "Zoom with resize" keeps zoom 1 there.
constexpr double kDesignedGridWidth = 680;
// The zoom the grid raises any smaller request to.
constexpr double kLeastZoom = 0.001;

// Hands back the control with its own type, so creating, placing and locking nest in one
// expression and the result still fits a typed member.
template <typename Control> Control* place(Control* control, int left, int top, int width, int height, int tabIndex)
{
    control->setGeometry(left, top, width, height);
    control->TabIndex(tabIndex);
    return control;
}

// Locked to the left and bottom edges: stays under the grid as the window grows.
template <typename Control> Control* atBottom(Control* control)
{
    // The top lock has to go: with top and bottom both locked the control would grow taller with
    // the window instead of moving down.
    control->LockTop(false);
    control->LockBottom(true);
    return control;
}

DesktopButton* button(QWidget* window, const QString& caption, int left, int top, int tabIndex)
{
    auto* b = atBottom(place(new DesktopButton(window), left, top, 172, 22, tabIndex));
    b->Caption(caption);
    return b;
}

DesktopLabel* label(QWidget* window, const QString& text, int left, int top, int width, int tabIndex)
{
    auto* l = atBottom(place(new DesktopLabel(window), left, top, width, 20, tabIndex));
    l->Text(text);
    l->TextColor(Colors::Black);
    return l;
}

DesktopCheckBox* checkBox(QWidget* window, const QString& caption, int left, int top, int width, int tabIndex)
{
    auto* box = atBottom(place(new DesktopCheckBox(window), left, top, width, 20, tabIndex));
    box->Caption(caption);
    return box;
}

DesktopTextField* textField(QWidget* window, int top, int width, int tabIndex)
{
    auto* field = atBottom(place(new DesktopTextField(window), 20, top, width, 22, tabIndex));
    // The left lock is not released, so locking the right edge as well makes the field widen with
    // the window.
    field->LockRight(true);
    field->HasBorder(true);
    field->TextColor(Colors::Black);
    field->BackgroundColor(Colors::White);
    return field;
}

DesktopPopupMenu* popup(QWidget* window, const QString& items, int left, int tabIndex)
{
    auto* menu = atBottom(place(new DesktopPopupMenu(window), left, 585, 127, 22, tabIndex));
    menu->InitialValue(items);
    // Chosen before the caller attaches SelectionChanged, so the first choice reaches no handler.
    // Both popups are made before Label5, which CheckSettings writes to.
    menu->SelectedRowIndex(0);
    return menu;
}

const QString kExplanation = QStringLiteral(
    "This window demonstrates  the column resizing options available in Tabulon. Note that setting columnWidths \r"
    "to percentage values will override resizing style and autoresizeable of the column. \r"
    "\r"
    "ResizingStyle determines the order by which columns are expanded/collapsed when the window is resized with \r"
    "literal values set for columnWidths. \r"
    "\r"
    "UserResizingStyle determines whether the abutting column is resized to make room for the resize or if columns\r"
    "to the right are moved over to make room.\r"
    "\r"
    "AllowsOverflow determines whether columns are further reduced when minimum widths are exceeded or a \r"
    "scrollbar is added and minimums are respected.");
} // namespace

ColumnTesting::ColumnTesting()
{
    Title(QStringLiteral("Column Width and Resizing options"));
    Width(720);
    Height(652);
    // The grid keeps its heading and two rows, and the widest box under it stays inside.
    MinimumWidth(700);
    MinimumHeight(500);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Resizeable(true);
    DefaultLocation(2);
    BackgroundColor(Colors::White);
    HasBackgroundColor(false);
    CreateGrid();
    CreateControls();
}

ColumnTesting::~ColumnTesting() = default;

// Works from its arguments alone, so it can be called without a window. With Push (1), Distributed
// (1), no underflow and the widths "10%,*" all three tests hold and the text about % or * widths
// is returned. With Push, None (0), no underflow and "100,150" only the second test holds. Share
// with None gives an empty text whatever the other two arguments are.
QString ColumnTesting::settingsWarning(
    int userResizingIndex, int resizingIndex, bool allowsUnderflow, const QString& columnWidths)
{
    // Each test that holds replaces the one before.
    QString warning;
    if (userResizingIndex != 0 && resizingIndex != 0)
        warning = QStringLiteral("Using an automatic resizing mode with push mode is not supported");
    if (userResizingIndex != 0 && !allowsUnderflow)
        warning = QStringLiteral("Using Push resizing mode without AllowsUnderflow is not supported");
    // Searches the whole list for the characters, so a single such entry is enough: "100,*,200"
    // counts.
    if ((columnWidths.contains(QLatin1Char('%')) || columnWidths.contains(QLatin1Char('*'))) && resizingIndex > 0)
        warning = QStringLiteral("Using an automatic resizing mode with % or * widths is not supported");
    return warning;
}

void ColumnTesting::CreateGrid()
{
    Tabulon1 = place(new Tabulon(this), 20, 185, 680, 214, 0);
    // Top and left stay locked, so the grid stretches both ways. Its width is what
    // Tabulon1_Resized turns into a zoom.
    Tabulon1->LockRight(true);
    Tabulon1->LockBottom(true);
    // The designer's values of the settings this window changes at run time (the control's own start
    // otherwise): no automatic resizing, Share, overflow allowed, no underflow, minimums of 50.
    Tabulon1->DefaultColumnWidth(QStringLiteral("100"));
    Tabulon1->DefaultMinColumnWidth(QStringLiteral("50"));
    Tabulon1->ColumnResizingMode(Tabulon::ColumnResizingModes::None);
    Tabulon1->ColumnUserResizingMode(Tabulon::ColumnUserResizingModes::Share);
    Tabulon1->AllowsOverflow(true);
    Tabulon1->AllowsUnderflow(false);
    Tabulon1->ZoomScalesColumnWidths(false);
    // Tabulon1_Opening fills its rows with a literal 5 for the columns, so the two numbers must
    // change together.
    Tabulon1->ColumnCount(5);
    Tabulon1->HasHeader(true);
    // One line of text, taken as the headings because HasHeader is on. The data rows come from
    // Tabulon1_Opening.
    Tabulon1->InitialValue(QStringLiteral("colA\tcolB\tcolC\tcolD\tColE"));
    // The widths add up to 1000 in a grid 680 wide. The first three take 450 and the fourth ends
    // at 700, so at zoom 1 the fourth is cut off and the fifth starts out of sight until the grid
    // is scrolled.
    Tabulon1->ColumnWidths(QStringLiteral("100,150,200,250,300"));
    Tabulon1->DefaultMaxColumnWidth(QStringLiteral("-1"));
    Tabulon1->AutomaticHeaderHeight(true);
    Tabulon1->HeaderHeight(0);
    Tabulon1->StaticHeader(false);
    Tabulon1->AllowColumnReorder(true);
    Tabulon1->AllowResizableColumns(true);
    Tabulon1->AllowRowReordering(true);
    Tabulon1->AutoExpandCellEditor(false);
    Tabulon1->DrawsCellRect(true);
    Tabulon1->UsesAlternatingBackgroundColors(true);
    Tabulon1->BackgroundColor(Color(0x007F7F7Fu));
    Tabulon1->PageScroll(false);
    Tabulon1->ScrollPast = false;
    Tabulon1->DisableHorizontalBounce(true);
    Tabulon1->ScrollBarSize(9);
    Tabulon1->ScrollBarsHaveBorder(false);
    Tabulon1->ScrollbarBorderSize(0);
    Tabulon1->ScrollbarBorderColor(Color(0x00666666u));
    Tabulon1->ScrollwheelDuration = 0.2;
    Tabulon1->FontName(QStringLiteral("System"));
    Tabulon1->MinZoom = 0;
    Tabulon1->MaxZoom = 0;
    Tabulon1->SelectedRowIndex(-1);
    Tabulon1->SortingColumn(-1);

    Tabulon1->Opening = [this] { Tabulon1_Opening(); };
    Tabulon1->CellAction = [this](int row, int column) { Tabulon1_CellAction(row, column); };
    Tabulon1->PaintCellText = [this](Graphics& g, int row, int column, double& x, int y, double&) {
        return Tabulon1_PaintCellText(g, row, column, x, y);
    };
    // A heading click never sorts: the rows are the window's controls.
    Tabulon1->HeaderPressed = [](int) { return true; };
    // The grid got its size before this line. The handler reads ZoomResizeCheckbox, which is null
    // until CreateControls has made it.
    Tabulon1->Resized = [this] { Tabulon1_Resized(); };
    Tabulon1->Resizing = [this] { Tabulon1_Resized(); };
    // Wheel and trackpad scroll this grid up and down only; its scroll bar still moves it sideways.
    Tabulon1->MouseWheel = [](int, int, double& deltaX, double&) {
        // deltaX comes by reference, so clearing it removes the sideways part before the grid,
        // told false below, does its own scrolling.
        deltaX = 0;
        return false;
    };
}

// The handlers capture the window and read its members only when they run. That is why a handler
// may use a control created further down, as the width presets use PushButton6.
void ColumnTesting::CreateControls()
{
    PushButton1 = button(this, QStringLiteral("10%,15%,20%,25%,30%"), 20, 454, 1);
    PushButton2 = button(this, QStringLiteral("*,*,*,*,*"), 204, 454, 2);
    PushButton3 = button(this, QStringLiteral("100,150,200,250,300"), 388, 454, 3);
    for (DesktopButton* preset : { PushButton1, PushButton2, PushButton3 }) {
        // The caption is also the data: the text on the button is the exact list put in the field,
        // so rewording a caption changes what is applied. The pointer is captured by value, which
        // gives each handler its own button.
        preset->Pressed = [this, preset] {
            TextField1->Text(preset->Caption());
            PushButton6->Press();
        };
    }

    TextField1 = textField(this, 431, 588, 4);
    // Return and line feed apply the list. The answer is false for these keys too, so the field
    // still handles each key itself.
    TextField1->KeyDown = [this](const QString& key) {
        if (const int code = KeyCode::of(key); code == KeyCode::Return || code == KeyCode::LineFeed)
            PushButton6->Press();
        return false;
    };

    TextField2 = textField(this, 504, 680, 5);
    TextField2->Opening = [this] { TextField2_Opening(); };
    TextField2->TextChanged = [this] { TextField2_TextChanged(); };

    Label1 = label(this, QStringLiteral("ColumnWidths"), 20, 411, 152, 6);
    Label2 = label(this, QStringLiteral("MinWidthExpression"), 20, 484, 281, 7);

    // Opens off although the grid allows overflow: the box is not read from the grid.
    OverflowCheckBox = checkBox(this, QStringLiteral("AllowsOverflow"), 174, 586, 127, 8);
    // No CheckSettings here, because overflow plays no part in the warning.
    OverflowCheckBox->ValueChanged = [this] { Tabulon1->AllowsOverflow(OverflowCheckBox->Value()); };

    ResizingStylePopupMenu
        = popup(this, QStringLiteral("None\rDistributed\rLeftToRight\rRightToLeft"), 35, 9);
    ResizingStylePopupMenu->SelectionChanged = [this](const auto&) {
        // May run before the grid gets the new mode: the warning reads the mode from the popup,
        // and from the grid only the width list.
        CheckSettings();
        // The row index is cast straight to the mode, so the popup's items must keep the order of
        // the enumerators: 0 None, 1 Distributed, 2 LeftToRight, 3 RightToLeft.
        Tabulon1->ColumnResizingMode(Tabulon::ColumnResizingModes(ResizingStylePopupMenu->SelectedRowIndex()));
        Tabulon1->Redraw();
    };

    Label3 = label(this, QStringLiteral("ResizingStyle"), 20, 563, 152, 10);

    PushButton4 = button(this, QStringLiteral("50,50,50,50,50"), 20, 531, 11);
    PushButton5 = button(this, QStringLiteral("20,30,40,20%,20%"), 204, 531, 12);
    // The field's TextChanged applies the list.
    for (DesktopButton* preset : { PushButton4, PushButton5 })
        preset->Pressed = [this, preset] { TextField2->Text(preset->Caption()); };

    // Ends where the warning label begins.
    Label4 = label(this, QStringLiteral("UserResizingStyle"), 313, 563, 122, 13);

    UserResizingStylePopupMenu = popup(this, QStringLiteral("Share\rPush"), 328, 14);
    UserResizingStylePopupMenu->SelectionChanged = [this](const auto&) {
        CheckSettings();
        // The same cast as for the other popup: row 0 has to be Share and row 1 Push.
        Tabulon1->ColumnUserResizingMode(
            Tabulon::ColumnUserResizingModes(UserResizingStylePopupMenu->SelectedRowIndex()));
        Tabulon1->Redraw();
    };

    TextArea1 = place(new DesktopTextArea(this), 20, 10, 680, 163, 15);
    TextArea1->LockRight(true);
    TextArea1->HasBorder(true);
    TextArea1->TextColor(Colors::Black);
    TextArea1->BackgroundColor(Colors::White);
    TextArea1->Text(kExplanation);

    UnderflowCheckBox = checkBox(this, QStringLiteral("AllowsUnderflow"), 174, 607, 127, 16);
    UnderflowCheckBox->ValueChanged = [this] {
        CheckSettings();
        Tabulon1->AllowsUnderflow(UnderflowCheckBox->Value());
    };

    // Spans 435 to 700: from the end of Label4 (313 + 122) to the right edge of the grid (20 +
    // 680). It has no text until CheckSettings first finds a combination to warn of.
    Label5 = atBottom(place(new DesktopLabel(this), 435, 537, 265, 37, 17));
    Label5->LockRight(true);
    Label5->Multiline(true);
    Label5->Bold(true);
    Label5->TextColor(Color(0x00FF0000u));

    // Starts at 608, where TextField1 ends (20 + 588). The field stretches with the window and
    // this button moves with its right edge, so the two stay side by side.
    PushButton6 = place(new DesktopButton(this), 608, 431, 92, 20, 18);
    PushButton6->LockLeft(false);
    PushButton6->LockTop(false);
    PushButton6->LockRight(true);
    PushButton6->LockBottom(true);
    PushButton6->Caption(QStringLiteral("Set Widths"));
    PushButton6->Pressed = [this] { PushButton6_Pressed(); };

    // Read only when the grid changes size: turning it on or off changes no zoom by itself.
    ZoomResizeCheckbox = checkBox(this, QStringLiteral("Zoom with resize"), 481, 607, 127, 21);

    mZoomScalesColumnWidthsCheckBox1 = checkBox(this, QStringLiteral("ZoomScalesColumnWidths"), 481, 586, 192, 22);
    mZoomScalesColumnWidthsCheckBox1->ValueChanged
        = [this] { Tabulon1->ZoomScalesColumnWidths(mZoomScalesColumnWidthsCheckBox1->Value()); };

    Label6 = label(this, QStringLiteral("Zoom:"), 35, 628, 43, 23);
    Label6->Multiline(true);
    Label7 = label(this, QStringLiteral("100%"), 633, 628, 53, 24);
    // Moves with the right edge while the slider, which ends at 621, stretches towards it. The gap
    // of 12 between them stays the same.
    Label7->LockLeft(false);
    Label7->LockRight(true);

    Slider1 = atBottom(place(new DesktopSlider(this), 80, 629, 541, 23, 25));
    Slider1->LockRight(true);
    Slider1->MinimumValue(0);
    // The handler divides by 100, so the slider asks for a zoom of 1 at most. Larger zooms come
    // only from "Zoom with resize" in a grid wider than designed.
    Slider1->MaximumValue(100);
    // Agrees with the "100%" that Label7 starts with, and is set before the handler is attached,
    // so building the window asks for no zoom.
    Slider1->Value(100);
    Slider1->LineStep(1);
    Slider1->PageStep(20);
    Slider1->AllowLiveScrolling(true);
    Slider1->ValueChanged = [this] { Slider1_ValueChanged(); };
}

// Takes the width list from the grid and not from TextField1, so text typed but not yet applied
// does not affect the warning. An empty result clears an earlier warning. Both popups, the
// underflow box and Label5 must exist by the time it is called.
void ColumnTesting::CheckSettings()
{
    Label5->Text(settingsWarning(UserResizingStylePopupMenu->SelectedRowIndex(),
        ResizingStylePopupMenu->SelectedRowIndex(), UnderflowCheckBox->Value(), Tabulon1->ColumnWidths()));
}

// Three rows of check boxes over two rows that PaintCellText fills; the boxes open in step with a new
// column's own settings.
void ColumnTesting::Tabulon1_Opening()
{
    // Repeats the text in all five columns, so each box carries its own caption.
    auto addRowOf = [this](const QString& text) { Tabulon1->AddRow(QStringList(5, text)); };
    addRowOf(QStringLiteral("AutoResizable"));
    addRowOf(QStringLiteral("UserResizable"));
    addRowOf(QStringLiteral("Hidden"));
    for (int c = 0; c < 5; ++c) {
        for (int row = 0; row < 3; ++row) {
            Tabulon1->CellTypeAt(row, c, Tabulon::CellTypes::CheckBox);
            // True for rows 0 and 1, false for row 2: both resizing boxes start checked and Hidden
            // starts unchecked.
            Tabulon1->CellCheckBoxValueAt(row, c, row != 2);
        }
    }
    // These become rows 3 and 4, the numbers Tabulon1_PaintCellText tests for. The blank text only
    // makes the rows exist.
    addRowOf(QStringLiteral(" "));
    addRowOf(QStringLiteral(" "));
}

// Tells the settings apart by row number, which follows the order in which Tabulon1_Opening adds
// the rows. A row inserted there needs the numbers changed here and in Tabulon1_PaintCellText.
void ColumnTesting::Tabulon1_CellAction(int row, int column)
{
    const auto attributes = Tabulon1->ColumnAttributesAt(column);
    if (!attributes)
        return;
    if (row == 0) {
        // Copies the state of the box instead of flipping the column's own flag, so the two agree
        // after each action even if they differed before.
        attributes->AutoResizable = Tabulon1->CellCheckBoxValueAt(0, column);
        Tabulon1->Redraw();
    }
    if (row == 1) {
        attributes->UserResizable = Tabulon1->CellCheckBoxValueAt(1, column);
        Tabulon1->Redraw();
    }
    // Either way the box turns, the column hides; "Set Widths" brings it back.
    if (row == 2) {
        attributes->Hidden = true;
        Tabulon1->Redraw();
    }
}

// Returns true when it has drawn the text itself and false to leave the cell to the grid. The
// values are read from the column at each paint, so a Redraw is enough to refresh them. For a
// column given as "20%", row 4 shows "20%" as written and row 3 the width in pixels that came of
// it.
bool ColumnTesting::Tabulon1_PaintCellText(Graphics& g, int row, int column, double& x, int y)
{
    if (row != 3 && row != 4)
        return false;
    const auto attributes = Tabulon1->ColumnAttributesAt(column);
    if (!attributes)
        return false;
    g.DrawText(row == 3 ? QString::number(attributes->WidthActual) : attributes->WidthExpression, x, y);
    return true;
}

// Runs both during and after a resize, so the zoom follows the drag. A grid 1020 wide gives 1020 /
// 680 = 1.5; at the window's minimum width of 700 the grid is 660 wide and the zoom about 0.97.
void ColumnTesting::Tabulon1_Resized()
{
    if (ZoomResizeCheckbox->Value())
        Tabulon1->Zoom(Tabulon1->Width() / kDesignedGridWidth);
}

void ColumnTesting::TextField2_Opening()
{
    QStringList minimums;
    // The loop stays below ColumnCount, which is why the attributes are used without the null test
    // found in the handlers that take a column from outside.
    for (int c = 0; c < Tabulon1->ColumnCount(); ++c)
        minimums << Tabulon1->ColumnAttributesAt(c)->MinWidthExpression;
    // Setting the text raises TextChanged, which writes the same expressions back to the same
    // columns.
    TextField2->Text(minimums.join(QLatin1Char(',')));
}

// Applied at every keystroke. Entries past the last column have no column to go to: they are left out,
// and the entries before them still apply.
void ColumnTesting::TextField2_TextChanged()
{
    // Empty parts are kept, so positions stay matched to columns: "50,,70" gives the second column
    // an empty expression and the third 70. An empty field still yields one empty entry, for the
    // first column. Columns beyond the last entry keep the minimum they had.
    const QStringList entries = TextField2->Text().split(QLatin1Char(','));
    for (int i = 0; i < entries.size(); ++i) {
        if (const auto attributes = Tabulon1->ColumnAttributesAt(i))
            attributes->MinWidthExpression = entries[i];
    }
    Tabulon1->Redraw();
}

// Every hidden column shows again; the Hidden boxes keep what they show.
void ColumnTesting::PushButton6_Pressed()
{
    for (int c = 0; c < Tabulon1->ColumnCount(); ++c)
        Tabulon1->ColumnAttributesAt(c)->Hidden = false;
    Tabulon1->ColumnWidths(TextField1->Text());
    Tabulon1->Redraw();
    // Comes last because it reads the widths back from the grid: before the ColumnWidths call it
    // would judge the previous list.
    CheckSettings();
}

// Shows the slider's own value but limits the zoom: 37 gives "37%" and a zoom of 0.37, while 0
// gives "0%" and a zoom of 0.001.
void ColumnTesting::Slider1_ValueChanged()
{
    Label7->Text(QString::number(Slider1->Value()) + QLatin1Char('%'));
    // Asked as the grid's floor itself: a request of 0 while no zoom was ever asked for would equal the
    // grid's "none yet" and change nothing.
    Tabulon1->Zoom(std::max(Slider1->Value() / 100.0, kLeastZoom));
}

#include "moc_ColumnTesting.cpp"
