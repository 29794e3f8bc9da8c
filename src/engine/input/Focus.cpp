// Focus changes, and the key and menu notifications the grid passes on.
//
// The rows are drawn from the row-picture caches of the focus state (RowSegments.cpp), so a change of
// focus only asks for a repaint. The live cell container stays over its cell while the focus moves into
// it (or into the editor), and leaves it when the focus goes elsewhere in the window. A column drag or
// resize, or a row drag, whose release will not come to the grid ends with the focus.
//
// Reads and writes: the live container, the column drag and resize state, the row-drag state.
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

void tbTabulonInternals::Event_FocusReceived()
{
    HostCalls host(*this);
    host.call([&] { FocusReceived(); });
    if (host.gridClosed())
        return;
    UpdateContainers();
    Refresh(false);
}

void tbTabulonInternals::Event_FocusLost()
{
    HostCalls host(*this);
    const QWidget* focus = window()->focusWidget();
    if (focus && focus != this && !FocusIsChild())
        AdjustContainers(-1000, -1000, false, false);
    if (host.gridClosed())
        return;
    host.call([&] { FocusLost(); });
    // Closed by the handler: the close ended the gestures already.
    if (host.gridClosed())
        return;
    // The drag overlay would stay on screen with no release to end it: the heading goes back to where
    // it was, the widths to what they were, lifted rows to their places.
    cancelColumnGestures();
    cancelRowLift();
    UpdateContainers();
    Refresh(false);
}

void tbTabulonInternals::Event_KeyUp(const QString& key)
{
    HostCalls(*this).call([&] { KeyUp(key); });
}

void tbTabulonInternals::Event_MenuBarSelected()
{
    HostCalls(*this).call([&] { MenubarSelected(); });
}
