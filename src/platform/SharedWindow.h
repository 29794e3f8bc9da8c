// The one open window of a class, as the framework's implicit window instance: sharedWindow<W>() answers
// the window of class W that is open, or makes one (with W's constructor, which builds its layout) when
// there is none yet or the last one was closed. A window made here is deleted once it closes; Show brings
// it to the front.
#pragma once

#include "DesktopWindow.h"

#include <QPointer>

template <typename W> W& sharedWindow()
{
    static QPointer<W> window;
    if (!window || window->closed()) {
        window = new W;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *window;
}
