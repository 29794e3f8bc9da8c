// The framework's window, and the container that embeds controls in a window or another container. Both are
// controls too (DesktopUIControl.h): Opening, Closing, the input events and the properties are theirs.
//
// DesktopWindow: a top-level window (or, given a parent, a window of its own over that parent).
//   Title, Show (visible, in front, active; shown floating windows stay in front of it), ShowModal
//   (application-modal: returns once the window is hidden or closed), Hide, Close (CancelClosing, then
//   Closing for the window, then for its controls, outer ones first)
//   Left, Top, Width, Height   the content's place and size: a menu bar is not part of the content
//   MouseX/MouseY     the pointer relative to the window's content, from the seam of Input.h
//   Focus             the control that holds the keyboard focus (or contains the widget that does), or Nil
//   FocusNext         moves the focus on to the next control in the tab order
// MouseXIn, MouseYIn and FocusIn answer the same of any Qt window, for a control placed in one.
//   ScaleFactor       device pixels per point
//   BitmapForCaching(width, height)   a picture of that many points backed at ScaleFactor
//   The designer's settings, each a property:
//     Type            0 document window, 1 movable modal dialog, 3 floating window, 7 global floating
//                     window (stays above every other); other values are document windows
//     HasTitleBar, HasCloseButton, HasMinimizeButton, HasMaximizeButton (all True at first); the
//                     full-screen settings have no counterpart here
//     Resizeable      False: the user cannot resize the window; Width and Height still set its size,
//                     and the minimum and maximum sizes do not apply
//     MinimumWidth, MinimumHeight, MaximumWidth, MaximumHeight
//     DefaultLocation where the window first shows: 0 where the window system puts it, 1 centred over
//                     its parent (or the active window), 2 centred on the main screen
//     BackgroundColor, HasBackgroundColor   the colour is painted only while HasBackgroundColor is True;
//                     otherwise the window shows the system's background
//     MenuBar         the menu bar the window shows (DesktopMenuBar.h), above its content; a document
//                     window that names none shows the application's when it is first shown. A window
//                     whose controls a Qt layout places has the bar placed by that layout too
//   Events: CancelClosing(appQuitting) -> True keeps the window open; Moved; Resizing and Resized, both
//   after each change of size once the window has opened (Qt reports no live resize apart); Paint(g,
//   areas) draws over the background; DragEnter(item, action) -> True refuses a drag that enters any
//   part of the window that takes drops (raised again as a drag moves from one such part to another).
//
// DesktopContainer: a window's worth of controls placed inside a parent like a control.
//   EmbedWithin(parent, left, top, width, height)   left and top in parent's own coordinates; width and
//   height below 0 keep the container's own
#pragma once

#include "Color.h"
#include "DesktopUIControl.h"
#include "Geometry.h"

#include <memory>
#include <vector>

class DesktopMenuBar;
class Picture;
class QEventLoop;
class QMenuBar;

class DesktopWindow : public DesktopUIControl {
    Q_OBJECT
public:
    explicit DesktopWindow(QWidget* parent = nullptr);
    ~DesktopWindow() override;

    QString Title() const { return windowTitle(); }
    void Title(const QString& value) { setWindowTitle(value); }
    void Show();
    void ShowModal();
    void Hide() { hide(); }
    void Close() { close(); }
    int MouseX() const;
    int MouseY() const;
    DesktopUIControl* Focus() const { return FocusIn(this); }
    void FocusNext();
    static int MouseXIn(const QWidget* window);
    static int MouseYIn(const QWidget* window);
    static DesktopUIControl* FocusIn(const QWidget* window);
    double ScaleFactor() const { return devicePixelRatioF(); }
    std::shared_ptr<Picture> BitmapForCaching(int width, int height) const;

    int Type() const { return mType; }
    void Type(int value);
    bool HasTitleBar() const { return mHasTitleBar; }
    void HasTitleBar(bool value);
    bool HasCloseButton() const { return mHasCloseButton; }
    void HasCloseButton(bool value);
    bool HasMinimizeButton() const { return mHasMinimizeButton; }
    void HasMinimizeButton(bool value);
    bool HasMaximizeButton() const { return mHasMaximizeButton; }
    void HasMaximizeButton(bool value);
    bool Resizeable() const { return mResizeable; }
    void Resizeable(bool value);
    int MinimumWidth() const { return mMinimum.width(); }
    void MinimumWidth(int value);
    int MinimumHeight() const { return mMinimum.height(); }
    void MinimumHeight(int value);
    int MaximumWidth() const { return mMaximum.width(); }
    void MaximumWidth(int value);
    int MaximumHeight() const { return mMaximum.height(); }
    void MaximumHeight(int value);
    int DefaultLocation() const { return mDefaultLocation; }
    void DefaultLocation(int value) { mDefaultLocation = value; }
    Color BackgroundColor() const { return mBackgroundColor; }
    void BackgroundColor(Color value);
    bool HasBackgroundColor() const { return mHasBackgroundColor; }
    void HasBackgroundColor(bool value);
    const std::shared_ptr<DesktopMenuBar>& MenuBar() const { return mMenuBar; }
    void MenuBar(std::shared_ptr<DesktopMenuBar> bar);

    // True once the window has been closed (its close was not cancelled).
    bool closed() const { return mClosedWindow; }
    // Points between the top of the widget and the top of the content: the menu bar's height.
    int menuBarHeight() const { return reservedTop(); }

    Event<bool(bool appQuitting)> CancelClosing;
    Event<void()> Moved;
    Event<void()> Resizing;
    Event<void()> Resized;
    Event<void(Graphics& g, const std::vector<Rect>& areas)> Paint;
    Event<bool(const std::shared_ptr<DragItem>& item, DragItem::Types action)> DragEnter;

protected:
    DesktopWindow(QWidget* parent, Qt::WindowFlags flags);

    int reservedTop() const override;
    bool event(QEvent* event) override;
    void applySize(int width, int height) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyFlags();
    void applySizeLimits();
    void applyBackground();
    void placeOnFirstShow();

    int mType = 0;
    bool mHasTitleBar = true;
    bool mHasCloseButton = true;
    bool mHasMinimizeButton = true;
    bool mHasMaximizeButton = true;
    bool mResizeable = true;
    bool mPlaced = false;
    bool mClosedWindow = false;
    int mDefaultLocation = 0;
    QSize mMinimum { 0, 0 };
    QSize mMaximum { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
    Color mBackgroundColor = Colors::White;
    bool mHasBackgroundColor = false;
    std::shared_ptr<DesktopMenuBar> mMenuBar;
    QPointer<QMenuBar> mQMenuBar;
    QEventLoop* mModalLoop = nullptr;
};

class DesktopContainer : public DesktopWindow {
    Q_OBJECT
public:
    explicit DesktopContainer(QWidget* parent = nullptr);
    ~DesktopContainer() override;

    void EmbedWithin(QWidget* parent, int left, int top, int width = -1, int height = -1);
};
