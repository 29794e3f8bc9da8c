/*
 * Turns a filter text into rows of a one-column grid and decides from the result whether the
 * window shows. Filter stores the text and runs UpdateList, which rebuilds the grid from rows,
 * asks offersList for the decision, places the window through UpdateLocation and restores the
 * caret of the parent control. Presses and keys in the grid go the other way, out through the
 * events, and mostly end in giveFocusBack. ParentControl has to be assigned before the first
 * Filter: without it UpdateList lands in its catch block and the window only hides.
 */
#include "FloatingMenuTVK.h"

#include "Convert.h"
#include "DesktopTextControl.h"
#include "Guard.h"
#include "Input.h"
#include "Tabulon.h"

#include <QPalette>
#include <algorithm>

using TarvoTabulon::Tabulon;

namespace {
constexpr int tallestList = 300; // pixels; a longer list scrolls
} // namespace

FloatingMenuTVK::FloatingMenuTVK()
{
    // The controls come first because Event_Opening, called at the end of this constructor,
    // dereferences mOptionsListView.
    CreateControls();
    Opening.implement([this] { Event_Opening(); });
    Deactivated.implement([this] { guarded([this] { Event_Deactivated(); }); });
    // The menu is a window of its own: a window made hidden is open already, so it gets its look now.
    Event_Opening();
}

// The grid is a QObject child of this window, so Qt deletes it and nothing is released here.
FloatingMenuTVK::~FloatingMenuTVK() = default;

void FloatingMenuTVK::CreateControls()
{
    Type(3);
    HasTitleBar(false);
    Title(QStringLiteral("Untitled"));
    Resizeable(false);
    MinimumWidth(64);
    MinimumHeight(64);
    MaximumWidth(32000);
    MaximumHeight(32000);
    DefaultLocation(0);
    HasBackgroundColor(false);
    Width(300);
    Height(24);
    // The typing stays in the parent's window while the list shows; SetFocus activates the menu.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* grid = new Tabulon(this);
    mOptionsListView = grid;
    grid->setGeometry(0, 0, 300, 25);
    // Locked on all four sides, the grid follows the window when UpdateLocation gives it a new
    // width and height.
    grid->LockLeft(true);
    grid->LockTop(true);
    grid->LockRight(true);
    grid->LockBottom(true);
    grid->TabIndex(1);
    // The list takes the keyboard only when asked (SetFocus) or pressed, not whenever the window system
    // activates the menu: the typing stays in the parent's window.
    grid->TabStop(false);
    // UpdateLocation multiplies this height by the row count, so it also sets the height of the
    // window.
    grid->DefaultRowHeight(24);
    grid->RowSelectionType(Tabulon::RowSelectionTypes::Single);
    grid->HasBorder(false);
    grid->HasHorizontalScrollbar(false);
    grid->NSVisualEffectMaterial(Tabulon::NSVisualEffectMaterials::Menu);
    grid->UsesSystemColors(false);
    grid->AccessColumnsByInsertionOrder(false);
    grid->ScrollToFocusOnSort(false);
    // Without the platform's menu material behind the list, the list is drawn on the palette's base
    // colour: the black that the material would have covered gave black text on black.
    grid->BackgroundColor(Color::fromQColor(palette().color(QPalette::Base)));
    grid->HeadingSelectedBGColor(Colors::Black);
    grid->LockedColumnSeparatorColor(Colors::Black);
    grid->ListDisabledHighlightColor(Color(0x00929292u));
    grid->ListDisabledTextColor(Colors::White);
    grid->FontName(QStringLiteral("System"));
    grid->HeadingFont(QStringLiteral("System"));
    grid->TextWrapMode(Tabulon::TextWrapModes::Default);
    grid->UseScrollingLayer = true;
    grid->UseOverlayLayer = true;
    grid->UseDragLayer = true;
    grid->GroupHeadingBold(true);
    // The single column holds the option's text; its value travels as the row's tag, so text and
    // value stay together however the rows are filtered.
    grid->ColumnCount(1);

    grid->CellPressed = [this](int row, int column, int x, int y) {
        return OptionsListView_CellPressed(row, column, x, y);
    };
    grid->KeyDown = [this](const QString& key) { return OptionsListView_KeyDown(key); };
}

void FloatingMenuTVK::Event_Opening()
{
    mOptionsListView->ListBackgroundColorA(Colors::Unset);
}

void FloatingMenuTVK::Filter(const QString& value)
{
    // Stored before the refill, since both UpdateList and offersList read the member and not the
    // argument.
    mFIlter = value;
    UpdateList();
}

DesktopUIControl* FloatingMenuTVK::ParentControl() const
{
    // The flag tells two null cases apart: a parent never assigned throws, while one assigned and
    // since destroyed comes back as null from the QPointer, which callers have to check.
    if (!mParentAssigned)
        throw NilObjectException(QStringLiteral("FloatingMenuTVK.ParentControl has not been assigned"));
    return mParentControl.data();
}

void FloatingMenuTVK::ParentControl(DesktopUIControl* control)
{
    mParentControl = control;
    mParentAssigned = true;
}

void FloatingMenuTVK::Addrow(const QString& text)
{
    rows.push_back({ text, QVariant() });
}

void FloatingMenuTVK::Addrow(const QString& text, const QVariant& value)
{
    rows.push_back({ text, value });
}

void FloatingMenuTVK::addrows(const QStringList& texts)
{
    // The new options are built aside and moved in at the end, so an exception while copying
    // leaves the present ones untouched.
    std::vector<OptionPair> replaced;
    replaced.reserve(texts.size());
    for (const QString& text : texts)
        replaced.push_back({ text, QVariant() });
    rows = std::move(replaced);
}

void FloatingMenuTVK::RemoveAllRows()
{
    rows.clear();
    mOptionsListView->RemoveAllRows();
}

void FloatingMenuTVK::Show()
{
    if (ignoreActivate)
        return;
    show();
    raise();
}

void FloatingMenuTVK::SetFocus()
{
    // Shown first, because a hidden window can be neither activated nor given the keyboard.
    Show();
    activateWindow();
    mOptionsListView->SetFocus();
}

bool FloatingMenuTVK::offersList()
{
    const int count = mOptionsListView->RowCount();
    // With the filter "App" a lone row "Apple" is still offered, as taking it would change the
    // text; with the filter "Apple" the same row adds nothing and the list is not offered. No rows
    // at all also gives false.
    return count >= 2 || (count == 1 && !textEquals(mOptionsListView->CellTextAt(0, 0), mFIlter));
}

void FloatingMenuTVK::UpdateList()
{
    Tabulon& list = *mOptionsListView;
    try {
        list.RemoveAllRows();
        for (const OptionPair& option : rows) {
            if (!mFIlter.isEmpty()) {
                const QString text = option.Left.toString();
                // FilterRow is asked before the text comparison, so its handler also sees options
                // that do not contain the filter. Either test alone is enough to drop an option.
                if (FilterRow(text, mFIlter) || !text.contains(mFIlter, Qt::CaseInsensitive))
                    continue;
            }
            list.AddRow(option.Left);
            list.RowTagAt(list.LastAddedRowIndex(), option.Right);
        }
        auto* textControl = qobject_cast<DesktopTextControl*>(ParentControl());
        // Remembered now because FocusParent may move the focus into the parent, whose handlers
        // can change its selection.
        const int caret = textControl ? textControl->SelectionStart() : 0;
        if (offersList()) {
            active = true;
            // With the first row selected, Return takes the top match without any arrow key.
            list.SelectedRowIndex(0);
            // Placed before it is shown, so the window does not appear at its former position
            // first. This throws if the parent is on no window, and the catch block then hides the
            // menu.
            UpdateLocation();
            // FocusParent is raised only on the change from hidden to shown; while the list is
            // already up, further typing just refills and moves it.
            if (!isVisible()) {
                Visible(true);
                Show();
                FocusParent();
            }
            // The parent may be gone once FocusParent's handler has run.
            textControl = qobject_cast<DesktopTextControl*>(ParentControl());
            if (textControl) {
                textControl->SelectionLength(0);
                textControl->SelectionStart(caret);
            }
        } else {
            active = false;
            Visible(false);
        }
        if (textControl)
            textControl->SelectionStart(caret);
        list.ScrollPosition(0);
        list.Refresh(false);
    } catch (...) {
        // Nothing is rethrown: a failure, including one thrown by a client's handler, ends with
        // the menu hidden and the typing goes on.
        Hide();
    }
}

void FloatingMenuTVK::UpdateLocation()
{
    DesktopUIControl* parent = ParentControl();
    DesktopWindow* parentWindow = parent ? parent->Window() : nullptr;
    if (!parentWindow)
        throw NilObjectException(QStringLiteral("FloatingMenuTVK.UpdateLocation: the parent is on no window"));
    // Five rows give 5 * 24 = 120 pixels; thirteen would give 312 and are held at 300.
    Height(std::min(tallestList, mOptionsListView->RowCount() * mOptionsListView->DefaultRowHeight()));
    // The parent's position counts from its window, so the window's own is added: a window at 100
    // with a field at 20 that is 22 high puts the menu at 142.
    Top(parentWindow->Top() + parent->Top() + parent->Height());
    Left(parentWindow->Left() + parent->Left());
    Width(parent->Width());
}

// Does not hide the window itself. A client that copies the option into its text, as the filtered
// text field does, sets off a new Filter, which hides the menu if that option is the only one
// left.
bool FloatingMenuTVK::OptionsListView_CellPressed(int row, int column, int, int)
{
    try {
        if (OptionSelected.isImplemented())
            OptionSelected(mOptionsListView->CellTextAt(row, column), mOptionsListView->RowTagAt(row));
        giveFocusBack();
        return true;
    } catch (...) {
        Hide();
        return false;
    }
}

// True means the key is dealt with here; false leaves it to the grid, as for the arrows that move
// the selection.
bool FloatingMenuTVK::OptionsListView_KeyDown(const QString& key)
{
    try {
        switch (KeyCode::of(key)) {
        case KeyCode::Return:
        case KeyCode::LineFeed:
            if (OptionSelected.isImplemented()) {
                Tabulon& list = *mOptionsListView;
                OptionSelected(list.SelectedRowValue().toString(), list.RowTagAt(list.SelectedRowIndex()));
            }
            giveFocusBack();
            return true;
        case KeyCode::Tab:
            FocusOut();
            return true;
        case KeyCode::Escape:
            // Covers only the hiding, so that a Show called in the meantime cannot bring the
            // window back; it is cleared before the focus moves.
            ignoreActivate = true;
            Visible(false);
            ignoreActivate = false;
            giveFocusBack();
            return true;
        case KeyCode::Right:
        case KeyCode::Up:
        case KeyCode::Down:
        case KeyCode::Space:
            return false;
        default:
            UserTyped(key);
            return true;
        }
    } catch (...) {
        // An exception during Escape may have skipped the reset above, and with the flag left on
        // Show would do nothing from then on.
        ignoreActivate = false;
        Hide();
        return false;
    }
}

void FloatingMenuTVK::giveFocusBack()
{
    // Left as the menu window's focus, the list would have the menu hide itself at its next deactivation
    // (Event_Deactivated), which the parent's window taking the keyboard back right after a show is.
    mOptionsListView->clearFocus();
    if (FocusParent.isImplemented()) {
        FocusParent();
        return;
    }
    // Throws when no parent was ever assigned; both callers run inside a try block that hides the
    // window.
    if (DesktopUIControl* parent = ParentControl())
        parent->SetFocus();
}

void FloatingMenuTVK::Event_Deactivated()
{
    try {
        DesktopUIControl* focus = Focus();
        // Without a focused control the menu stays, which lets it remain visible while the user
        // types in the parent's window.
        if (focus && focus != ParentControl())
            Hide();
    } catch (...) {
        Hide();
    }
}

#include "moc_FloatingMenuTVK.cpp"
