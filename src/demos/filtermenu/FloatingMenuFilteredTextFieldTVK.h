// FloatingMenuFilteredTextFieldTVK: a one-line text field that offers, in a FloatingMenuTVK under it, the
// options that contain what has been typed. Its options live in the menu; the menu's filter follows the
// field's text at every change (typed or set by code); Down arrow and Tab (while the menu shows) move the
// keyboard into the menu's list; Return takes the selected option (its text replaces the field's);
// Escape hides the menu. Keys typed in the list come back to the field: text is typed, Backspace and
// Delete edit, other keys are dropped.
//
//   Menu            made on first use (and again once the menu window has been closed); assigning one
//                   makes the field its parent and binds its five events to the field. The bindings hold
//                   the field weakly, and the field closes its menu when it goes, so that no menu window
//                   outlives it or calls into it.
//   ignorefocus     set while the field moves the focus into or out of the menu itself: focus changes
//                   are then not the user's
//
// Events, raised to the host: FilterRow(text, filter) -> True leaves an option out; ItemSelected(text,
// value) once the field holds a chosen option's text; NonItemSelected(text) on Return with no option
// selected; Opening; TextChanged after the menu has followed the text. Opening and TextChanged hide the
// text field's own events of those names, which the field handles.
#pragma once

#include "DesktopTextField.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <type_traits>

class FloatingMenuTVK;

class FloatingMenuFilteredTextFieldTVK : public DesktopTextField {
    Q_OBJECT
public:
    explicit FloatingMenuFilteredTextFieldTVK(QWidget* parent = nullptr);
    ~FloatingMenuFilteredTextFieldTVK() override;

    bool ignorefocus = false;

    FloatingMenuTVK& Menu();
    void Menu(FloatingMenuTVK* menu);

    void Addrow(const QString& text);
    void Addrow(const QString& text, const QVariant& value);
    void addrows(const QStringList& texts);
    template <typename... Texts>
        requires(sizeof...(Texts) > 1 && (std::is_convertible_v<const Texts&, QString> && ...))
    void addrows(const Texts&... texts)
    {
        addrows(QStringList { QString(texts)... });
    }
    void RemoveAllRows();
    // Shows the menu and gives its list the keyboard.
    void focusmenu();
    void HideMenu();

    Event<bool(const QString& text, const QString& filter)> FilterRow;
    Event<void(const QString& text, const QVariant& value)> ItemSelected;
    Event<void(const QString& text)> NonItemSelected;
    Event<void()> Opening;
    Event<void()> TextChanged;

private:
    void Event_Opening();
    void Event_TextChanged();
    void Event_FocusReceived();
    void Event_FocusLost();
    bool Event_KeyDown(const QString& key);
    bool takeSelectedOption();
    // Why the focus is changing, in a FocusReceived or FocusLost handler.
    Qt::FocusReason focusReason() const;
    void handle_focusOut();
    void handle_optionSelected(const QString& text, const QVariant& value);
    void handle_UserTyped(const QString& key);
    bool handle_filterRow(const QString& text, const QString& filter);
    void handle_focusParent();

    // Set while the field sends the focus away itself, or takes a chosen option's text on Return.
    bool mFocusOut = false;
    QPointer<FloatingMenuTVK> mMenu;
};
