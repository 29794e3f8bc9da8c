/*
 * Blocks SIGXFSZ for the calling thread, then takes off one raised meanwhile; the same thread must
 * construct and destroy the object.
 */
#include "FileSizeSignalHeld.h"

#include <cerrno>
#include <pthread.h>
#include <time.h>

namespace {
bool signalWaits()
{
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
}
} // namespace

FileSizeSignalHeld::FileSizeSignalHeld()
{
    sigemptyset(&mSignal);
    sigaddset(&mSignal, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &mSignal, &mPrevious);
    mWaitedBefore = signalWaits();
}

FileSizeSignalHeld::~FileSizeSignalHeld()
{
    if (!mWaitedBefore && signalWaits()) {
        const timespec none {};
        while (sigtimedwait(&mSignal, nullptr, &none) < 0 && errno == EINTR) { }
    }
    // Comes last: unblocking earlier would deliver the pending signal.
    pthread_sigmask(SIG_SETMASK, &mPrevious, nullptr);
}
