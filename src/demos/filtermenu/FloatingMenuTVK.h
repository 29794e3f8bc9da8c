// FloatingMenuTVK: a borderless floating window that lists options in a one-column grid right under a
// parent control, narrowed to the options whose text contains Filter (case ignored).
//
// A client makes it (hidden), assigns ParentControl, handles its events, adds options and assigns
// Filter at every change of the filter text: each assignment refills the list and then places and shows
// the window, or hides it when nothing is worth offering (no option left, or only one, equal to the
// filter). The user takes an option by pressing its row or by Return in the list; keys the list does not
// use go back to the client through UserTyped. Assigning False to Visible closes the menu; hiding never
// closes the window. Once an option is taken, or Escape has hidden the list, the keyboard goes back to
// the parent (FocusParent): a hidden window keeps no focus, and the next keys would go nowhere.
//
//   rows              every option in the order added: Left its text, Right its value (null for none)
//   active            the last decision of UpdateList: True when it offered the list
//   ignoreActivate    True only while Escape hides the window: Show does nothing meanwhile
//   ParentControl     held weakly: Nil once that control is gone; reading it before any assignment is a
//                     NilObjectException
//   UpdateList        refills OptionsListView from rows and Filter, offers or hides; never fails
//   UpdateLocation    sizes the window to the list (24 px a row, at most 300) and puts its top-left
//                     corner on the parent's bottom-left corner, as wide as the parent; fails without a
//                     parent on a window
//   Show              shows the window in front without taking the activation from the parent's window
//                     (the typing stays there); SetFocus shows it and gives OptionsListView the keyboard
//
// Events, each to the client's handler: FilterRow(text, filter) -> True leaves an option out (raised per
// option while the filter is not empty; it can only remove, never admit); FocusOut (Tab in the list);
// FocusParent (the window has just been shown, or the list hands the keyboard back; without a handler the
// parent control is given the focus); OptionSelected(text, value); UserTyped(key).
//
// The window is placed in screen coordinates: that works with X11 and the offscreen platform; Wayland
// lets no client place its windows.
#pragma once

#include "DesktopWindow.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <type_traits>
#include <vector>

namespace TarvoTabulon {
class Tabulon;
}

class FloatingMenuTVK : public DesktopWindow {
    Q_OBJECT
public:
    // The framework's Pair of two values.
    struct OptionPair {
        QVariant Left;
        QVariant Right;
    };

    FloatingMenuTVK();
    ~FloatingMenuTVK() override;

    bool active = false;
    bool ignoreActivate = false;
    std::vector<OptionPair> rows;

    QString Filter() const { return mFIlter; }
    // Refills the list also when the text is the same.
    void Filter(const QString& value);
    DesktopUIControl* ParentControl() const;
    void ParentControl(DesktopUIControl* control);
    TarvoTabulon::Tabulon* OptionsListView() const { return mOptionsListView; }

    // None of the adding operations touches the list: it changes with the next Filter.
    void Addrow(const QString& text);
    void Addrow(const QString& text, const QVariant& value);
    // Replaces the options by these texts, without values.
    void addrows(const QStringList& texts);
    template <typename... Texts>
        requires(sizeof...(Texts) > 1 && (std::is_convertible_v<const Texts&, QString> && ...))
    void addrows(const Texts&... texts)
    {
        addrows(QStringList { QString(texts)... });
    }
    // Empties the options and the list; the window stays as it is.
    void RemoveAllRows();

    void Show();
    void SetFocus();
    void UpdateList();
    void UpdateLocation();

    Event<bool(const QString& text, const QString& filter)> FilterRow;
    Event<void()> FocusOut;
    Event<void()> FocusParent;
    Event<void(const QString& text, const QVariant& value)> OptionSelected;
    Event<void(const QString& key)> UserTyped;

private:
    void CreateControls();
    bool OptionsListView_CellPressed(int row, int column, int x, int y);
    bool OptionsListView_KeyDown(const QString& key);
    // After a choice or Escape in the list.
    void giveFocusBack();
    void Event_Deactivated();
    void Event_Opening();
    // Whether the list is worth showing: two rows or more, or one that is not the filter itself.
    bool offersList();

    QString mFIlter;
    QPointer<DesktopUIControl> mParentControl;
    bool mParentAssigned = false;
    TarvoTabulon::Tabulon* mOptionsListView = nullptr;
};
