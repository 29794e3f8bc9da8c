#include "ProgressDialog.h"

#include "Application.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
int& showAfter()
{
    static int milliseconds = 500;
    return milliseconds;
}
// Between two turns of the event loop: often enough to answer, rarely enough to cost nothing.
int& stepInterval()
{
    static int milliseconds = 40;
    return milliseconds;
}
// The bar's steps: done and total may exceed what QProgressBar counts.
constexpr int kBarSteps = 1000;

// The windows that work runs over, once for each work (work may run inside other work).
std::vector<QPointer<QWidget>>& busyWindows()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

// What waits for the work over a window to end.
struct Waiting {
    QPointer<QWidget> widget;
    std::function<void()> then;
};
std::vector<Waiting>& waiting()
{
    static std::vector<Waiting> list;
    return list;
}

// What the user does to a window: the events that the dialog's modality drops for the window it blocks.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

// Watches, while the work runs, every event that reaches the work's window: its input is dropped, and a
// close asked of it is put off until the work ends.
class ProgressDialog::WindowWatch : public QObject {
public:
    explicit WindowWatch(QWidget* window)
        : window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WindowWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    QPointer<QWidget> window;
    QPointer<QWidget> dialog; // once it shows
    bool closeAsked = false;
    bool quitAsked = false; // the close came from the application's end

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!window)
            return false;
        if (event->type() == QEvent::Close) {
            if (receiver != window)
                return false;
            event->ignore();
            closeAsked = true;
            quitAsked = quitAsked || (App() && App()->quitting());
            return true;
        }
        // The window turned to (a click on it) hands the keys to the dialog, as a modal one would.
        if (event->type() == QEvent::WindowActivate && receiver == window && dialog && dialog->isVisible()) {
            dialog->activateWindow();
            return false;
        }
        if (!isInput(event->type()))
            return false;
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        if (widget ? widget->window() != window : receiver != window->windowHandle())
            return false;
        // Taken by the window, which drops it: its shortcuts do not run either.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
};

// A child laid over the held widget, above its children, that keeps on screen what the window showed there
// when the work began. It is opaque and draws nothing: the window's pixels under it stay as they were, and
// neither the widget nor the window's background under it is drawn meanwhile, so it costs no picture of its
// own. Only where the window or the widget is resized (the window's pixels made anew) does it copy what it
// shows first, from the window's backing store, and draw that from then on.
class ProgressDialog::HeldPicture : public QWidget {
public:
    explicit HeldPicture(QWidget* held)
        : QWidget(held)
        , mBackground(held->window()->palette().color(QPalette::Window))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(held->rect());
        held->installEventFilter(this);
        held->window()->installEventFilter(this);
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (mPicture.isNull())
            return;
        QPainter painter(this);
        // A widget grown meanwhile shows its picture in the corner where it began.
        painter.fillRect(rect(), mBackground);
        painter.drawPixmap(0, 0, mPicture);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize || (watched != parent() && watched != window()))
            return false;
        if (mPicture.isNull())
            mPicture = shownPicture();
        setGeometry(parentWidget()->rect());
        return false;
    }

private:
    // What the window's pixels show under this child, before they are made anew: the backing store's own
    // picture where it is one (the raster stores); none elsewhere.
    QPixmap shownPicture() const
    {
        QBackingStore* store = window()->backingStore();
        const QPaintDevice* device = store ? store->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image)
            return {};
        const QImage& pixels = *static_cast<const QImage*>(device);
        const qreal ratio = pixels.devicePixelRatio();
        const QRectF area(mapTo(window(), QPoint(0, 0)), size());
        QImage shown = pixels.copy(QRect((area.topLeft() * ratio).toPoint(), (area.size() * ratio).toSize()));
        shown.setDevicePixelRatio(ratio);
        return QPixmap::fromImage(std::move(shown));
    }

    QPixmap mPicture;
    QColor mBackground;
};

ProgressDialog::ProgressDialog(QWidget* over, const QString& label, qint64 total)
    : mOver(over)
    , mLabel(label)
    , mTotal(std::max<qint64>(total, 1))
{
    mRunning.start();
    if (QWidget* window = over ? over->window() : nullptr) {
        mWatch = std::make_unique<WindowWatch>(window);
        busyWindows().push_back(window);
    }
}

ProgressDialog::~ProgressDialog()
{
    delete mDialog;
    delete mHeld;
    if (!mWatch)
        return;
    const QPointer<QWidget> window = mWatch->window;
    const bool close = mWatch->closeAsked, quit = mWatch->quitAsked;
    mWatch.reset();
    std::vector<QPointer<QWidget>>& busy = busyWindows();
    if (const auto it = std::find(busy.begin(), busy.end(), window); it != busy.end())
        busy.erase(it);
    busy.erase(std::remove(busy.begin(), busy.end(), nullptr), busy.end());
    // The close asked meanwhile comes once the work has returned to whoever ran it.
    if (close && window) {
        QMetaObject::invokeMethod(
            window,
            [window, quit] {
                if (quit && App())
                    App()->Quit();
                else if (window)
                    window->close();
            },
            Qt::QueuedConnection);
    }
    std::vector<Waiting>& list = waiting();
    for (auto it = list.begin(); it != list.end();) {
        if (it->widget && runsOver(it->widget)) {
            ++it;
            continue;
        }
        if (it->widget)
            QMetaObject::invokeMethod(it->widget.data(), std::move(it->then), Qt::QueuedConnection);
        it = list.erase(it);
    }
}

int ProgressDialog::setShowAfter(int milliseconds)
{
    return std::exchange(showAfter(), std::max(0, milliseconds));
}

int ProgressDialog::setStepInterval(int milliseconds)
{
    return std::exchange(stepInterval(), std::max(0, milliseconds));
}

bool ProgressDialog::runsOver(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    const std::vector<QPointer<QWidget>>& busy = busyWindows();
    return window && std::find(busy.begin(), busy.end(), window) != busy.end();
}

void ProgressDialog::afterWorkOver(QWidget* widget, std::function<void()> then)
{
    if (!widget)
        return;
    if (runsOver(widget))
        waiting().push_back({ widget, std::move(then) });
    else
        QMetaObject::invokeMethod(widget, std::move(then), Qt::QueuedConnection);
}

void ProgressDialog::holdPictureOf(QWidget* widget)
{
    if (!widget || !widget->isVisible() || mHeld)
        return;
    mHeld = new HeldPicture(widget);
}

bool ProgressDialog::Step(qint64 done)
{
    const auto ended = [this] {
        mCanceled = mCanceled || (mWatch && mWatch->closeAsked);
        return !mCanceled;
    };
    if (!ended())
        return false;
    const qint64 now = mRunning.elapsed();
    if (now < showAfter()) {
        // The user's input waits for the dialog, which takes it.
        if (now - mLastStep >= stepInterval()) {
            mLastStep = now;
            if (mHeld)
                mHeld->raise();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return ended();
    }
    if (mDialog && now - mLastStep < stepInterval())
        return true;
    mLastStep = now;
    if (mHeld)
        mHeld->raise();
    if (!mDialog) {
        mDialog = new QProgressDialog(mLabel, QCoreApplication::translate("ProgressDialog", "Cancel"), 0,
            kBarSteps, mOver ? mOver->window() : nullptr);
        // Not modal: the window's own watch keeps its input from it, while a close asked of it (its close
        // button) still reaches the watch, which a modal dialog's block would drop unseen.
        mDialog->setWindowModality(Qt::NonModal);
        if (mWatch)
            mWatch->dialog = mDialog.data();
        mDialog->setAutoClose(false);
        mDialog->setAutoReset(false);
        mDialog->setMinimumDuration(0);
        // Escape rejects the dialog, which hides it without a word of cancelling.
        QObject::connect(mDialog, &QDialog::rejected, mDialog, [this] { mCanceled = true; });
        mDialog->show();
    }
    mDialog->setValue(int(std::clamp<qint64>(done, 0, mTotal) * kBarSteps / mTotal));
    QCoreApplication::processEvents();
    mCanceled = mCanceled || !mDialog || mDialog->wasCanceled();
    return ended();
}
