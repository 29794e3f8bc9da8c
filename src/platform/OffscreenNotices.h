// Qt's offscreen platform warns of each window feature it lacks (size hints, raise, grabs...) at every
// show, raise or grab. Tests and rendered pictures run there; the notices would bury what matters.
#pragma once

// Installs a message handler that drops those notices and passes every other message to the handler
// that was installed before. Call once, before the application is made.
void quietOffscreenNotices();
