// While a FileSizeSignalHeld lives, a file this thread writes past the size the process may give a file
// (RLIMIT_FSIZE, as a service's limit sets it) fails with EFBIG, as a full disk fails with ENOSPC, instead of
// ending the process: the kernel sends SIGXFSZ to the thread that writes, which holds it back, and the signal
// so raised is taken off before the thread lets it through again. Nothing changes for the process's other
// threads, nor for a signal that was waiting before.
#pragma once

#include <signal.h>

class FileSizeSignalHeld {
public:
    FileSizeSignalHeld();
    ~FileSizeSignalHeld();
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t mSignal;
    sigset_t mPrevious;
    bool mWaitedBefore = false;
};
