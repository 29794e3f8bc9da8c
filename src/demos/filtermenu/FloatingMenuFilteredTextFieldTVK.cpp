#include "FloatingMenuFilteredTextFieldTVK.h"

#include "FloatingMenuTVK.h"
#include "Input.h"
#include "Tabulon.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>

FloatingMenuFilteredTextFieldTVK::FloatingMenuFilteredTextFieldTVK(QWidget* parent)
    : DesktopTextField(parent)
{
    DesktopUIControl::Opening.implement([this] { Event_Opening(); });
    DesktopTextControl::TextChanged.implement([this] { Event_TextChanged(); });
    FocusReceived.implement([this] { Event_FocusReceived(); });
    FocusLost.implement([this] { Event_FocusLost(); });
    KeyDown.implement([this](const QString& key) { return Event_KeyDown(key); });
}

FloatingMenuFilteredTextFieldTVK::~FloatingMenuFilteredTextFieldTVK()
{
    // The menu is a window of its own: it goes with the field instead of staying hidden for good.
    ignorefocus = true;
    delete mMenu.data();
}

FloatingMenuTVK& FloatingMenuFilteredTextFieldTVK::Menu()
{
    if (!mMenu || mMenu->closed()) {
        auto* menu = new FloatingMenuTVK;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        Menu(menu);
    }
    return *mMenu;
}

void FloatingMenuFilteredTextFieldTVK::Menu(FloatingMenuTVK* menu)
{
    menu->ParentControl(this);
    QPointer<FloatingMenuFilteredTextFieldTVK> field(this);
    menu->FocusOut = [field] {
        if (field)
            field->handle_focusOut();
    };
    menu->OptionSelected = [field](const QString& text, const QVariant& value) {
        if (field)
            field->handle_optionSelected(text, value);
    };
    menu->UserTyped = [field](const QString& key) {
        if (field)
            field->handle_UserTyped(key);
    };
    menu->FilterRow = [field](const QString& text, const QString& filter) {
        return field && field->handle_filterRow(text, filter);
    };
    menu->FocusParent = [field] {
        if (field)
            field->handle_focusParent();
    };
    mMenu = menu;
}

void FloatingMenuFilteredTextFieldTVK::Addrow(const QString& text)
{
    Menu().Addrow(text);
}

void FloatingMenuFilteredTextFieldTVK::Addrow(const QString& text, const QVariant& value)
{
    Menu().Addrow(text, value);
}

void FloatingMenuFilteredTextFieldTVK::addrows(const QStringList& texts)
{
    Menu().addrows(texts);
}

void FloatingMenuFilteredTextFieldTVK::RemoveAllRows()
{
    Menu().RemoveAllRows();
}

void FloatingMenuFilteredTextFieldTVK::focusmenu()
{
    QScopedValueRollback guard(ignorefocus, true);
    Menu().SetFocus();
}

void FloatingMenuFilteredTextFieldTVK::HideMenu()
{
    QScopedValueRollback guard(ignorefocus, true);
    Menu().Visible(false);
}

void FloatingMenuFilteredTextFieldTVK::Event_Opening()
{
    HideMenu();
    AllowTabs(true);
    AllowFocusRing(true);
    Opening();
}

void FloatingMenuFilteredTextFieldTVK::Event_TextChanged()
{
    Menu().Filter(Text());
    TextChanged();
}

void FloatingMenuFilteredTextFieldTVK::Event_FocusReceived()
{
    // The window coming back to the front (from the menu, or from another application) is no entry into
    // the field: the text the user is typing stays unselected.
    if (ignorefocus || mFocusOut || Text().isEmpty() || focusReason() == Qt::ActiveWindowFocusReason)
        return;
    Menu().Filter(Text());
    SelectionStart(0);
    SelectionLength(int(Text().size()));
}

// The list is in a window of its own, so the focus that matters is the application's, not this window's;
// and a window system may make the menu the active window when it shows, before the list has the focus.
void FloatingMenuFilteredTextFieldTVK::Event_FocusLost()
{
    if (ignorefocus)
        return;
    const QWidget* menu = mMenu.data();
    const QWidget* focus = QApplication::focusWidget();
    const bool intoMenu = menu
        && ((focus && menu->isAncestorOf(focus))
            || (focusReason() == Qt::ActiveWindowFocusReason && QApplication::activeWindow() == menu));
    if (!intoMenu)
        HideMenu();
}

Qt::FocusReason FloatingMenuFilteredTextFieldTVK::focusReason() const
{
    const QEvent* event = currentEvent();
    const bool focusEvent = event && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut);
    return focusEvent ? static_cast<const QFocusEvent*>(event)->reason() : Qt::OtherFocusReason;
}

bool FloatingMenuFilteredTextFieldTVK::Event_KeyDown(const QString& key)
{
    switch (KeyCode::of(key)) {
    case KeyCode::Tab:
        if (Menu().isVisible()) {
            mFocusOut = false;
            focusmenu();
        } else {
            QScopedValueRollback guard(mFocusOut, true);
            SetFocus();
            if (DesktopWindow* window = Window())
                window->FocusNext();
        }
        return true;
    case KeyCode::Down:
        mFocusOut = false;
        focusmenu();
        return true;
    case KeyCode::Return:
    case KeyCode::LineFeed:
        return takeSelectedOption();
    case KeyCode::Escape:
        Menu().Visible(false);
        return true;
    default:
        return false;
    }
}

// Return: the selected row of the list, also while the menu is hidden (after Escape).
bool FloatingMenuFilteredTextFieldTVK::takeSelectedOption()
{
    TarvoTabulon::Tabulon& list = *Menu().OptionsListView();
    const int row = list.SelectedRowIndex();
    if (row < 0) {
        NonItemSelected(Text());
        return false;
    }
    // Read before the text changes: the list is rebuilt for the new text.
    const QString text = list.CellTextAt(row, 0);
    const QVariant value = list.RowTagAt(row);
    {
        QScopedValueRollback guard(mFocusOut, true);
        Text(text);
        HideMenu();
    }
    ItemSelected(text, value);
    return true;
}

void FloatingMenuFilteredTextFieldTVK::handle_focusOut()
{
    QScopedValueRollback guard(mFocusOut, true);
    SetFocus();
    HideMenu();
    if (DesktopWindow* window = Window()) {
        window->Show();
        window->FocusNext();
    }
}

void FloatingMenuFilteredTextFieldTVK::handle_optionSelected(const QString& text, const QVariant& value)
{
    Text(text);
    ItemSelected(text, value);
}

// Keys typed in the list: text goes into the field; Backspace and Delete edit it as they would there;
// other keys (arrows, Home, End, pages) are not text and are dropped.
void FloatingMenuFilteredTextFieldTVK::handle_UserTyped(const QString& key)
{
    const int code = KeyCode::of(key);
    if (code == KeyCode::Backspace || code == KeyCode::Delete) {
        if (SelectionLength() == 0) {
            const int caret = SelectionStart();
            const int from = code == KeyCode::Backspace ? caret - 1 : caret;
            if (from < 0 || from >= Text().size())
                return;
            SelectionStart(from);
            SelectionLength(1);
        }
        SelectedText(QString());
        return;
    }
    if (code < 32 || (code >= 0x7F && code < 0xA0))
        return;
    SelectedText(key);
}

bool FloatingMenuFilteredTextFieldTVK::handle_filterRow(const QString& text, const QString& filter)
{
    return FilterRow(text, filter);
}

void FloatingMenuFilteredTextFieldTVK::handle_focusParent()
{
    QScopedValueRollback guard(ignorefocus, true);
    if (DesktopWindow* window = Window())
        window->Show();
    SetFocus();
}

#include "moc_FloatingMenuFilteredTextFieldTVK.cpp"
