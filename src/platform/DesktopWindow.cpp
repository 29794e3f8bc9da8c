/*
 * Implements the window and the embedded container on top of Qt widgets. The designer settings are
 * stored in fields, and the apply functions rebuild Qt's flags, size limits or palette from those
 * fields as a whole. Code gives sizes of the content, so reservedTop() adds the menu bar's height
 * wherever they become widget sizes. Qt's event handlers call the base class and raise the
 * framework's events through guarded(). A filter on the application, installed with the first
 * window, offers a drag to the window before the widget under the pointer sees it.
 */
#include "DesktopWindow.h"

#include "Application.h"
#include "DesktopButton.h"
#include "DesktopCanvas.h"
#include "DesktopMenuBar.h"
#include "Guard.h"
#include "Input.h"
#include "Picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <cmath>

namespace {
// A drag entering any widget of a window tells the window first.
class DragEnterWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DragEnter || !watched->isWidgetType())
            return false;
        // window() climbs to the top-level widget, so a container embedded in a window is passed
        // over and the outer window is asked.
        auto* window = qobject_cast<DesktopWindow*>(static_cast<QWidget*>(watched)->window());
        if (!window || !window->DragEnter.isImplemented())
            return false;
        auto* drag = static_cast<QDragEnterEvent*>(event);
        const bool refused = guarded([&] {
            return window->DragEnter(std::make_shared<DragItem>(drag->mimeData()), DragItem::actionOf(*drag));
        });
        // Returning true keeps the event from the widget, so the refusal has to be marked on the
        // event here.
        if (refused)
            drag->ignore();
        return refused;
    }
};

void watchDragEnter()
{
    // One filter serves every window; with a second one, a drag that the first lets through would
    // raise DragEnter twice.
    static DragEnterWatcher* watcher = nullptr;
    if (watcher || !QCoreApplication::instance())
        return;
    watcher = new DragEnterWatcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

// The window or container that places a control.
DesktopWindow* placingWindow(QWidget* widget)
{
    // Starts at the parent and stops at the nearest match, so a button inside a container gets the
    // container, not the window around it.
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto* window = qobject_cast<DesktopWindow*>(w))
            return window;
    }
    return nullptr;
}
} // namespace

DesktopWindow::DesktopWindow(QWidget* parent)
    : DesktopWindow(parent, Qt::Window)
{
}

DesktopWindow::DesktopWindow(QWidget* parent, Qt::WindowFlags flags)
    : DesktopUIControl(parent, flags)
{
    watchDragEnter();
}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::Show()
{
    show();
    raise();
    activateWindow();
    // show() can run handlers such as Moved, and one of them may have hidden the window again.
    if (isWindow() && isVisible())
        platform_detail::windowToFront(this);
    // Floating windows keep above the others, as the system's floating level keeps them; without a
    // window manager nothing else does.
    if (isWindow() && mType != 3 && mType != 7) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* floating = qobject_cast<DesktopWindow*>(top);
            if (floating && floating != this && floating->isVisible()
                && (floating->mType == 3 || floating->mType == 7))
                floating->raise();
        }
    }
}

void DesktopWindow::ShowModal()
{
    // Qt takes a new modality into account when the window is next shown, so this comes before
    // Show().
    setWindowModality(Qt::ApplicationModal);
    Show();
    // A handler may have hidden the window while mModalLoop was still null. Entering the loop now
    // would leave no hide event to end it.
    if (!isVisible())
        return;
    QEventLoop loop;
    // The window may be deleted while the loop runs; its members may be touched afterwards only if
    // this pointer still holds.
    QPointer<DesktopWindow> alive(this);
    mModalLoop = &loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    if (alive) {
        // The loop lives on this stack frame, so hideEvent must not find the pointer once this
        // method returns.
        mModalLoop = nullptr;
        setWindowModality(mType == 1 ? Qt::ApplicationModal : Qt::NonModal);
    }
}

int DesktopWindow::MouseX() const
{
    return MouseXIn(this);
}

int DesktopWindow::MouseY() const
{
    // With a bar 22 high, a pointer at widget y 50 is at content y 28; over the bar the result is
    // negative.
    return MouseYIn(this) - reservedTop();
}

int DesktopWindow::MouseXIn(const QWidget* window)
{
    // Rounds down, not towards zero: -0.4 becomes -1, where a plain cast would give 0 and put a
    // point just outside the left edge inside.
    return int(std::floor(window->mapFromGlobal(currentInputState().globalPosition).x()));
}

int DesktopWindow::MouseYIn(const QWidget* window)
{
    return int(std::floor(window->mapFromGlobal(currentInputState().globalPosition).y()));
}

DesktopUIControl* DesktopWindow::FocusIn(const QWidget* window)
{
    // Climbs from the Qt widget with the focus to the nearest framework control, as the focus may
    // sit on a plain widget within one. The window itself is never the answer.
    for (QWidget* w = window->focusWidget(); w && w != window; w = w->parentWidget()) {
        if (auto* control = qobject_cast<DesktopUIControl*>(w))
            return control;
    }
    return nullptr;
}

void DesktopWindow::FocusNext()
{
    QWidget* from = focusWidget();
    if (!from)
        from = this;
    // The focus chain is a ring, so the walk ends at the starting widget when no other one
    // qualifies, and that one gets the focus again.
    QWidget* next = from->nextInFocusChain();
    while (next != from
        && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(this) || !next->isEnabled()
            || next->window() != window())) {
        next = next->nextInFocusChain();
    }
    next->setFocus(Qt::TabFocusReason);
}

std::shared_ptr<Picture> DesktopWindow::BitmapForCaching(int width, int height) const
{
    return Picture::atScale(width, height, ScaleFactor());
}

// ---------------------------------------------------------------------------------------------
// Designer settings

void DesktopWindow::applyFlags()
{
    // An embedded container must keep its flags, since a window type would lift it out of its
    // parent.
    if (!isWindow())
        return;
    Qt::WindowFlags flags;
    switch (mType) {
    case 1:
        flags = Qt::Dialog;
        break;
    case 3:
        flags = Qt::Tool;
        break;
    case 7:
        flags = Qt::Tool | Qt::WindowStaysOnTopHint;
        break;
    default:
        flags = Qt::Window;
        break;
    }
    // Qt gives a window with any button a title bar.
    flags |= Qt::CustomizeWindowHint;
    if (!mHasTitleBar) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (mHasCloseButton)
            flags |= Qt::WindowCloseButtonHint;
        if (mHasMinimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        // A window held at one size gets no maximize button, whatever HasMaximizeButton says.
        if (mHasMaximizeButton && mResizeable)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // Changing the flags hides a shown window.
    const bool shown = isVisible();
    setWindowFlags(flags);
    setWindowModality(mType == 1 ? Qt::ApplicationModal : Qt::NonModal);
    if (shown)
        show();
}

void DesktopWindow::Type(int value)
{
    mType = value;
    applyFlags();
}

void DesktopWindow::HasTitleBar(bool value)
{
    mHasTitleBar = value;
    applyFlags();
}

void DesktopWindow::HasCloseButton(bool value)
{
    mHasCloseButton = value;
    applyFlags();
}

void DesktopWindow::HasMinimizeButton(bool value)
{
    mHasMinimizeButton = value;
    applyFlags();
}

void DesktopWindow::HasMaximizeButton(bool value)
{
    mHasMaximizeButton = value;
    applyFlags();
}

void DesktopWindow::Resizeable(bool value)
{
    mResizeable = value;
    applySizeLimits();
    // The maximize button depends on this setting too, so the flags are rebuilt as well.
    applyFlags();
}

// A window that the user may not resize is held at the size that code gives it.
void DesktopWindow::applySizeLimits()
{
    if (!isWindow())
        return;
    // The stored limits are for the content. With a bar 22 high, a minimum height of 300 becomes
    // 322, and a maximum of QWIDGETSIZE_MAX is first cut by 22 so that the sum does not pass Qt's
    // limit.
    const QSize reserve(0, reservedTop());
    if (mResizeable) {
        setMinimumSize(mMinimum + reserve);
        setMaximumSize(
            mMaximum.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX - reserve.height())) + reserve);
    } else {
        // Sets Qt's minimum and maximum to the present size. mMinimum and mMaximum keep their
        // values and apply again once the window is resizeable.
        setFixedSize(size());
    }
}

void DesktopWindow::applySize(int width, int height)
{
    const QSize size(width, height + reservedTop());
    // resize() would be held to the old fixed size, so the fixed size itself has to change.
    if (isWindow() && !mResizeable)
        setFixedSize(size);
    else
        resize(size);
}

void DesktopWindow::MinimumWidth(int value)
{
    mMinimum.setWidth(std::max(0, value));
    applySizeLimits();
}

void DesktopWindow::MinimumHeight(int value)
{
    mMinimum.setHeight(std::max(0, value));
    applySizeLimits();
}

void DesktopWindow::MaximumWidth(int value)
{
    mMaximum.setWidth(std::clamp(value, 0, QWIDGETSIZE_MAX));
    applySizeLimits();
}

void DesktopWindow::MaximumHeight(int value)
{
    mMaximum.setHeight(std::clamp(value, 0, QWIDGETSIZE_MAX));
    applySizeLimits();
}

void DesktopWindow::BackgroundColor(Color value)
{
    mBackgroundColor = value;
    applyBackground();
}

void DesktopWindow::HasBackgroundColor(bool value)
{
    mHasBackgroundColor = value;
    applyBackground();
}

void DesktopWindow::applyBackground()
{
    // Only the Window role changes. Without a colour it is fetched from the application's palette
    // again, which undoes one set earlier.
    QPalette palette = this->palette();
    if (mHasBackgroundColor)
        palette.setColor(QPalette::Window, mBackgroundColor.toQColor());
    else
        palette.setColor(QPalette::Window, QApplication::palette(this).color(QPalette::Window));
    setPalette(palette);
}

int DesktopWindow::reservedTop() const
{
    // Deleting the bar clears mQMenuBar, so this gives 0 straight after.
    return mQMenuBar ? mQMenuBar->height() : 0;
}

void DesktopWindow::MenuBar(std::shared_ptr<DesktopMenuBar> bar)
{
    // Must be read before the old bar goes, as the shift is the difference between the two
    // heights.
    const int before = reservedTop();
    delete mQMenuBar;
    mMenuBar = std::move(bar);
    if (mMenuBar) {
        mQMenuBar = mMenuBar->createQMenuBar(this);
        // The height is set by hand at once because reservedTop() reads it below.
        mQMenuBar->setGeometry(0, 0, width(), mQMenuBar->sizeHint().height());
        mQMenuBar->show();
        // A window laid out by a Qt layout has the bar placed above what the layout places.
        if (layout())
            layout()->setMenuBar(mQMenuBar);
    }
    // The content keeps its size and place below the bar.
    const int shift = reservedTop() - before;
    if (shift == 0)
        return;
    // Going from no bar to one 22 high gives a shift of 22: a child at y 10 moves to 32 and a
    // height of 300 becomes 322. Removing the bar does the reverse.
    const QSize grown(width(), height() + shift);
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child windows are placed on the screen, not in the content, so they stay where they are.
        if (w && w != mQMenuBar && !w->isWindow()) {
            w->move(w->x(), w->y() + shift);
            if (auto* control = qobject_cast<DesktopUIControl*>(w))
                control->parentWillResizeTo(grown);
        }
    }
    // The limits follow the bar before the resize, or the old maximum could cut the grown size
    // short.
    applySizeLimits();
    if (isWindow() && !mResizeable)
        setFixedSize(grown);
    else
        resize(grown);
}

// ---------------------------------------------------------------------------------------------
// Qt's events

void DesktopWindow::placeOnFirstShow()
{
    if (mPlaced || !isWindow())
        return;
    // Set even when nothing is moved, so later shows leave the window where the user put it.
    mPlaced = true;
    QRect area;
    if (mDefaultLocation == 1) {
        QWidget* over = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        if (over && over != this)
            area = over->geometry();
    }
    // Location 1 falls back to the main screen when there is no other window to centre over.
    if (mDefaultLocation == 2 || (mDefaultLocation == 1 && area.isNull())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    // In an area of 1920 by 1040 at 0,0 the centre is 959,519, so a 400 by 300 window goes to
    // 759,369.
    if (!area.isNull())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

bool DesktopWindow::event(QEvent* event)
{
    // Also covers activation by the user and shows that do not pass through Show().
    if (isWindow() && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show))
        platform_detail::windowToFront(this);
    return DesktopUIControl::event(event);
}

void DesktopWindow::showEvent(QShowEvent* event)
{
    // On the Mac the application's menu bar serves every window; here each window shows one of its own.
    if (!mPlaced && isWindow() && mType == 0 && !mMenuBar && App()->MenuBar())
        MenuBar(App()->MenuBar());
    // Comes after the menu bar: it sets mPlaced, which the test above reads, and centring has to
    // count the bar's height.
    placeOnFirstShow();
    DesktopUIControl::showEvent(event);
}

void DesktopWindow::hideEvent(QHideEvent* event)
{
    DesktopUIControl::hideEvent(event);
    // Closing hides the window too, so this ends ShowModal in both cases.
    if (mModalLoop)
        mModalLoop->quit();
}

void DesktopWindow::closeEvent(QCloseEvent* event)
{
    const bool keep = guarded([this] { return CancelClosing(App()->quitting()); });
    event->setAccepted(!keep);
    if (!keep) {
        // Set before the call below, so that closed() is already True while it runs.
        mClosedWindow = true;
        platform_detail::windowClosed(this);
    }
}

void DesktopWindow::moveEvent(QMoveEvent* event)
{
    DesktopUIControl::moveEvent(event);
    if (isWindow())
        guarded([this] { Moved(); });
}

void DesktopWindow::resizeEvent(QResizeEvent* event)
{
    DesktopUIControl::resizeEvent(event);
    // Done before the check for opening, so the bar fits the width from the first resize on.
    if (mQMenuBar)
        mQMenuBar->resize(width(), mQMenuBar->height());
    if (!opened())
        return;
    // A Resizing handler may delete the window, and Resized must not be raised on it then.
    QPointer<DesktopWindow> alive(this);
    guarded([this] { Resizing(); });
    if (alive)
        guarded([this] { Resized(); });
}

void DesktopWindow::paintEvent(QPaintEvent* event)
{
    if (Paint.isImplemented())
        raisePaint(*this, *event, Paint);
}

// Return and Escape that nothing took press the default and the cancel button of this window.
void DesktopWindow::keyPressEvent(QKeyEvent* event)
{
    DesktopUIControl::keyPressEvent(event);
    // Shift is let through, and so is the keypad modifier that the keypad's Enter key carries.
    if (event->isAccepted()
        || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const int key = event->key();
    const bool confirm = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!confirm && key != Qt::Key_Escape)
        return;
    for (DesktopButton* button : findChildren<DesktopButton*>()) {
        // findChildren also reaches buttons in nested containers and child windows; those belong
        // to their own window.
        if (placingWindow(button) != this || !button->isVisible() || !button->isEnabled())
            continue;
        if (confirm ? button->Default() : button->Cancel()) {
            // Accepted before Press(), whose handler may close the window. Without a match the
            // event stays unaccepted and Qt passes it from a container to its parent, whose own
            // buttons then get their turn.
            event->accept();
            button->Press();
            return;
        }
    }
}

DesktopContainer::DesktopContainer(QWidget* parent)
    : DesktopWindow(parent, Qt::Widget)
{
}

DesktopContainer::~DesktopContainer() = default;

void DesktopContainer::EmbedWithin(QWidget* parent, int left, int top, int width, int height)
{
    resize(width < 0 ? this->width() : width, height < 0 ? this->height() : height);
    // Qt hides a widget and puts it at 0,0 when its parent changes, so move() and show() have to
    // follow.
    setParent(parent);
    move(left, top);
    show();
}

#include "moc_DesktopWindow.cpp"
