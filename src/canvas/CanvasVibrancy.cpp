// Vibrancy: a view behind the control, or behind all of its window's content, through which what lies
// behind is meant to show where the control paints its background clear (the grid does so while
// hasVibrancy is set). On request the top 22 pixels of the window count as lying under its title bar
// (HasFullSizeContentView) and get a strip of their own in front; the window's frame itself stays as
// the window manager draws it.
//
// The views are NativeVisualEffectViews (src/native): a translucent fill of the system's window colour,
// as nothing can be blurred here. Materials are kept and answered as the system numbers them; the
// Default material maps to ContentBackground for the control's view and to UnderWindowBackground or
// WindowBackground for the window-wide one. Once made, a view lives as long as the window (the control's
// own goes with the control) and follows the control's hidden state; a material of None changes nothing.
//
// Reads isOpen, isMojave and the control's locks; writes hasVibrancy, HasFullSizeContentView and the
// views of AppearanceState.
#include "DesktopWindow.h"
#include "NativeVisualEffectView.h"
#include "TarvoScrollingCanvas.h"

#include <QPointer>

namespace {
using Materials = TarvoScrollingCanvas::NSVisualEffectMaterials;
using View = NativeVisualEffectView;

const char* const titlebarViewName = "TarvoTitlebarVibrancy";
constexpr double titlebarHeight = 22;

qint64 materialNumber(Materials material)
{
    return qint64(material);
}

// Gives the control's view (or the window-wide one) a material, making the view on first use; Default
// stands for defaultMaterial. None leaves an existing view as it is.
void applyMaterial(TarvoScrollingCanvas& canvas, bool windowWide, Materials m, Materials defaultMaterial)
{
    if (m == Materials::None)
        return;
    QPointer<View>& view = windowWide ? canvas.appearanceState.NSVisualEffectViewWindow
                                      : canvas.appearanceState.NSVisualEffectView;
    if (!view)
        canvas.EnableVibrancy(false, windowWide, 0, Materials::Default);
    if (view)
        view->setMaterial(
            canvas.isMojave ? materialNumber(m == Materials::Default ? defaultMaterial : m) : 1);
}

// The view's resizing from the control's locks, per axis: not locked at the start, the margin before it
// gives; locked at both ends, its extent gives; locked at the start only, the margin after it gives.
int resizingMaskFor(const DesktopUIControl& control)
{
    int mask = 0;
    if (!control.LockLeft())
        mask |= View::FlexibleLeftMargin;
    else if (control.LockRight())
        mask |= View::WidthSizable;
    else
        mask |= View::FlexibleRightMargin;
    if (!control.LockTop())
        mask |= View::FlexibleTopMargin;
    else if (control.LockBottom())
        mask |= View::HeightSizable;
    else
        mask |= View::FlexibleBottomMargin;
    return mask;
}
} // namespace

bool TarvoScrollingCanvas::EnableVibrancy(
    bool fullSizeContent, bool windowWide, int legacyAppearance, NSVisualEffectMaterials material)
{
    if (isMojave && material == NSVisualEffectMaterials::None)
        return false;
    if (!isOpen)
        return false;
    QWidget* window = this->window();
    QPointer<NativeVisualEffectView>& target
        = windowWide ? appearanceState.NSVisualEffectViewWindow : appearanceState.NSVisualEffectView;

    if (!target) {
        QWidget* superview = windowWide ? window : parentWidget();
        // A control that is a window of its own has nothing behind it to place a view in.
        if (!superview)
            return false;
        // The window's frame cannot be extended under its title bar here: its content stays below it.
        auto* view = new NativeVisualEffectView(
            windowWide ? Rect(0, 0, window->width(), window->height()) : Rect(x(), y(), width(), height()));
        view->setAutoresizingMask(
            windowWide ? View::WidthSizable | View::HeightSizable : resizingMaskFor(*this));
        view->setBlendingMode(0);
        if (windowWide) {
            view->addToSuperview(superview, View::Position::Below, nullptr);
        } else {
            // Directly behind the control in a window; at the back of a container or another control.
            const bool inWindow
                = qobject_cast<DesktopWindow*>(superview) && !qobject_cast<DesktopContainer*>(superview);
            view->addToSuperview(superview, View::Position::Below, inWindow ? this : nullptr);
            // Behind the control wherever it goes; the control's frame is in its parent's coordinates,
            // which lie below a window's menu bar.
            view->followFrameOf(this);
            // The control's view would be left behind nothing once the control is gone.
            connect(this, &QObject::destroyed, view, &QObject::deleteLater);
        }
        target = view;
    }

    if (!isMojave)
        target->setMaterial(materialNumber(Materials::Titlebar));
    else if (material == NSVisualEffectMaterials::Default)
        target->setMaterial(
            materialNumber(windowWide ? Materials::UnderWindowBackground : Materials::ContentBackground));
    else
        target->setMaterial(materialNumber(material));

    if (fullSizeContent) {
        HasFullSizeContentView = true;
        // One strip per window: another request reconfigures it rather than laying a second one over it.
        auto* strip
            = window->findChild<NativeVisualEffectView*>(titlebarViewName, Qt::FindDirectChildrenOnly);
        if (!strip) {
            strip = new NativeVisualEffectView(Rect(0, 0, window->width(), titlebarHeight));
            strip->setObjectName(titlebarViewName);
            strip->setAutoresizingMask(View::WidthSizable | View::FlexibleBottomMargin);
            strip->setBlendingMode(1);
            strip->addToSuperview(window, View::Position::Above, nullptr);
        }
        strip->setMaterial(isMojave ? materialNumber(Materials::Titlebar) : legacyAppearance);
    }

    hasVibrancy = true;
    doHideVisualEffectView();
    return true;
}

void TarvoScrollingCanvas::NSVisualEffectMaterial(NSVisualEffectMaterials m)
{
    appearanceState.mNSVisualEffectMaterial = m;
    applyMaterial(*this, false, m, Materials::ContentBackground);
}

void TarvoScrollingCanvas::NSVisualEffectMaterialWindow(NSVisualEffectMaterials m)
{
    appearanceState.mNSVisualEffectMaterialWindow = m;
    applyMaterial(*this, true, m, Materials::WindowBackground);
}

void TarvoScrollingCanvas::adjustVibrantView()
{
    // The parent's own coordinates, as the view's frame is in them (a window's lie below its menu bar).
    if (appearanceState.NSVisualEffectView)
        appearanceState.NSVisualEffectView->setFrame(Rect(x(), y(), width(), height()));
}

void TarvoScrollingCanvas::doHideVisualEffectView()
{
    // The control's own hidden flag: a hidden enclosing view hides the vibrancy view with it anyway.
    if (appearanceState.NSVisualEffectView)
        appearanceState.NSVisualEffectView->setHidden(isHidden());
}
