/*
 * Builds the inspector window and steers it from a timer. Each RunCheck pass turns the focused
 * widget into a framework control, climbs to an enclosing grid and hands that grid to the inner
 * inspector grid. The target held by the inner grid tells a pass whether there is anything to
 * redo, while mFollowed names the window whose move events dock this one. RunCheck sets both and
 * clears both.
 */
#include "PropertyWindow.h"

#include "DesktopButton.h"
#include "PropertyGrid.h"
#include "ViewBehavior.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

using TarvoTabulon::Tabulon;

namespace {

// The framework's control that a focused Qt widget belongs to (a standard control's inner widget
// belongs to the control around it).
DesktopUIControl* controlOf(QWidget* widget)
{
    // The cast comes before the window test, so a top-level widget is itself considered but its
    // parent window is not. A null widget skips the loop and gives null.
    for (; widget; widget = widget->parentWidget()) {
        if (auto* control = qobject_cast<DesktopUIControl*>(widget))
            return control;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

// From the control up through its parent controls to the first grid; a window or a container ends the
// climb.
DesktopUIControl* gridOrControl(DesktopUIControl* control)
{
    // Without a grid on the way up, the result is the last control reached, not null, so the
    // caller has to cast it again. The argument must not be null.
    while (!qobject_cast<Tabulon*>(control)) {
        auto* parent = qobject_cast<DesktopUIControl*>(control->parentWidget());
        if (!parent || parent->isWindow() || qobject_cast<DesktopWindow*>(parent))
            break;
        control = parent;
    }
    return control;
}

} // namespace

InspectorWIndow::InspectorWIndow()
{
    Title(QStringLiteral("Inspector"));
    Width(372);
    Height(564);
    // Both buttons stay inside, over a few rows of settings.
    MinimumWidth(330);
    MinimumHeight(200);
    MaximumWidth(32000);
    MaximumHeight(32000);
    HasMinimizeButton(false);
    Resizeable(true);
    DefaultLocation(2);
    HasBackgroundColor(false);

    auto* grid = new TabulonInspectorSubclass(this);
    TabulonInspectorSubclass1 = grid;
    // 45 + 519 = 564 and the width of 372 fill the window's initial size exactly; the strip above
    // holds the buttons, which are 42 high.
    grid->setGeometry(0, 45, 372, 519);
    grid->LockRight(true);
    grid->LockBottom(true);
    grid->TabIndex(0);
    grid->HasBorder(false);
    grid->AutomaticHeaderHeight(true);
    grid->HeadingTextPadding(3);
    grid->LockedColumnSeparatorColor(Color(0x00444444u));
    grid->AllowResizableColumns(true);
    grid->AllowRowReordering(true);
    grid->HasHeader(true);
    grid->DefaultMaxColumnWidth(QStringLiteral("-1"));
    grid->FontName(QStringLiteral("System"));
    grid->DefaultRowHeight(22);

    PushButton1 = new DesktopButton(this);
    PushButton1->setGeometry(70, 0, 92, 42);
    PushButton1->Caption(QStringLiteral("Expand All"));
    PushButton1->TabIndex(1);
    PushButton1->Pressed = [this] { setAllExpanded(true); };
    PushButton2 = new DesktopButton(this);
    PushButton2->setGeometry(216, 0, 92, 42);
    PushButton2->Caption(QStringLiteral("Collapse All"));
    PushButton2->TabIndex(2);
    PushButton2->Pressed = [this] { setAllExpanded(false); };

    // Clearing misOpen, and not just hiding, keeps the next timer pass from showing the window
    // again. While the application quits, the answer is false so that the close goes ahead.
    CancelClosing.implement([this](bool appQuitting) {
        if (appQuitting)
            return false;
        isOpen(false);
        Hide();
        return true;
    });
    Timer1.Period(100);
    Timer1.Action = [this](TimerTVK&) { RunCheck(); };
    Timer1.Mode(2);
}

InspectorWIndow::~InspectorWIndow()
{
    followWindow(nullptr);
}

// Checks at once instead of waiting for the timer. True alone does not show the window: a grid
// must also hold the focus.
void InspectorWIndow::isOpen(bool value)
{
    misOpen = value;
    RunCheck();
}

void InspectorWIndow::setAllExpanded(bool expanded)
{
    Tabulon& grid = *TabulonInspectorSubclass1;
    // Bottom up, because the rows a group gains or loses lie below it, so the indexes still to be
    // visited stay valid.
    for (int row = grid.RowCount() - 1; row >= 0; --row) {
        if (grid.RowIsGroupAt(row))
            grid.RowExpandedAt(row, expanded);
    }
}

void InspectorWIndow::park()
{
    Hide();
}

void InspectorWIndow::parentMoved(DesktopWindow& parent)
{
    // With the parent at 500 and a width of 372, the left edge goes to 128.
    if (Left() != parent.Left() - Width())
        Left(parent.Left() - Width());
    if (Top() != parent.Top())
        Top(parent.Top());
}

void InspectorWIndow::followWindow(DesktopWindow* window)
{
    if (mFollowed == window)
        return;
    // The pointer reads null once the followed window is destroyed, so the filter is taken off
    // only a living window.
    if (mFollowed)
        mFollowed->removeEventFilter(this);
    mFollowed = window;
    if (window) {
        window->installEventFilter(this);
        // Kept above its target window, as a tool window of it.
        if (QWindow* handle = windowHandle(); handle && window->windowHandle())
            handle->setTransientParent(window->windowHandle());
    }
}

bool InspectorWIndow::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the followed window being destroyed still sends hide events, and comparing it to
    // the pointer would cast what is by then only a widget.
    if (event->type() == QEvent::Move && watched == mFollowed && isVisible())
        parentMoved(*mFollowed);
    return DesktopWindow::eventFilter(watched, event);
}

void InspectorWIndow::RunCheck()
{
    if (!misOpen) {
        park();
        return;
    }
    DesktopUIControl* focused = controlOf(QApplication::focusWidget());
    if (!focused)
        return;
    // The inner grid is a Tabulon too; without this test a click in it would make the inspector
    // its own target.
    if (focused->window() == this)
        return;
    DesktopUIControl* reached = gridOrControl(focused);
    auto* grid = qobject_cast<Tabulon*>(reached);
    auto* targetWindow = qobject_cast<DesktopWindow*>(focused->window());
    if (!grid || !targetWindow
        || focused->window()->windowTitle().compare(QStringLiteral("Event Log"), Qt::CaseInsensitive) == 0) {
        // Dropping the target also makes the comparison below fail when focus returns to the same
        // grid, so it is filled and docked again.
        TabulonInspectorSubclass1->SetTargetControl(nullptr, QString());
        followWindow(nullptr);
        park();
        return;
    }
    if (!isVisible())
        setVisible(true);
    // Stops the timer from rebuilding the rows and activating the target window on every pass.
    if (grid == TabulonInspectorSubclass1->target())
        return;
    TabulonInspectorSubclass1->SetTargetControl(grid, ViewBehavior());
    Show();
    // Showing the inspector can take the activation, so the target window gets it back.
    targetWindow->Show();
    targetWindow->activateWindow();
    parentMoved(*targetWindow);
    // Comes after both Show calls: windowHandle is null until a widget has a native window, and
    // the transient parent is set only when both handles exist.
    followWindow(targetWindow);
}

#include "moc_PropertyWindow.cpp"
