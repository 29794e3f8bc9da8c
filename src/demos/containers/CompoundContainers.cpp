/*
 * Builds four cell containers from ordinary controls and ties them to the grid's events. Each
 * constructor places its controls and implements the container's events. When the grid prepares a
 * container for a cell, PopulateValues reads that cell through view(), Row and Column and fills
 * the controls. Only ComboContainer also writes back, in DepopulateValues; the buttons merely
 * report their row.
 */
#include "CompoundContainers.h"

#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopComboBox.h"
#include "DesktopDisclosureTriangle.h"
#include "DesktopLabel.h"
#include "MessageBox.h"
#include "Tabulon.h"
#include "VariantConversions.h"
#include "Variant.h"

// ---------------------------------------------------------------------------------------------
// ButtonContainer

ButtonContainer::ButtonContainer()
    : DemoContainer({ 134, 21, Colors::White })
    , mPushButton1(make<DesktopButton>({ "PushButton1", 63, 0, 69, 20, LockedLeft | LockedTop, 2 }))
    , mPushButton2(make<DesktopButton>({ "PushButton2", 2, 0, 57, 20, LockedLeft | LockedTop, 1 }))
{
    mPushButton1->Caption(QStringLiteral("Cancel"));
    mPushButton1->Cancel(true);
    mPushButton1->Transparent(true);
    mPushButton2->Caption(QStringLiteral("OK"));
    mPushButton2->Default(true);
    // Row is read when the button is pressed, not when the handler is made, so the message names
    // the row the container stands for at that moment.
    mPushButton1->Pressed = [this] { MessageBox(QStringLiteral("Cancel Row:%1").arg(Row)); };
    mPushButton2->Pressed = [this] { MessageBox(QStringLiteral("OK Row:%1").arg(Row)); };
    // Both events centre the buttons, so they are in place during a change of size as well as
    // after it.
    Resizing.implement([this] { centreButtons(); });
    Resized.implement([this] { centreButtons(); });
}

void ButtonContainer::centreButtons()
{
    centreVertically(*mPushButton1);
    centreVertically(*mPushButton2);
}

// ---------------------------------------------------------------------------------------------
// ComboContainer

ComboContainer::ComboContainer()
    : DemoContainer({ 172, 25, Colors::White })
    , mComboBox1(make<DesktopComboBox>({ "ComboBox1", 10, -3, 105, 25, LockedLeft | LockedTop | LockedRight, 1 }))
    , mCheckBox1(make<DesktopCheckBox>({ "CheckBox1", 118, 0, 50, 20, LockedTop | LockedRight, 2 }))
{
    // Carriage returns separate the entries, which makes six rows, "a" to "f"; they must exist
    // before the first one is selected.
    mComboBox1->InitialValue(QStringLiteral("a\rb\rc\rd\re\rf"));
    mComboBox1->SelectedRowIndex(0);
    mComboBox1->AllowAutoComplete(false);
    mCheckBox1->Caption(QString());
    mCheckBox1->Value(false);
    PopulateValues.implement([this] { return Event_PopulateValues(); });
    DepopulateValues.implement([this] { Event_DepopulateValues(); });
    Resized.implement([this] {
        centreVertically(*mCheckBox1);
        centreVertically(*mComboBox1);
    });
}

bool ComboContainer::Event_PopulateValues()
{
    TarvoTabulon::Tabulon* grid = view();
    // Without a grid there is no cell to read, so the controls keep what they show.
    if (!grid)
        return false;
    // A value that is not a pair gives no result here, such as the plain number
    // ContainerDemoWindow stores in this column; the lines below then fall back to unchecked and
    // an empty text.
    const std::optional<VariantPair> stored = pairIn(grid->CellValueAt(Row, Column, QVariant()));
    // Row 3 in column 1 reads "3:1".
    mCheckBox1->Caption(QStringLiteral("%1:%2").arg(Row).arg(Column));
    mCheckBox1->Value(stored && VariantToBoolean(stored->Right));
    // Set in both cases, because a text left from a cell filled earlier would otherwise show up in
    // this one.
    mComboBox1->Text(stored ? valueText(stored->Left) : QString());
    mCheckBox1->Refresh();
    return false;
}

void ComboContainer::Event_DepopulateValues()
{
    // A negative row is no cell, so nothing is stored.
    if (Row < 0)
        return;
    // Text goes left and check state right, the order in which Event_PopulateValues takes them
    // apart. Whatever the cell held before is replaced by the pair.
    if (TarvoTabulon::Tabulon* grid = view())
        grid->Cell(Row, Column, makePair(mComboBox1->Text(), mCheckBox1->Value()));
}

// ---------------------------------------------------------------------------------------------
// TextContainer

TextContainer::TextContainer()
    : DemoContainer({ 172, 71, Colors::White })
    , mLabel1(make<DesktopLabel>({ "Label1", 46, 3, 116, 65, LockedLeft | LockedTop | LockedRight | LockedBottom, 1 }))
    , mDisclosureTriangle1(make<DesktopDisclosureTriangle>({ "DisclosureTriangle1", 0, 0, 34, 68, LockedLeft | LockedTop | LockedBottom, 2 }))
{
    mLabel1->Text(QStringLiteral("test text"));
    mLabel1->Multiline(false);
    mLabel1->Selectable(false);
    mLabel1->TextColor(Colors::Black);
    mLabel1->Transparent(true);
    mDisclosureTriangle1->Facing(0);
    mDisclosureTriangle1->Value(false);
    mDisclosureTriangle1->AllowFocus(false);
    mDisclosureTriangle1->TabStop(true);
    mDisclosureTriangle1->Transparent(true);
    Opening.implement([this] { WantsEvents = true; });
    PopulateValues.implement([this] { return Event_PopulateValues(); });
}

bool TextContainer::Event_PopulateValues()
{
    if (TarvoTabulon::Tabulon* grid = view())
        mLabel1->Text(grid->Cell(Row, Column));
    // The right-hand TextColor is the container's own field, copied at each filling so that the
    // label follows the state of its row.
    mLabel1->TextColor(TextColor);
    return false;
}

// ---------------------------------------------------------------------------------------------
// DetailsContainer

DetailsContainer::DetailsContainer()
    : DemoContainer({ 508, 51, Colors::White })
    , mLabel1(make<DesktopLabel>({ "Label1", 9, 1, 489, 20, LockedLeft | LockedTop | LockedRight, 1 }))
    , mLabel2(make<DesktopLabel>({ "Label2", 9, 19, 499, 32, LockedLeft | LockedRight | LockedBottom, 2 }))
{
    mLabel1->Text(QStringLiteral("Details:"));
    mLabel1->Bold(true);
    mLabel2->Text(QStringLiteral(
        "Some information about this row. Notice that this control spans Mulitple Columns"));
    mLabel2->Italic(true);
    mLabel2->TextColor(Color(0x000E0EFFu));
    // Only the settings common to both labels belong here; their text colours differ and are set
    // separately.
    for (DesktopLabel* label : { mLabel1, mLabel2 }) {
        label->Multiline(false);
        label->Selectable(false);
        label->Transparent(true);
    }
    mLabel1->TextColor(Colors::Black);
    // The base constructor has switched WantsEvents on; this handler switches it off when the
    // container opens, which keeps it display only.
    Opening.implement([this] { WantsEvents = false; });
    PopulateValues.implement([this] { return Event_PopulateValues(); });
}

bool DetailsContainer::Event_PopulateValues()
{
    mLabel1->Text(QStringLiteral("Details: Row %1, Column %2").arg(Row).arg(Column));
    mLabel1->TextColor(TextColor);
    TarvoTabulon::Tabulon* grid = view();
    // On a selected row the highlight colour could blend into the background, so the note takes
    // the same colour as the heading there, as it does when there is no grid to ask.
    mLabel2->TextColor(SelectedState || !grid ? TextColor : grid->ListHighlightColor());
    return false;
}
