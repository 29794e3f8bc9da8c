#include "DesktopUIControl.h"

#include "Application.h"
#include "DesktopMenuItem.h"
#include "DesktopWindow.h"
#include "Graphics.h"
#include "Guard.h"
#include "Input.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Posted by every new control: it opens once it is found in a shown window.
const QEvent::Type openCheckEvent = QEvent::Type(QEvent::registerEventType());

int pixel(double coordinate)
{
    return int(std::floor(coordinate));
}

// The Edit commands of a text widget of either kind: both have the same four slots and a read-only mode.
template <typename Text> bool runEditCommand(Text& text, const QString& name)
{
    if (name == QLatin1String("EditCopy"))
        text.copy();
    else if (name == QLatin1String("EditSelectAll"))
        text.selectAll();
    else if (text.isReadOnly())
        return false;
    else if (name == QLatin1String("EditCut"))
        text.cut();
    else if (name == QLatin1String("EditPaste"))
        text.paste();
    else
        return false;
    return true;
}

// A standard text widget's own answer to a menu item; False for any other widget or item.
bool runTextCommand(QWidget* widget, const QString& name)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return runEditCommand(*line, name);
    if (auto* area = qobject_cast<QTextEdit*>(widget))
        return runEditCommand(*area, name);
    if (auto* area = qobject_cast<QPlainTextEdit*>(widget))
        return runEditCommand(*area, name);
    return false;
}

// Windows and containers place the controls inside them; other controls between (a group box, a canvas)
// do not.
bool placesControls(const QWidget* widget)
{
    return widget->isWindow() || qobject_cast<const DesktopWindow*>(widget);
}

bool isTabKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

// Makes the Qt event being turned into framework events available to the handlers.
class DesktopUIControl::CurrentEvent {
public:
    CurrentEvent(DesktopUIControl* control, const QEvent* event)
        : mControl(control)
        , mPrevious(control->mCurrentEvent)
    {
        control->mCurrentEvent = event;
    }
    ~CurrentEvent()
    {
        if (mControl)
            mControl->mCurrentEvent = mPrevious;
    }
    CurrentEvent(const CurrentEvent&) = delete;
    CurrentEvent& operator=(const CurrentEvent&) = delete;

private:
    QPointer<DesktopUIControl> mControl;
    const QEvent* mPrevious;
};

DesktopUIControl::DesktopUIControl(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    platform_detail::ensureInputTracking();
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    watchParent();
    QCoreApplication::postEvent(this, new QEvent(openCheckEvent));
}

DesktopUIControl::~DesktopUIControl()
{
    if (mWatchedParent)
        mWatchedParent->removeEventFilter(this);
    ensureClosed();
}

// ---------------------------------------------------------------------------------------------
// Properties

// Where the parent's origin lies in the coordinates of the window or container that places this control.
QPoint DesktopUIControl::placementOffset() const
{
    QPoint offset;
    const QWidget* p = parentWidget();
    for (; p && !placesControls(p); p = p->parentWidget())
        offset += p->pos();
    if (auto* frame = qobject_cast<const DesktopUIControl*>(p))
        offset.ry() -= frame->reservedTop();
    return offset;
}

// A window's frame may lie outside its content; move() places the frame.
int DesktopUIControl::Left() const
{
    return isWindow() ? geometry().x() : x() + placementOffset().x();
}

void DesktopUIControl::Left(int value)
{
    if (isWindow())
        move(value - (geometry().x() - x()), y());
    else
        move(value - placementOffset().x(), y());
    rememberParentSize();
}

int DesktopUIControl::Top() const
{
    return isWindow() ? geometry().y() + reservedTop() : y() + placementOffset().y();
}

void DesktopUIControl::Top(int value)
{
    if (isWindow())
        move(x(), value - reservedTop() - (geometry().y() - y()));
    else
        move(x(), value - placementOffset().y());
    rememberParentSize();
}

void DesktopUIControl::AllowFocus(bool value)
{
    focusTarget()->setFocusPolicy(!value ? Qt::NoFocus : mTabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void DesktopUIControl::TabStop(bool value)
{
    mTabStop = value;
    if (AllowFocus())
        AllowFocus(true);
}

void DesktopUIControl::MouseCursor(std::optional<Qt::CursorShape> value)
{
    mMouseCursor = value;
    if (value)
        setCursor(*value);
    else
        unsetCursor();
}

void DesktopUIControl::Transparent(bool value)
{
    mTransparent = value;
    setAutoFillBackground(!value);
    update();
}

DesktopUIControl* DesktopUIControl::Parent() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* control = qobject_cast<DesktopUIControl*>(w))
            return control;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

DesktopWindow* DesktopUIControl::Window() const
{
    return qobject_cast<DesktopWindow*>(window());
}

void DesktopUIControl::Refresh(bool immediately)
{
    if (immediately)
        repaint();
    else
        update();
}

void DesktopUIControl::Refresh(int x, int y, int width, int height, bool immediately)
{
    if (immediately)
        repaint(x, y, width, height);
    else
        update(x, y, width, height);
}

void DesktopUIControl::SetFocus()
{
    if (isWindow()) {
        raise();
        activateWindow();
    }
    focusTarget()->setFocus(Qt::OtherFocusReason);
}

void DesktopUIControl::DrawInto(Graphics& g, int x, int y)
{
    QPainter& painter = g.painter();
    painter.save();
    render(&painter, QPoint(x, y), QRegion(), QWidget::DrawChildren);
    painter.restore();
}

void DesktopUIControl::Close()
{
    closeTree(this);
    hide();
    deleteLater();
}

void DesktopUIControl::AcceptTextDrop()
{
    mAcceptText = true;
    setAcceptDrops(true);
}

void DesktopUIControl::AcceptPictureDrop()
{
    mAcceptPicture = true;
    setAcceptDrops(true);
}

void DesktopUIControl::AcceptFileDrop()
{
    mAcceptFiles = true;
    setAcceptDrops(true);
}

void DesktopUIControl::AcceptRawDataDrop(const QString& type)
{
    if (!mAcceptRawTypes.contains(type))
        mAcceptRawTypes << type;
    setAcceptDrops(true);
}

bool DesktopUIControl::acceptsDrop(const QMimeData* data) const
{
    if (!data)
        return false;
    if (mAcceptText && data->hasText())
        return true;
    if (mAcceptPicture && data->hasImage())
        return true;
    if (mAcceptFiles && data->hasUrls())
        return true;
    for (const QString& type : mAcceptRawTypes) {
        if (data->hasFormat(DragItem::mimeTypeFor(type)))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

// Inner controls open before outer ones; windows inside (tool windows) open when they are shown.
void DesktopUIControl::openTree(QWidget* widget)
{
    const QObjectList children = widget->children();
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow())
            openTree(w);
    }
    auto* control = qobject_cast<DesktopUIControl*>(widget);
    if (qobject_cast<DesktopWindow*>(widget))
        applyTabOrder(widget);
    if (control && !control->mOpened) {
        control->mOpened = true;
        guarded([control] { control->Opening(); });
    }
}

// Tab visits the children of each parent in the order of their TabIndex (equal indexes in the order of
// creation), each child's own children right after it.
void DesktopUIControl::applyTabOrder(QWidget* root)
{
    std::vector<QWidget*> chain;
    const std::function<void(QWidget*)> visit = [&](QWidget* parent) {
        auto* parentControl = qobject_cast<DesktopUIControl*>(parent);
        std::vector<QWidget*> children;
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isWindow() && !(parentControl && w == parentControl->mInner))
                children.push_back(w);
        }
        const auto tabIndex = [](QWidget* w) {
            auto* control = qobject_cast<DesktopUIControl*>(w);
            return control ? control->mTabIndex : 0;
        };
        std::stable_sort(children.begin(), children.end(),
            [&](QWidget* a, QWidget* b) { return tabIndex(a) < tabIndex(b); });
        for (QWidget* w : children) {
            auto* control = qobject_cast<DesktopUIControl*>(w);
            QWidget* focus = control ? control->focusTarget() : w;
            if (focus->focusPolicy() & Qt::TabFocus)
                chain.push_back(focus);
            visit(w);
        }
    };
    visit(root);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Outer controls close before inner ones. A handler may delete controls on the way.
void DesktopUIControl::closeTree(QWidget* widget)
{
    QPointer<QWidget> alive(widget);
    if (auto* control = qobject_cast<DesktopUIControl*>(widget))
        control->ensureClosed();
    if (!alive)
        return;
    QList<QPointer<QWidget>> children;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow())
            children << w;
    }
    for (const QPointer<QWidget>& child : children) {
        if (child)
            closeTree(child);
    }
}

void DesktopUIControl::ensureClosed()
{
    if (!mOpened || mClosed)
        return;
    mClosed = true;
    guarded([this] { Closing(); });
}

void DesktopUIControl::openIfShown()
{
    if (!mOpened && window()->isVisible())
        openTree(this);
}

// ---------------------------------------------------------------------------------------------
// Following the parent's size

void DesktopUIControl::watchParent()
{
    QWidget* parent = isWindow() ? nullptr : parentWidget();
    if (parent == mWatchedParent)
        return;
    if (mWatchedParent)
        mWatchedParent->removeEventFilter(this);
    mWatchedParent = parent;
    if (parent) {
        parent->installEventFilter(this);
        mParentSize = parent->size();
    }
}

void DesktopUIControl::rememberParentSize()
{
    if (mWatchedParent)
        mParentSize = mWatchedParent->size();
}

bool DesktopUIControl::eventFilter(QObject* watched, QEvent* event)
{
    if (mInner && watched == mInner)
        return guarded([&] { return filterInnerEvent(event); });
    if (watched == mWatchedParent && event->type() == QEvent::Resize)
        guarded([&] { followParentResize(static_cast<QWidget*>(watched)->size()); });
    return QWidget::eventFilter(watched, event);
}

void DesktopUIControl::followParentResize(QSize parentSize)
{
    const QSize old = mParentSize;
    mParentSize = parentSize;
    if (!old.isValid() || old == parentSize || (!mLockRight && !mLockBottom))
        return;
    const int dw = parentSize.width() - old.width(), dh = parentSize.height() - old.height();
    QRect g = geometry();
    if (mLockRight) {
        if (mLockLeft)
            g.setWidth(std::max(0, g.width() + dw));
        else
            g.moveLeft(g.left() + dw);
    }
    if (mLockBottom) {
        if (mLockTop)
            g.setHeight(std::max(0, g.height() + dh));
        else
            g.moveTop(g.top() + dh);
    }
    setGeometry(g);
}

// ---------------------------------------------------------------------------------------------
// Qt's events

bool DesktopUIControl::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == openCheckEvent) {
        guarded([this] {
            if (mOpened || isWindow() || !parentWidget() || !window()->isVisible())
                return;
            // A control added to a shown window is visible unless it was hidden on purpose.
            if (!testAttribute(Qt::WA_WState_ExplicitShowHide) && parentWidget()->isVisible())
                show();
            openIfShown();
        });
        return true;
    }
    switch (type) {
    case QEvent::Show: {
        const bool result = QWidget::event(event);
        guarded([this] { openIfShown(); });
        return result;
    }
    case QEvent::ParentChange:
        guarded([this] {
            watchParent();
            openIfShown();
        });
        break;
    case QEvent::DeferredDelete:
        guarded([this] { closeTree(this); });
        break;
    case QEvent::Close: {
        const bool result = QWidget::event(event);
        if (event->isAccepted() && isWindow())
            guarded([this] { closeTree(this); });
        return result;
    }
    case QEvent::WindowActivate:
        guarded([this] { Activated(); });
        break;
    case QEvent::WindowDeactivate:
        guarded([this] { Deactivated(); });
        break;
    case QEvent::KeyPress: {
        // Tab and Backtab reach KeyDown first; unhandled, they move the focus as usual.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!mInner && mAllowTabs && isTabKey(*key)) {
            keyPressEvent(key);
            // A move of the focus takes the key: passed on, it would move the focus again from the parent.
            if (!key->isAccepted())
                key->setAccepted(
                    focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void DesktopUIControl::routePress(QMouseEvent* event, QPointF position, bool doubleClick)
{
    CurrentEvent current(this, event);
    const bool contextual = event->button() == Qt::RightButton;
    const int x = pixel(position.x()), y = pixel(position.y());
    platform_detail::setContextualClick(contextual);
    struct ResetContextual {
        ~ResetContextual() { platform_detail::setContextualClick(false); }
    } reset;
    QPointer<DesktopUIControl> alive(this);
    mMenuOwed.reset();
    mPressClaimed = MouseDown(x, y);
    if (!alive)
        return;
    if (doubleClick)
        DoublePressed(x, y);
    if (!alive || mPressClaimed || !contextual)
        return;
    // The menu's loop may delete the control or its window, which Qt's delivery of a press from the window
    // goes on touching once the handler returns: the menu shows at the QContextMenuEvent that the window
    // sends right after the press, as Qt's own widgets show theirs, when nothing of the press's delivery is
    // left to touch them. A press a program sent straight to the control is followed by none, and has no
    // delivery of Qt's around it: its menu shows at once. One of the window's that no QContextMenuEvent
    // follows (a double click's) shows it at the next turn of the loop.
    if (!event->spontaneous()) {
        showContextualMenu(x, y, event->globalPosition().toPoint());
        return;
    }
    mMenuOwed = OwedMenu { x, y, event->globalPosition().toPoint() };
    QTimer::singleShot(0, this, [this] { guarded([this] { showOwedContextualMenu(); }); });
}

void DesktopUIControl::showOwedContextualMenu()
{
    if (const std::optional<OwedMenu> owed = std::exchange(mMenuOwed, std::nullopt))
        showContextualMenu(owed->x, owed->y, owed->globalPosition);
}

void DesktopUIControl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!alreadyRaised(event))
        guarded([&] { routePress(event, event->position(), false); });
}

// Qt reports the second press of a double click as this event instead of a press.
void DesktopUIControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (!alreadyRaised(event))
        guarded([&] { routePress(event, event->position(), true); });
}

void DesktopUIControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (alreadyRaised(event))
        return;
    guarded([&] {
        CurrentEvent current(this, event);
        const int x = pixel(event->position().x()), y = pixel(event->position().y());
        if (event->buttons() == Qt::NoButton)
            MouseMove(x, y);
        else if (mPressClaimed)
            MouseDrag(x, y);
    });
}

void DesktopUIControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (alreadyRaised(event))
        return;
    guarded([&] {
        if (!mPressClaimed)
            return;
        mPressClaimed = false;
        CurrentEvent current(this, event);
        MouseUp(pixel(event->position().x()), pixel(event->position().y()));
    });
}

void DesktopUIControl::enterEvent(QEnterEvent* event)
{
    guarded([&] {
        CurrentEvent current(this, event);
        MouseEnter();
    });
}

void DesktopUIControl::leaveEvent(QEvent*)
{
    guarded([&] { MouseExit(); });
}

// Qt counts eighths of a degree, 120 to a line, positive away from the user and to the left; partial
// lines are kept for the next event.
void DesktopUIControl::wheelEvent(QWheelEvent* event)
{
    const bool handled = guarded([&] {
        CurrentEvent current(this, event);
        mWheelRemainderX -= event->angleDelta().x();
        mWheelRemainderY -= event->angleDelta().y();
        const int dx = mWheelRemainderX / 120, dy = mWheelRemainderY / 120;
        mWheelRemainderX -= dx * 120;
        mWheelRemainderY -= dy * 120;
        return MouseWheel(pixel(event->position().x()), pixel(event->position().y()), dx, dy);
    });
    event->setAccepted(handled);
}

QString DesktopUIControl::keyString(const QKeyEvent& event)
{
    auto code = [](int c) { return QString(QChar(c)); };
    switch (event.key()) {
    case Qt::Key_Home:
        return code(KeyCode::Home);
    case Qt::Key_Enter:
        return code(KeyCode::Enter);
    case Qt::Key_End:
        return code(KeyCode::End);
    case Qt::Key_Backspace:
        return code(KeyCode::Backspace);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return code(KeyCode::Tab);
    case Qt::Key_PageUp:
        return code(KeyCode::PageUp);
    case Qt::Key_PageDown:
        return code(KeyCode::PageDown);
    case Qt::Key_Return:
        return code(KeyCode::Return);
    case Qt::Key_Escape:
        return code(KeyCode::Escape);
    case Qt::Key_Left:
        return code(KeyCode::Left);
    case Qt::Key_Right:
        return code(KeyCode::Right);
    case Qt::Key_Up:
        return code(KeyCode::Up);
    case Qt::Key_Down:
        return code(KeyCode::Down);
    case Qt::Key_Delete:
        return code(KeyCode::Delete);
    default:
        break;
    }
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F)
        return text;
    // With Ctrl held Qt types a control character; the framework reports the key's own character.
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(u'a' + (key - Qt::Key_A));
        return QString(event.modifiers() & Qt::ShiftModifier ? letter.toUpper() : letter);
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return code(key);
    return {};
}

QString DesktopUIControl::editMenuItemForKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy))
        return QStringLiteral("EditCopy");
    if (event.matches(QKeySequence::Cut))
        return QStringLiteral("EditCut");
    if (event.matches(QKeySequence::Paste))
        return QStringLiteral("EditPaste");
    if (event.matches(QKeySequence::SelectAll))
        return QStringLiteral("EditSelectAll");
    return {};
}

bool DesktopUIControl::handleMenuItem(const QString& name)
{
    const auto* handler = menuHandler(name);
    if (!handler)
        return false;
    // The handler may close the control.
    const std::function<bool()> run = *handler;
    return run();
}

bool DesktopUIControl::handlesMenuItem(const QString& name) const
{
    return menuHandler(name) != nullptr;
}

bool DesktopUIControl::dispatchMenuItem(const QString& name, QWidget* from)
{
    QPointer<QWidget> widget = from ? from : QApplication::focusWidget();
    while (widget) {
        auto* control = qobject_cast<DesktopUIControl*>(widget.data());
        if (!control) {
            // A standard control's own text widget is the control: its handler comes before the widget's
            // commands. Any other text widget (an editor inside a grid) does them before the controls
            // around it.
            auto* owner = qobject_cast<DesktopUIControl*>(widget->parentWidget());
            if (owner && owner->inner() == widget) {
                const QPointer<QWidget> text = widget;
                if (owner->handleMenuItem(name))
                    return true;
                if (text && runTextCommand(text.data(), name))
                    return true;
                widget = owner;
            } else if (runTextCommand(widget.data(), name)) {
                return true;
            }
        } else if (control->handleMenuItem(name)) {
            return true;
        }
        // A handler may close what it was asked through.
        if (!widget || widget->isWindow())
            break;
        widget = widget->parentWidget();
    }
    return App()->handleMenuItem(name);
}bool DesktopUIControl::raiseKeyDown(QKeyEvent* event)
{
    return guarded([&] {
        CurrentEvent current(this, event);
        // The key of an Edit command goes as its menu item would, once, from the widget that has the
        // focus: an unhandled key travels on to the enclosing controls as the same event.
        const QString item = editMenuItemForKey(*event);
        if (!item.isEmpty() && window()->focusWidget() == this && dispatchMenuItem(item, this))
            return true;
        const QString key = keyString(*event);
        if (key.isEmpty())
            return false;
        return KeyDown(key);
    });
}

void DesktopUIControl::keyPressEvent(QKeyEvent* event)
{
    // With an inner widget a key comes here only when that widget passed it on, after KeyDown.
    event->setAccepted(!mInner && raiseKeyDown(event));
}

void DesktopUIControl::keyReleaseEvent(QKeyEvent* event)
{
    if (mInner) {
        event->ignore();
        return;
    }
    if (event->isAutoRepeat())
        return;
    guarded([&] {
        const QString key = keyString(*event);
        if (key.isEmpty())
            return;
        CurrentEvent current(this, event);
        KeyUp(key);
    });
}

void DesktopUIControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    guarded([&] {
        CurrentEvent current(this, event);
        FocusReceived();
    });
}

void DesktopUIControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    guarded([&] {
        CurrentEvent current(this, event);
        FocusLost();
    });
}

void DesktopUIControl::showContextualMenu(int x, int y, QPoint globalPosition, bool fromKeys)
{
    auto base = std::make_shared<DesktopMenuItem>();
    QPointer<DesktopUIControl> alive(this);
    bool built = false;
    {
        platform_detail::setContextualMenuKey(fromKeys);
        struct ResetMenuKey {
            ~ResetMenuKey() { platform_detail::setContextualMenuKey(false); }
        } reset;
        built = ConstructContextualMenu(base, x, y);
    }
    if (!built || !alive)
        return;
    const std::shared_ptr<DesktopMenuItem> chosen = showMenu(base, this, globalPosition);
    if (chosen && alive)
        ContextualMenuItemSelected(chosen);
}

// A contextual click's menu, which its press left to show here; or the menu key's (or the menu asked for
// some other way than with the mouse).
void DesktopUIControl::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    guarded([&] {
        CurrentEvent current(this, event);
        if (event->reason() == QContextMenuEvent::Mouse) {
            showOwedContextualMenu();
            return;
        }
        // Qt puts the menu key's menu in the middle of the control; the control may know a better place.
        QPointer<DesktopUIControl> alive(this);
        const QPoint at = contextualMenuPlaceForKeys(event->pos());
        if (alive)
            showContextualMenu(at.x(), at.y(), mapToGlobal(at), true);
    });
}

void DesktopUIControl::dragEnterEvent(QDragEnterEvent* event)
{
    guarded([&] {
        if (!acceptsDrop(event->mimeData())) {
            event->ignore();
            return;
        }
        mDragItem = std::make_shared<DragItem>(event->mimeData());
        mDragAction = DragItem::actionOf(*event);
        event->acceptProposedAction();
    });
}

void DesktopUIControl::dragMoveEvent(QDragMoveEvent* event)
{
    guarded([&] {
        if (!mDragItem) {
            event->ignore();
            return;
        }
        CurrentEvent current(this, event);
        mDragAction = DragItem::actionOf(*event);
        const bool refused
            = DragOver(pixel(event->position().x()), pixel(event->position().y()), mDragItem, mDragAction);
        if (refused)
            event->ignore();
        else
            event->acceptProposedAction();
    });
}

// Qt says nothing of the data as a drag leaves: the item of the last DragOver goes with DragExit.
void DesktopUIControl::dragLeaveEvent(QDragLeaveEvent* event)
{
    guarded([&] {
        std::shared_ptr<DragItem> item = std::move(mDragItem);
        if (!item)
            return;
        CurrentEvent current(this, event);
        DragExit(item, mDragAction);
    });
}

void DesktopUIControl::dropEvent(QDropEvent* event)
{
    guarded([&] {
        std::shared_ptr<DragItem> item = std::move(mDragItem);
        if (!item)
            item = std::make_shared<DragItem>(event->mimeData());
        CurrentEvent current(this, event);
        // Refused unless the handler runs through: a failure leaves the drag's source as it was.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        bool refused = false;
        const QPointer<DesktopUIControl> alive(this);
        mDropRefused = &refused;
        DropObject(item, DragItem::actionOf(*event));
        if (alive)
            mDropRefused = nullptr;
        if (!refused)
            event->acceptProposedAction();
    });
}

// ---------------------------------------------------------------------------------------------
// The inner widget of a standard control

void DesktopUIControl::adoptInner(QWidget* innerWidget)
{
    Q_ASSERT(innerWidget && innerWidget->parentWidget() == this && !mInner);
    mInner = innerWidget;
    innerWidget->setGeometry(rect());
    innerWidget->setMouseTracking(true);
    innerWidget->installEventFilter(this);
    // The Qt widget draws its own background where it has one; the control fills only when told to.
    Transparent(true);
    // No focus proxy: Qt's tab chain would take this control for the inner widget where it stands in the
    // chain, and TabIndex orders the inner widgets alone.
}

void DesktopUIControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mInner)
        mInner->setGeometry(rect());
}

// Qt hands a mouse event that a widget ignores to its parent as a copy: one that falls on the inner
// widget went through filterInnerEvent already.
bool DesktopUIControl::alreadyRaised(const QEvent* event) const
{
    if (!mInner || !mInner->isVisible())
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mInner->geometry().contains(mouse->position().toPoint());
}

bool DesktopUIControl::filterInnerEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QPointer<DesktopUIControl> alive(this);
        routePress(
            mouse, mInner->mapTo(this, mouse->position()), event->type() == QEvent::MouseButtonDblClick);
        return alive && mPressClaimed;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF p = mInner->mapTo(this, mouse->position());
        CurrentEvent current(this, event);
        if (mouse->buttons() == Qt::NoButton) {
            MouseMove(pixel(p.x()), pixel(p.y()));
            return false;
        }
        if (!mPressClaimed)
            return false;
        MouseDrag(pixel(p.x()), pixel(p.y()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!mPressClaimed)
            return false;
        mPressClaimed = false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF p = mInner->mapTo(this, mouse->position());
        CurrentEvent current(this, event);
        MouseUp(pixel(p.x()), pixel(p.y()));
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isTabKey(*key) && !mAllowTabs)
            return false;
        return raiseKeyDown(key);
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = keyString(*key);
        if (!key->isAutoRepeat() && !text.isEmpty()) {
            CurrentEvent current(this, event);
            KeyUp(text);
        }
        return false;
    }
    case QEvent::FocusIn: {
        CurrentEvent current(this, event);
        FocusReceived();
        return false;
    }
    case QEvent::FocusOut: {
        CurrentEvent current(this, event);
        FocusLost();
        return false;
    }
    case QEvent::ContextMenu: {
        // A contextual click went to ConstructContextualMenu with its press, whose menu shows now; the
        // widget's own menu shows only where the control offers none.
        if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse)
            return false;
        if (mMenuOwed) {
            CurrentEvent current(this, event);
            showOwedContextualMenu();
            return true;
        }
        return ConstructContextualMenu.isImplemented();
    }
    default:
        return false;
    }
}

#include "moc_DesktopUIControl.cpp"
