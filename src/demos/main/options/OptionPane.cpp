// The options panel's frame: its 57 controls built in their order, each given its settings and start
// value before its handlers are attached; TheView, the grid the panel drives; and the column list
// colSelect, which names the grid's first columns by their headings.
//
// Controls are placed in the panel's coordinates, those inside the group box "Column Options" too.
#include "OptionPane.h"

#include "ControlPlacement.h"
#include "DemoWindow.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopGroupBox.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopSlider.h"
#include "DesktopTextField.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "Tabulon.h"

using TarvoTabulon::ListColumn;
using TarvoTabulon::Tabulon;
using namespace ControlPlacement;

namespace {

// A label of the group box: size 12, multi-line.
DesktopLabel* groupLabel(QWidget* parent, const char* name, const char* text, Place place)
{
    DesktopLabel* l = label(parent, name, text, place, true);
    l->FontSize(12);
    return l;
}

// A check box of the left column: at 15, 147 wide and 20 high.
DesktopCheckBox* switchBox(QWidget* parent, const char* name, const char* caption, int top, int tabIndex)
{
    // A Place lists left, top, width, height and tab index, so CellPictures with top 383 and tab
    // index 90 becomes { 15, 383, 147, 20, 90 }.
    return checkBox(parent, name, caption, { 15, top, 147, 20, tabIndex });
}

// Builds a popup with its rows separated by line feeds in items. Popups that are filled later, by
// an Opening handler or from the grid's columns, pass an empty text and row -1, which means no
// selection. items must not be null, because its first character is read.
DesktopPopupMenu* popup(QWidget* parent, const char* name, const char* items, int row, Place place)
{
    auto* p = placed(new DesktopPopupMenu(parent), name, place);
    if (*items)
        p->InitialValue(QString::fromUtf8(items));
    // The row is selected after the rows are in, since an index such as 0 names nothing in an
    // empty popup.
    p->SelectedRowIndex(row);
    return p;
}

DesktopTextField* textField(QWidget* parent, const char* name, const char* hint, Place place)
{
    auto* t = placed(new DesktopTextField(parent), name, place);
    t->BackgroundColor(Colors::White);
    t->TextColor(Colors::Black);
    t->AllowTabs(false);
    t->Hint(QString::fromUtf8(hint));
    return t;
}

// Builds a slider that runs from 0 to maximum. The bounds go in before the value so that the value
// is judged against this slider's own range. The caller attaches ValueChanged only to the returned
// slider; attached earlier, the handler would run for the start value while the panel is still
// being built.
DesktopSlider* slider(QWidget* parent, const char* name, int maximum, int value, Place place)
{
    auto* s = placed(new DesktopSlider(parent), name, place);
    s->MinimumValue(0);
    s->MaximumValue(maximum);
    s->Value(value);
    s->LineStep(1);
    s->PageStep(20);
    s->AllowLiveScrolling(true);
    return s;
}

// Unlike a standard control left as it starts, the button fills its background.
DesktopButton* opaqueButton(QWidget* parent, const char* name, const char* caption, Place place)
{
    auto* b = placed(new DesktopButton(parent), name, place);
    b->Caption(QString::fromUtf8(caption));
    b->Transparent(false);
    return b;
}

} // namespace

// _CreateControls0 must run before _CreateControls1, which puts further controls into the group
// box ColAlign made by the first. The column list is not filled here but in Opening, because
// filling it needs the grid, and TheView finds that only once the panel is in its window.
OptionPane::OptionPane(QWidget* parent)
    : DesktopContainer(parent)
{
    setObjectName(QStringLiteral("OptionPane1"));
    _Layout();
    _CreateControls0();
    _CreateControls1();
    Opening = [this] { Event_Opening(); };
}

// Nothing is deleted by hand: the controls are created with the pane or the group box as their Qt
// parent, and the parent deletes them.
OptionPane::~OptionPane() = default;

// Sets the panel's fixed size, which has to hold every control: the lowest, ZoomSlider, ends at
// 813 + 23 = 836 of 882, and the group box ends at 174 + 131 = 305 of 325. The background colour
// is stored but switched off by HasBackgroundColor(false).
void OptionPane::_Layout()
{
    BackgroundColor(Color::RGB(254, 255, 254));
    HasBackgroundColor(false);
    Transparent(true);
    Width(325);
    Height(882);
    AllowFocus(true);
    AllowTabs(true);
    AllowFocusRing(false);
}

void OptionPane::_CreateControls0()
{
    QWidget* const pane = this;
    Label31 = label(pane, "Label31", "Scroll down for more options", { 0, 0, 304, 20, 0 });
    CellPictures = switchBox(pane, "CellPictures", "CellPictures", 383, 90);
    CellPictures->ValueChanged = [this] { CellPictures_ValueChanged(); };
    backdropimgcheck = switchBox(pane, "backdropimgcheck", "BackDrop Image", 415, 88);
    backdropimgcheck->ValueChanged = [this] { backdropimgcheck_ValueChanged(); };
    BackgroundPatternCheck = switchBox(pane, "BackgroundPatternCheck", "Background Pattern", 447, 89);
    BackgroundPatternCheck->ValueChanged = [this] { BackgroundPatternCheck_ValueChanged(); };
    // Read by nothing: the window paints no heading text of its own.
    HeadingTextPaintCheckBox = switchBox(pane, "HeadingTextPaintCheckBox", "HeadingTextPaint", 246, 73);
    GridlinePaintCheckBox = switchBox(pane, "GridlinePaintCheckBox", "GridlinePaint", 281, 74);
    GridlinePaintCheckBox->ValueChanged = [this] { GridlinePaintCheckBox_ValueChanged(); };
    // Read by the window's overlay and heading-background paint handlers each time they run.
    OverlayPaintCheckBox = switchBox(pane, "OverlayPaintCheckBox", "OverlayPaint", 316, 75);
    HeadingBGPaintCheckBox = switchBox(pane, "HeadingBGPaintCheckBox", "HeadingBGPaint", 211, 72);

    // Made before the column controls because it is their parent. It covers 174 to 305 across and
    // 92 to 618 down; a control placed outside that range would be cut off, as Qt clips a child
    // widget to its parent.
    ColAlign = placed(new DesktopGroupBox(pane), "ColAlign", { 174, 92, 131, 526, 63 });
    ColAlign->Caption(QStringLiteral("Column Options"));
    QWidget* const group = ColAlign;
    Label11 = groupLabel(group, "Label11", "Type", { 180, 190, 43, 20, 2 });
    Label9 = groupLabel(group, "Label9", "Align", { 180, 143, 43, 20, 1 });
    // Wider than the other captions: "Column" takes more than 43 points in the application's font.
    Label8 = groupLabel(group, "Label8", "Column", { 177, 118, 47, 20, 0 });
    // The text fields, unlike the other column controls, are not disabled at the start. Text typed
    // while no column is chosen is stored nowhere, since editedColumn then returns null.
    ColFormat = textField(group, "ColFormat", "Col Format str", { 194, 319, 96, 22, 9 });
    ColFormat->TextChanged = [this] { ColFormat_TextChanged(); };
    ColMinWidth = textField(group, "ColMinWidth", "Col Min Width", { 194, 371, 96, 22, 10 });
    ColMinWidth->TextChanged = [this] { ColMinWidth_TextChanged(); };
    ColType = popup(group, "ColType", "", -1, { 224, 183, 74, 25, 13 });
    // Stays disabled until colSelect_SelectionChanged finds a column chosen; the same holds for
    // the other controls disabled in this group.
    ColType->Enabled(false);
    ColType->Opening = [this] { ColType_Opening(); };
    // The event's argument is ignored: the handler reads the selected row from the popup itself,
    // so it works alike for a user's choice and for a row set from code.
    ColType->SelectionChanged = [this](const auto&) { ColType_SelectionChanged(); };
    // The press clears the selection, so that picking the row shown before counts as a change
    // again. Clearing raises SelectionChanged with row -1, for which the handler returns without
    // writing. The handler's false leaves the press to the popup, which still opens. ColumnAlign
    // and ColumnAlign1 work the same way.
    ColType->MouseDown = [this](int, int) { return ColType_MouseDown(); };
    ColumnAlign = popup(group, "ColumnAlign", "", -1, { 224, 136, 74, 25, 12 });
    ColumnAlign->Enabled(false);
    ColumnAlign->Opening = [this] { ColumnAlign_Opening(); };
    ColumnAlign->SelectionChanged = [this](const auto&) { ColumnAlign_SelectionChanged(); };
    ColumnAlign->MouseDown = [this](int, int) { return ColumnAlign_MouseDown(); };
    // The one column control that starts enabled, since choosing here enables the others. Its row
    // index is used directly as the grid's column index, so its rows must stay in column order
    // without gaps.
    colSelect = popup(group, "colSelect", "", -1, { 224, 113, 74, 25, 11 });
    colSelect->MouseEnter = [this] { colSelect_MouseEnter(); };
    colSelect->SelectionChanged = [this](const auto&) { colSelect_SelectionChanged(); };
    colSelect->Opening = [this] { colSelect_Opening(); };
    Label27 = groupLabel(group, "Label27", "Wrap", { 180, 214, 43, 20, 3 });
    // The rows lie one above the TextWrapModes values: row 0, "Default", stands for -1 and row 2,
    // "Wrap", for 1. A row inserted in between would shift the modes stored by
    // ColWrap_SelectionChanged.
    ColWrap = popup(group, "ColWrap", "Default\nTruncate\nWrap\nCharacter Wrap", 0, { 224, 207, 74, 25, 14 });
    ColWrap->Enabled(false);
    ColWrap->SelectionChanged = [this](const auto&) { ColWrap_SelectionChanged(); };
    Label28 = groupLabel(group, "Label28", "Font", { 180, 238, 43, 20, 4 });
    // The loading pass selects row 0 for a column whose heading font is empty, so this row must
    // stay first; ColHeadingFont_Opening adds the installed font families below it.
    ColHeadingFont = popup(group, "ColHeadingFont", "System", 0, { 224, 231, 74, 25, 15 });
    ColHeadingFont->Enabled(false);
    ColHeadingFont->SelectionChanged = [this](const auto&) { ColHeadingFont_SelectionChanged(); };
    ColHeadingFont->Opening = [this] { ColHeadingFont_Opening(); };
    ColumnBold = checkBox(group, "ColumnBold", "Bold", { 224, 257, 66, 20, 16 });
    ColumnBold->Enabled(false);
    ColumnBold->ValueChanged = [this] { ColumnBold_ValueChanged(); };
    ColumnItalic = checkBox(group, "ColumnItalic", "Italic", { 224, 278, 66, 20, 17 });
    ColumnItalic->Enabled(false);
    ColumnItalic->ValueChanged = [this] { ColumnItalic_ValueChanged(); };
    Label10 = groupLabel(group, "Label10", "VAlign", { 180, 166, 43, 20, 22 });
    // The row index is cast straight to Alignments, so the order of the rows matters: "Middle" is
    // row 2 and is stored as the value that means centred for the horizontal alignment.
    ColumnAlign1 = popup(group, "ColumnAlign1", "Default\nTop\nMiddle\nBottom", 0, { 224, 159, 74, 25, 23 });
    ColumnAlign1->Enabled(false);
    ColumnAlign1->SelectionChanged = [this](const auto&) { ColumnAlign1_SelectionChanged(); };
    ColumnAlign1->MouseDown = [this](int, int) { return ColumnAlign1_MouseDown(); };
    ColHelpTag = textField(group, "ColHelpTag", "Col Help Tag", { 194, 346, 96, 22, 24 });
    ColHelpTag->TextChanged = [this] { ColHelpTag_TextChanged(); };
    Label20 = groupLabel(group, "Label20", "AlignmentOffset", { 191, 526, 100, 18, 7 });
    // The loading pass clamps a column's offset to these bounds: an offset of 250 shows as 100,
    // and the column keeps 250 until the slider is moved.
    ColAlignOffset = slider(group, "ColAlignOffset", 100, 0, { 191, 547, 100, 23, 8 });
    ColAlignOffset->Enabled(false);
    ColAlignOffset->ValueChanged = [this] { ColAlignOffset_ValueChanged(); };
    ColumnCheckAll = checkBox(group, "ColumnCheckAll", "ColumnCheckAll", { 180, 440, 122, 20, 5 });
    ColumnCheckAll->FontSize(11);
    ColumnCheckAll->Enabled(false);
    ColumnCheckAll->ValueChanged = [this] { ColumnCheckAll_ValueChanged(); };
    ColumnResizable = checkBox(group, "ColumnResizable", "Resizable", { 180, 458, 100, 20, 6 });
    ColumnResizable->FontSize(11);
    ColumnResizable->Enabled(false);
    ColumnResizable->ValueChanged = [this] { ColumnResizable_ValueChanged(); };
}

void OptionPane::_CreateControls1()
{
    QWidget* const pane = this;
    QWidget* const group = ColAlign;
    Label42 = groupLabel(group, "Label42", "DefaultColumnSpan", { 180, 572, 121, 20, 19 });
    // Row and span differ by one: row 2, "3", stores a span of 3. A column with a span of 7 would
    // need row 6, which does not exist, so the popup then shows no selection.
    ColumnSpan = popup(group, "ColumnSpan", "1\n2\n3\n4\n5", 0, { 226, 588, 74, 25, 20 });
    ColumnSpan->Enabled(false);
    ColumnSpan->SelectionChanged = [this](const auto&) { ColumnSpan_SelectionChanged(); };
    ColumnSortable = checkBox(group, "ColumnSortable", "Sortable", { 180, 477, 100, 20, 21 });
    ColumnSortable->FontSize(11);
    ColumnSortable->Enabled(false);
    ColumnSortable->ValueChanged = [this] { ColumnSortable_ValueChanged(); };
    ColumnAutoWidth = checkBox(group, "ColumnAutoWidth", "AutoExpandWidth", { 180, 496, 122, 20, 25 });
    ColumnAutoWidth->FontSize(11);
    ColumnAutoWidth->Enabled(false);
    ColumnAutoWidth->ValueChanged = [this] { ColumnAutoWidth_ValueChanged(); };
    ColMaxWidth = textField(group, "ColMaxWidth", "Col Max Width", { 194, 396, 96, 22, 26 });
    ColMaxWidth->TextChanged = [this] { ColMaxWidth_TextChanged(); };

    cellBGPaintCheckBox = switchBox(pane, "cellBGPaintCheckBox", "CellBGPaint", 141, 70);
    cellBGPaintCheckBox->ValueChanged = [this] { cellBGPaintCheckBox_ValueChanged(); };
    cellTextPaintCheckBox = switchBox(pane, "cellTextPaintCheckBox", "CellTextPaint", 176, 71);
    cellTextPaintCheckBox->ValueChanged = [this] { cellTextPaintCheckBox_ValueChanged(); };
    RowPicturesCheckbox = switchBox(pane, "RowPicturesCheckbox", "RowPictures", 351, 80);
    RowPicturesCheckbox->ValueChanged = [this] { RowPicturesCheckbox_ValueChanged(); };
    onDemandCheckbox = switchBox(pane, "onDemandCheckbox", "onDemand", 511, 81);
    onDemandCheckbox->ValueChanged = [this] { onDemandCheckbox_ValueChanged(); };
    LockMenu = popup(pane, "LockMenu", "", -1, { 157, 697, 100, 25, 54 });
    LockMenu->MouseEnter = [this] { LockMenu_MouseEnter(); };
    LockMenu->SelectionChanged = [this](const auto&) { LockMenu_SelectionChanged(); };
    Label19 = label(pane, "Label19", "Lock Columns", { 20, 702, 91, 20, 41 });
    // Tabulon1_RowComparison reads this box at every comparison of two rows; while it is unticked,
    // the window declines and the grid compares by itself.
    CompareRows = switchBox(pane, "CompareRows", "CompareRows", 479, 83);
    CompareRows->ValueChanged = [this] { CompareRows_ValueChanged(); };
    // Starts at 6, the number of columns the grid is designed with, so slider and grid agree
    // before the user touches either.
    ColumnCountMenu = slider(pane, "ColumnCountMenu", 100, 6, { 123, 665, 182, 23, 40 });
    ColumnCountMenu->ValueChanged = [this] { ColumnCountMenu_ValueChanged(); };
    Label25 = label(pane, "Label25", "ColumnCount", { 20, 665, 104, 20, 53 }, true);
    Label36 = label(pane, "Label36", "Lock Rows", { 20, 734, 91, 20, 98 });
    LockMenu1 = popup(pane, "LockMenu1", "", -1, { 157, 734, 100, 25, 99 });
    LockMenu1->MouseEnter = [this] { LockMenu1_MouseEnter(); };
    LockMenu1->SelectionChanged = [this](const auto&) { LockMenu1_SelectionChanged(); };
    Label2 = label(pane, "Label2", "Zoom:", { 42, 812, 43, 20, 100 }, true);
    Label2->Transparent(false);
    Label3 = label(pane, "Label3", "100%", { 243, 812, 53, 20, 101 });
    Label3->Transparent(false);
    PushButton25 = opaqueButton(pane, "PushButton25", "Show Event Log", { 34, 60, 125, 20, 102 });
    PushButton25->Pressed = [this] { PushButton25_Pressed(); };
    PushButton26 = opaqueButton(pane, "PushButton26", "Show CPU stats", { 171, 60, 125, 20, 103 });
    PushButton26->Pressed = [this] { PushButton26_Pressed(); };
    // Starts at 100 in a range of 0 to 200, in step with the "100%" that Label3 shows at first.
    ZoomSlider = slider(pane, "ZoomSlider", 200, 100, { 87, 813, 147, 23, 104 });
    ZoomSlider->Transparent(false);
    ZoomSlider->ValueChanged = [this] { ZoomSlider_ValueChanged(); };
    PushButton27 = opaqueButton(pane, "PushButton27", "Show Inspector", { 101, 32, 125, 20, 105 });
    PushButton27->Pressed = [this] { PushButton27_Pressed(); };
    SelectedRowsHeight = slider(pane, "SelectedRowsHeight", 100, 20, { 157, 630, 148, 23, 106 });
    SelectedRowsHeight->ValueChanged = [this] { SelectedRowsHeight_ValueChanged(); };
    Label26 = label(pane, "Label26", "Selected Rows Height", { 20, 630, 137, 20, 107 }, true);
    customScrollersCheck = switchBox(pane, "customScrollersCheck", "Custom Scrollers", 109, 108);
    customScrollersCheck->ValueChanged = [this] { customScrollersCheck_ValueChanged(); };
    Label37 = label(pane, "Label37", "Footer Rows", { 20, 766, 91, 20, 109 });
    LockMenu2 = popup(pane, "LockMenu2", "", -1, { 157, 766, 100, 25, 110 });
    LockMenu2->MouseEnter = [this] { LockMenu2_MouseEnter(); };
    LockMenu2->SelectionChanged = [this](const auto&) { LockMenu2_SelectionChanged(); };
}

// Finds the grid through the panel's window afresh at each call, so the panel keeps no pointer to
// it. It throws when the panel is in no window or in one of another class, and so must not be
// called from the constructor. The window must already have its grid, as Tabulon1 is dereferenced
// without a test.
Tabulon& OptionPane::TheView()
{
    DesktopWindow* window = Window();
    if (!window)
        throw NilObjectException(QStringLiteral("The options panel is in no window"));
    // qobject_cast gives null for a window of another class, which the next test turns into an
    // exception of its own, distinct from the one for no window.
    auto* demo = qobject_cast<DemoWindow*>(window);
    if (!demo)
        throw IllegalCastException(QStringLiteral("The options panel's window is no DemoWindow"));
    return *demo->Tabulon1;
}

// Fills the list with bare column positions, "0" to "5" for six columns. They serve until
// UpdateColumnList first finds that they differ from the headings and replaces them. Clearing
// first keeps a second opening from doubling the rows.
void OptionPane::Event_Opening()
{
    colSelect->RemoveAllRows();
    const int columns = TheView().ColumnCount();
    for (int i = 0; i < columns; ++i)
        colSelect->AddRow(QString::number(i));
}

// Adds no rows, because Event_Opening and UpdateColumnList fill this list.
void OptionPane::colSelect_Opening()
{
}

// Brings the list up to date as the pointer reaches it, before it can be opened, so headings
// changed since the grid's last Change are shown too.
void OptionPane::colSelect_MouseEnter()
{
    UpdateColumnList();
}

// Compares the list with the grid's headings and rebuilds it only on a difference, because
// emptying it also drops the chosen column. It is called from the grid's Change and when the
// pointer enters the list.
void OptionPane::UpdateColumnList()
{
    Tabulon& g = TheView();
    const int columns = g.ColumnCount();
    bool outOfDate = colSelect->RowCount() != columns;
    // Runs only when the counts agree, so every row has a column to compare with, and stops at the
    // first difference. Case is ignored: a heading changed from "name" to "Name" does not cause a
    // rebuild.
    for (int i = 0; !outOfDate && i < colSelect->RowCount(); ++i) {
        const std::shared_ptr<ListColumn> column = g.ColumnAttributesAt(i);
        outOfDate = !column || colSelect->RowValueAt(i).compare(column->Heading, Qt::CaseInsensitive) != 0;
    }
    if (!outOfDate)
        return;
    colSelect->RemoveAllRows();
    // The row count doubles as the position of the next column and grows by one with each AddRow,
    // which ends the loop: 7 columns give rows 0 to 6, and 500 columns give the first 20.
    while (colSelect->RowCount() < std::min(20, g.ColumnCount())) {
        const std::shared_ptr<ListColumn> column = g.ColumnAttributesAt(colSelect->RowCount());
        // A column without a record still gets a row, an empty one. Skipping it would move the
        // later rows up, and the handlers would then edit the wrong column.
        colSelect->AddRow(column ? column->Heading : QString());
    }
}

#include "moc_OptionPane.cpp"
