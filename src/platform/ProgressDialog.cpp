#include "ProgressDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <utility>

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

// A widget's updates held off for one turn of the loop, where they were on.
class UpdatesHeld {
public:
    explicit UpdatesHeld(QWidget* widget)
        : mWidget(widget && widget->updatesEnabled() ? widget : nullptr)
    {
        if (mWidget)
            mWidget->setUpdatesEnabled(false);
    }
    ~UpdatesHeld()
    {
        if (mWidget)
            mWidget->setUpdatesEnabled(true);
    }
    UpdatesHeld(const UpdatesHeld&) = delete;
    UpdatesHeld& operator=(const UpdatesHeld&) = delete;

private:
    QPointer<QWidget> mWidget;
};
} // namespace

ProgressDialog::ProgressDialog(QWidget* over, const QString& label, qint64 total)
    : mOver(over)
    , mLabel(label)
    , mTotal(std::max<qint64>(total, 1))
{
    mRunning.start();
}

ProgressDialog::~ProgressDialog()
{
    delete mDialog;
}

int ProgressDialog::setShowAfter(int milliseconds)
{
    return std::exchange(showAfter(), std::max(0, milliseconds));
}

int ProgressDialog::setStepInterval(int milliseconds)
{
    return std::exchange(stepInterval(), std::max(0, milliseconds));
}

void ProgressDialog::holdPictureOf(QWidget* widget)
{
    mHeld = widget;
}

bool ProgressDialog::Step(qint64 done)
{
    if (mCanceled)
        return false;
    const qint64 now = mRunning.elapsed();
    if (now < showAfter()) {
        // The user's input waits for the dialog, which takes it.
        if (now - mLastStep >= stepInterval()) {
            mLastStep = now;
            const UpdatesHeld held(mHeld);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return true;
    }
    if (mDialog && now - mLastStep < stepInterval())
        return true;
    mLastStep = now;
    const UpdatesHeld held(mHeld);
    if (!mDialog) {
        mDialog = new QProgressDialog(mLabel, QCoreApplication::translate("ProgressDialog", "Cancel"), 0,
            kBarSteps, mOver ? mOver->window() : nullptr);
        mDialog->setWindowModality(Qt::WindowModal);
        mDialog->setAutoClose(false);
        mDialog->setAutoReset(false);
        mDialog->setMinimumDuration(0);
        mDialog->show();
    }
    mDialog->setValue(int(std::clamp<qint64>(done, 0, mTotal) * kBarSteps / mTotal));
    QCoreApplication::processEvents();
    mCanceled = !mDialog || mDialog->wasCanceled();
    return !mCanceled;
}
