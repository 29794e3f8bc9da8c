// InspectorWIndow: the property inspector's tool window. Ten times a second (RunCheck) it looks at the
// control that holds the keyboard focus: a grid in another window (or a control inside one) becomes the
// inspector's target, and the window docks against that window's left edge, tops aligned, as a
// transient window of it that follows its moves; focus on anything that is not a grid, or on the event
// log, empties the inspector and hides the window; focus in this window or nowhere changes nothing.
//
// The one instance is App::Inspector(); isOpen(False) hides it, and so does its close button, which
// only hides it while the application runs. Window managers that place windows themselves (Wayland
// compositors) may ignore the docking position.
#pragma once

#include "DesktopWindow.h"
#include "TimerTVK.h"

#include <QPointer>

class DesktopButton;
class TabulonInspectorSubclass;

class InspectorWIndow : public DesktopWindow {
    Q_OBJECT
public:
    InspectorWIndow();
    ~InspectorWIndow() override;

    bool isOpen() const { return misOpen; }
    void isOpen(bool value);

    // Docks this window against the left edge of parent, tops aligned.
    void parentMoved(DesktopWindow& parent);
    // One pass of following the focus.
    void RunCheck();

    TabulonInspectorSubclass* TabulonInspectorSubclass1 = nullptr;
    DesktopButton* PushButton1 = nullptr;
    DesktopButton* PushButton2 = nullptr;
    TimerTVK Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAllExpanded(bool expanded);
    void park();
    void followWindow(DesktopWindow* window);

    bool misOpen = true;
    QPointer<DesktopWindow> mFollowed; // the target's window, whose moves this window follows
};
