// Opening, closing and activation of the grid, and its answers to changes of the backing scale and of
// the theme.
//
// Opening takes the host's data source (with the columns and default row height set before), switches
// the canvas's layers on, reads the platform's colours and header, makes the two native objects
// (lifecycle/NativeHooks.h) and lays the grid out. Closing stops every timer of the engine and releases
// what opening made, so that nothing of the grid runs once its window is gone. Activation and
// deactivation switch the active look; deactivation also abandons a press-and-hold, a drag being
// prepared and an edit.
//
// Reads and writes: the data source binding, timers, windowState, the picture caches, rowDrag and
// pointer's press state, editing's editor, the copy separators.
#include "DataSource.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "lifecycle/NativeHooks.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <QWindow>

void tbTabulonInternals::Event_Opening()
{
    AcceptTextDrop();
    AcceptRawDataDrop(kRowsPayloadType);
    AcceptRawDataDrop(kCellsPayloadType);

    ClipScrollingLayerDrawing = false;
    UpdateSystemColors();
    AlignmentTypeHorizonal = AlignmentTypes::Start;
    AlignmentTypeVertical = AlignmentTypes::Start;
    Interpolation(false);
    UseOverlayLayer = true;
    UseScrollingLayer = true;
    RenderingMode(RenderingModes::Direct);

    // The host's data source takes over what was set on the control before opening. The host's events here
    // may close the grid again, which ends the opening.
    HostCalls host(*this);
    if (std::shared_ptr<tbDataSource> source = host.call([&] { return getDataSource(); })) {
        if (source != iDataSource) {
            if (iDataSource->ColumnCount() > 0)
                source->shareColumnsOf(*iDataSource);
            if (iDataSource->DefaultRowHeight() >= 0)
                source->DefaultRowHeight(iDataSource->DefaultRowHeight());
        }
        iSetDataSource(source);
    }
    if (host.gridClosed())
        return;

    // Written directly: the size setter's work follows once everything is in place.
    geometryState.mScrollingLayerSize = Size(Width(), Height());
    if (!mInitialValue().isEmpty())
        LoadInitialValue();
    iUsesSystemHeaders(iUsesSystemHeaders());

    windowState.myThemeNotificationReceiver = new TarvoThemeNotificationReceiver(window(), this);
    windowState.hitTrackingView = new TarvoTabulonView(window(), this);
    if (const QWindow* handle = window()->windowHandle()) {
        // The focus moved by code within a window that is not active reaches the grid by no event: its
        // look (the selection's colour, the focus rectangle) is painted at once all the same.
        windowState.focusWatch = connect(handle, &QWindow::focusObjectChanged, this, [this] {
            if (isOpen && !isActiveWindow() && drawnLook() != renderCache.presentedLook)
                Invalidate();
        });
    }

    ParentForDrag(-1);
    if (settings.mCopyDelimiter.isEmpty())
        settings.mCopyDelimiter = QStringLiteral("\t");
    if (settings.mCopyLineBreak.isEmpty())
        settings.mCopyLineBreak = QStringLiteral("\r\n");

    host.call([&] { Opening(); });
    if (host.gridClosed())
        return;

    ScrollingLayerSize(ScrollingLayerSize());
    AdjustScrollingLayerSize();
    Calculate_cacheRowCount();
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    Calculate_ColumnWidths();
    timers.AddColumnCompleteTimer->Mode(1);
}

void tbTabulonInternals::Event_Closing()
{
    // A running edit ends as a lost focus ends it: what was typed is stored, not dropped with the editor.
    endRunningEdit();
    // A resize in progress ends with the window, and the host's data source is bound again.
    endColumnResize();
    // A live container hands its values back to its row before the grid lets it go.
    parkContainers();
    // Rows lifted for a reorder go back to their places: the table may outlive the grid, in another.
    cancelRowLift();
    const HostCalls host(*this);
    host.call([&] { Closing(); });
    if (host.gridGone())
        return;
    editing.Edit.clear();
    isOpen = false;
    // Every timer, also a pending column completion, sort or row drain: none of them may reach a grid
    // whose window is gone.
    for (TimerTVK* timer : { timers.AddRowCompleteTimer.get(), timers.AddColumnCompleteTimer.get(),
             timers.ChangeTimer.get(), timers.HoldingTimer.get(), timers.HoveringTimer.get(),
             timers.SortTimer.get(), timers.RowInvalidateTimer.get(), timers.zoomRerenderTimer.get(),
             timers.CellWidthFitTimer.get() })
        timer->Mode(0);

    // The native objects go, and their entries with them: no callback finds this grid again.
    disconnect(windowState.focusWatch);
    if (windowState.myThemeNotificationReceiver)
        windowState.myThemeNotificationReceiver->release();
    if (windowState.hitTrackingView)
        windowState.hitTrackingView->release();
    // A live resize in progress ends with the window.
    if (IsLiveResizing())
        IsLiveResizing(false);
    closeDateChooser();
    endDateChooser();
    releaseContainers();
    iDataSource->removeHost(this);
}

void tbTabulonInternals::Event_Activated()
{
    iInvalidateHeader();
    pointer.inDoubleClick = false;
    UpdateContainers();
    if (!isOpen)
        return;
    Invalidate();
    isActive(true);
    HostCalls(*this).call([&] { Activated(); });
}

void tbTabulonInternals::Event_Deactivated()
{
    // Outside opening and closing there is no press, drag or edit to abandon, and no host to tell.
    if (!isOpen)
        return;
    // The heading takes the inactive colours; what it shows, and so its height, stays: it is drawn anew,
    // not measured (a window closing deactivates its grids while its own handlers are going).
    layoutCache.headingspace = -1;
    maps->RenderedHeading.emplace();
    Refresh(false);
    AdjustVibrantHeader();
    timers.HoldingTimer->Mode(0);
    rowDrag.DraggingRows.clear();
    reset_rowtops(0);
    rowDrag.DraggingRowsImage.reset();
    pointer.LastClickedCell.reset();
    endRunningEdit();
    // A date chooser goes with the window's activation, and with it the routing of the keys to it.
    if (editing.dateChooserCell)
        endDateChooser();
    rowDrag.DropInsertionAfterRow = -2;
    ParentForDrag(-1);
    UpdateContainers();
    Refresh(false);
    HostCalls(*this).call([&] { Deactivated(); });
}

void tbTabulonInternals::Event_BackingScaleChanged(double scale)
{
    InvalidateAllCells();
    renderCache.RowPictureCache.clear();
    for (auto& look : controlImages.CheckBoxPictures) {
        for (std::shared_ptr<Picture>& picture : look)
            picture.reset();
    }
    controlImages.PopupArrowsImage.reset();
    controlImages.PopupCalImage.reset();
    iInvalidateHeader();
    renderCache.gridH.reset();
    renderCache.GridV.reset();
    layoutCache.CachedColumnWidths.clear();
    const HostCalls host(*this);
    host.call([&] { BackingScaleChanged(scale); });
    if (host.gridClosed())
        return;
    AdjustScrollingLayerSize();
    Refresh(false);
}

void tbTabulonInternals::Event_ThemeChanged()
{
    InvalidateAllCells();
    doRaiseThemechanged();
}

void tbTabulonInternals::doRaiseThemechanged()
{
    // Reading the appearance raises the canvas's theme event, which comes back here.
    if (windowState.inThemeChanged)
        return;
    const QScopedValueRollback<bool> guard(windowState.inThemeChanged, true);
    UpdateDarkMode();
    UpdateSystemColors();
    UpdateBorderColor();
    controlImages.CHeckBoxImageValid = false;
    controlImages.PopupArrowsImage.reset();
    const HostCalls host(*this);
    host.call([&] { ThemeChanged(); });
    if (!host.gridClosed())
        iRedraw();
}
