// The framework's control, over QWidget: its properties, and Qt's input turned into the framework's events.
// Widgets are owned by their Qt parent; hold them through QPointer.
//
// Properties (getter and setter of the same name): Left, Top, Width, Height (points; Left and Top are
// relative to the enclosing window or container, so that a control inside a group box or a canvas is
// placed in the same coordinates as its parent; a window's are its content's place on the screen);
// LockLeft, LockTop (default True), LockRight, LockBottom (default False): when the parent is resized, a
// control locked on both sides of an axis stretches, one locked on the far side only moves; Enabled,
// Visible, Transparent (False: the background is filled before Paint), AllowFocus, TabStop (False: the
// control takes the focus by a click but Tab passes it by), TabIndex (the order in which Tab visits the
// children of one parent, applied when the window opens), AllowTabs (True, the default of a
// self-drawn control: Tab and Shift+Tab reach KeyDown first; False: they only move the focus),
// AllowFocusRing (kept for the layouts: Linux draws no separate focus ring), MouseCursor (the pointer's
// shape over the control, System::Cursors; Nil, an empty value, for the standard one). Parent (the nearest
// enclosing control), Window (the window the control is in; Nil outside any DesktopWindow).
// Refresh(immediately), Invalidate, SetFocus (a window is brought to the front and activated),
// DrawInto(g, x, y), Close (Closing, then removal).
// AcceptTextDrop, AcceptPictureDrop, AcceptFileDrop, AcceptRawDataDrop(type): the drags the control
// hears about at all.
// AddMenuHandler(name, handler): handler serves the menu item of that name (case ignored) while the
// focus is in this control (DesktopMenuBar.h); True: the command was handled.
//
// Events (assign a handler; a subclass takes one with implement()), in the order the framework raises them:
//   Opening          once, when the control first belongs to a shown window (inner controls before outer)
//   Closing          once, after Opening: when its window closes (outer controls before inner), when Close
//                    is called, or when the control is deleted (deleteLater, or its destructor; a subclass
//                    whose own Closing handler needs the subclass calls ensureClosed() in its destructor)
//   MouseDown(x, y) -> True keeps the press: only then are MouseDrag(x, y) and MouseUp(x, y) raised for it.
//                    A contextual click (right button) whose MouseDown answers False asks
//                    ConstructContextualMenu(base, x, y) -> True when items were added to base; the chosen
//                    item goes to ContextualMenuItemSelected(item) (DesktopMenuItem.h shows the menu).
//                    The Menu key asks it too, at contextualMenuPlaceForKeys (IsContextualMenuKey, Input.h).
//   DoublePressed(x, y)  after the MouseDown of the second press, which Qt reports as a double click
//   MouseMove(x, y), MouseEnter, MouseExit     moves without a button held, entering and leaving
//   MouseWheel(x, y, deltaX, deltaY) -> True consumes the wheel; deltas are whole lines, positive for
//                    right and down (currentEvent() holds the QWheelEvent with the precise deltas)
//   KeyDown(key) -> True when handled (unhandled keys go on to the parent); KeyUp(key). The standard key
//                    of an Edit command (QKeySequence's Copy, Cut, Paste, SelectAll) first goes the way
//                    its menu item does (dispatchMenuItem), and reaches KeyDown only when nothing handled
//                    the command. Keys are the framework's strings: Home 1, Enter 3, End 4, Backspace 8, Tab 9, Page Up 11,
//                    Page Down 12, Return 13, Escape 27, left/right/up/down 28-31, Delete 127, else the
//                    typed text (a letter typed with Ctrl is the letter)
//   FocusReceived, FocusLost (currentEvent() holds the QFocusEvent with its reason), Activated, Deactivated
//                    (the window's activation)
//   DragOver(x, y, item, action) -> True refuses the drop here; DropObject(item, action); DragExit(item,
//                    action), with the item of the last DragOver
//
// Menu items: a chosen item goes by its name ("EditCopy", "EditCut", "EditPaste", "EditSelectAll" ...) to
// the widget with the keyboard focus, then to each widget that encloses it up to its window, then to the
// application (DesktopApplication::handleMenuItem), until one handles it: a control through handleMenuItem
// (its added handler, or a subclass's own), a standard text widget (QLineEdit, QTextEdit, QPlainTextEdit)
// by doing the four Edit commands itself; the text widget that a standard control shows comes after
// that control's handler. An application's menu bar hands its items to dispatchMenuItem, those that
// carry the Edit keys included, so that a key and a choice of the item take the same way.
// Positions are points relative to the control. Every handler runs through guarded() (Guard.h).
//
// A standard control shows one Qt widget (adoptInner): the widget fills the control and takes the
// focus for it (SetFocus gives it the focus); the control starts Transparent, the widget drawing its own
// background where it has one; the widget's mouse, key and focus events raise the control's events
// first, and a MouseDown or KeyDown that answers True keeps the event from the widget.
#pragma once

#include "DragItem.h"
#include "Event.h"
#include "MenuHandlers.h"

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>

class DesktopMenuItem;
class DesktopWindow;
class Graphics;
class QKeyEvent;
class QMimeData;

class DesktopUIControl : public QWidget {
    Q_OBJECT
public:
    explicit DesktopUIControl(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DesktopUIControl() override;

    int Left() const;
    void Left(int value);
    int Top() const;
    void Top(int value);
    int Width() const { return width(); }
    void Width(int value)
    {
        applySize(std::max(0, value), Height());
        rememberParentSize();
    }
    int Height() const { return height() - reservedTop(); }
    void Height(int value)
    {
        applySize(Width(), std::max(0, value));
        rememberParentSize();
    }
    bool LockLeft() const { return mLockLeft; }
    void LockLeft(bool value)
    {
        mLockLeft = value;
        rememberParentSize();
    }
    bool LockTop() const { return mLockTop; }
    void LockTop(bool value)
    {
        mLockTop = value;
        rememberParentSize();
    }
    bool LockRight() const { return mLockRight; }
    void LockRight(bool value)
    {
        mLockRight = value;
        rememberParentSize();
    }
    bool LockBottom() const { return mLockBottom; }
    void LockBottom(bool value)
    {
        mLockBottom = value;
        rememberParentSize();
    }
    // The parent is about to take this size for a reason of its own (a menu bar put above the content):
    // the control keeps its place and size however its edges are locked.
    void parentWillResizeTo(QSize size) { mParentSize = size; }
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool value) { setEnabled(value); }
    bool Visible() const { return !isHidden(); }
    void Visible(bool value) { setVisible(value); }
    bool Transparent() const { return mTransparent; }
    void Transparent(bool value);
    bool AllowFocus() const { return focusTarget()->focusPolicy() != Qt::NoFocus; }
    void AllowFocus(bool value);
    bool TabStop() const { return mTabStop; }
    void TabStop(bool value);
    int TabIndex() const { return mTabIndex; }
    void TabIndex(int value) { mTabIndex = value; }
    bool AllowTabs() const { return mAllowTabs; }
    void AllowTabs(bool value) { mAllowTabs = value; }
    bool AllowFocusRing() const { return mAllowFocusRing; }
    void AllowFocusRing(bool value) { mAllowFocusRing = value; }
    std::optional<Qt::CursorShape> MouseCursor() const { return mMouseCursor; }
    void MouseCursor(std::optional<Qt::CursorShape> value);
    DesktopUIControl* Parent() const;
    DesktopWindow* Window() const;

    void Refresh(bool immediately = false);
    void Refresh(int x, int y, int width, int height, bool immediately = false);
    void Invalidate() { update(); }
    void SetFocus();
    void DrawInto(Graphics& g, int x, int y);
    void Close();

    void AcceptTextDrop();
    void AcceptPictureDrop();
    void AcceptFileDrop();
    void AcceptRawDataDrop(const QString& type);

    void AddMenuHandler(const QString& name, std::function<bool()> handler)
    {
        mMenuHandlers.add(name, std::move(handler));
    }
    // The handler of that menu item's name, or null.
    const std::function<bool()>* menuHandler(const QString& name) const { return mMenuHandlers.find(name); }

    // The Qt event behind the framework event being raised; null outside one.
    const QEvent* currentEvent() const { return mCurrentEvent; }
    // The framework's string for a key, empty for keys it does not report (a modifier alone).
    static QString keyString(const QKeyEvent& event);
    // The control's menu handler for the item named name: True when it handled the command, which then
    // goes no further. By default the handler added with AddMenuHandler, if any.
    virtual bool handleMenuItem(const QString& name);
    // Whether handleMenuItem may take the item (the menu bar enables such items).
    virtual bool handlesMenuItem(const QString& name) const;
    // Offers the menu item named name along the focus chain from from (the application's focus widget
    // when null); True when a handler took it.
    static bool dispatchMenuItem(const QString& name, QWidget* from = nullptr);
    // The Edit menu item whose standard key the event carries ("EditCopy", "EditCut", "EditPaste",
    // "EditSelectAll"); empty for any other key.
    static QString editMenuItemForKey(const QKeyEvent& event);

    Event<void()> Opening;
    Event<void()> Closing;
    Event<bool(int x, int y)> MouseDown;
    Event<void(int x, int y)> MouseDrag;
    Event<void(int x, int y)> MouseUp;
    Event<void(int x, int y)> MouseMove;
    Event<void()> MouseEnter;
    Event<void()> MouseExit;
    Event<void(int x, int y)> DoublePressed;
    Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    Event<bool(const QString& key)> KeyDown;
    Event<void(const QString& key)> KeyUp;
    Event<void()> FocusReceived;
    Event<void()> FocusLost;
    Event<void()> Activated;
    Event<void()> Deactivated;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& base, int x, int y)> ConstructContextualMenu;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& item)> ContextualMenuItemSelected;
    Event<bool(int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action)> DragOver;
    Event<void(const std::shared_ptr<DragItem>& item, DragItem::Types action)> DropObject;
    Event<void(const std::shared_ptr<DragItem>& item, DragItem::Types action)> DragExit;

protected:
    // Raises Closing now unless it was raised already.
    void ensureClosed();
    // Called from a DropObject handler: the drop is refused after all (its data was unusable), so that
    // the source of the drag learns that nothing was dropped.
    void refuseDrop()
    {
        if (mDropRefused)
            *mDropRefused = true;
    }
    // True from Opening on.
    bool opened() const { return mOpened; }

    // Makes inner (made by the subclass, a child of this control) the Qt widget that shows the control.
    void adoptInner(QWidget* inner);
    QWidget* inner() const { return mInner; }
    // The widget that takes the focus: the inner widget, or the control itself.
    QWidget* focusTarget() const { return mInner ? mInner.data() : const_cast<DesktopUIControl*>(this); }
    // An event of the inner widget: answers True to keep it from the widget. A subclass that takes more
    // events calls this for the rest.
    virtual bool filterInnerEvent(QEvent* event);
    // Raises KeyDown for a key event; answers whether it was handled.
    bool raiseKeyDown(QKeyEvent* event);
    // Points taken off the top of the widget before its content (a window's menu bar).
    virtual int reservedTop() const { return 0; }
    // Where the menu asked for with the Menu key opens, in the control's points; Qt's choice, asked, is
    // the middle of the control. A control with a focused item answers (and may scroll to) that item.
    virtual QPoint contextualMenuPlaceForKeys(QPoint asked) { return asked; }
    // Width and Height set the size through here (a window keeps a fixed size fixed).
    virtual void applySize(int width, int height) { resize(width, height + reservedTop()); }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    class CurrentEvent;

private:
    static void openTree(QWidget* widget);
    static void closeTree(QWidget* widget);
    static void applyTabOrder(QWidget* root);
    QPoint placementOffset() const;
    // True for a mouse event that the inner widget passed up after this control raised its own.
    bool alreadyRaised(const QEvent* event) const;
    void openIfShown();
    void watchParent();
    // The parent's size that the locked edges are measured from. Qt holds a hidden parent's resize
    // events back until it shows, without the size it had before: the layout's own setters take it
    // instead.
    void rememberParentSize();
    void followParentResize(QSize parentSize);
    void routePress(QMouseEvent* event, QPointF position, bool doubleClick);
    // fromKeys: asked for with the Menu key (IsContextualMenuKey while it is built).
    void showContextualMenu(int x, int y, QPoint globalPosition, bool fromKeys = false);
    // The menu a contextual press left to show once Qt has delivered the press (routePress).
    void showOwedContextualMenu();
    bool acceptsDrop(const QMimeData* data) const;

    bool mOpened = false;
    bool mClosed = false;
    bool mPressClaimed = false;
    bool mTransparent = false;
    bool mLockLeft = true;
    bool mLockTop = true;
    bool mLockRight = false;
    bool mLockBottom = false;
    bool mTabStop = true;
    bool mAllowTabs = true;
    bool mAllowFocusRing = true;
    int mTabIndex = 0;
    std::optional<Qt::CursorShape> mMouseCursor;
    struct OwedMenu {
        int x = 0;
        int y = 0;
        QPoint globalPosition;
    };
    std::optional<OwedMenu> mMenuOwed;
    QPointer<QWidget> mInner;
    MenuHandlers mMenuHandlers;
    QPointer<QWidget> mWatchedParent;
    QSize mParentSize;
    int mWheelRemainderX = 0;
    int mWheelRemainderY = 0;
    std::shared_ptr<DragItem> mDragItem;
    DragItem::Types mDragAction = DragItem::Types::Default;
    // The running drop's answer, on its stack: the handler may delete the control (a thread at a loop
    // point), after which the answer is still read.
    bool* mDropRefused = nullptr;
    bool mAcceptText = false;
    bool mAcceptPicture = false;
    bool mAcceptFiles = false;
    QStringList mAcceptRawTypes;
    const QEvent* mCurrentEvent = nullptr;
};
