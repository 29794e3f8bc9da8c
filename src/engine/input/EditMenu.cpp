// The Edit menu's Copy, Cut, Paste and Select All while the keyboard focus is in the grid. The menu item,
// or its standard key, goes along the focus chain (DesktopUIControl::dispatchMenuItem): a running
// editor's text control, which has the focus while it edits, does the command itself before the grid
// hears of it. The grid offers each command to the host first (EditCopyHandler, EditCutHandler,
// EditPasteHandler, SelectAll), then to the running edit, then to its clipboard and selection
// operations. A command the grid answers True for goes no further, so a paste the grid or its host did
// is never done again by the window or the application.
//
// Reads: editingCell, the editor's text control, the clipboard's text.
#include "Clipboard.h"
#include "DesktopTextControl.h"
#include "lifecycle/HostCalls.h"
#include "lifecycle/PresentFrame.h"
#include "tbTabulonInternals.h"

namespace {
// Replaces the selection of a text control with text, or selects all its text (text null).
bool editText(DesktopTextControl* control, const QString* text)
{
    if (!control)
        return false;
    if (text) {
        control->SelectedText(*text);
    } else {
        control->SelectionStart(0);
        control->SelectionLength(int(control->Text().size()));
    }
    return true;
}
} // namespace

// Each command goes on after the host's handler only while the grid shows the table it was asked of.
bool tbTabulonInternals::_EditCopy_Action()
{
    HostCalls host(*this);
    if (host.call([&] { return EditCopyHandler(); }) || host.ended())
        return true;
    // The editor's own text is the editor's to copy.
    if (!editingCell())
        iCopy();
    return true;
}

bool tbTabulonInternals::_EditCut_Action()
{
    HostCalls host(*this);
    if (host.call([&] { return EditCutHandler(); }) || host.ended())
        return true;
    // The edit ends first: its value must not land in a row that the cut removes or moves.
    endRunningEdit();
    if (!host.ended())
        iCut();
    return true;
}

bool tbTabulonInternals::_EditPaste_Action()
{
    HostCalls host(*this);
    if (host.call([&] { return EditPasteHandler(); }) || host.ended())
        return true;
    const Clipboard clipboard;
    if (!clipboard.TextAvailable())
        return false;
    const QString text = clipboard.Text();
    if (editingCell() && editText(host.call([&] { return iActiveCell(); }), &text))
        return true;
    if (host.ended())
        return true;
    iPaste();
    return true;
}

bool tbTabulonInternals::_EditSelectAll_Action()
{
    HostCalls host(*this);
    if (const std::optional<Pair> edited = editingCell();
        edited && editText(host.call([&] { return iActiveCell(); }), nullptr)) {
        if (!host.ended())
            iInvalidateCell(int(edited->Left), int(edited->Right));
        return true;
    }
    if (!host.call([&] { return SelectAll(); }) && !host.ended())
        iSelectAll();
    return true;
}

namespace {
bool isItem(const QString& name, const char* item)
{
    return name.compare(QLatin1String(item), Qt::CaseInsensitive) == 0;
}
} // namespace

bool tbTabulonInternals::handleMenuItem(const QString& name)
{
    if (isItem(name, "EditCopy"))
        return _EditCopy_Action();
    if (isItem(name, "EditCut"))
        return _EditCut_Action();
    if (isItem(name, "EditPaste"))
        return _EditPaste_Action();
    if (isItem(name, "EditSelectAll")) {
        const HostCalls host(*this);
        const bool handled = _EditSelectAll_Action();
        if (!host.gridGone())
            presentFrameOfInput(*this);
        return handled;
    }
    return TarvoScrollingCanvas::handleMenuItem(name);
}

bool tbTabulonInternals::handlesMenuItem(const QString& name) const
{
    return isItem(name, "EditCopy") || isItem(name, "EditCut") || isItem(name, "EditPaste")
        || isItem(name, "EditSelectAll") || TarvoScrollingCanvas::handlesMenuItem(name);
}
