/*
 * Moves values between grid cells and the controls that stand in for them. Each constructor builds
 * and configures its controls, then registers the handlers that do the work. Populating reads the
 * cell at Row and Column through view() into the control; depopulating writes the control's state
 * back to that position, so Row and Column must name the right cell before either runs. Between
 * the two, the control is the sole carrier of the value. Without a view, both do nothing and the
 * control keeps its state.
 */
#include "ValueContainers.h"

#include "Convert.h"
#include "DesktopGroupBox.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopRadioButton.h"
#include "DesktopSlider.h"
#include "DesktopTextArea.h"
#include "DesktopTextField.h"
#include "Graphics.h"
#include "Picture.h"
#include "Tabulon.h"
#include "VariantConversions.h"

// ---------------------------------------------------------------------------------------------
// SliderContainer

SliderContainer::SliderContainer()
    : DemoContainer({ 172, 31, Color(0x00BEBEBEu) })
    , mSlider1(make<DesktopSlider>({ "Slider1", 0, 0, 172, 31, LockedLeft | LockedTop | LockedRight, 1 }))
{
    mSlider1->MinimumValue(0);
    mSlider1->MaximumValue(100);
    mSlider1->Value(0);
    mSlider1->LineStep(1);
    mSlider1->PageStep(20);
    mSlider1->AllowLiveScrolling(true);
    mSlider1->Transparent(true);
    PopulateValues.implement([this] { return Event_PopulateValues(); });
    DepopulateValues.implement([this] { Event_DepopulateValues(); });
    // Locked to the left, top and right, the slider follows the cell's width but not its height,
    // so it has to be centred again after a resize.
    Resized.implement([this] { centreVertically(*mSlider1); });
}

bool SliderContainer::Event_PopulateValues()
{
    if (TarvoTabulon::Tabulon* grid = view())
        mSlider1->Value(int(VariantToInteger(grid->CellValueAt(Row, Column, 0), 0)));
    return false;
}

// The write is unconditional: an empty cell, shown as 0, holds 0 once the slider leaves it, and
// one holding 12.7 holds 12.
void SliderContainer::Event_DepopulateValues()
{
    if (TarvoTabulon::Tabulon* grid = view())
        grid->Cell(Row, Column, mSlider1->Value());
}

// ---------------------------------------------------------------------------------------------
// TextAreaContainer

TextAreaContainer::TextAreaContainer()
    : DemoContainer({ 172, 71, Colors::White })
    , mTextArea1(make<DesktopTextArea>({ "TextArea1", 2, 2, 165, 65, LockedLeft | LockedTop | LockedRight | LockedBottom, 1 }))
    , mLabel1(make<DesktopLabel>({ "Label1", 0, 0, 166, 66, LockedLeft | LockedTop | LockedRight | LockedBottom, 2 }))
{
    mTextArea1->HasBorder(true);
    mTextArea1->AllowTabs(false);
    mTextArea1->BackgroundColor(Colors::White);
    mTextArea1->TextColor(Colors::Black);
    mLabel1->Text(QStringLiteral("Untitled"));
    mLabel1->Multiline(true);
    mLabel1->Visible(false);
    mLabel1->Selectable(false);
    mLabel1->Transparent(true);
    mLabel1->TextColor(Colors::Black);
    mLabel1->TabStop(false);
    Opening.implement([this] { HasPrintHeight = true; });
    PopulateValues.implement([this] { return Event_PopulateValues(); });
    DepopulateValues.implement([this] { Event_DepopulateValues(); });
    SetPrintHeight.implement([this](int& height, int width) { Event_SetPrintHeight(height, width); });
    // Locking alone would stretch the text area to any height and could cut its last line in half;
    // this replaces that height after a resize.
    Resized.implement([this] { showWholeLines(); });
}

// Starts from the container's height, not from the text area's present one, so repeated calls do
// not shrink it further and a cell that grows gets its lines back. At the designed height of 71
// the room is 71 - 6 = 65.
void TextAreaContainer::showWholeLines()
{
    // As designed: 2 from the top, 4 from the bottom.
    mTextArea1->Height(mTextArea1->heightShowingWholeLines(Height() - 6));
}

// The text area is what the grid draws, on paper too; the label only measures.
bool TextAreaContainer::Event_PopulateValues()
{
    TarvoTabulon::Tabulon* grid = view();
    if (!grid)
        return false;
    mTextArea1->Text(grid->Cell(Row, Column));
    mLabel1->Text(mTextArea1->Text());
    mTextArea1->FontSize(grid->CellFontSizeAt(Row, Column));
    mTextArea1->Visible(true);
    mLabel1->Visible(false);
    // Comes after the text and the font size are set, as the height of whole lines depends on
    // both.
    showWholeLines();
    return false;
}

// Only the text goes back; the font size taken from the cell when populating is not written.
void TextAreaContainer::Event_DepopulateValues()
{
    if (TarvoTabulon::Tabulon* grid = view())
        grid->Cell(Row, Column, mTextArea1->Text());
}

// Measures the text now in the text area, so the cell must have been populated first.
void TextAreaContainer::Event_SetPrintHeight(int& height, int width)
{
    // One picture for every instance, made on first use and kept for the program's run.
    static Picture* const measuring = new Picture(1, 1);
    // Nothing is drawn into the picture, only measured with its graphics, so a single pixel is
    // enough.
    Graphics& g = measuring->Graphics();
    // The graphics outlives the call and is shared, so the size is set before each measurement.
    g.FontSize(mLabel1->FontSize());
    // The label is locked on both sides, so the difference is its constant margin: 172 - 166 = 6
    // as designed. A width of 200 wraps the text at 194.
    const double wrapWidth = width - (Width() - mLabel1->Width());
    // The fraction is dropped after the 10 is added: a text 48.6 high gives 58.
    height = truncateToInt(g.TextHeight(mTextArea1->Text(), wrapWidth) + 10);
}

// ---------------------------------------------------------------------------------------------
// PopupContainer

PopupContainer::PopupContainer()
    : DemoContainer({ 172, 27, Colors::White })
    , mPopupMenu1(make<DesktopPopupMenu>({ "PopupMenu1", 12, 0, 140, 25, LockedLeft | LockedTop | LockedRight, 1 }))
{
    // The items come first, since the selection below and the range check when populating rely on
    // them.
    mPopupMenu1->InitialValue(QStringLiteral("1\r2\r3\r4\r5"));
    mPopupMenu1->SelectedRowIndex(0);
    PopulateValues.implement([this] { return Event_PopulateValues(); });
    DepopulateValues.implement([this] { Event_DepopulateValues(); });
    Resized.implement([this] { centreVertically(*mPopupMenu1); });
}

bool PopupContainer::Event_PopulateValues()
{
    TarvoTabulon::Tabulon* grid = view();
    if (!grid)
        return false;
    // Kept as 64 bits until the range is checked: narrowed first, 4294967298 would wrap to 2 and
    // select "3". An empty cell gives -1.
    const qint64 index = VariantToInteger(grid->CellValueAt(Row, Column, -1), -1);
    // An index that names no item selects none.
    mPopupMenu1->SelectedRowIndex(index >= 0 && index < mPopupMenu1->RowCount() ? int(index) : -1);
    return false;
}

// An index shown as no selection is also written back as one: a cell that held 9 holds -1
// afterwards.
void PopupContainer::Event_DepopulateValues()
{
    // A negative row names no cell, so there is nowhere to write.
    if (Row < 0)
        return;
    if (TarvoTabulon::Tabulon* grid = view())
        grid->Cell(Row, Column, mPopupMenu1->SelectedRowIndex());
}

// ---------------------------------------------------------------------------------------------
// TextFieldContainer

TextFieldContainer::TextFieldContainer()
    : DemoContainer({ 172, 71, Colors::White })
    , mTextArea1(make<DesktopTextField>({ "TextArea1", 3, 3, 165, 65, LockedLeft | LockedTop | LockedRight | LockedBottom, 1 }))
{
    mTextArea1->Bold(true);
    mTextArea1->Italic(true);
    mTextArea1->HasBorder(true);
    mTextArea1->AllowTabs(false);
    mTextArea1->BackgroundColor(Colors::White);
    mTextArea1->TextColor(Colors::Black);
    // Locked to all four edges, the field follows the cell's size, so no Resized handler is
    // needed.
    PopulateValues.implement([this] { return Event_PopulateValues(); });
    DepopulateValues.implement([this] { Event_DepopulateValues(); });
}

// Only the text is read; bold and italic belong to the field and stay as the constructor set them.
bool TextFieldContainer::Event_PopulateValues()
{
    if (TarvoTabulon::Tabulon* grid = view())
        mTextArea1->Text(grid->Cell(Row, Column));
    return false;
}

void TextFieldContainer::Event_DepopulateValues()
{
    if (TarvoTabulon::Tabulon* grid = view())
        grid->Cell(Row, Column, mTextArea1->Text());
}

// ---------------------------------------------------------------------------------------------
// RadioContainer

RadioContainer::RadioContainer()
    : DemoContainer({ 272, 40, Colors::White })
    , mGroupBox1(make<DesktopGroupBox>({ "GroupBox1", 8, 0, 252, 40, LockedLeft | LockedTop | LockedBottom, 1 }))
    , mRadioButtons {
        make<DesktopRadioButton>({ "RadioButton1", 16, 12, 39, 16, LockedLeft | LockedTop, 1 }, mGroupBox1),
        make<DesktopRadioButton>({ "RadioButton2", 78, 12, 39, 16, LockedLeft | LockedTop, 2 }, mGroupBox1),
        make<DesktopRadioButton>({ "RadioButton3", 140, 12, 39, 16, LockedLeft | LockedTop, 3 }, mGroupBox1),
        make<DesktopRadioButton>({ "RadioButton4", 201, 12, 39, 16, LockedLeft | LockedTop, 4 }, mGroupBox1),
    }
{
    mGroupBox1->Caption(QString());
    mGroupBox1->Transparent(true);
    const char* captions[] = { "A", "B", "C", "D" };
    for (int i = 0; i < 4; ++i) {
        mRadioButtons[i]->Caption(QLatin1String(captions[i]));
        mRadioButtons[i]->Value(false);
    }
    Opening.implement([this] { WantsEvents = true; });
    PopulateValues.implement([this] { return Event_PopulateValues(); });
    DepopulateValues.implement([this] { Event_DepopulateValues(); });
}

bool RadioContainer::Event_PopulateValues()
{
    TarvoTabulon::Tabulon* grid = view();
    if (!grid)
        return false;
    // The two fallbacks differ: an empty cell reads as 0 and selects "A", while a value that is no
    // number becomes -1 and fails the range check below.
    const qint64 index = VariantToInteger(grid->CellValueAt(Row, Column, 0), -1);
    // Selecting one clears the other three; another number keeps the buttons as they are.
    if (index >= 0 && index < 4)
        mRadioButtons[index]->Value(true);
    return false;
}

void RadioContainer::Event_DepopulateValues()
{
    TarvoTabulon::Tabulon* grid = view();
    if (!grid)
        return;
    // The position in the array is the value stored, so the order of the buttons must not change:
    // "C" selected writes 2.
    for (int i = 0; i < 4; ++i) {
        if (mRadioButtons[i]->Value()) {
            grid->Cell(Row, Column, i);
            // At most one button of the group is set, so the search ends with the first one found.
            return;
        }
    }
}
