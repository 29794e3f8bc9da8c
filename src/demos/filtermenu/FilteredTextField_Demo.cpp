/*
 * Builds a window with two text fields side by side, one offering completions from a floating menu
 * and one plain, so that focus can move between them. The constructor creates the controls and
 * hooks up the handlers; opening the window then fills the menu with fruit names, and moving it
 * has the menu placed again.
 */
#include "FilteredTextField_Demo.h"

#include "DesktopLabel.h"
#include "FloatingMenuFilteredTextFieldTVK.h"
#include "FloatingMenuTVK.h"

FilteredTextField_Demo::FilteredTextField_Demo()
{
    Title(QStringLiteral("Filtered Text Field"));
    Width(950);
    Height(114);
    // Both fields and the label stay inside; the plain field gives up width down to this.
    MinimumWidth(700);
    // Equal to the starting height, so the window can grow taller but not shrink; the fields end
    // at 64 + 22 = 86, inside it.
    MinimumHeight(114);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Type(0);
    HasMaximizeButton(true);
    Resizeable(true);
    DefaultLocation(2);
    HasBackgroundColor(false);

    auto* field = new FloatingMenuFilteredTextFieldTVK(this);
    FloatingFilteredTextFieldTVK1 = field;
    field->setGeometry(64, 64, 300, 22);
    field->TabIndex(1);
    field->AllowTabs(true);
    field->AllowFocusRing(true);
    field->HasBorder(true);
    field->BackgroundColor(Colors::White);
    field->TextColor(Colors::Black);

    Label2 = new DesktopLabel(this);
    Label2->setGeometry(64, 7, 300, 55);
    Label2->TabIndex(3);
    Label2->Multiline(true);
    Label2->Selectable(false);
    Label2->TextColor(Colors::Black);
    Label2->Text(QStringLiteral("Filtered TextField with floating Tabulon based menu (window based).\r"
                                "Press a letter to see autocomplete options."));

    TextField1 = new DesktopTextField(this);
    TextField1->setGeometry(501, 64, 429, 22);
    // The field ends at 930 in a window 950 wide. With that gap of 20 kept, the minimum width of
    // 700 leaves it 700 - 20 - 501 = 179.
    TextField1->LockRight(true);
    TextField1->TabIndex(4);
    TextField1->Hint(QStringLiteral("Regular TextField to accept focus"));
    TextField1->AllowTabs(false);
    TextField1->AllowFocusRing(true);
    TextField1->HasBorder(true);
    TextField1->BackgroundColor(Colors::White);
    TextField1->TextColor(Colors::Black);

    // Hooked up last, since both handlers use the filtered field created above.
    Opening.implement([this] { Event_Opening(); });
    Moved.implement([this] { Event_Moved(); });
}

FilteredTextField_Demo::~FilteredTextField_Demo() = default;

void FilteredTextField_Demo::Event_Opening()
{
    const QStringList fruits { QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Grapes"),
        QStringLiteral("Kiwi"), QStringLiteral("Lemon"), QStringLiteral("Mango"), QStringLiteral("Plum"),
        QStringLiteral("Watermelon") };
    FloatingFilteredTextFieldTVK1->Menu().addrows(fruits);
}

void FilteredTextField_Demo::Event_Moved()
{
    // The menu is a window of its own and does not travel with the field, so each move has to tell
    // it to update its place.
    FloatingFilteredTextFieldTVK1->Menu().UpdateLocation();
}

#include "moc_FilteredTextField_Demo.cpp"
