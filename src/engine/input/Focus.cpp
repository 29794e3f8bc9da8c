// Focus changes, and the key and menu notifications the grid passes on.
#include "tbTabulonInternals.h"

// FIXME(engine): input — the live container and the focused cell's look.
void tbTabulonInternals::Event_FocusReceived()
{
    FocusReceived();
}

// FIXME(engine): input — end a column drag.
void tbTabulonInternals::Event_FocusLost()
{
    // A resize whose release will not come to this grid ends here.
    endColumnResize();
    FocusLost();
}

void tbTabulonInternals::Event_KeyUp(const QString& key)
{
    KeyUp(key);
}

void tbTabulonInternals::Event_MenuBarSelected()
{
    MenubarSelected();
}
