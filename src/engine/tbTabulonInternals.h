// tbTabulonInternals: the grid engine. It draws a table of rows and columns on the scrolling canvas,
// reads and changes the table through its data source (tbDataSource), answers the mouse and the
// keyboard, edits cells in place, and exchanges data with the clipboard, printers and files. The public
// control Tabulon derives from it and forwards its methods to the i... operations declared here.
//
// The class is declared here once; its member functions are defined one family per file under
// src/engine/<concern>/. Each section of member functions below names its file; a family adds its
// declarations to its own section only. The state the families share is grouped in plain structs by
// concern, declared in state/ and held by value in the State section; the dictionaries and caches that
// hold per-row and per-cell entries live in EngineMaps.h, which only the engine's own files include.
// The families, by folder, then the helpers each folder holds besides (classes and free functions of
// their own, no members of this class):
//
//   lifecycle/  EngineConstruction  construction, defaults, the canvas's events taken
//               Lifecycle           opening, closing, activation, backing scale, theme change
//               DataSourceBinding   binding a data source, its six notifications, selection receivers
//               NativeHooks         live resize, tool tips, the inert hooks of other systems
//               DeferredWork        the completion timers: rows, columns, Change, sort, zoom, invalid rows
//               AnimationFrames     cell-height, drag-gap and folder animation frames
//               Invalidation        redraw requests: a row, a cell, the header, every row, everything
//               Settings            grid-wide settings and their redraw effects
//               SystemColors        system and theme colours, the colour settings
//               HeaderSettings      heading and group-row settings
//               helpers: NativeHooks.h
//   model/      Sorting, Folders, CheckBoxes, CellValues, CellAppearance, CellObjects, Rows, Columns,
//               InitialValue, RowAttributes, Selection, FocusedCell
//   geometry/   ColumnMap, HeadingBand, RowTops, LockedRows, ColumnWidths, LayerSize, Spans, CellRects,
//               ColumnPositions, HitTest, ScrollIntoView, Navigation, ColumnResize, ResizeResponse,
//               Paging, EffectiveRowHeight
//               helpers: ColumnWidthLayout, RowTopIndex, ZoomDivisor.h
//   paint/      ScrollingLayerPass, RowPaint, RowCacheUpkeep, OverlayLayers, FolderAnimationImage,
//               GridRects, RegionFinishing, CellBorders, Lines, FocusRect, Shadows, TextDrawing,
//               TextMeasure
//               helpers: ScrollingLayerFrame.h, CellBorders.h, Lines.h
//   cells/      CellBackground, CellContent, CellPicture, NativeControlImages, HeaderCell,
//               HeaderSegment, CellContainers
//               helpers: CellContentRenderer.h with CellHierarchy and CellControls (the cell content
//               renderer's other parts)
//   imagery/    RowSegments, AlternatingRows, StaticHeader, TranslucentHeader, GridViewHitTest,
//               ChildRowsImage, ColumnPicture, ColumnOverlays, DraggedRowsImage
//               helpers: UnfinishedPicture.h
//   input/      MousePress, MouseRelease, MouseDrag, ColumnGestures, RowLift, HeldGestures, Hover,
//               DoubleClick, ContextualMenus, Keyboard, Focus, DragAndDrop, PopupChoice, EditMenu
//               helpers: CellUnderPointer.h
//   editing/    InPlaceEditing, EditorEvents, Popups, DateCells, ContainersInGrid
//               helpers: CellContainer (the public cell container), tbCellEdit (the in-place
//               editor), TarvoDatePicker
//   exchange/   Clipboard, Paste, XmlEntryPoints, DatabaseImport, Printing, PdfOutput
//               helpers: PasteText, ExchangePayload.h, PrintSupport.h, PDF_Info_TVK.h
//   state/      Settings.h, Timers.h, ModelState.h, LayoutCache.h, RenderCaches.h, Animations.h,
//               PointerState.h, EditSession.h, WindowState.h
//   (engine)    ColumnNumbers.h (public and data-source column numbers), EngineMaps.h
//
// Words used in a precise sense throughout the engine:
//   row              a row index: the 0-based position in the data source's display order. Rows are
//                    never translated; a row outside 0 ... Count - 1 reads defaults and ignores writes.
//   row ID           the data source's 32-bit identity of a row (RowID, RowByID); 0 belongs to no row.
//                    Caches that must survive a change of row order are keyed by row ID.
//   public column    the column number callers give: a display position, or the insertion-order number
//                    while iAccessColumnsByInsertionOrder is on. mapColumn turns it into a data-source
//                    column (the position in the data source's column list), mapColumnGet back.
//   engine cell key  Make_cellKey: the row (or its ID) in the low 32 bits, the column (or its mapped
//                    number) in the high 32 bits. Not the data source's cell key (row ID, column ID).
//   grid cell key    the painting's key of a cell: (iColumnCount + 1) x row + column.
//   hidden           a row or column that the data source marks hidden: it takes no space. A row that is
//                    merely outside the view is "scrolled out", never "hidden".
//   view pixels,     as the canvas defines them (TarvoScrollingCanvas.h); "zoomed" content units are
//   content coords   content coordinates times lZoom.
//   open             the canvas's isOpen: from the control's opening until its closing.
//   queue, drain     iInvalidateRow files a row ID in InvalidRows; the drain drops the pictures of the
//                    queued rows and asks for their repaint once (1 ms later, or at the next paint).
//   drop (pictures)  take cached row or header pictures out of their caches so they are drawn afresh.
//
// Events. The 102 engine events are the members of the Events section; a raise without a handler answers
// False, 0 or null and leaves reference arguments as they were. The engine takes the canvas's events
// in its constructor and handles them in its Event_... members; an engine event of the same name as a
// canvas event hides the canvas's, so a host always reaches the engine's. Where an event shares a name
// with an inherited method it carries the suffix Event: PageDownEvent, PageLeftEvent, PageRightEvent,
// PageUpEvent. The handlers Event_Opening, Event_Closing, Event_MouseDown ... Event_DragOver, which
// answer the canvas's plain events, hide the canvas's framework-side methods of the same names.
#pragma once

#include "CellInfo.h"
#include "ColumnNumbers.h"
#include "DataSource.h"
#include "HostView.h"
#include "ListSelection.h"
#include "Pair.h"
#include "TabulonEnumerations.h"
#include "TarvoScrollingCanvas.h"
#include "geometry/RowTopIndex.h"
#include "lifecycle/HostCalls.h"
#include "state/Animations.h"
#include "state/EditSession.h"
#include "state/LayoutCache.h"
#include "state/ModelState.h"
#include "state/PointerState.h"
#include "state/RenderCaches.h"
#include "state/Settings.h"
#include "state/Timers.h"
#include "state/WindowState.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DesktopContainer;
class DesktopTextControl;
class RowSet;
class TextEncoding;
class Graphics;
class PDF_Info_TVK;
class Picture;
class QDateTime;
class QDomDocument;
class TarvoTabulonView;
class TarvoThemeNotificationReceiver;
class TimerTVK;
class tbCellEdit;
class tbDataSource;
struct ColumnResizeStandIn;
struct EngineMaps;
struct PaintedRow;
struct ScrollingLayerFrame;

namespace TarvoTabulon {
class CellContainer;
class ListColumn;
class OptionList;
} // namespace TarvoTabulon

class tbTabulonInternals : public TarvoScrollingCanvas,
                           public HostView,
                           public listSelectionNotifier,
                           public TarvoTabulon::TabulonEnumerations {
    Q_OBJECT

public:
    using CellContainer = TarvoTabulon::CellContainer;
    using CellInfo = TarvoTabulon::CellInfo;
    using ListColumn = TarvoTabulon::ListColumn;
    using OptionList = TarvoTabulon::OptionList;

    explicit tbTabulonInternals(QWidget* parent = nullptr);
    ~tbTabulonInternals() override;

    // =============================================================================================
    // Events, in the engine's (alphabetical) order. Rows are rows and columns public columns as the
    // raising operation has them; x and y are in the coordinates of the layer that raised the event.

    Event<void()> Activated;
    // The scroller area; the handler may change it in place.
    Event<void(Rect& bounds)> AdjustScrollerBounds;
    Event<void(double scale)> BackingScaleChanged;
    Event<void(int row, int column)> CellAction;
    // True: the cell's default background is not drawn.
    Event<bool(Graphics& g, int row, int column)> CellBackgroundPaint;
    Event<void(int row, int column, bool value)> CellCheckboxAction;
    // True consumes the press: only the drag cell is recorded.
    Event<bool(int row, int column, int x, int y)> CellClick;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& base, int row, int column, int x, int y)>
        CellConstructContextualMenu;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& item, int row, int column)> CellContextualMenuAction;
    // True: the engine's own end of editing is skipped.
    Event<bool(int row,
        int column,
        EditorActions action,
        const QString& text,
        QVariant& value,
        bool& leaveEditor,
        bool& closeEditor)>
        CellDidEdit;
    Event<bool(int row, int column)> CellDoubleClick;
    Event<bool(int row, int column, const std::shared_ptr<DragItem>& item, DragItem::Types action)>
        CellDropObject;
    Event<void(int row, int column)> CellGotFocus;
    // editor: the in-place editor's text control, null when the key reaches the focused cell.
    Event<bool(int row, int column, const QString& key, DesktopTextControl* editor)> CellKeyDown;
    Event<void(int row, int column)> CellLostFocus;
    Event<void(int row, int column, int x, int y)> CellMouseDrag;
    Event<void(int row, int column)> CellMouseEnter;
    Event<void(int row, int column)> CellMouseExit;
    Event<void(int row, int column, int x, int y)> CellMouseMove;
    // True: the choice is not stored in the cell.
    Event<bool(const std::shared_ptr<OptionList>& options, int row, int column)> CellPopupMenuAction;
    Event<void(int row, int column)> CellTextChange;
    // x and width: the text's left and the width left for it; baseline: the raising renderer's.
    Event<bool(Graphics& g, int row, int column, double& x, int baseline, double& width)> CellTextPaint;
    // True cancels the edit; otherwise the editor opens with text.
    Event<bool(int row, int column, const QVariant& value, QString& text)> CellWillEdit;
    Event<void()> Change;
    Event<bool(int column, CheckboxStates& state)> CheckAllChecked;
    Event<void()> Closing;
    Event<void(int row)> CollapseRow;
    Event<bool(int column)> ColumnDrag;
    Event<bool(int column, int newIndex)> ColumnDragTo;
    Event<void(int oldIndex, int newIndex)> ColumnReorder;
    Event<void(int column)> ColumnResize;
    // True: result holds the comparison of the two rows.
    Event<bool(int row1, int row2, int column, int& result)> CompareRows;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& base, int x, int y)> ConstructContextualMenu;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& item)> ContextualMenuItemSelected;
    Event<void()> Deactivated;
    Event<void(CellContainer* container)> DepopulateCell;
    Event<bool(Graphics& g, int row, int& x, int& y, int& width, int& height)> DisclosureWidgetPaint;
    Event<bool(int x, int y)> DoublePressed;
    // source: the grid that received the drop. takeOut: the selected rows leave the source grid.
    Event<bool(const std::shared_ptr<DragItem>& item,
        tbTabulonInternals* source,
        DragItem::Types action,
        bool& takeOut)>
        DragAccepted;
    Event<bool(const std::shared_ptr<DragItem>& item, const QList<Pair>& cells)> DragCells;
    Event<bool(const QList<int>& rows, const std::shared_ptr<DragItem>& item, bool& takeOut)> DragOut;
    // row, column: the cell under the pointer (public column), -1 when none. True refuses the drop there.
    Event<bool(int row, int column, const std::shared_ptr<DragItem>& item, DragItem::Types action)> DragOver;
    Event<bool(const QList<int>& rows, int insertionIndex)> DragReorderRows;
    Event<void(const QList<int>& rows, bool& remove)> DragReorderRowsOut;
    Event<bool(const std::shared_ptr<DragItem>& item, const QList<int>& rows, bool& takeOut)> DragRows;
    Event<bool(Graphics& g, const Rect& r, int row, int column)> DrawCellRect;
    Event<bool(int& row, int& column, const std::shared_ptr<DragItem>& item)> DropCells;
    Event<void(const std::shared_ptr<DragItem>& item, DragItem::Types action)> DropObject;
    Event<bool(int& insertionIndex, const std::shared_ptr<DragItem>& item)> DropRows;
    Event<bool()> EditCellPaste;
    Event<bool()> EditCopyHandler;
    Event<bool()> EditCutHandler;
    Event<bool()> EditPasteHandler;
    Event<void(int row)> ExpandRow;
    Event<void()> FocusLost;
    Event<void()> FocusReceived;
    // True: text is what the cell shows.
    Event<bool(int row, int column, const QVariant& value, QString& text)> FormatCellText;
    // A data source answered here replaces the engine's at opening.
    Event<std::shared_ptr<tbDataSource>()> getDataSource;
    Event<bool(Graphics& g, int row, int column, const Rect& r)> GridlinePaint;
    // True: the engine does not sort by the column.
    Event<bool(int column)> HeaderPressed;
    Event<bool(Graphics& g, int column, int left, int width)> HeadingBackGroundPaint;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& base, int column, int x, int y)>
        HeadingConstructContextualMenu;
    Event<bool(const std::shared_ptr<DesktopMenuItem>& item, int column)> HeadingContextualMenuAction;
    Event<bool(Graphics& g, int column, double& x, double y, double& width)> HeadingTextPaint;
    // True: the engine does no key handling at all.
    Event<bool(const QString& key)> KeyDown;
    Event<void(const QString& key)> KeyUp;
    Event<void()> MenubarSelected;
    Event<bool(int x, int y)> MouseDown;
    Event<void(int x, int y)> MouseDrag;
    Event<void()> MouseEnter;
    Event<void()> MouseExit;
    Event<void(int x, int y)> MouseMove;
    Event<void(int x, int y)> MouseUp;
    Event<bool(int x, int y, double& deltaX, double& deltaY)> MouseWheel;
    Event<void()> Opening;
    // True: handled, no scroll; otherwise the engine adjusts target before the canvas scrolls to it.
    Event<bool(Rect& target)> PageDownEvent;
    Event<bool(Rect& target)> PageLeftEvent;
    Event<bool(Rect& target)> PageRightEvent;
    Event<bool(Rect& target)> PageUpEvent;
    Event<bool(Graphics& g, int row, int column, int& width)> PaintDatePickerIcon;
    Event<bool(Graphics& g, const Rect& area, double scale, double x, double y)> PaintOverlayLayer;
    // The canvas's arguments as it passes them; True: the canvas does not draw that scroller.
    Event<bool(Graphics& g,
        bool vertical,
        const Rect& bounds,
        const Rect& thumb,
        double maximum,
        double value,
        bool hovered,
        bool dragging)>
        PaintScroller;
    Event<bool(Graphics& g, const DoubleRect& area, double scale, double x, double y)> PaintScrollingLayer;
    Event<void(CellContainer* container)> PopulateCell;
    // minimum and maximum bound the chooser's dates (null: no bound); flag goes to the chooser.
    Event<void(int row, int column, QDateTime& minimum, QDateTime& maximum, bool& flag)> prepareDatePicker;
    Event<bool(Graphics& g, const CellInfo& info)> PrintCell;
    Event<bool(Graphics& g, const CellInfo& info)> PrintCellBG;
    Event<void(const QList<CellInfo>& cells)> PrintCellBorders;
    // A picture answered here replaces the engine's image of the dragged rows.
    Event<std::shared_ptr<Picture>(const QList<int>& rows)> RenderDraggedRows;
    Event<void()> Resized;
    Event<void()> Resizing;
    // Invalidating this row while the handler runs has no effect.
    Event<void(int row)> RowWillRender;
    Event<void(bool vertical, bool horizontal)> ScrollabilityChanged;
    Event<void(int deltaX, int deltaY)> Scrolled;
    Event<void()> ScrollingLayerSizeChanged;
    Event<bool()> SelectAll;
    Event<void()> SelectionChanged;
    // True: the handler sorted the rows; the engine does not.
    Event<bool(int column)> SortColumn;
    Event<bool(Graphics& g, Rect& r, int column, bool& ascending)> SortIndicatorPaint;
    Event<void()> ThemeChanged;
    Event<void(int row, int column, int columnStep, int rowStep, int& nextRow, int& nextColumn)>
        WillNavigateToCell;
    Event<void()> ZoomChanged;

    // =============================================================================================
    // Construction (lifecycle/EngineConstruction.cpp)

    // =============================================================================================
    // Opening, closing and activation (lifecycle/Lifecycle.cpp)

    void Event_Opening();
    void Event_Closing();
    void Event_Activated();
    void Event_Deactivated();
    void Event_BackingScaleChanged(double scale);
    void Event_ThemeChanged();
    // The answer to a change of appearance or of the system colours: reads both again, raises
    // ThemeChanged and redraws everything. A change arriving while one is handled does nothing.
    void doRaiseThemechanged();

    // =============================================================================================
    // Data-source binding and notifications (lifecycle/DataSourceBinding.cpp)

    // Binds source (a new empty data source for null): the old one stops notifying this engine.
    void iSetDataSource(std::shared_ptr<tbDataSource> source);
    // While a column resize runs on a temporary data source, the real one: its changes are heard.
    tbDataSource* boundDataSource() const override
    {
        return columnDrag.DataSourceTempStorageForResizing ? columnDrag.DataSourceTempStorageForResizing.get()
                                                           : iDataSource.get();
    }
    void HandeDataSource_CellChanged(int row, int column, bool scrollIntoView) override;
    void HandeDataSource_ColumnAdded(int column) override;
    void HandeDataSource_CountChanged() override;
    void HandeDataSource_DataChanged() override;
    void HandeDataSource_RowChanged(int row, bool scrollIntoView) override;
    void HandeDataSource_SelectionChanged() override;
    void HandeDataSource_RowAltered(int row) override;
    void HandeDataSource_HeightsChanged(int row) override;
    // Appends; a receiver added twice is told twice.
    void AddListSelectionNotificationReceiver(
        const std::shared_ptr<listSelectionNotificationReceiver>& receiver) override;

    // =============================================================================================
    // Native window hooks and tool tips (lifecycle/NativeHooks.cpp)

    // The platform's colours changed: the receiver's engine reads them again (doRaiseThemechanged).
    static void NotificationDelegate(TarvoThemeNotificationReceiver* receiver);
    // The window's live resize started or ended, as the engine's hit-tracking view saw it.
    static void Mac_StartLiveResize(TarvoTabulonView* view);
    static void Mac_EndLiveResize(TarvoTabulonView* view);
    bool IsLiveResizing() const { return windowState.mIsLiveResizing; }
    // Every assignment empties the cached column pictures.
    void IsLiveResizing(bool value);
    // True: the canvas draws the grid's layers directly, never from layer images, whatever its
    // RenderingMode.
    bool isvectormode() const { return true; }
    bool isVectorMode() override { return isvectormode(); }
    // The body between the fixed bands, whose pixels a scroll moves while nothing else changed
    // (ScrollingLayerPass.cpp).
    std::optional<Rect> scrollingBand(double dx, double dy, std::vector<Rect>& paintAnew) override;
    // Only the host's PaintScroller draws bars: the grid's PaintScrollers draws none.
    bool handlerDrawsScrollers() override { return PaintScroller.isImplemented(); }
    // Makes text the control's tool tip; empty removes it. A text equal to the current tip but for letter
    // case changes nothing.
    void SetHelpTag(const QString& text);
    // Other systems' hooks, inert here.
    static bool isOpaqueHandler(void*, void*) { return false; }
    static bool isWin7() { return false; }
    static qint64 winProcCallback(void*, quint32, quint64, void*) { return 0; }
    static qint64 winProcCallbackWindow(void*, quint32, quint64, void*) { return 0; }

    // The Linux build's hooks (imagery/TranslucentHeader.cpp). Where Qt has their role, they serve it:
    // a colour record of 16-bit channels becomes a Color, and a change of the grid's style (Qt's
    // StyleChange, as GTK 3's style update) reaches gtk3_theme_callback with the engine's theme receiver,
    // which has the engine draw its controls anew (doRaiseThemechanged). The others stand by name: Qt
    // hands the grid its window's events, follows the desktop's theme for it (NotificationDelegate)
    // and places and answers its popup menus (NativePopupMenu.h) itself.
    struct GDKColor {
        quint32 pixel = 0;
        quint16 red = 0;
        quint16 green = 0;
        quint16 blue = 0;
    };
    // Opaque, each channel scaled to 8 bits and rounded; the pixel value is not used.
    Color gdkColorToColor(const GDKColor& colour);
    static quint32 gdk_event_filter(void*, void*, void*) { return 0; }
    static void gkt_positionMenu(void*, int&, int&, bool&, void*) { }
    static void gtk3_theme_callback(void* widget, void* receiver);
    static void gtk_callback(void*, void*) { }
    static void gtk_popupmenu_callback(void*, void*) { }
    static void gtk_theme_callback(void*, void*, void*) { }

    // =============================================================================================
    // Deferred-work timers (lifecycle/DeferredWork.cpp). Each is armed by setting its timer's Mode to 1:
    // a burst of arming runs the work once, one period after the first.

    // Also called directly, with AddRowCompleteTimer, by whatever needs the row layout complete now;
    // that cancels the pending firing. timer must not be null.
    void HandleTimer_AddRowComplete(TimerTVK* timer);
    // Arms AddRowCompleteTimer for rows that changed, and asks for the frame that shows them: the
    // refresh pass completes the rows first (Event_doPreRender).
    void completeRowsSoon();
    // Arms AddRowCompleteTimer for a change that needs the rows laid out anew.
    void armRowCompletion();
    // Runs a pending completion now, as a turn of its own: a frame (its pre-render and its paint pass),
    // an output and the programs that take the grid's turns for it call it. A sorted grid's completion
    // merges a bounded number of the rows appended since into place (kMergedAtOnce) and arms itself again
    // for the rest; all: until every one is in place (an output prints the grid as it stands).
    void finishPendingRows(bool all = false);
    // What the geometry's readers (the hit tests, the cell rectangles) run first: a pending completion
    // lays the rows out where they stand and moves none of them. Rows waiting to be merged or sorted into
    // place stay where the screen shows them until the completion's turn (its timer, a frame), so that a
    // click, a key or an edit finds the rows the user saw.
    void layOutPendingRows();
    // Whether the rows keep their order now: a RowOrderHold lives, or a press on the grid is held (from
    // the press to its release a gesture acts on the rows as they were when it began), or a hold that ends
    // by itself: the double-click interval after a press, a page's scroll on its way, a key's frame until
    // it is painted.
    bool rowOrderHeld();
    // Holds the rows' order for the frame a key asked for (while its paint awaits), which then shows the
    // rows as the key found them: a share waiting comes in at a turn after that paint.
    void holdRowOrderForKeysFrame();
    // The holds of those whose end is an event: a RowOrderHold lives, or a press is held. The end of
    // one arms the completion again; while only the others hold, the completion asks again at each period.
    bool rowOrderHeldUntilEvent();
    // A turn of the completion finds nothing to do: the rows are laid out, and only their move waits,
    // still held. The timer's firing and finishPendingRows skip it; the hold's end arms the timer again.
    bool rowCompletionTurnHeld();
    // AddRowCompleteTimer's firing: the completion, or while the move is held, nothing, the timer armed
    // again where the hold ends by itself.
    void takeRowCompletionTurn(TimerTVK& timer);
    // Holds the rows' order while it lives (the handling of an input event, a reader's completion); the
    // last hold to end, with no press held, lets the move it held back come at the completion's next turn.
    class RowOrderHold {
    public:
        explicit RowOrderHold(tbTabulonInternals& grid);
        ~RowOrderHold();
        RowOrderHold(const RowOrderHold&) = delete;
        RowOrderHold& operator=(const RowOrderHold&) = delete;

    private:
        QPointer<tbTabulonInternals> grid;
    };
    // The rows appended to a sorted grid that one completion merges into place at most, so that a load
    // into a sorted grid of many rows shares the window's turns with it.
    static constexpr int kMergedAtOnce = 4096;
    // Runs a pending column completion now.
    void finishPendingColumns();
    // Whether what the grid shows is still to change by itself: deferred work or a repaint armed, an
    // animation running or a live resize not yet ended. Not the timers that wait on the user (a held
    // press, a hover, a drag's scrolling). A picture of a window waits until no grid has any.
    bool hasDeferredWork() const;
    void HandleTimer_AddColumnComplete(TimerTVK* timer);
    // The scrolling-layer paint calls it with no timer to drain the queue before it draws rows.
    void HandleTimer_InvalidateRows(TimerTVK* timer);
    void HandleTimer_RaiseChange(TimerTVK* timer);
    void HandleTimer_SortTimer(TimerTVK* timer);
    void HandleTimer_ZoomReRender(TimerTVK* timer);
    // True while any engine runs HandleTimer_AddRowComplete's pass.
    static bool addRowCompleteRunning() { return sAddRowCompleteRunning; }

    // =============================================================================================
    // Animation frames (lifecycle/AnimationFrames.cpp)

    // One frame of each animation, run by the pre-render step while its flag is set: the progress from
    // the time since the start, eased, is stored or applied and what moved is redrawn; once the
    // duration is over the final state is written and the flag cleared.
    void HandleTimer_CellHeightAnimation();
    void HandleTimer_DragRowAnimation();
    void HandleTimer_FolderAnimation();
    // Progress after t of a duration d (one unit): quartic and quadratic ease-in-out. Past the middle a
    // value outside 0 ... 1 becomes 1; before it the value is not limited.
    static double Calculate_EaseInOut(double t, double d);
    static double Calculate_EaseInOutShort(double t, double d);

    // =============================================================================================
    // Invalidation and redraw requests (lifecycle/Invalidation.cpp). No operation that changes the
    // grid draws: it ends with one of these, and the canvas's next refresh pass draws.

    // Queues the row (by ID) when a scrolling picture of it is cached; ignored for the row whose
    // RowWillRender is running.
    void iInvalidateRow(int row);
    // The rows low ... high, as iInvalidateRow queues each; a range of millions costs what the cached
    // rows and those in view cost.
    void invalidateRowRange(int low, int high);
    // The whole row: as iInvalidateRow(row).
    void iInvalidateCell(int row, int column);
    // key: row in the low 32 bits, column in the high 32 bits, both as given. Drops the row's pictures
    // now and repaints the cell's band.
    void iInvalidateCell(qint64 key);
    // Drops the row's pictures now and repaints its band; never throws.
    void InvalidateRowImmediatly(int row);
    void iInvalidateHeader();
    // As iInvalidateHeader, but the heading is measured where its height is next read (a notice's look:
    // a batch of column changes measures once).
    void markHeaderStale();
    // Drops every row picture (nothing while the control is not open).
    void InvalidateAllCells();
    void iRerender();
    // Drops everything and repaints before it returns.
    void iRedraw();
    // After the columns' order, widths or set changed, as at the end of a heading drag: the gestures held
    // move with their columns (followColumns), the covered cells are found again (they are kept by
    // display column), the widths and the check boxes' hit rectangles dropped, the heading and every row
    // drawn afresh. Every change of the columns ends here; a span set on one cell finds that cell's
    // covered cells alone, which keeps them as a whole search finds them.
    void columnsRearranged();

    // =============================================================================================
    // Engine settings (lifecycle/Settings.cpp). Every value is stored as given; each assignment asks
    // for the redraw its change needs and no more.

    // The data source's field, shared by the views of one data source; nothing is redrawn.
    bool iAutomaticCheckBoxes();
    void iAutomaticCheckBoxes(bool value);
    int iCellPadding() const { return settings.miCellPadding; }
    void iCellPadding(int value);
    bool iCellSelectionMode() const { return settings.mCellSelectionMode; }
    // A change of mode first clears the selection, under the old mode.
    void iCellSelectionMode(bool value);
    // The template column new columns copy; made on first read from ListColumn's defaults, and private
    // to this grid.
    std::shared_ptr<ListColumn> iColumnDefaults();
    // Null: the next read makes a new template.
    void iColumnDefaults(std::shared_ptr<ListColumn> column);
    bool iColumnsResizable() const { return settings.mmColumnsResizable; }
    // Reaches the template only: columns that exist keep their own setting.
    void iColumnsResizable(bool value);
    // Seconds; the press-and-hold and edit-delay timers take them as their periods.
    double iDragDelay() const { return settings.mDragDelay; }
    void iDragDelay(double seconds);
    double iEditDelay() const { return settings.mEditDelay; }
    void iEditDelay(double seconds);
    bool iEraseBackground() const { return settings.miEraseBackground; }
    void iEraseBackground(bool value);
    // Points; the system size while none is set.
    double iFontSize();
    // Re-renders everything; an open editor takes the size at once.
    void iFontSize(double points);
    BorderStyles iGridLinesHorizontal() const { return settings.miGridLinesHorizontal; }
    void iGridLinesHorizontal(BorderStyles style);
    BorderStyles iGridLinesVertical() const { return settings.miGridLinesVertical; }
    void iGridLinesVertical(BorderStyles style);
    // Whether some folder row is not a group row: the data source answers from its rows, so an
    // assignment never changes what this reads. One that disagrees with the rows redraws everything.
    bool iHierarchical();
    void iHierarchical(bool value);
    bool iPaintEmptyRows() const { return settings.mPaintEmptyRows; }
    void iPaintEmptyRows(bool value);
    bool iTextBold() const { return settings.mTextBold; }
    void iTextBold(bool value);
    // The default font of cell text; "System" (stored empty) stands for the platform font.
    QString iTextFont();
    void iTextFont(const QString& name);
    bool iTextItalic() const { return settings.mTextItalic; }
    void iTextItalic(bool value);
    TextWrapModes iTextWrapMode() const { return settings.miTextWrapMode; }
    void iTextWrapMode(TextWrapModes mode);
    bool iUsesAlternatingRowColors() const { return settings.miUsesAlternatingRowColors; }
    void iUsesAlternatingRowColors(bool value);
    Alignments iVerticalAlignment() const { return settings.mVerticalAlignment; }
    void iVerticalAlignment(Alignments alignment);
    int ParentForDrag() const { return rowDrag.mParentForDrag; }
    // Does nothing while the control is not open; redraws the rows that gain and lose the highlight.
    void ParentForDrag(int row);
    // The font the system-colour refresh gives cell text while the host has chosen none; nothing of
    // the grid assigns it.
    QString SystemFont() const { return settings.mSystemFont; }
    void SystemFont(const QString& name) { settings.mSystemFont = name; }
    // The platform's standard font size in whole points: what a font size of 0 stands for.
    static int SystemFontSize();

    // =============================================================================================
    // System and theme colours (lifecycle/SystemColors.cpp)

    // Reads the platform's colours into SystemColorsDict and the platform colour fields, from the
    // control's own palette. A control in no shown window keeps an empty dictionary.
    virtual void UpdateSystemColors();
    // Copies the list colours in effect into the stored colour settings; no setter runs, nothing is
    // redrawn.
    void iCopySystemColors();
    bool iUsesSystemColors() const { return colours.mUsesSystemColors; }
    // Reads the platform's colours again; True also switches alternating rows on, and a change raises
    // ThemeChanged.
    void iUsesSystemColors(bool value);
    bool iUsesThemeHighlightColor() const { return colours.mUsesThemeHighlightColor; }
    void iUsesThemeHighlightColor(bool value);
    // The colour settings. Each answers the platform's colour while its switch is on (system colours;
    // for the selection colours the theme highlight; for the heading colours system headers), else the
    // stored colour adapted to dark mode.
    Color iTextColor();
    void iTextColor(Color c);
    Color iListBackgroundColorA();
    void iListBackgroundColorA(Color c);
    Color iListBackgroundColorB();
    void iListBackgroundColorB(Color c);
    Color iListDisabledTextColor();
    void iListDisabledTextColor(Color c);
    Color iListHighlightColor();
    void iListHighlightColor(Color c);
    Color iListHighlightedTextColor();
    void iListHighlightedTextColor(Color c);
    Color iListDisabledHighlightColor();
    void iListDisabledHighlightColor(Color c);
    Color iGridLinesHorizontalColor();
    void iGridLinesHorizontalColor(Color c);
    Color iGridLinesVerticalColor();
    void iGridLinesVerticalColor(Color c);
    Color iHeadingTextColor();
    void iHeadingTextColor(Color c);
    // Stored only: the change shows when something else redraws the heading.
    Color iHeadingDisabledTextColor();
    void iHeadingDisabledTextColor(Color c);
    Color iHeadingBGColor();
    void iHeadingBGColor(Color c);
    Color iHeadingSelectedBGColor();
    void iHeadingSelectedBGColor(Color c);
    Color iHeadingSelectedTextColor();
    void iHeadingSelectedTextColor(Color c);
    // With system headers: the heading text colour a quarter of the value scale brighter.
    Color iGroupHeadingTextColor();
    void iGroupHeadingTextColor(Color c);

    // =============================================================================================
    // Header and group-row settings (lifecycle/HeaderSettings.cpp). Every value is stored as given.

    bool iAutomaticHeaderHeight() const { return header.miAutomaticHeaderHeight; }
    void iAutomaticHeaderHeight(bool value);
    bool iColorIzedHeader() const { return header.mColorIzedHeader; }
    void iColorIzedHeader(bool value);
    bool iFlatHeader() const { return header.miFlatHeader; }
    void iFlatHeader(bool value);
    bool iFlatHeaderSeparators() const { return header.miFlatHeaderSeparators; }
    void iFlatHeaderSeparators(bool value);
    bool iHasHeading() const { return header.miHasHeading; }
    // Re-lays the grid out under the new heading space; the current value only marks the heading
    // space for measuring again.
    void iHasHeading(bool value);
    // "System" (stored empty) stands for the platform font.
    QString iHeadingFont() const;
    void iHeadingFont(const QString& name);
    // Points; the system size while none is set.
    int iHeadingFontSize() const;
    void iHeadingFontSize(int points);
    // False while system headers are on.
    bool iHeadingTextBold() const;
    void iHeadingTextBold(bool value);
    int iHeadingTextPadding() const { return header.mHeadingTextPadding; }
    void iHeadingTextPadding(int pixels);
    NSVisualEffectMaterials iNSVisualEffectMaterialHeader() const
    {
        return header.mNSVisualEffectMaterialHeader;
    }
    // None changes nothing but the stored value; any other material makes the translucent header.
    void iNSVisualEffectMaterialHeader(NSVisualEffectMaterials material);
    bool iUsesSystemHeaders() const { return header.mUsesSystemHeaders; }
    // Reads the platform's colours again; True also takes the platform header's font, size and height
    // (every time), and a change raises ThemeChanged while the old value still reads.
    void iUsesSystemHeaders(bool value);
    bool iUsesSystemSortIndicators() const { return header.mUsesSystemSortIndicators; }
    void iUsesSystemSortIndicators(bool value);
    bool iGroupHeadingBold() const { return header.miGroupHeadingBold; }
    void iGroupHeadingBold(bool value);
    // Points; the system size while none is set.
    int iGroupHeadingFontSize() const;
    void iGroupHeadingFontSize(int points);
    // The labels of a group row's hide and show link; empty stands for the localized "Hide" and "Show".
    // Nothing is redrawn.
    QString iGroupHideText() const;
    void iGroupHideText(const QString& text) { header.miGroupHideText = text; }
    QString iGroupShowText() const;
    void iGroupShowText(const QString& text) { header.miGroupShowText = text; }

    // =============================================================================================
    // Sorting (model/Sorting.cpp)

    // The sort key and direction live on the columns (SortDirection, HeadingType); the engine keeps the
    // sort column, in data-source numbering. None of the column and direction setters sorts.

    // doSort, allowed to scroll.
    void iSort();
    // One sort run: the host's SortColumn, else its CompareRows (when it answers the probe of rows 0 and
    // 1), else the data source's sort by the column's values; then row tops, spans and the layout are
    // renewed and the edited and last clicked cells follow their rows. A run started inside another
    // returns at once. scrollToFocus lets it bring the edited, focused or last clicked row into view.
    // appended: the sort the rows' changes call for (the row completion's): the data source merges the
    // rows appended since its last sort by the column into place, kMergedAtOnce at most, where that sort
    // still holds (tbDataSource::mergeAppendedRows); and it scrolls only to follow a row it moved that was
    // shown, so that a scroll away from it, the user's or the program's, stands.
    void doSort(bool scrollToFocus, bool appended = false);
    // Sorts the rows after the locked ones, footer rows included, by doRaiseCompareRows.
    void doCompareRowsSort();
    // The host's CompareRows result times the sort column's direction (0 for no direction).
    int doRaiseCompareRows(int row1, int row2);
    // The public sort column, -1 when none.
    int iSortColumn();
    // Only a column whose HeadingType is Sortable (or one outside the columns) is taken; redraws.
    void iSortColumn(int column);
    // False while no column is sorted.
    bool mSortDesending();
    // Writes the sort column's direction; nothing while no column is sorted. Redraws nothing.
    void mSortDesending(bool descending);
    // Makes the column the sort column (-1: none), remembering which column it is.
    void assignSortColumn(SourceColumn column);
    // After a change of the columns: the sort column is where its column went, or none once its column
    // is gone, so that what is sorted, what iSortColumn answers and what the heading shows agree.
    void followSortColumn();
    SortDirections iColumnSortDirection(int column);
    // Column -1: every column. Redraws nothing.
    void iColumnSortDirection(int column, SortDirections direction);
    // Sortable when the engine has no data source.
    SortTypes iHeadingType(int column);
    // Column -1: every column; a column outside the columns is an OutOfBoundsException.
    void iHeadingType(int column, SortTypes type);
    // The edited and the last clicked cell by row ID (0: none), remembered across a change of row
    // order and put back on the rows that hold those IDs afterwards.
    struct TrackedRows {
        quint32 edited = 0;
        quint32 lastClicked = 0;
    };
    TrackedRows rememberTrackedRows();
    // The cell a sort keeps in view: the edited cell, else the focused cell, else the last clicked one.
    std::optional<Pair> cellKeptInViewBySort();
    // The edit goes on, with its editor and its text, on its row's new index; it ends when its row is
    // gone or hidden. A last clicked cell whose row is gone is forgotten.
    void restoreTrackedRows(const TrackedRows& rows);

    // =============================================================================================
    // Folder expansion and collapse (model/Folders.cpp)

    // Expands the row, even a row that is no folder or is expanded already: the host's ExpandRow may
    // add its children (the data source's CurrentParent names the row meanwhile), which are sorted into
    // place; the focused, edited and last clicked cells stay on their rows. Never scrolls.
    void doExpandRow(int row);
    // Collapses the row: its children are hidden, or removed while iChildrenPersist is off. A focused
    // cell inside the folder goes; an edit there ends.
    void iCollapseRow(int row);
    bool iChildrenPersist();
    void iChildrenPersist(bool persist);
    // Shows every row; the grid is laid out again 5 ms later.
    void iUnhideAllRows();
    // Whether row lies below folder in the hierarchy, at any depth.
    bool isDescendantOf(int row, int folder);

    // =============================================================================================
    // Check-box states (model/CheckBoxes.cpp)

    // States are CheckboxStates: 0 unchecked (also a cell that never had one), 1 checked, 2 mixed. With
    // the data source's AutomaticCheckboxes on, a state assigned in the first data column reaches the
    // folder's subtree (down) and its ancestors, and every assignment keeps the column's check-all box
    // in step with its cells.

    bool iCellCheck(int row, int column);
    // Stores 1 or 0 and redraws the row; never propagates.
    void iCellCheck(int row, int column, bool checked);
    bool iCellCheckEnabled(int row, int column);
    // Nothing when the cell has the value already.
    void iCellCheckEnabled(int row, int column, bool enabled);
    CheckboxStates iCellState(int row, int column);
    void iCellState(int row, int column, bool down, CheckboxStates state);
    bool iColumnCheckAll(int column);
    // Shows or hides the column's check-all box with its stored state.
    void iColumnCheckAll(int column, bool shown);
    CheckboxStates iColumnCheckAllState(int column);
    // With automatic check boxes, Checked and Unchecked reach every cell of the column.
    void iColumnCheckAllState(int column, CheckboxStates state);
    // A folder's state from its direct children's: checked when all are, unchecked when none is, else
    // mixed. Nothing for a row without children.
    void Calculate_CheckState(int row, int column);
    // The column's check-all box from all its cells, hidden rows included.
    void calculate_columnCheckAllState(int column);

    // =============================================================================================
    // Model facade and cell values (model/CellValues.cpp)

    // Every i... operation of the model takes public columns and maps each with mapColumn before it asks
    // the data source; getters fall back from the cell to its row, its column and the grid's default;
    // setters store through the data source and then ask for the redraw their change needs.

    // The data source, or a NilObjectException when the engine has none.
    tbDataSource& requireDataSource();
    // The gate of every write through the grid: rows, cells, marks, selection, focus, columns and the
    // binding pass it before they write. It leaves the column-resize stand-in (geometry/ColumnResize.cpp),
    // which is only ever read, so that the write lands in the real data source and the resize goes on
    // there: a reference to the data source taken before it may still be the stand-in. Reads need not
    // pass it; iCell and iCellValue read the real data source without leaving the stand-in.
    void beginWrite();
    // A write of one cell's own attribute through the gate: write(data source, data-source column), then
    // the cell's row queued for its redraw here (the data source's writer tells every other grid that
    // shows the table). Row -1 or column -1 reach the data source as given.
    template <class Write>
    void writeCell(int row, int column, Write&& write)
    {
        beginWrite();
        const int c = dataColumn(column);
        changeTableHere([&] { write(requireDataSource(), c); });
        iInvalidateCell(row, column);
    }
    // Runs change, which changes the table in an operation of this grid that brings the grid up to date
    // itself afterwards: what it changes is this grid's own (tbDataSource::OwnChange), which the grid
    // takes nothing more from, neither from the table's notices of it nor where it next looks at the
    // table. Whatever a handler of those notices changes meanwhile the grid takes in as any other change.
    template <class Change> decltype(auto) changeTableHere(Change&& change)
    {
        const OwnTableChange own(*this);
        return change();
    }
    // An own change, from construction to destruction (lifecycle/DataSourceBinding.cpp).
    class OwnTableChange {
    public:
        explicit OwnTableChange(tbTabulonInternals& grid);
        ~OwnTableChange();
        OwnTableChange(const OwnTableChange&) = delete;
        OwnTableChange& operator=(const OwnTableChange&) = delete;

    private:
        friend class tbTabulonInternals;
        // Null once the grid is deleted during the change (the table yields at loop points of the
        // application's threads, where a host may delete it): its destructor clears every change running.
        tbTabulonInternals* mGrid;
        // Alive to the end: a table the grid lets go of meanwhile is kept (tablesLetGoInOwnChange), and a
        // grid deleted meanwhile hands the outermost change its tables (mKept).
        tbDataSource* mSource = nullptr;
        OwnTableChange* mOuter = nullptr;
        std::vector<std::shared_ptr<tbDataSource>> mKept;
        std::size_t mDepth = 0;
        bool mCaughtUp = false;
    };
    // Takes in what changed in the table since the grid last looked (tableSeen against the table's
    // stamps and shared fields): rows that show otherwise are queued for their redraw, rows that stand
    // elsewhere have their tops summed again from the first, the spans are found again, columns laid out
    // again, the bands measured again, and the view asked to repaint what changed; an own change that
    // nobody else's interrupted (changeTableHere) is not taken in again. Called where what the grid keeps is
    // used (the geometry's readers and the paint and refresh passes, through finishPendingRows) and by every
    // notice of the table; cheap when nothing changed. Answers whether the grid has taken in every change
    // of its table now (not while a column resize's stand-in is bound).
    bool lookAtTable()
    {
        // The readers call it thousands of times a frame: an unchanged table costs one comparison.
        if (iDataSource && iDataSource->generation() == tableSeen.generation
            && !columnDrag.DataSourceTempStorageForResizing)
            return true;
        return lookAtTableChanges();
    }
    bool lookAtTableChanges();
    // The grid deleted during own changes of its table: they end without it, on the tables it held.
    void handOwnChangesTheirTables();
    // How many doors of the grid's operations are open (lifecycle/HostCalls.h): while any is, a deferred
    // deletion of the grid or of a widget that holds it waits.
    int operationsRunning = 0;
    // Whether the notice being delivered comes of this grid's own change.
    bool noticeOfOwnChange();
    // The columns' fields written in place by write (widths dragged or fitted, a column hidden, a
    // heading's check-all box) as an own change of the table that shows them: their stamp moves and every
    // other grid hears of it.
    void writeColumnsHere(const std::function<void()>& write);
    // Another grid or the host sorted or moved the rows: they no longer stand in this grid's order.
    void noteOrderMovedElsewhere();
    // The data-source column of a public column held as an int (sourceColumn for a typed one).
    int dataColumn(int column) { return sourceColumn(PublicColumn(column)).value; }
    // True for a row past the data source's last row (negative rows pass).
    bool rowPastLast(int row);
    // The cell's text as shown (formatted numbers and dates, a popup cell's option); row -1 or column
    // -1 joins a whole column or row with line feeds and tabs.
    QString iCell(int row, int column);
    // Stores value: a String given to a popup cell chooses its option, an OptionList replaces the
    // cell's list (a clone). invalidate False, or a container being filled, leaves the row's pictures.
    // While a live container hands its values back, CellTextChange follows.
    void iCell(int row, int column, bool invalidate, const QVariant& value);
    QString iCellTextAt(int row, int column) { return iCell(row, column); }
    // As iCell with a text, but always invalidating the row.
    void iCellTextAt(int row, int column, bool invalidate, const QString& text);
    QVariant iCellValue(int row, int column, const QVariant& defaultValue);
    QVariant iCellTag(int row, int column);
    void iCellTag(int row, int column, const QVariant& tag);
    QString iCellFormatString(int row, int column);
    // Repaints from the cached row pictures, which keep the old format until rendered again.
    void iCellFormatString(int row, int column, const QString& format);
    // The cell's own cue text, else its column's.
    QString iCellCueText(int row, int column);
    void iCellCueText(int row, int column, const QString& text);
    QString iCellHelpTag(int row, int column);
    // Read when a tool tip is shown: nothing is redrawn.
    void iCellHelpTag(int row, int column, const QString& text);

    // =============================================================================================
    // Cell appearance attributes (model/CellAppearance.cpp)

    // Getters fall back through the cell's row and column to the grid's default. Setters queue the
    // cell's row (writeCell) unless they say otherwise.

    // The cell's, else the column's; Left when neither is set.
    Alignments iCellAlignment(int row, int column);
    // Drops every row picture; nothing for a negative column.
    void iCellAlignment(int row, int column, Alignments alignment);
    // The cell's, else the column's, else the grid's; Middle when none is set.
    Alignments iCellVerticalAlignment(int row, int column);
    // Nothing for a negative column or the value the cell stores already.
    void iCellVerticalAlignment(int row, int column, Alignments alignment);
    // The cell's, else the column's, else the grid's (Default included).
    TextWrapModes iCellTextWrapMode(int row, int column);
    void iCellTextWrapMode(int row, int column, TextWrapModes mode);
    CellTypes iCellType(int row, int column);
    void iCellType(int row, int column, CellTypes type);
    // The cell's, row's or column's, else the row's alternating background; the folder row a drag
    // would drop into answers the highlight colour.
    Color iCellBackgroundColor(int row, int column);
    void iCellBackgroundColor(int row, int column, Color color);
    // The cell's, row's or column's, else the row's, else the grid's; black when none is set.
    Color iCellTextColor(int row, int column);
    void iCellTextColor(int row, int column, Color color);
    // True when the cell (or its row or column) or the grid says so.
    bool iCellBold(int row, int column);
    void iCellBold(int row, int column, bool bold);
    bool iCellItalic(int row, int column);
    void iCellItalic(int row, int column, bool italic);
    QString iCellFont(int row, int column);
    void iCellFont(int row, int column, const QString& font);
    int iCellFontSize(int row, int column);
    void iCellFontSize(int row, int column, int size);
    // The platform's background while system colours are on, else the stored one adapted to the theme.
    using TarvoScrollingCanvas::iBackgroundColor;
    Color iBackgroundColor() override;

    // =============================================================================================
    // Cell containers, pictures, option lists and heights (model/CellObjects.cpp)

    // The cell's container, else its column's.
    QPointer<CellContainer> iCellContainer(int row, int column);
    // One container per class per grid: a second instance of a class already placed is parked and
    // closed, and the cell gets the placed one. Null clears the cell's own container.
    void iCellContainer(int row, int column, const QPointer<CellContainer>& container);
    std::shared_ptr<Picture> iCellPicture(int row, int column);
    // Stores a copy: later drawing into picture does not reach the cell.
    void iCellPicture(int row, int column, const std::shared_ptr<Picture>& picture);
    // The cell's own list; a cell without one takes a clone of its column's (or of an OptionList held
    // in the column's tag), so that choosing in one cell never changes another.
    std::shared_ptr<OptionList> iCellOptionList(int row, int column);
    // Stores a clone of list (null is a NilObjectException) and repaints from the cached pictures.
    void iCellOptionList(int row, int column, const std::shared_ptr<OptionList>& list);
    // The cell's height, covering the rows it spans; the row's height while no cell has its own.
    int iCellHeight(int row, int column);
    // With animate, a cell in view grows or shrinks over 200 ms (AnimationFrames.cpp ends it); otherwise
    // the height is stored at once. The row's own height never changes.
    void iCellHeight(int row, int column, bool animate, int height);

    // =============================================================================================
    // Adding, inserting and removing rows (model/Rows.cpp)

    // Each change of the rows arms AddRowCompleteTimer, whose completion (DeferredWork.cpp) re-sorts and
    // re-lays out once for a whole burst, and drops the row tops from the first row it changed (the
    // count's setter through the data source's CountChanged).

    void iAddRow();
    // Texts of the new row's cells, one per column.
    virtual void iAddRow(const QStringList& texts);
    // The first cell's text.
    void iAddRow(const QString& text);
    void iAddRow(const QVariantList& values);
    // One row per element, each with the tag at its place.
    void iAddRows(const QStringList& texts, const QVariantList& tags);
    void iAddRows(const QVariantList& rows, const QVariantList& tags);
    // A child at the end of the parent's children; the parent becomes a folder.
    void iAddChildRow(int parent, const QStringList& texts);
    void iAddChildRow(int parent, const QString& text);
    void iAddChildRow(int parent, const QVariantList& values);
    // A new row at the end, made a folder; the grid becomes hierarchical.
    void iAddFolder(const QStringList& texts);
    virtual void iInsertRow(int row, const QStringList& texts, int depth);
    void iInsertRow(int row, const QString& text, int depth);
    void iInsertRow(int row, const QVariantList& values, int depth);
    void iInsertRows(int row, const QStringList& texts, const QVariantList& tags);
    void iInsertFolder(int row, const QString& text, int depth);
    // Removes the row and its descendants; the focus on it goes, check states of its parent or of the
    // check-box columns are worked out again. A negative row only parks the live container.
    void iRemoveRow(int row);
    // Every row goes, the columns stay; nothing is focused, clicked or edited afterwards.
    void iDeleteAllRows();
    int iListCount();
    // Removes rows from the end or appends empty ones.
    void iListCount(int count);
    // The row added or inserted last.
    int iLastIndex();
    void iLockRows(int count);
    void iLockColumns(int count);
    void iLockFooter(int count);
    // A new, empty data source.
    virtual std::shared_ptr<tbDataSource> MakeNewDataSource();
    // The tail of the child-row forms, and of the insertions.
    void childRowAdded(int parent);
    void rowsInserted(int row);

    // =============================================================================================
    // Columns and column attributes (model/Columns.cpp)

    // Stores a copy of column at the data-source position index (-1 appends).
    void iAddColumn(const std::shared_ptr<ListColumn>& column, int index);
    // Appends a copy of iColumnDefaults with the heading and field name.
    void iAddColumn(const QString& heading, const QString& fieldName);
    void iAddColumn(const QString& widthExpression, const QString& heading, const QString& fieldName);
    // A copy of iColumnDefaults right after column position (first for a negative one, last past the
    // end).
    void iInsertColumn(int position, const QString& heading);
    // Nothing for a column outside the columns.
    void iRemoveColumn(int column);
    // The live column object, null outside the columns: changing its fields redraws nothing.
    std::shared_ptr<ListColumn> iColumn(int column);
    // Stores the object itself in the column's place (nothing outside the columns) and redraws.
    void iColumn(int column, const std::shared_ptr<ListColumn>& value);
    QString iHeading(int column);
    // Column -1: text holds every heading in data-source order, separated by tabs.
    void iHeading(int column, const QString& text);
    // The public column of the first column with that field name (title), -1 when none has it.
    int iColumnByFieldName(const QString& name);
    int iColumnByTitle(const QString& title);
    Alignments iColumnAlignment(int column);
    // Aligns the column's cells and its heading.
    void iColumnAlignment(int column, Alignments alignment);
    qint64 iColumnAlignmentOffset(int column);
    void iColumnAlignmentOffset(int column, qint64 offset);
    QVariantList iColumnData(int column);
    void iColumnData(int column, const QVariantList& values);
    DateFormatStyles iColumnDateFormat(int column);
    void iColumnDateFormat(int column, DateFormatStyles format);
    QString iColumnFormatString(int column);
    void iColumnFormatString(int column, const QString& format);
    // mapFirst: column is public (else already a data-source column). False past the last column.
    bool iColumnHidden(int column, bool mapFirst);
    void iColumnHiddenAssign(int column, bool hidden);
    // The Index of every column in data-source order, joined with ","; assigning one reorders.
    QString icolumnIndexes();
    void icolumnIndexes(const QString& indexes);
    std::shared_ptr<OptionList> iColumnOptionList(int column);
    void iColumnOptionList(int column, const std::shared_ptr<OptionList>& list);
    // The last column never reads resizable while it takes a share ("*") of the width.
    bool iColumnResizable(int column, bool mapFirst);
    // Column -1: every column.
    void iColumnResizableAssign(int column, bool resizable);
    int iColumnSpan(int row, int column);
    void iColumnSpan(int row, int column, int span);
    QVariant iColumnTag(int column);
    void iColumnTag(int column, const QVariant& tag);
    CellTypes iColumnType(int column);
    void iColumnType(int column, CellTypes type);
    bool iGroupSuppressShowHideText(int row);
    void iGroupSuppressShowHideText(int row, bool suppress);
    bool iHasCellHeights();
    // How a cell behaves, by data-source column: its own type or its column's; its own vertical
    // alignment, else its column's, else the grid's.
    CellTypes EffectiveCellType(int row, int column);
    Alignments EffectiveCellValign(int row, int column);

    // =============================================================================================
    // Initial value (model/InitialValue.cpp)

    QString mInitialValue() const { return settings.mmInitialValue; }
    // Loads the text at once while the control is open; opening loads one given before.
    void mInitialValue(const QString& text);
    // Appends the text's lines as rows (cells separated by tabs); with the heading shown and no heading
    // assigned yet, the first line gives the headings instead.
    void LoadInitialValue();

    // =============================================================================================
    // Row attributes (model/RowAttributes.cpp)

    // The data source keeps every row attribute; a row outside the rows reads the default (unset colour,
    // False, "", 0, null, span 1) and a write there changes no row. The setters said to compare do
    // nothing at all when the row has the value already; the others store and redraw every time.

    // Compare, then queue the row.
    Color iRowBackgroundColor(int row);
    void iRowBackgroundColor(int row, Color color);
    Color iRowTextColor(int row);
    void iRowTextColor(int row, Color color);
    bool iRowBold(int row);
    void iRowBold(int row, bool bold);
    bool iRowItalic(int row);
    void iRowItalic(int row, bool italic);
    QString iRowFont(int row);
    // A name that differs only in letter case is the same font.
    void iRowFont(int row, const QString& font);
    int iRowFontSize(int row);
    void iRowFontSize(int row, int size);
    // -1 outside the rows.
    int iRowDepth(int row);
    void iRowDepth(int row, int depth);
    // Stored without comparing; nothing is redrawn.
    QVariant iRowTag(int row);
    void iRowTag(int row, const QVariant& tag);
    QVariant iRowIdentifier(int row);
    void iRowIdentifier(int row, const QVariant& identifier);
    // The row whose identifier equals identifier, -1 when none.
    int iRowByIdentifier(const QVariant& identifier);
    bool iRowExpanded(int row);
    // Expands or collapses even a row in that state already; ends a running edit and re-lays out.
    void iRowExpanded(int row, bool expanded);
    // True also while the row is hidden only because it is lifted for a drag.
    bool iRowHidden(int row);
    // Hides or shows the row and its descendants; the row tops from the row on are summed again and
    // the completion runs 5 ms after the last change.
    void iRowHidden(int row, bool hidden);
    bool iRowIsFolder(int row);
    // Marking or unmarking a folder makes the grid hierarchical; a row added as a child (the data
    // source's CurrentParent set) is not queued.
    void iRowIsFolder(int row, bool folder);
    bool iRowIsGroup(int row);
    void iRowIsGroup(int row, bool group);
    std::shared_ptr<Picture> iRowPicture(int row);
    // Stores a copy of an ordinary picture, a TemplatePicture itself; null removes the row's picture.
    void iRowPicture(int row, const std::shared_ptr<Picture>& picture);
    // The number of rows the cell spans, from its row down.
    int iRowSpan(int row, int column);
    // Queues the rows the old and new span may cover and rebuilds the cell's span and overlap records.
    void iRowSpan(int row, int column, int span);

    // =============================================================================================
    // Selection and the Change event (model/Selection.cpp)

    // The selection is the data source's: selected rows by row ID, selected cells by cell key, shared by
    // every grid bound to it, which all raise SelectionChanged when it notifies. A hidden row never reads
    // as selected. Under Single selection a change first clears the whole selection, silently. The
    // assignments arm the deferred Change: one per burst, 10 ms after its first change.

    bool iSelected(int row);
    // Nothing when the row reads so already; otherwise stores, queues the row, makes (row, 0) the last
    // clicked cell (and, when selecting, the selection anchor) and arms Change.
    void iSelected(int row, bool selected);
    // False outside the rows and for a column that maps below 0.
    bool iSelected(int row, int column);
    // As the row form, for one cell; the last clicked cell becomes (row, data-source column).
    void iSelected(int row, int column, bool selected);
    // The selection look of a cell (data-source column): its own state in cell-selection mode, else
    // its row's.
    bool isCellSelected(int row, int column);
    // In cell-selection mode whether any cell of the row is selected; else whether the row is.
    bool RowHasSelection(int row);
    bool iSelectable(int row);
    void iSelectable(int row, bool selectable);
    // False outside the rows and for a column that maps below 0.
    bool iSelectable(int row, int column);
    void iSelectable(int row, int column, bool selectable);
    // Under Multiple selection: every shown row, or every cell of a shown row and column. Rows go in one
    // range call of the data source: its views hear of it once.
    void iSelectAll();
    // notify: SelectionChanged follows when something was selected. Drops the pictures of the cached
    // rows that showed the selection.
    void iClearSelections(bool notify);
    // The one anchor that Shift clicks and Shift arrows extend a selection from, as (row, data-source
    // column): set by a plain click, a plain arrow or Tab move and a selection made in code, kept by the
    // Shift gestures of both devices. Kept by row and column ID (ShiftKeyDownCell), so that it stays on
    // its row through sorts, moves and insertions; none once its row is gone.
    std::optional<Pair> selectionAnchor();
    void selectionAnchor(const std::optional<Pair>& cell);
    // The larger of the numbers of selected rows and of selected cells, as the data source counts them.
    int iSelCount();
    // The selected rows that are shown, ascending.
    QList<int> iSelectedRows();
    // (row, data-source column) of every selected cell that is shown.
    QList<Pair> iSelectedCells();
    // The lowest selected row that is shown, -1 when none.
    int iListIndex();
    // Makes row the only selected row (-1 or a row outside the rows: none) and moves the focused cell
    // to it; raises Change at once when the lowest selected row changed.
    void iListIndex(int row);
    // Arms ChangeTimer: Change follows once, 10 ms after the first call of a burst.
    void doRaiseChangeEvent();
    // Tells every selection receiver SelectionChanging, in order, then raises SelectionChanged.
    void raise_selectionChanged();
    // Removes the first entry of the receiver.
    void RemoveListSelectionNotificationReceiver(
        const std::shared_ptr<listSelectionNotificationReceiver>& receiver) override;

    // =============================================================================================
    // Focused and tracked cells (model/FocusedCell.cpp)

    // The focused cell is the data source's, held as (row ID, column ID), so that it follows its row and
    // column through sorts, moves and insertions and is shared by every grid bound to the source.

    // (row, data-source column); row -1 once its row is gone, column 0 once its column is.
    std::optional<Pair> FocusedCell();
    // Moves the focus, even onto the cell that has it: CellLostFocus for the old cell and CellGotFocus
    // for the new one (data-source columns; only while open), both rows' pictures dropped, a repaint.
    // Null, or a negative row or column, leaves no focused cell.
    void FocusedCell(const std::optional<Pair>& cell);
    // Stores the focused cell as (row ID, column ID), row the focused row (-1: none), as an own change
    // that every other grid hears of.
    void focusCellHere(tbDataSource& source, const std::optional<Pair>& cell, int row);
    // As FocusedCell, in public columns.
    std::optional<Pair> iFocusedCell();
    void iFocusedCell(const std::optional<Pair>& cell);
    // The cell under the pointer; storing it redraws nothing.
    std::optional<Pair> MousingCell() const { return pointer.mMousingCell; }
    void MousingCell(const std::optional<Pair>& cell) { pointer.mMousingCell = cell; }
    // True when the grid is an ancestor of control in the same window.
    bool isChild(const QWidget* control) const;

    // =============================================================================================
    // Column map, column count, inset and locked columns (geometry/ColumnMap.cpp)

    // Public column -> data-source column, in place: while iAccessColumnsByInsertionOrder is on the
    // number is an insertion-order place (a column's Index) and becomes the position of the column
    // that has it. mapColumnGet is its exact inverse. Negative numbers and numbers past the last
    // column pass both unchanged; so does every number while the setting is off.
    void mapColumn(int& column);
    virtual void mapColumnGet(int& column);
    // The column map's two conversions: each undoes the other.
    SourceColumn sourceColumn(PublicColumn column)
    {
        mapColumn(column.value);
        return SourceColumn(column.value);
    }
    PublicColumn publicColumn(SourceColumn column)
    {
        mapColumnGet(column.value);
        return PublicColumn(column.value);
    }
    // The same for a number held as an int: the public number of a data-source column.
    int publicColumn(int column) { return publicColumn(SourceColumn(column)).value; }
    int iColumnCount();
    // Appends copies of the template column up to count, or removes the last shown columns; then
    // re-lays out, also when the count was right already.
    void iColumnCount(int count);
    std::shared_ptr<ListColumn> CloneColumn(const std::shared_ptr<ListColumn>& column);
    // Content pixels around the grid's content, stored as given.
    int iInset() const { return settings.miInset; }
    // Re-lays out and redraws, also when the value did not change.
    void iInset(int value);
    int iLockedColumnCount() const { return settings.mLockedColumnCount; }
    // Stored as given (not limited to the columns there are).
    void iLockedColumnCount(int count);
    // The locked columns there are: the stored count within 0 ... the column count. Layout and painting
    // read this, so that a count set ahead of its columns never runs past them.
    int lockedColumnsInUse();

    // =============================================================================================
    // Heading band (geometry/HeadingBand.cpp)

    // The band above the rows: the heading and the header offset, in content pixels, or in view pixels
    // (times the zoom, truncated) when zoomed. Rows start right under it.
    int Calculate_HeadingSpace(bool zoomed);
    // The heading's height in content pixels: 0 without a heading; else the host's height (-1 for the
    // default 20), or the height measured from the heading texts when the automatic header height is
    // on and that is taller.
    int iHeadingHeight();
    void iHeadingHeight(int value);
    int iHeaderOffset() const { return header.miHeaderOffset; }
    void iHeaderOffset(int value);
    // Measures every column's heading text when the automatic header height and the heading are on,
    // and re-lays out when the measured height changed.
    void AdjustHeadingHeight();
    // The heading height the automatic header height gives the columns at widths (content pixels, one per
    // column in display order): the texts' height, at least the heading height set.
    int measureHeadingHeight(const std::vector<double>& widths);
    // The height the heading texts of the data columns need, each wrapped in the room its width (grid
    // pixels, one per column) leaves inside margins of inset on each side, beside its sort indicator and
    // check-all box; only the headings that wrap of their own (HeadingTextWrapMode) with wrappingOnly.
    // onScreen: tall enough that the zoomed heading's frame holds every line the drawing wraps.
    int measureHeadingTexts(const std::vector<int>& columns,
        const std::vector<double>& widths,
        double inset,
        bool wrappingOnly,
        bool onScreen);
    // The heading's height on paper, grid pixels, for the data columns printed at widths (grid pixels)
    // and the page's scale: as on screen, and taller where a heading that wraps needs more lines at
    // those widths than the screen's, so that no line of it is hidden.
    int printedHeadingHeight(const std::vector<int>& columns, const std::vector<int>& widths, double scale);
    // Places the translucent header view over the heading (nothing without one).
    virtual void AdjustVibrantHeader();
    // The headings as the overlay layer draws them, in view pixels (Draw_StaticHeader): the locked
    // columns' headings stay at the left while the others scroll. Press, release and hover find them
    // alike. Whether view y lies in the band the headings are drawn in; whether (x, y) lies on a heading,
    // or right of the last one by less than slack.
    bool liesInHeadingBand(int y);
    bool isOnHeading(int x, int y, int slack);
    // The display column whose heading is drawn under view x: -1 left of the columns, iColumnCount()
    // right of them.
    int locateHeadingColumn(int x);
    // The view x of the left edge of a display column's heading as drawn.
    double locateHeadingLeft(int column);
    // The display column whose heading's right edge lies within 3 view pixels of view x, the left one of
    // two within reach (a column edge a press there resizes); -1 when none.
    int locateHeadingEdge(int x);

    // =============================================================================================
    // Row heights and row tops (geometry/RowTops.cpp)

    // The row flow in layer coordinates: content pixels from the top of the row area, the inset above
    // row 0 included, the heading not. A row covers [RowTop(row), RowTop(row) + its height); a hidden
    // row has the top of the next row and covers nothing.
    //
    // The top of a row; rows past the last continue at the default height from the end of the rows
    // above the footer rows. inFlow False places the pinned floating group heading where it shows.
    qint64 RowTop(int row, bool inFlow);
    // The row that covers y: -1 above the layer, 0 within the top inset; below the rows, the empty rows
    // numbered on at the default height, or RowCount() when clampPastEnd.
    int RowFromY(qint64 y, bool clampPastEnd);
    // The top of a row 0 ... RowCount() in the flow without the inset; that of RowCount() is the height
    // of all rows. Refreshes the data source's total the first time the sums reach the last row.
    qint64 rowFlowTop(int row);
    // The height a row takes in the flow: 0 when hidden (dragRowsShown: rows hidden only because they
    // are lifted for a drag count as shown).
    int RowHeightBase(int row, bool dragRowsShown);
    // The row's own height; a data source that fails to answer gets the default height (1.2 times it
    // for a group row).
    virtual int iRowHeight(int row);
    void iRowHeight(int row, int height);
    double iDefaultRowHeight();
    // Below 1 becomes 18; stored truncated.
    void iDefaultRowHeight(double value);
    // Drops what is cached about the rows from first on: their tops, the alternating backgrounds, the
    // band heights. While a column resize runs on a temporary data source, not before the real one is
    // bound again.
    virtual void reset_rowtops(int first);
    int RowCount();
    bool RowHasCellHeight(int row);
    // The next row in direction 1 or -1 that is not hidden: RowCount() or -1 past the ends; 0 for any
    // other direction.
    int find_nextVisibleRow(int row, int direction);
    // The row under a point: a layer point, or with view a view point (locateRowAtViewY).
    int iRowFromXY(int x, int y, bool view);

    // The running sums of the rows' heights in the flow, summed as far as queries reach.
    RowTopIndex RowTops { [this](int first, std::span<qint64> heights) {
        for (std::size_t i = 0; i < heights.size(); ++i)
            heights[i] = RowHeightBase(first + int(i), false);
    } };

    // =============================================================================================
    // Locked and footer rows (geometry/LockedRows.cpp)

    // The height of the locked band (the locked rows and the inset above them) and of the footer band,
    // in content pixels, or in view pixels when zoomed.
    int Calculate_LockedRowSpace(bool zoomed);
    int Calculate_FooterRowSpace(bool zoomed);
    // The top of a row in view pixels, by its band: locked rows under the heading, footer rows stacked
    // up from the bottom edge, the others scrolling.
    int RowTopDisplay(int row);
    // The row whose RowTopDisplay span holds the view y: the exact inverse of RowTopDisplay, band by
    // band, so that what is painted at a pixel is what a press there finds.
    int locateRowAtViewY(int y);
    // Where the bands that stay in place show in the view (view y, each from its top down to but not
    // including its bottom), one answer for the hit test and the painter. The footer band never reaches
    // into the locked band (footerRowsInUse).
    struct FixedBandsInView {
        int lockedTop = 0; // under the heading: the inset above the first locked row is the band's
        int lockedBottom = 0; // lockedTop without locked rows
        // The footer rows' place: from the first one's top to the last one's bottom, above the inset and
        // the scroll bar's room, below which the band reaches to the view's bottom edge. The view's
        // height, both, without footer rows.
        int footerRowsTop = 0;
        int footerRowsBottom = 0;
    };
    FixedBandsInView measureFixedBands();
    int iLockedRowCount();
    // Below 0 becomes 0; above the row count it is kept, for the rows still to come.
    void iLockedRowCount(int count);
    int iFooterRowCount();
    void iFooterRowCount(int count);
    // After a count changed (here, in another grid or on the table): the bands are measured again, the
    // layer and the scrollers laid out again and the scrolling rows drawn afresh.
    void relayOutBands();
    // The rows each band holds now: the stored counts within the rows there are, a row that would be
    // locked and footer being locked, and no footer rows while their band does not fit beside the locked
    // band (LockedRows.cpp). Layout, hit testing and painting read these.
    int lockedRowsInUse();
    int footerRowsInUse();

    // =============================================================================================
    // Column widths, overflow reduction and width settings (geometry/ColumnWidths.cpp)

    // The widths of the columns in display order, whole content pixels: the cache, laid out afresh when
    // it is empty or its key (the view width less the inset, the width expressions) has changed; the
    // columns' actual widths and left edges, colx and the layer width follow. By value: the layout
    // re-enters itself through the layer-size event, and callers keep their own list.
    std::vector<int> Calculate_ColumnWidths();
    // The plain split: width shared among the given data-source columns by their width expressions
    // alone, for a width other than the control's (printing, fitting row heights).
    virtual std::vector<int> Calculate_ColumnWidths(const std::vector<int>& columns, int width);
    // The column's minimum and maximum widths, width being what a percentage is of. The minimum of a
    // column that fits its content grows to its widest cell text in view. Each writes its Actual field;
    // a hidden column answers 0, a column without a maximum 10000000.
    double Calculate_ColumnMinWidth(int column, int width);
    double Calculate_ColumnMaxWidth(int column, int width);
    // The cached widths, laid out first when their count is not the column count.
    std::vector<int> ColumnWidths();
    // The column's width in this grid's layout (the cache while it holds every column, else the column's
    // WidthActual, which the grid that laid the columns out last wrote); 0 for -1.
    int mColumnWidth(int column);
    // The locked columns' width at the applied zoom.
    int calculate_lockedColumnsWidth();
    // Every column's width expression joined with ",", in public column order.
    QString iColumnWidths();
    void iColumnWidths(const QString& text);
    // The template column's expressions; assigned before opening, they reach the existing columns too.
    QString iDefaultColumnWidth();
    void iDefaultColumnWidth(const QString& expression);
    QString iDefaultMaxColumnWidth();
    void iDefaultMaxColumnWidth(const QString& expression);
    QString iDefaultMinColumnWidth();
    void iDefaultMinColumnWidth(const QString& expression);

    // =============================================================================================
    // Scrolling layer size and scroller bounds (geometry/LayerSize.cpp)

    // Gives the layer the height of the rows, the heading band and the inset, or of the view below the
    // heading when that is taller; nothing before opening.
    void AdjustScrollingLayerSize();
    // The layer sized for the table as it is now, where rows came, went or were hidden since the grid
    // laid them out and their completion has not run yet: what a host reads of the geometry (the layer's
    // size, whether it scrolls, the end a scroll reaches) is the table's now. Not while the canvas sizes
    // its layer, nor inside itself.
    void geometryAsItIs();
    // The layer height AdjustScrollingLayerSize gives with a heading band headingSpace content pixels high.
    qint64 wantedLayerHeight(int headingSpace);
    // The area of the scroll bars in view pixels: below the heading band, right of the locked columns.
    // Assign it to ScrollerBounds.
    Rect Calculate_ScrollerBounds();
    // Moves the canvas's scroller area below the locked rows and into ScrollerBounds, then raises
    // AdjustScrollerBounds.
    void Event_AdjustScrollerBounds(Rect& bounds);
    // A change of either bar's scrollability lays the grid out again (iRedraw).
    void Event_ScrollabilityChanged(bool vertical, bool horizontal);
    // A new layer width drops every row picture and lays the columns out again.
    void Event_ScrollingLayerSizeChanged();
    // Handles the canvas's size and scrollability events in passes, each taking up what the previous
    // one's assignments changed, until the layout settles: raised meanwhile, the events wait for the
    // next pass, so that neither handler runs inside itself.
    void settleLayout();

    // =============================================================================================
    // Cell key, spans and overlaps (geometry/Spans.cpp)

    // The engine cell key: the row, or with byRowID its ID, in the low 32 bits, the column, mapped first
    // with mapColumnFirst, in the high 32 bits; each half holds the low 32 bits of its value.
    qint64 Make_cellKey(int row, int column, bool mapColumnFirst, bool byRowID);
    // Full rebuilds from the data source's lists of cells with column spans, and with heights or row
    // spans; each starts from empty maps and renews the grid rectangles.
    void FindAllCellOverlaps();
    void FindAllSpannedCells();
    // The records of one origin (data-source column), after its own are cleared when clearFirst.
    void FindSpannedCellsForCell(int row, int column, bool clearFirst);
    // Always replaces the origin's earlier record.
    void FindOverlapsForCell(int row, int column, bool clearFirst);
    // Takes the origin's cells (and, for overlaps, rows) away; a cell that another origin reaches too
    // passes to it, so that the maps stay what a full rebuild would make.
    void Clear_SpansForCell(int row, int column);
    void Clear_OverlapsForCell(int row, int column);

    // =============================================================================================
    // Cell rectangles (geometry/CellRects.cpp)

    // The cell's rectangle with its column span and its height: content coordinates, or zoomed content
    // coordinates (scaled: top rounded up, width and height down), or view pixels (view). Both flags
    // zoom twice: the view form is zoomed already.
    virtual DoubleRect Calculate_RectFromCell(int row, int column, bool scaled, bool view);
    // The cell's zoomed rectangle widened to whole pixels, cached until the layout changes; none for a
    // cell covered by a span or a taller cell.
    std::optional<DoubleRect> Calculate_GridRect(int row, int column);
    // The view rectangle of a public column's cell, widened to whole pixels (content form without view).
    virtual Rect iRectFromCell(int row, int column, bool view);
    virtual DoubleRect iViewRectFromCell(int row, int column);

    // =============================================================================================
    // Column positions and column dragging (geometry/ColumnPositions.cpp)

    // The columns' left edges in content pixels from the first column's left edge (the inset not
    // included), one more for the right edge of the last: the running sums of the widths, renewed with
    // them by Calculate_ColumnWidths and laid out first when stale. Valid until the next layout.
    const std::vector<qint64>& columnLefts();
    // The display column at a layer x (the first column begins at the inset); y is ignored. Left of the
    // columns -1, or 0 with clampToEnds; right of them, and past the layer's width, iColumnCount() - 1
    // with clampToEnds, else iColumnCount() with allowPastEnd, else -1. A boundary belongs to the column
    // on its right; a column of width 0 is never found.
    int Calculate_ColumnFromXY(int x, int y, bool clampToEnds, bool allowPastEnd);
    // The public column at a layer point, or at a view point with fromView: -1 left of the columns,
    // iColumnCount() right of them.
    int iColumnFromXY(int x, int y, bool fromView);
    // Whether the column lies within the control's width at the horizontal scroll position.
    bool Find_ColumnIsVisible(int column);
    // The targets of the column slides while column ColumnDraggingIndex is dragged to ColumnDragNewIndex;
    // a column whose target moved starts its slide again from where it was last drawn.
    void Calculate_ColumnDragNewPos();
    int ColumnDragNewIndex() const { return columnDrag.mColumnDragNewIndex; }
    // Stores the index, unchecked, and marks the columns as sliding.
    void ColumnDragNewIndex(int index);

    // =============================================================================================
    // Cell hit testing (geometry/HitTest.cpp)

    // The cell under a layer point (heading band above row 0) or a view point, resolved to the origin of
    // a span or a taller cell covering it. Nil: no cell. A pair may carry a sentinel (row -1 below the
    // rows, -2 an origin past them; column -1 right of the layer): callers test row < 0. The view finder
    // answers nil for rows and columns outside the table.
    std::optional<Pair> Find_CellFromXY(int x, int y);
    std::optional<Pair> Find_CellFromXYDisplay(int x, int y);
    // x and y relative to the cell's top-left corner, unzoomed; the painted rectangles are looked up.
    // A hit or a miss on a qualifying cell sets LastClickedCheckbox or LastClickedDisclosure.
    bool hitTest_Checkbox(const Pair& cell, int x, int y);
    bool hitTest_Disclosure(const Pair& cell, int x, int y);
    // x and y in view pixels: a point of the show/hide link where the group row's heading last drew it.
    bool hitTest_Group(const Pair& cell, int x, int y);
    // The check box last painted in the cell (column as given), relative to the cell.
    std::optional<Rect> iCellCheckboxBoundsAt(int row, int column);

    // =============================================================================================
    // Visibility and scrolling into view (geometry/ScrollIntoView.cpp)

    // Scrolls so that the cell shows clear of the locked and footer rows and the floating group heading;
    // nothing for locked and footer rows and cells outside the table. duration in seconds; -1: the
    // canvas's default.
    virtual void ScrollCellIntoView(int row, SourceColumn column, double duration);
    // The same for a public column.
    virtual void iScrollCellIntoView(int row, int column, double duration);
    // Scrolls vertically only, at the canvas's default duration.
    virtual void iScrollRowIntoView(int row);
    // The row at the top edge of the scrolled rows; assigning scrolls it there as far as the content allows.
    int iScrollPosition();
    void iScrollPosition(int row);
    // Passes the canvas's scroll on to the host, snaps to row tops when asked, keeps containers in step.
    void Event_Scrolled(int deltaX, int deltaY);
    // Whether the cell (public column) or row 0's cell lies wholly inside the control, bands and scroll
    // bars included.
    virtual bool iCellIsVisible(int row, int column);
    virtual bool iRowIsVisible(int row);
    // Whether any of a scrolling row shows between the bands as the view stands now.
    bool rowShownInScrollerArea(int row);

    // =============================================================================================
    // Keyboard cell navigation (geometry/Navigation.cpp)

    // The cell a move of one column (columnStep's sign) then one row (rowStep's sign) reaches, passing
    // hidden and covered cells, group rows up and down, and with focusableOnly the cells that refuse the
    // focus; wrap carries a column move over to the next or previous row. Nil when none; the host may
    // redirect the answer to another cell of the table through WillNavigateToCell.
    std::optional<Pair> find_nextValidCell(
        const Pair& from, int columnStep, int rowStep, bool wrap, bool focusableOnly);
    bool Find_CellCanAcceptTabFocus(int row, int column);
    // The next column right of column that is not hidden, or column itself.
    int find_nextVisibleColumn(int column);

    // =============================================================================================
    // User column resizing (geometry/ColumnResize.cpp)

    // Applies a drag of the right edge of display column column to content x by the user-resizing mode,
    // writes the widths back into the expressions in the form each has, undoes a step that would move
    // another shown column by more than a pixel or, in Push mode without underflow, leave the view
    // unfilled; then lays out, re-renders and raises ColumnResize once, also for an undone step.
    void Calculate_ColumnWidthsDrag(int column, int x);
    // The display column being resized; -1: none. Assigning a column starts a resize, on a temporary
    // data source holding only the rows in view while UseTempDataSourceForColumnResize is on; assigning
    // -1 (or any negative) ends it and binds the real data source again.
    int ColumnResizingIndex() const { return columnDrag.mColumnResizingIndex; }
    void ColumnResizingIndex(int column);
    // The view shows the columns from their pictures (ColumnOverlays.cpp) while a resized edge is being
    // dragged, not from its press on: a press held still leaves the view as it was drawn.
    bool columnResizeShown() const
    {
        return columnDrag.mColumnResizingIndex >= 0 && columnDrag.ResizeEdgeDragged;
    }
    // Ends a resize whose release never came (the focus went, the window closed, a new press came): a
    // resize begun by a press on an edge is undone (every column gets the expression it had at the
    // press); the grid is laid out and drawn afresh. Nothing while no resize runs.
    void endColumnResize();
    // Widens a column that fits its cells (AutoExpandWidth) to the room the cell's content needs; never
    // narrows it. column: data-source column.
    void adjustColumnForCellWidth(int row, int column);

    // =============================================================================================
    // Resizing and zoom response (geometry/ResizeResponse.cpp)

    void Event_Resized();
    void Event_Resizing();
    void Event_ZoomChanged();

    // =============================================================================================
    // Paging, wheel and edge scrolling (geometry/Paging.cpp)

    bool Event_PageDown(Rect& target);
    bool Event_PageLeft(Rect& target);
    bool Event_PageRight(Rect& target);
    bool Event_PageUp(Rect& target);
    bool Event_MouseWheelOverlayLayer(int x, int y, int deltaX, int deltaY);
    bool Event_MouseWheelScrollingLayer(double x, double y, double& deltaX, double& deltaY);
    bool Event_EdgeScroll(double x, double y);

    // =============================================================================================
    // Effective row height (geometry/EffectiveRowHeight.cpp)

    // The row's height in unzoomed layer pixels. Without fit: its own height raised to its cells' own
    // heights (the paint pass and the drag gap ask). With fit (printing): the default height raised to
    // what each cell of columns (data-source columns; empty: all) needs at widths (one per entry; empty:
    // the plain split of width, -1 being the control's width): its text wrapped in the cell's width and
    // the widths of the columns it spans, less the padding, or its container's print height.
    int EffectiveRowHeight(
        int row, bool fit, const std::vector<int>& columns, const std::vector<int>& widths, int width);

    // =============================================================================================
    // The scrolling-layer paint pass and its end (paint/ScrollingLayerPass.cpp)

    // Paints the rows of the dirty area from their cached pictures, then the regions that stay in place
    // over them, then raises PaintScrollingLayer. scale: layer units to g's; x, y: the layer point at
    // g's origin. True: nothing was painted (no data source or columns, a column drag or resize).
    bool Event_PaintScrollingLayer(Graphics& g, const DoubleRect& area, double scale, double x, double y);
    // The set-up of a pass: segments, visible columns, the row range and the paint list. False: there
    // are no columns.
    bool setUpScrollingLayerFrame(ScrollingLayerFrame& frame);
    // Whether the pass draws the focus rectangle: not over a selection of several, a hidden row, a
    // popup, dragged rows or a folder animation that slides the focused row.
    bool isFocusRectDrawn();
    // A scroll that moves the band's pixels by (dx, dy): the focus rectangle, drawn outside its cell,
    // goes to paintAnew where it was, where its pixels went and where it is, unless it lies inside the
    // band before and after and moves with it.
    void repaintFocusRectAcrossBand(double dx, double dy, const Rect& band, std::vector<Rect>& paintAnew);
    // A sideways scroll: group rows span the view wherever it is scrolled, so those in view go to
    // paintAnew.
    void repaintGroupRowsInView(int width, std::vector<Rect>& paintAnew);
    // After a selection changed: the focused row is drawn again where its focus rectangle came or went
    // (a selection of several hides it), as the rows whose selection changed are.
    void redrawFocusRectIfToggled(bool drawnBefore);
    void buildPaintList(ScrollingLayerFrame& frame);
    // The row's height on the view: to the top of the next row of its band, at most its pictures'; 0 for a
    // scrolling row that the next covers, starting on the same pixel (rows thinner than a pixel).
    int measureDrawnHeight(const ScrollingLayerFrame& frame, const PaintedRow& row);
    // Moves the row by the gap opened for dragged rows, and by the gap's opening or closing animation.
    void openDragGap(ScrollingLayerFrame& frame, PaintedRow& row);
    // Whether the row, where the pass placed it, meets the area (a fixed row, or one whose cells reach
    // below it, always does).
    bool movedIntoArea(const ScrollingLayerFrame& frame, const PaintedRow& row);
    // The pending column completion and finishPendingRows at the start of a scrolling-layer pass over area
    // (layer units, at scale); when the pass paints the whole view and the completions moved nothing, the
    // repaint they asked for is dropped.
    void finishPendingRowsForPass(const TarvoGeometry::DoubleRect& area, double scale);

    // =============================================================================================
    // Rows from cached row pictures, deferred body rows (paint/RowPaint.cpp)

    // Files the row's scrolling segments and locked-column picture in the frame's picture lists, or
    // draws a background band for a segment the time box left out. False: the row is past the last
    // row and empty rows are not painted, so nothing more is done for it.
    bool paintRowPictures(ScrollingLayerFrame& frame, PaintedRow& row);
    // The row's locked columns from the cache of the focus state, else rendered and cached (not a row
    // past the last); trims the oldest row from every focus state's cache past about five views.
    std::shared_ptr<Picture> lockedColumnPicture(const ScrollingLayerFrame& frame, const PaintedRow& row);

    // =============================================================================================
    // Row-picture cache upkeep (paint/RowCacheUpkeep.cpp)

    // Drops the row's pictures from the six row caches (nothing for a row that is not there).
    void Clear_CachedRow(int row);
    // Clear_CachedRow for the row and every row after it.
    void Clear_CachedRowsAfter(int row);
    // How many row segments the caches keep: screens of rows, at least the view's (at least 50 with no
    // screens set).
    void Calculate_cacheRowCount();
    // Screens of row pictures kept around the view (Calculate_cacheRowCount); 0 leaves the count to the
    // view's size and the byte budget alone. An assignment trims the caches at once.
    int iRowPictureScreens() const { return settings.mRowPictureScreens; }
    void iRowPictureScreens(int screens);
    // Drops every row picture without asking for a repaint: a hidden grid keeps none.
    void releaseRowPictures();
    // The hit rectangles painting recorded for a row (EngineMaps::CheckBoxHitRects, DisclosureHitRects)
    // go once no picture of the row is cached, unless the row is in view: the screen shows it as drawn
    // until its next paint, which records them afresh. For one row, or for every row that has some.
    void forgetHitRectsOfUncachedRow(quint32 rowID);
    void forgetHitRectsOfUncachedRows();
    // Whether the last scrolling-layer pass had the row in view: a locked or footer row, the floating
    // group heading, or a body row within the view's height (one more each way).
    bool rowInView(int row);
    // The key a row's pictures, its queue entry and its hit rectangles are kept under: its row ID, or, for
    // a row the data source only counts (one that serves its rows itself), a key counted down by index
    // from the top of the ID range, since such a row has no ID. 0 for a row outside the rows.
    // rowOfCacheKey inverts it (-1 for a key that names no row now).
    quint32 cacheKeyOfRow(int row);
    int rowOfCacheKey(quint32 key);

    // =============================================================================================
    // Overlay, drag and scroller layers, the pre-render step (paint/OverlayLayers.cpp)

    bool Event_PaintOverlayLayer(Graphics& g, const Rect& area, double scale, double x, double y);
    bool Event_PaintDragLayer(Graphics& g, const DoubleRect& area, double scale, double x, double y);
    bool Event_PaintScroller(Graphics& g,
        bool vertical,
        const Rect& bounds,
        const Rect& thumb,
        double maximum,
        double value,
        bool hovered,
        bool dragging);
    bool Event_PaintScrollers(Graphics& g);
    bool Event_doPreRender();

    // =============================================================================================
    // Folder expansion animation image (paint/FolderAnimationImage.cpp)

    // The row step of a running folder animation: draws the child rows' picture into the gap, moves the
    // row (row.y, frame.rowShift). False: the row lies inside the animated range and is not painted.
    bool paintFolderAnimationRow(ScrollingLayerFrame& frame, PaintedRow& row);

    // =============================================================================================
    // Cell grid rectangles by region, grid line positions (paint/GridRects.cpp)

    // The painted row's grid rectangles or line positions, into the frame.
    void collectRowGridGeometry(ScrollingLayerFrame& frame, const PaintedRow& row);
    // The x positions of the visible columns' lines, into the frame, after the last row.
    void collectColumnLineXs(ScrollingLayerFrame& frame);

    // =============================================================================================
    // Region finishing of the scrolling layer (paint/RegionFinishing.cpp)

    // Each region over the body's pictures: its pictures, its lines or cell borders, the focus rectangle
    // of its cells; the corner adds the scroll-bar strip and the locked-column separator.
    void finishScrollingLayerRegions(ScrollingLayerFrame& frame);
    // The line right of the locked columns and its soft shadow, from the heading band down.
    void drawLockedColumnSeparator(ScrollingLayerFrame& frame);

    // =============================================================================================
    // Cell borders and border attributes (paint/CellBorders.cpp)

    // Grid rectangles of the cells of a painted area by grid cell key, so in order row by row, left to
    // right: in the coordinates of the Graphics they are drawn into, before the pass's offsets. A spanned
    // or tall cell is one entry whose rectangle covers all it spans; the cells it covers have none.
    using GridRectDict = std::map<qint64, DoubleRect>;
    // Each cell's own borders and grid lines, an edge that two cells share drawn once (CellBorders.h),
    // the rectangles moved left by xOffset and up by yOffset. GridlinePaint is raised for each cell with
    // its moved rectangle before its lines are drawn: True leaves them to the host. Anti-aliasing is left
    // off.
    void DrawCellBorders(Graphics& g, const GridRectDict& rects, int xOffset, double yOffset);
    // Adds the cell's grid rectangle, moved by (dx, dy) and then scaled, unless a span or a taller cell
    // covers the cell or the cell has an entry already.
    void Add_GridRectToDict(int row, int column, GridRectDict& rects, double dx, double dy, double scale);
    // A cell's own border attributes by public column: a side's style (Default: none) and colour (opaque
    // black when it has none), and the colour of a frame around the whole cell (Colors::Unset: none).
    // Writing Default or Colors::Unset removes the attribute; a write redraws the cell's row.
    BorderStyles iCellBorderTop(int row, int column);
    void iCellBorderTop(int row, int column, BorderStyles style);
    BorderStyles iCellBorderLeft(int row, int column);
    void iCellBorderLeft(int row, int column, BorderStyles style);
    BorderStyles iCellBorderBottom(int row, int column);
    void iCellBorderBottom(int row, int column, BorderStyles style);
    BorderStyles iCellBorderRight(int row, int column);
    void iCellBorderRight(int row, int column, BorderStyles style);
    Color iCellBorderColorTop(int row, int column);
    void iCellBorderColorTop(int row, int column, Color color);
    Color iCellBorderColorLeft(int row, int column);
    void iCellBorderColorLeft(int row, int column, Color color);
    Color iCellBorderColorBottom(int row, int column);
    void iCellBorderColorBottom(int row, int column, Color color);
    Color iCellBorderColorRight(int row, int column);
    void iCellBorderColorRight(int row, int column, Color color);
    Color iCellBorderColorAt(int row, int column);
    void iCellBorderColorAt(int row, int column, Color color);
    // Removes every cell's borders and frame colours; every row is drawn afresh.
    void iClearBorders();

    // =============================================================================================
    // Line primitives and border styles (paint/Lines.cpp). Positions are in g's units, top-down.

    // One stroke on whole pixels (LinePaint::drawLineStroke): anchorX anchors the dots of a dotted
    // horizontal stroke to the content, anchorY those of a vertical one.
    void DrawLineNative(Graphics& g,
        double x1,
        double y1,
        double x2,
        double y2,
        Color color,
        double width,
        bool dotted,
        bool anchorX,
        bool anchorY);
    // A line in a border style (LinePaint::computeStyleStrokes); Default and None draw nothing. Virtual
    // so that a test can record the lines a pass draws.
    virtual void DrawGridLine(Graphics& g,
        double x1,
        double y1,
        double x2,
        double y2,
        BorderStyles style,
        Color color,
        bool anchorX,
        bool anchorY);
    // The grid lines of a region at once: a horizontal line at each y from the first x to the last, then
    // a vertical one at each x, the offsets subtracted. Sorts both lists; draws nothing when either is
    // empty, or when spanned or tall cells, a folder or drag picture, or cell borders need the cell by
    // cell pass (DrawCellBorders).
    void DrawGridLines(Graphics& g,
        std::vector<int>& xs,
        std::vector<int>& ys,
        int xOffset,
        int yOffset,
        bool anchorX,
        bool anchorY);

    // =============================================================================================
    // Focus rectangle (paint/FocusRect.cpp)

    // The outline around the focused cell, two units outside it, in the focus colour: its view rectangle
    // moved by (dx, dy), and by shift down when the cell lies at or below a running folder animation;
    // pen Ceiling(Max(2, pen)). DrawCellRect may draw it instead. Nothing without a focused cell.
    void Draw_CellRect(Graphics& g, double dx, double dy, double shift, double pen);
    // The focus colour of a base colour: its hue and saturation, its value pulled into 0.5 ... 0.85,
    // opaque.
    static Color computeFocusColor(Color base);

    // =============================================================================================
    // Shadows (paint/Shadows.cpp)

    // Everything drawn into g from now on casts a shadow offsetX right of and offsetY below it, blurred
    // by blur, in color, until g's state saved before is restored.
    void CGSetShadow(Graphics& g, int offsetX, int offsetY, double blur, Color color);
    // A copy of the picture on a larger bitmap with a soft shadow around it, falling size / 4 down with
    // a blur of size. Margins, each where its flag is set: size / 2 left, size right, size / 3 above,
    // size x 0.7 below (truncated). The picture is drawn over its own shadow unchanged, so that a
    // translucent picture shows no shadow through itself. A null picture is a NilObjectException.
    std::shared_ptr<Picture> AddShadow(
        const std::shared_ptr<Picture>& picture, int size, bool top, bool bottom, bool left, bool right);

    // =============================================================================================
    // Text drawing, single-line and multi-line (paint/TextDrawing.cpp)

    // Whether a text of the system size shows legible characters at the zoom on the grid's screen. Where it
    // does not, DrawText draws a text as the gray its glyphs would make, a bar as long as the text: no more
    // of a cell's text shows than its length.
    bool textLegibleAtZoom();

    // Draws text into the rectangle x, y, width, height of g: on one line shortened with "…" when the
    // wrap mode is below Wrap or the alignment is Decimal, else wrapped. printing: the framework's own
    // text, for printers and PDF. opaque: the background under the text is opaque (changes nothing).
    // inset: points left free on the left and right, half of it above and below. fontSize 0: the system
    // size at the zoom.
    void DrawText(Graphics& g,
        const QString& text,
        int x,
        int y,
        int width,
        int height,
        Alignments alignment,
        Alignments verticalAlignment,
        const QString& fontName,
        bool bold,
        bool italic,
        double fontSize,
        Color textColor,
        bool printing,
        TextWrapModes wrapMode,
        bool opaque,
        int inset);
    // One line, shortened with "…" at its end (Default, Left), in its middle (Center) or at its start
    // (Right); Decimal puts the decimal separator at the right edge. Alignments are Alignments values.
    void DrawStringTruncated(Graphics& g,
        const QString& text,
        double x,
        double y,
        double width,
        double height,
        int alignment,
        int verticalAlignment,
        const QString& fontName,
        bool bold,
        bool italic,
        double fontSize,
        Color textColor,
        bool printing,
        bool opaque);
    // Lines wrapped by word (wrapMode Wrap) or by character (above Wrap); on screen cut to the lines
    // that fit, the last shortened with "…" when text is left over.
    void DrawStringMultiline(Graphics& g,
        const QString& text,
        int x,
        int y,
        int width,
        int height,
        int alignment,
        int verticalAlignment,
        const QString& fontName,
        bool bold,
        bool italic,
        double fontSize,
        Color textColor,
        bool printing,
        bool opaque,
        int wrapMode);
    // The cell's own wrap mode, else its column's, else the grid's (which may be Default).
    virtual TextWrapModes get_cellWrap(int row, int column);
    // The locale's, read once per process.
    static QString DecimalSeparator();
    virtual bool Get_cleartypeActive();
    Color HighlightedTextColor();
    // What DrawText's wrapped lines take on screen for a text at width, with no height to cut them to:
    // the lines' height, one line's, and the font's bounding box, the least height a frame is given. View
    // pixels, in the font DrawText draws in at the zoom.
    struct WrappedTextHeight {
        double lines = 0;
        double line = 0;
        double box = 0;
    };
    WrappedTextHeight measureWrappedText(const QString& text,
        double width,
        const QString& fontName,
        bool bold,
        bool italic,
        double fontSize,
        TextWrapModes wrapMode);
    // Nothing: character wrapping is the multi-line drawing's. Answers "".
    QString Format_ByCharacterWrap(
        const QString& text, int width, const QString& fontName, bool bold, bool italic, int fontSize);

    // =============================================================================================
    // Text measuring, cell content sizes (paint/TextMeasure.cpp). Sizes are unzoomed content pixels: the
    // text is measured at the width and the font size times lZoom, and the answer divided by it.

    // The height the text needs wrapped at width; the width of its widest line. fontName "System",
    // "SmallSystem" or empty: the system font; fontSize 0: the system size.
    int Calculate_CellTextHeight(
        const QString& text, int width, const QString& fontName, bool bold, bool italic, int fontSize);
    int Calculate_CellTextWidth(const QString& text, const QString& fontName, bool bold, bool italic, int fontSize);
    // Nothing calls them; they answer 0.
    int Calculate_CellTextFittingRange(
        const QString& text, int width, int height, const QString& fontName, bool bold, bool italic, int fontSize);
    int Calculate_LineTextFittingRange(
        const QString& text, int width, int height, const QString& fontName, bool bold, bool italic, int fontSize);
    // The room the cell's content needs: its height at width (negative: the column's width less the
    // padding on both sides), and its width, up to the column's maximum. Check box, row picture,
    // hierarchy indentation, popup and date room and the padding included; -1: nothing to measure.
    virtual int iCellTextHeight(int row, int column, int width);
    virtual int iCellTextWidth(int row, int column);

    // =============================================================================================
    // Cell background (cells/CellBackground.cpp)

    // Paints the background of the cell at x, y (column: display column) in g: the host's
    // CellBackgroundPaint, else the platform's list colours (on screen, system colours on, no colour of
    // the cell's own, not selected unless the theme's highlight is on), else color over the cell and
    // over rowHeight, the band of its row. g's DrawingColor is left at color; a width of 0 does nothing.
    void Render_CellBG(Graphics& g,
        int x,
        int y,
        int row,
        int column,
        int width,
        int height,
        int rowHeight,
        Color color,
        bool printing);

    // =============================================================================================
    // Cell content: text, hierarchy, pictures, control cells, group headings (cells/CellContent.cpp)

    // Draws the content of the cell at x, y, width, height of g (zoomed units; column: display column) by
    // its type, over its background. zoom scales every point measure; backColor is the background it was
    // given; isDropTarget: the folder row that receives dragged rows; isGroupRow: a group heading row;
    // isFolderRow is not read; opaqueBackground: backColor is opaque; the print offsets move a printed
    // container; wrapText: words wrap whatever the cell's wrap mode. Records where check boxes, moved
    // disclosure triangles and the group link lie; a column that fits its cells is widened after the
    // pass, by HandleTimer_FitCellWidths.
    void Render_CellText(Graphics& g,
        int x,
        int y,
        int row,
        int column,
        int width,
        int height,
        double zoom,
        Color backColor,
        bool isDropTarget,
        bool isGroupRow,
        bool isFolderRow,
        bool printing,
        bool opaqueBackground,
        int printOffsetX,
        int printOffsetY,
        bool wrapText);
    // Widens the columns whose cells asked for it while they were drawn.
    void HandleTimer_FitCellWidths(TimerTVK* timer);

    // =============================================================================================
    // Single cell pictures (cells/CellPicture.cpp)

    // A new picture of one cell (public column) as its row draws it, at the applied zoom; backgrounds:
    // the cell's background is painted. Nothing is cached. A 1 x 1 picture for a column outside the grid.
    std::shared_ptr<Picture> iRenderCell(int row, int column, bool backgrounds);

    // =============================================================================================
    // Native check box, popup, date and progress images (cells/NativeControlImages.cpp)

    // Pictures of the platform's controls at the window's backing scale, drawn by the style. Each is
    // made for one look (state, enabled, window active, size, backing scale, palette) and kept for that
    // look only; callers draw it scaled by the zoom and never draw into it. color is not read; callers
    // pass the engine as control, which must not be null.
    //
    // The check box for the state (Mixed for any value but Unchecked and Checked): 18 x 18 points. Null
    // while the control is not open.
    std::shared_ptr<Picture> Render_CheckBox(
        CheckboxStates state, bool enabled, Color color, DesktopUIControl* control);
    // Nothing on this platform: null.
    std::shared_ptr<Picture> Render_Button(const Size& size, int value);
    // A pop-up button's arrows at the size the style gives them, whatever size is asked for; null for a
    // width or height of 0. text and flag are not read.
    std::shared_ptr<Picture> Render_PopupMenu(
        const QString& text, Color color, const Size& size, DesktopUIControl* control, bool flag);
    // The size asked for (each side truncated, at least 1) with a pull-down arrow against its right edge
    // and a calendar icon left of it, both centred vertically; null for a width or height of 0.
    std::shared_ptr<Picture> Render_PopupCalendar(
        const QString& text, Color color, const Size& size, DesktopUIControl* control, bool flag);
    // A new picture of the size asked for (each side truncated, at least 1) with a bar across its width,
    // centred vertically, filled to value (0 ... 1, held in that range); a new empty 1 x 1 picture while
    // the control is not open. control is not read.
    std::shared_ptr<Picture> Render_ProgressBar(
        double value, Color color, const Size& size, DesktopUIControl* control);

    // =============================================================================================
    // Header cell, heading background, sort indicator (cells/HeaderCell.cpp)

    // Paints one header cell of g at x (its top at 0), width by height: the background (the host's
    // HeadingBackGroundPaint, else StandardHeadingBackgroundPaint), the sort column's indicator, the
    // caption (HeadingTextPaint, or CellTextPaint for a cell of an index column in row) and a check-box
    // column's check-all box. column -1 is the stretch right of the last column; scale is the zoom on
    // screen and the print scale on paper; background False leaves the background out. pressed is not
    // read: the background takes the pressed look from the pointer. Stores CBSize for scale.
    void Render_HeaderCell(Graphics& g,
        const QString& caption,
        int column,
        int x,
        int width,
        int height,
        double scale,
        bool printing,
        bool background,
        int row,
        bool pressed);
    // The font a column's heading title is drawn in at scale (the zoom on screen, the print scale on
    // paper): the one Render_HeaderCell draws in and the heading's height is measured in.
    struct HeadingTextLook {
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
    };
    HeadingTextLook headingTextLook(const ListColumn& column, double scale);
    // The width a column's heading title is laid out in on screen, before its margins: its cell's width in
    // pixels less its check-all box and the sort indicator. The title is drawn in it and the heading's
    // height is measured in it, both in a cell as wide as the column's width times the zoom, in whole pixels.
    int headingTitleWidth(const ListColumn& column, int position, int cellWidth, double scale);
    // The check-all box of a header cell at left, height high, drawn at scale: one rectangle for its
    // picture and for the press that hits it.
    Rect Calculate_CheckAllBoxRect(int left, int height, double scale);
    // The background of the header cell (left, 0, width, height) of g in the flat, raised or sort-column
    // look, darker while its heading is pressed; the platform's sort indicator over it when the platform
    // draws indicators. The last column also paints the stretch right of it (raised headings only). flag
    // is handed to that stretch only, caption to the platform's cell, which does not read it.
    void StandardHeadingBackgroundPaint(
        Graphics& g, int column, int left, int width, int height, bool flag, const QString& caption);
    // The colour of hue, saturation and value (0 ... 1, held in that range) with alpha as transparency
    // (0 opaque ... 255, held in that range).
    static Color mhsv(double hue, double saturation, double value, int alpha);
    // A new picture of size (each side truncated, at least 1) holding what the platform draws of a
    // header cell: the cell itself only with system headers on a system older than the current look
    // (isMojave False), and the sort indicator for a direction while the platform draws indicators.
    // caption and isSortColumn are not read. The picture holds the part of the cell from shownLeft,
    // shownWidth wide (-1: the whole cell), so that a column far wider than the band draws only what shows.
    std::shared_ptr<Picture> Render_MacHeaderCell(const Size& size,
        const QString& caption,
        bool pressed,
        bool isSortColumn,
        SortDirections direction,
        int shownLeft = 0,
        int shownWidth = -1);
    // Nothing on this platform.
    void Render_WinHeaderPart(
        int part, int state, Graphics& g, int x, int y, int width, int height, int flags);
    // Draws the sort indicator of the header cell cell of g in g's drawing colour, ascending pointing up,
    // unless the host's SortIndicatorPaint draws it; answers its rectangle relative to the cell. None
    // while the platform draws the indicators.
    std::optional<Rect> Render_SortTriangle(Graphics& g, bool ascending, const Rect& cell, int column);

    // =============================================================================================
    // Header segment and hover column (cells/HeaderSegment.cpp)

    // A new picture of the heading from zoomed content x start, width wide (at least 1 pixel; the
    // header view's width and height with a translucent header): every column that meets the stretch,
    // a filler cell after the last one, and a flat heading's bottom border in a bordered control. Cells
    // are iHeadingHeight times the zoom high, the picture 1 ... 32000 pixels.
    std::shared_ptr<Picture> Render_HeaderSeg(double start, double width);
    // Fills (x, y, width, height) of g with the platform's control background (the fill colour g holds
    // when there is none). Unlike the platform's, y counts down from the top.
    virtual void render_macHeaderBG(Graphics& g, int x, int y, int width, int height);
    // The heading column under the pointer, -1 for none. Setting another shows its heading help tag as
    // the control's tool tip (none outside the columns); nothing is redrawn.
    int HeaderHoverColumn() const { return columnDrag.mHeaderHoverColumn; }
    void HeaderHoverColumn(int column);

    // =============================================================================================
    // Cell containers in cells (cells/CellContainers.cpp)

    // Every live container takes the selection look of its cell again.
    void UpdateContainers();
    // The containers the grid placed and their drawing instances forget the grid; none is kept.
    void releaseContainers();
    // Draws the container as it looks in the cell into g; the first time, the grid embeds it and makes
    // the instance that draws its cells.
    void Render_CellContainer(Graphics& g,
        const QPointer<CellContainer>& container,
        int row,
        int column,
        int width,
        int height,
        int x,
        int y,
        Color background,
        bool printing,
        double zoom);
    // Copies what the container shows, as it stands, into g with its top-left corner at (x, y).
    void mDrawInto(CellContainer& container, Graphics& g, int x, int y);
    // The scroll areas of a container the grid keeps (live or drawing) choose their bars afresh for each
    // cell: switched off before the container is filled and sized for it, the bars come back after,
    // where they leave what they scroll some room.
    void switchContainerBarsOff(CellContainer& container);
    void letContainerBarsBack(CellContainer& container);

    // =============================================================================================
    // Row segment pictures and their caches (imagery/RowSegments.cpp)

    // The part of the row from layer x (zoomed), width wide and height high, with the display columns
    // firstColumn ... lastColumn drawn: a new picture, or target cleared and drawn into. unselected: the
    // cells are drawn as if not selected (the dragged rows' picture), whatever the selection holds.
    // Virtual so that a test can stand in a row drawing of its own.
    virtual std::shared_ptr<Picture> Render_RowSeg(int row,
        int x,
        int width,
        int height,
        bool opaque,
        int firstColumn,
        int lastColumn,
        double zoom,
        bool backgrounds,
        std::shared_ptr<Picture> target,
        bool unselected = false);
    // The band of the row from top, sliceHeight high, drawn as Render_RowSeg draws the whole row of
    // that height (its backgrounds and every display column firstColumn ... lastColumn): for a row taller
    // than the view, of which only what shows is drawn. A new picture, kept by no cache.
    std::shared_ptr<Picture> Render_RowSlice(
        int row, int x, int width, int height, int top, int sliceHeight, int firstColumn, int lastColumn);
    // The cells Render_RowSeg draws, into g, the row's top at g's y 0.
    void drawRowSegCells(Graphics& g, int row, int x, int width, int height, int firstColumn, int lastColumn,
        double zoom, bool backgrounds);
    // Whether the cell renderers draw the cell (display column) selected: it is, and the row renderer
    // running is not drawing its cells unselected.
    bool isCellDrawnSelected(int row, int column);
    // Segment `segment` of the row (layer x from segment x width), width by height, from the cache of the
    // focus state when current, else rendered and cached; a group row is always its segment 0 from
    // column 0. A row past the last answers a plain picture of its background. onlyCached: null
    // instead of rendering. draggedRows: the dragged rows' own cache, its pictures drawn unselected.
    // A body row segment neither cached nor drawn before as it is (whole, in an earlier paint, where a
    // scroll has moved it from, the view showing all of it both times; twice in earlier paints where it
    // stands; or in an area narrower than the row): marks it drawn and answers what draws it through
    // a first-draw picture, kept by no cache; outsideArea when it is not cached and the area does not meet
    // it (nothing to draw); otherwise nothing (the cache serves it, or keeps it now, as it does at once a
    // row that a small scroll brings into view: entering).
    struct FirstDraw {
        std::function<std::shared_ptr<Picture>()> render;
        bool outsideArea = false;
    };
    FirstDraw firstDrawOfRowSeg(int row,
        int segment,
        int width,
        int height,
        int firstColumn,
        int lastColumn,
        bool meetsArea,
        bool wholeRow,
        bool shownWhole,
        bool narrowArea,
        bool entering,
        bool smallArea);
    // A row segment's second draw keeps the first-draw picture that still holds it in the cache.
    void keepFirstDrawInCache(quint64 key, quint32 id, int segment, int state, int width, int height);
    // The first-draw picture of a marked row segment: the one that still holds it, or one it is rendered
    // into now (for a paint of most of the view, one made already of its size: none of its rows is
    // likely drawn again soon).
    std::shared_ptr<Picture> firstDrawPicture(quint64 key,
        int row,
        int segment,
        int width,
        int height,
        int firstColumn,
        int lastColumn,
        bool smallArea);
    std::shared_ptr<Picture> Render_AndCache_RowSeg(int row,
        int segment,
        int width,
        int height,
        int firstColumn,
        int lastColumn,
        bool draggedRows,
        bool onlyCached);
    // The focus state whose row-picture caches serve now (EngineMaps::RenderedRows): 0 the grid has the
    // focus, 1 its window is active but the focus is elsewhere, 2 the window is inactive.
    int RowCacheFocusState();
    // What the drawing of rows, the focus rectangle and the controls in cells reads of the focus and
    // the activity, as one value: the window's activity (both as the grid heard of it and as Qt has
    // it), the focus in the grid or a control of its own, being enabled.
    int drawnLook();
    // A change of that look, found by the refresh pass, paints the whole view again.
    void presentChangedLook();
    // The whole width of the control from layer x at the row's height: a 1 x 1 picture while not open.
    std::shared_ptr<Picture> Render_Row(int row, int x);
    // The shared picture of a row past the end, width by height, in its alternating colour (the
    // control's background while empty rows are not painted); remade when the width changes.
    std::shared_ptr<Picture> emptyRowPicture(int row, int width, int height);
    // Once more segments are listed than the bound (or more bytes than the budget), drops those of the
    // rows farthest from the view, the oldest first among equals, from every focus state, to an eighth
    // below the bound.
    void evictRowSegments();
    // A row segment's picture leaving its cache: kept as a spare when nothing else holds it.
    void spareRowPicture(std::shared_ptr<Picture>& picture);
    // A blank picture of width x height points for a row segment: a spare of that size, or a new one.
    std::shared_ptr<Picture> rowSegmentPicture(int width, int height);
    // Whether the paint passes draw lines and borders cell by cell (GridlinePaint wanted; spans,
    // overlaps or a drag or animation with grid lines on; cell borders; empty rows with column spans);
    // otherwise, with grid lines on, whether they draw plain grid lines across each region.
    bool is_CellBorderPaintRequired();
    bool is_GridlinePaintRequired();

    // =============================================================================================
    // Alternating row background colours (imagery/AlternatingRows.cpp)

    // The row's background as painted: the first or the second alternating colour.
    Color RowBGColor(int row);
    // True when the row takes the first alternating colour; always while colours do not alternate.
    bool RowBGIsOdd(int row);

    // =============================================================================================
    // Static header band and header press (imagery/StaticHeader.cpp)

    // Draws the heading band into g: the overlay layer's (forView False) or the translucent header
    // view's (forView True). Answers True, drawing nothing, while another drawer owns the band: the
    // header view for the overlay layer, or a column drag.
    virtual bool Draw_StaticHeader(Graphics& g, bool forView);
    // The top of the band in view pixels: the header offset, lower while content is pulled down past
    // its top unless the header is static; 0 in the header view.
    int staticHeaderTop(bool forView);
    // Where the band on the overlay layer draws the check-all box of display column column, in view
    // pixels: a press there hits it. None for a column without one.
    std::optional<Rect> Calculate_CheckAllBoxViewRect(int column);
    // A press of the heading of public column column from code: raises HeaderPressed and, unless the
    // host handles it, sorts by a sortable column in the direction it has (none: no sort).
    void iPressHeader(int column);

    // =============================================================================================
    // Translucent header and vibrant background (imagery/TranslucentHeader.cpp)

    // Shows the heading translucent from then on (once: a second call does nothing), and keeps it at
    // the top: the rows scrolled under it show through it, blurred and tinted, and the heading is drawn
    // over them without its background. No native view is made: the canvas composites the band apart.
    void iEnableVibrantHeader();
    // Whether headings are drawn for the translucent heading, without their background: not on paper,
    // which has nothing beneath them.
    bool showsHeadingTranslucent() const { return windowState.hasVibrantHeader && output.printingDepth == 0; }
    // The heading band while it is shown translucent on screen: not on paper, nor while the overlay
    // shows a column gesture in its place.
    std::optional<Rect> translucentBand() override;
    // Blurs and tints the band's pixels and draws the heading over them.
    void finishTranslucentBand(QImage& pixels) override;
    // The canvas's EnableVibrancy with the window's style left alone (fullSizeContent is not passed on),
    // then the theme change (doRaiseThemechanged); answers the canvas's result.
    bool iEnableVibrancy(
        bool fullSizeContent, bool windowWide, int legacyAppearance, NSVisualEffectMaterials material);

    // =============================================================================================
    // Grid view hit test (imagery/GridViewHitTest.cpp)

    // Who receives a pointer event at a view point: the grid, its native scroll view (wheel and
    // gestures), or, for a mouse button over a cell that hosts a container, that container made live
    // there or the control of it under the point.
    struct GridViewHit {
        enum class Receiver { Nothing, ScrollView, Grid, Container, Control };
        Receiver receiver = Receiver::Nothing;
        QPointer<QWidget> widget; // the container or the control
    };
    // type and button: the event's; pressSerial: one number per mouse-button event, so that asking
    // again for the same event answers the grid and places no container again. A left press gives the
    // control under the point the focus when it takes focus by clicks; a container hit keeps the focus.
    // Nothing for a button event: it goes nowhere (its container was parked again while filled).
    GridViewHit HitTest64(QEvent::Type type, Qt::MouseButton button, double x, double y, quint64 pressSerial);
    // The serial of the last mouse-button event routed, shared by all grids.
    static inline quint64 lastHitTestSerial = 0;

    // =============================================================================================
    // Child rows image and folder animation (imagery/ChildRowsImage.cpp)

    // Draws the folder's child rows, as they stand, into ChildRowsImage (none: the folder animation
    // moves no rows) and sets FolderAnimationMax.
    void Render_ChildRows(int row);

    // =============================================================================================
    // Column picture (imagery/ColumnPicture.cpp)

    // A new picture of display column column as the view shows it now, from the control's top edge to
    // its bottom (100 points more while rows follow below the view): the column's cells of the rows in
    // view, the locked and footer rows at their places, the empty rows when painted, the grid lines and
    // borders, its header cell on top. Column iColumnCount() is the stretch right of the last column.
    // width: points, -1 for the column's own width (a width below 1 gives a blank 1 x 1 picture);
    // translucent: drawn at 20 % transparency. A failure while drawing ends the picture as drawn so far.
    std::shared_ptr<Picture> render_Column(int column, bool translucent, int width);

    // =============================================================================================
    // Column drag and resize overlays (imagery/ColumnOverlays.cpp)

    // The overlay layer while a heading is dragged: the other columns in view, each sliding to its place
    // in the new order, the stretch after the last column, and the dragged column's picture at the
    // pointer. scrollX: the horizontal scroll position, content units; y: subtracted from every vertical
    // position. A button found up already leaves the release to the event loop and draws nothing.
    void Draw_DraggingColumns(Graphics& g, double scrollX, double y);
    // Finishes a heading drag whose release went unseen, from the event loop: the release handlers end
    // the drag and drop its caches, which a paint must not do.
    void finishUnseenColumnDragRelease();
    // The overlay layer while columns are resized: the columns in view at their current widths from
    // pictures kept while they fit, the stretch after the last column, and, scrolled sideways, the
    // locked columns over the left edge with their separator.
    void Draw_ResizingColumns(Graphics& g, double scrollX, double y);

    // =============================================================================================
    // Dragged-rows image (imagery/DraggedRowsImage.cpp)

    // Makes DraggingRowsImage, the picture that follows the pointer while rows are dragged: the host's
    // RenderDraggedRows picture as it is; else the lifted rows drawn unselected as the view shows them
    // (its horizontal stretch, the locked columns at the left, lines and borders), or in cell-selection
    // mode the one selected cell or a card of the selected cells' text, at 80 % opacity with a drop
    // shadow (wide: margins left and right too). None when there is nothing to show. Sets
    // DraggingRowsImageSpace. The selection is never touched.
    void Render_DraggingRows(bool wide);
    // Its rows part: DraggingRowsImage as the lifted rows' faded picture, DraggingRowsImageSpace.
    // pointerLine: where the pointer lies down the rows' picture, in its points; a picture cut at the
    // screen's height shows the count of lifted rows there, which is in view wherever the picture goes.
    void renderLiftedRows(bool borders, double pointerLine);

    // =============================================================================================
    // Mouse press on the grid, the header band, cell controls, selection by press (input/MousePress.cpp)

    bool Event_MouseDown(int x, int y);
    bool Event_MouseDownOverlayLayer(int x, int y);
    bool Event_MouseDownScrollingLayer(double x, double y);
    // The view pixel of a content point: the canvas's own conversion undone, unrounded content included
    // (at a zoom above 1 a content point lies between whole content units).
    Point viewPointOfContent(double x, double y);
    // Mouse buttons reach the grid through the grid view's hit test: a press that a live cell container
    // or its control takes is delivered there, and so are its drags and its release.
    bool event(QEvent* event) override;

    // =============================================================================================
    // Mouse release, clicks, disclosure, heading release, resize release, reorder drop
    // (input/MouseRelease.cpp)

    void Event_MouseUp(int x, int y);
    void Event_MouseUpOverlayLayer(int x, int y);
    void Event_MouseUpScrollingLayer(double x, double y);
    // The end of a row reorder drag (content coordinates).
    void completeRowReorder(double x, double y);

    // =============================================================================================
    // Mouse drag, column reorder and resize by drag (input/MouseDrag.cpp)

    void Event_MouseDrag(int x, int y);
    void Event_MouseDragOverlayLayer(int x, int y);
    void Event_MouseDragScrollingLayer(double x, double y);
    // Lifted rows moved (content coordinates).
    void trackLiftedRows(double x, double y);

    // =============================================================================================
    // Heading press, sorting by click, column reorder and resize by drag (input/ColumnGestures.cpp)

    // A press in the band of column headings (view pixels; the headings where they are drawn): the
    // answer is the press's.
    bool pressHeaderBand(const Point& view);
    // The drag steps (content coordinates): a pressed heading dragged (True: the movement was handled),
    // a column edge dragged.
    bool dragHeading(double x, double y);
    void dragColumnEdge(double x, double y);
    // The release's completions: a click on a heading (view pixels), the end of a heading drag,
    // the end of a column resize (each column's own kind of width expression back).
    void completeHeadingClick(const Point& view);
    // What a click on a sortable heading does once HeaderPressed let it: the column becomes the sort
    // column, ascending unless it has a direction, or the sort column turns its direction; then the rows
    // are sorted. A column outside the columns does nothing.
    void sortByHeadingClick(SourceColumn column);
    // The drop of a dragged heading released at (x, y), content coordinates: at the target under the
    // release, in the columns as they are then.
    void completeColumnDrag(double x, double y);
    void completeColumnResize();
    // A column drag or resize that loses its release (Escape, the focus leaving): the heading goes back,
    // the widths are as before, no overlay stays.
    void cancelColumnGestures();
    // While a heading is dragged: every column resting, unslid, where a drop on the target would put it.
    void restColumnDragSlides();

    // =============================================================================================
    // Lifting rows and tracking them during a reorder drag (input/RowLift.cpp)

    // The press-and-hold timer's handler: lifts the pressed rows for dragging.
    void HandleTimer_HoldingMouse(TimerTVK* timer);
    // Lifted rows whose drag ends without a drop (Escape, the focus leaving, a press with no release
    // before it) go back where they were, and the gap and the drop target go with them.
    void cancelRowLift();
    // The rows lifted for a reorder go back to their places in the table they were lifted from.
    void putLiftedRowsBack();
    // The lifted rows at the indexes their IDs have now; False, DraggingRows left as it was, once none
    // of them is left.
    bool followLiftedRows();
    // Escape during a press: a column drag or resize and lifted rows go back, and the button's drags and
    // release reach no layer, so that no click, sort, toggle, edit or drop follows (MouseRelease.cpp).
    void cancelPress();

    // =============================================================================================
    // Gestures held while the program changes the grid (input/HeldGestures.cpp)

    // Every state that names a column by its position (the edit's and the date chooser's cells, a
    // pressed or dragged heading and its target, a resized column and the expressions it gives back,
    // the pressed, clicked, hovered and dragged-over cells, the live containers) moves to where its
    // column stands now. Where that column has gone the gesture ends and stores nothing: the
    // edit and the date chooser close, the press ends as Escape ends it, a container hands nothing back.
    // Every change of the columns calls it (the data source's column notification, columnsRearranged);
    // a column appended costs nothing more.
    void followColumns();
    // The columns taken as the states see them, with no move: a data source bound anew.
    void seeColumnsAsTheyAre();
    // LastClickedCell moved to the index the pressed row has now (pressedRowID), whatever rows came,
    // went or were sorted since the press; False, and LastClickedCell none, once that row has gone.
    bool followPressedRow();
    // The cell (row, display column) of the bound table by identity, for a gesture to hold from its start
    // to its store.
    using HeldCell = enginestate::HeldCell;
    HeldCell holdCell(int row, int column);
    // The held cell's own table while it still exists and still holds the cell's row and column, with
    // cell moved to where they stand in it; null otherwise. The table may be one the grid shows no more.
    std::shared_ptr<tbDataSource> locateHeldCell(const HeldCell& held, Pair& cell);
    // The held cell in the table the grid shows, cell moved to where it stands now: False (cell as it
    // was) once its table is another one or its row or column has gone.
    bool findHeldCell(const HeldCell& held, Pair& cell);
    // Before the bound table is replaced: every gesture held on it ends as losing the focus ends it,
    // storing into that table (a gesture whose own event is being raised is ended by the code raising
    // it, when the host returns).
    void endHeldGestures();
    // A step of every refresh pass: the editor and the live containers lie over their cells where those
    // stand now, or are parked while covered; the date chooser closes once its cell has gone, and an edit
    // or a container whose cell has gone ends soon after (settleHeldGesturesSoon).
    void followHeldCells();
    // At the next turn of the event loop, outside the refresh pass: an edit whose cell has gone closes
    // and a live container whose cell has gone is parked, each storing nothing.
    void settleHeldGesturesSoon();
    void settleHeldGestures();

    // =============================================================================================
    // Pointer hover (input/Hover.cpp)

    void Event_MouseMove(int x, int y);
    bool Event_MouseMoveOverlayLayer(int x, int y);
    bool Event_MouseMoveScrollingLayer(double x, double y);
    void Event_MouseEnter();
    void Event_MouseExit();

    // =============================================================================================
    // Double click (input/DoubleClick.cpp)

    void Event_DoublePressed(int x, int y);

    // =============================================================================================
    // Contextual menus (input/ContextualMenus.cpp)

    bool Event_ConstructContextualMenu(const std::shared_ptr<DesktopMenuItem>& base, int x, int y);
    bool Event_ConstructContextualMenuOverlayLayer(
        const std::shared_ptr<DesktopMenuItem>& base, int x, int y);
    bool Event_ConstructContextualMenuScrollingLayer(
        const std::shared_ptr<DesktopMenuItem>& base, int x, int y);
    bool Event_ContextualMenuItemSelected(const std::shared_ptr<DesktopMenuItem>& item);
    bool Event_ContextualMenuActionOverlayLayer(const std::shared_ptr<DesktopMenuItem>& item);
    bool Event_ContextualMenuActionScrollingLayer(const std::shared_ptr<DesktopMenuItem>& item);
    // The Menu key's menu opens at the focused cell, scrolled into view first; without one, where Qt asked.
    QPoint contextualMenuPlaceForKeys(QPoint asked) override;

    // =============================================================================================
    // Keyboard navigation, key dispatch and cell actions (input/Keyboard.cpp)

    bool Event_KeyDown(const QString& key);

    // =============================================================================================
    // Focus changes and passed-on menu events (input/Focus.cpp)

    void Event_FocusReceived();
    void Event_FocusLost();
    void Event_KeyUp(const QString& key);
    void Event_MenuBarSelected();

    // =============================================================================================
    // Starting a drag, drag over and drop on the grid (input/DragAndDrop.cpp)

    // Makes the drag-and-drop item of the lifted rows (DraggingRows, DraggingRowsImage), or in cell
    // selection of the selected cells, and runs the platform's drag when the host lets it: DragOut for
    // rows carried out of a reorder (out), else DragRows or DragCells. True: the drag ran. Rows that the
    // host lets go stay lifted (hidden) while it runs and leave only when a target took the drop as a
    // move; otherwise they come back where they were.
    bool doBeginDragItem(bool out);
    // On the grid whose drag came back to it: DragAccepted, whose takeOut decides whether the dragged
    // rows leave once the drag ends (never a second time, never other rows). target: the receiving grid.
    bool doRaiseDragAccepted(
        const std::shared_ptr<DragItem>& obj, tbTabulonInternals* target, DragItem::Types action);
    // The largest "rows" or "cels" payload a drop reads; a larger one is refused unread.
    static constexpr qsizetype kLargestDropPayload = qsizetype(64) << 20;

    bool Event_DragOver(int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action);
    bool Event_DragOverOverlayLayer(
        int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action);
    bool Event_DragOverScrollingLayer(
        double x, double y, const std::shared_ptr<DragItem>& item, DragItem::Types action);
    void Event_DropObject(const std::shared_ptr<DragItem>& item, DragItem::Types action);
    void Event_DropObjectOverlayLayer(const std::shared_ptr<DragItem>& item, DragItem::Types action);
    void Event_DropObjectScrollingLayer(const std::shared_ptr<DragItem>& item, DragItem::Types action);
    // A drag that leaves the grid takes the drop target and its gap along.
    void dragLeftView() override;
    // The drop target of a drag over the grid goes: the placeholder rows, the gap, the folder mark.
    void clearDropTarget();
    // The end of this grid's own drag: lifted rows leave or come back, the markers go.
    void finishDragOut(const DragItem& item, DragItem::Types action);

    // =============================================================================================
    // Popup-menu choice (input/PopupChoice.cpp)

    // Applies the choice of option index in the list of a popup cell (data-source column): the host's
    // CellPopupMenuAction may take it; otherwise the index becomes the cell's value and CellTextChange, a
    // deferred Change and CellAction follow. The option selected already changes nothing.
    void doRaisePopupMenuAction(int row, int column, int index);

    // =============================================================================================
    // Edit-menu commands (input/EditMenu.cpp)

    // The Edit menu's commands while the keyboard focus is in the grid: the host's event first, then the
    // running edit, or the grid's clipboard and selection operations. True: handled, the command goes no
    // further.
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();
    bool _EditSelectAll_Action();
    // The menu items EditCopy, EditCut, EditPaste and EditSelectAll, to the handlers above.
    bool handleMenuItem(const QString& name) override;
    bool handlesMenuItem(const QString& name) const override;

    // =============================================================================================
    // In-place editing: lifecycle, placement, editor events and keys (editing/InPlaceEditing.cpp)

    // The edit-delay timer's handler: starts editing the cell under the mouse when it is still the
    // clicked cell.
    void HandleTimer_HoveringMouse(TimerTVK* timer);
    // Starts editing the cell of a public column; a running edit ends first (as a loss of focus), and
    // goes on instead when the host keeps it. A negative row or column only ends it.
    virtual void iEditCell(int row, int column);
    std::optional<Pair> editingCell() const { return editing.meditingCell; }
    // Opens an editor on the cell (row, display column), or closes the open one with none or a negative
    // row: stores nothing. CellLostFocus for the cell left; CellWillEdit may refuse the new one.
    void editingCell(const std::optional<Pair>& cell);
    // What ending an edit does with an editor that the ending leaves open, as it leaves text the column
    // refuses: Close it (its row goes), KeepOpen it with the text (its row stays in view), or store the
    // text as typed and close it (StoreText: its row stays but is hidden, where no editor can show).
    enum class OpenEditor { Close, KeepOpen, StoreText };
    // Ends a running edit as a loss of focus does, so that its text is stored or the host hears of it
    // through CellDidEdit; then closes its editor, or not, as left says.
    void endRunningEdit(OpenEditor left = OpenEditor::Close);
    // Moves the edit to where its cell (editTarget) stands now; False once its row, its column or its
    // table has gone. Opens, closes and raises nothing.
    bool followEditedRow();
    // followEditedRow, and an edit whose cell has gone closes (there is nothing to store it in): for
    // the operations that insert or remove rows and those that end an edit.
    void settleEditedRow();
    // The grid's text size changed to points: the open editor's text takes its cell's size
    // (editorFontSize).
    void setEditorFontSize(double points);
    // The editor's text size for a cell at the zoom, in whole points: the "FontSize" of the cell's format
    // where it has one, else the grid's size (0: the system's).
    int editorFontSize(int row, int column);
    // Whether the keyboard focus of the grid's window is the grid or a control inside it.
    bool FocusIsChild();
    // Focuses the cell of a public column and queues its row; (-1, -1) leaves no focused cell.
    void iFocusCell(int row, int column);
    // The live text control of the latest editor, null before the first edit.
    virtual DesktopTextControl* iActiveCell();
    // Lays the open editor over its cell again, or parks it while the cell is covered (and once the
    // cell has gone, until the edit ends: settleHeldGesturesSoon).
    void Adjust_EditCell();
    // Whether a cell whose view rectangle is cell lies under the heading, the locked rows, the footer
    // rows or the locked columns, where neither the editor nor a live container shows.
    bool cellCoveredInView(int row, int column, const DoubleRect& cell);
    // Moves the focused cell by a step (find_nextValidCell's) and scrolls it into view; nothing without
    // a focused cell or a cell to step to. Neither the selection nor an editor changes.
    void iNavigateToNextCell(int columnStep, int rowStep, bool wrap, double duration);

    // The editor's events (editing/EditorEvents.cpp). Ends the edit of (row, display column): the host
    // may take it through CellDidEdit; else a changed value is stored, with CellTextChange, and
    // CellAction follows (Escape: nothing). True: the focus is to leave the editor.
    bool HandleEditCell_EndEditing(
        int row, int column, const QString& text, QVariant& value, EditorActions action, bool& closeEditor);
    bool HandleEditCell_KeyDown(tbCellEdit& editor, const QString& key);
    void HandleEditCell_LostFocus(tbCellEdit& editor);
    void HandleEditCell_GotFocus(tbCellEdit& editor);
    bool HandleEditCell_Paste(tbCellEdit& editor);
    void HandleEditCell_TextChanged(tbCellEdit& editor);

    // Raises an event of the running edit (CellWillEdit, CellDidEdit, CellTextChange, CellAction) through
    // the edit's door: meanwhile nothing else ends the edit (editEventRunning), whose raiser finds its cell
    // again after.
    template <class Raise> auto raiseEditEvent(const HostCalls& host, Raise&& raise)
    {
        // The flag goes back down only on a grid still there: the host's handler may close it.
        struct Restore {
            const HostCalls& host;
            tbTabulonInternals& grid;
            bool before;
            ~Restore()
            {
                if (!host.gridGone())
                    grid.editing.editEventRunning = before;
            }
        } restore { host, *this, std::exchange(editing.editEventRunning, true) };
        return host.call(std::forward<Raise>(raise));
    }

private:
    void openEditor(const Pair& cell);
    // Closes the open editor; the focus, when the editor held it, goes to the grid.
    void closeEditorControl();
    // The editor's text as the cell's kind of value; the stored value when the text is the text the
    // editor opened with. Text that is no value of the kind is the text itself where the column's kind
    // (its VarType) is text or none, else the stored value, and textRefused answers True for it.
    QVariant editedValue(tbCellEdit& editor);
    bool textRefused(tbCellEdit& editor);
    bool editorReturn(tbCellEdit& editor);
    bool editorEscape(tbCellEdit& editor);
    bool editorTab(tbCellEdit& editor, bool backwards);
    // Selects the focused cell (its row in row selection) and scrolls it into view.
    void selectFocusedCell();

public:
    // The focused cell, reached by Tab, takes the keys: an editor opens on an editable or password
    // cell, a cell's container is activated and takes the focus, else the grid keeps it; the cell is
    // selected and scrolled into view.
    void enterFocusedCell();
    // =============================================================================================
    // Column check-all box and popup menus over cells (editing/Popups.cpp)

    // Shows the options of the popup cell (public column) as a menu at the cell and returns once it is
    // dismissed: the menu runs an event loop of its own, in which anything, the grid itself included,
    // may change or go.
    virtual void iShowPopupMenu(int row, int column);
    // A press on the check-all box of a display column: toggles it (mixed: unchecked) unless the host
    // takes it through CheckAllChecked; with automatic check boxes the column's enabled boxes follow.
    void handle_checkAllCheckbox(int column);

    // =============================================================================================
    // Date cells (editing/DateCells.cpp)

    // Closes the date chooser this grid opened, if it is still open, without a report.
    void closeDateChooser();
    // Ends this grid's date chooser without a choice (closing it, when its cell is recorded): the keys go
    // to the grid again and the focus ring it hid is drawn again.
    void endDateChooser();
    // Hands a key to this grid's date chooser; False when it is not open.
    bool dateChooserKeyDown(const QString& key);
    // Opens the date chooser of the date cell (public column) at the cell and records the cell in
    // dateChooserCell; the choice comes back later.
    virtual void iShowDatePicker(int row, int column);
    // Where the date chooser points for a cell (mapped column), in the control.
    QPoint dateChooserSpot(Pair cell);
    // The date chooser's report: a valid date is stored in the recorded cell, with CellAction,
    // CellTextChange and a deferred Change; either way the chooser no longer takes the keys.
    void Handle_DateSelection(const QDateTime& date);

    // =============================================================================================
    // Containers in the grid (editing/ContainersInGrid.cpp)

    // Places container over the cell (a negative row or column parks it), filling it when populate.
    void AdjustContainer(int row, int column, CellContainer* container, bool populate, bool force);
    // Places and refills again the live containers that stand in the row (the row's pictures were
    // dropped).
    void adjustContainersInRow(int row);
    // The height container needs to print the cell (row, data-source column) at width, at least height:
    // filled for the cell as printing fills it, then given back its own cell and width. None when it
    // reports no print height.
    std::optional<int> containerPrintHeight(
        const QPointer<CellContainer>& container, int row, int column, int width, int height);
    // Keeps the live container of the cell under the view point, if any; elsewhere it is parked.
    QPointer<CellContainer> AdjustContainers(int x, int y, bool populate, bool force);
    // The container the grid keeps for container's class: container itself when it keeps none of that
    // class or keeps this one; else the kept one, container being parked off-screen and closed.
    QPointer<CellContainer> placedContainerOfClass(const QPointer<CellContainer>& container);
    // Every live container leaves its cell; the cell's own container, when it wants events, is placed
    // over it and takes the keyboard focus, its KeepFocus held at keepFocus meanwhile. Data-source
    // column. The answer is the cell's container, also one that does not want events.
    QPointer<CellContainer> iActivateCell(int row, int column, bool keepFocus);
    // The live instance that serves container (a cell's container as the data source holds it) in this
    // grid, once the grid has drawn or placed a container of it; else null.
    QPointer<CellContainer> liveContainerOf(CellContainer* container);
    // The same, the grid embedding the container and making its drawing instance now when it has not.
    QPointer<CellContainer> preparedLiveContainer(CellContainer* container);
    // Whether the live container stands over the cell for the row that has that index now.
    bool containerServes(CellContainer* container, int row, int column);
    // Where the container stands over the cell, in view pixels: the cell's view rectangle, less the
    // hierarchy indent, and at the container's own size where it does not fill the cell.
    Rect containerPlacement(int row, int column, const CellContainer& container);
    // Every live container leaves its cell (its values handed back first).
    void parkContainers();
    // Every live container that serves a cell lies over that cell where it stands now, out of sight
    // while the cell is covered (cellCoveredInView); one whose cell has gone is parked soon after.
    void placeLiveContainers();

    // =============================================================================================
    // Selection as text, copy and cut, and the private payload of rows and cells (exchange/Clipboard.cpp)

    // The selection in the clipboard's text format: a line per selected row (every column), or per row
    // of the selected cells' bounding box (unselected cells empty); fields joined by the copy delimiter,
    // lines by the copy line break, each the text its cell shows (a number in the locale's form, a
    // check box its text or else its state). A field holding the delimiter, a tab, a line break or a
    // leading double quote is quoted as spreadsheets quote it. "" when nothing is selected.
    virtual QString iSelectionAsText();
    // The selection's text, and its private payload for other grids, to the clipboard.
    void iCopy();
    // Copies, then takes out what was copied: selected rows go through iRemoveRow; in cell selection the
    // selected cells are emptied and a row whose every cell was selected goes. Nothing at all when the
    // selection's text is empty.
    void iCut();
    // The private payload that copies and drags between grids carry: the data source's XML text under
    // an application-private raw-data type (DragItem::mimeTypeFor). "rows": a table document of the rows
    // alone (no column part, no hierarchy, row pictures, no hidden marks); "cels": a cell-set document,
    // each cell with its row and data-source column.
    static constexpr QLatin1String kRowsPayloadType { "rows" };
    static constexpr QLatin1String kCellsPayloadType { "cels" };
    // Beside them on the clipboard, the grid's own text of the same selection (UTF-8): the fields of
    // the plain text joined by tabs and CR LF whatever the copy delimiter, a check box as its text, ":"
    // and its state number. Paste reads it in place of the plain text.
    static constexpr QLatin1String kGridTextType { "gtxt" };
    QByteArray rowsPayload(const QList<int>& rows);
    // cells: (row, data-source column) pairs.
    QByteArray cellsPayload(const QList<Pair>& cells);
    // Their readers are in exchange/ExchangePayload.h.

    // =============================================================================================
    // Paste (exchange/Paste.cpp)

    // Lays the clipboard's text (the grid's own text when another grid copied) over the grid from an
    // anchor taken from the selection: rows by CR, LF or CR LF, fields by tabs, quoted fields as
    // spreadsheets write them. With nothing or one row (or
    // one cell) selected the whole block is written, appending rows past the last; otherwise only the
    // selected targets take fields. Each field is read by its target cell's type and its column's value
    // type; a payload of typed values from another grid is taken where it matches the text. Every
    // written field raises CellTextChange; the written cells (or rows) become the selection.
    void iPaste();

    // =============================================================================================
    // XML entry points (exchange/XmlEntryPoints.cpp)

    // The data source's table document of the rows (empty: every row), hidden marks always written.
    virtual QDomDocument toXML(const QList<int>& rows, bool columns, bool hierarchy, bool pictures);
    // The same document as text, written straight from the table.
    QByteArray toXMLText(const QList<int>& rows, bool columns, bool hierarchy, bool pictures);
    // Reads a table document into the table (position -1 appends, 0 or more inserts there) and brings
    // the grid up to date: the hierarchical mode follows the rows, the layout is completed at once. A
    // document that fails leaves the table and the grid as they were (an XmlException).
    virtual void fromXML(const QDomDocument& document, int position);
    void fromXMLText(const QByteArray& text, int position);

    // =============================================================================================
    // Database import (exchange/DatabaseImport.cpp)

    // Fills the table from a row set, read to its end before the grid changes. Null deletes every row.
    // With an identifier field, rows are matched to records by its value (of any type): a match is
    // updated in place, a new record appended with its identifier, a row whose record is gone removed;
    // otherwise the rows are replaced. Columns are rebuilt when their field names differ from the row
    // set's. fitWidths widens pixel-wide columns to their text up to maxWidth (percentage and share
    // widths stay); fitHeights sets each row's height to its text up to maxHeight. encoding: text
    // columns' bytes read in that encoding; none takes the text as the row set gives it.
    void iLoadFromDB(const std::shared_ptr<RowSet>& rows,
        const QString& identifierField,
        bool fitWidths,
        bool fitHeights,
        int maxWidth,
        int maxHeight,
        const std::optional<TextEncoding>& encoding,
        bool omitIdentifier);
    // The heading of a field: "first_name" and "firstName" both give "First Name".
    virtual QString formatFieldName(const QString& name);

    // =============================================================================================
    // Printing (exchange/Printing.cpp)

    // Draws one page of rows into g, from the page position start (the first row's index, plus the share
    // of it that earlier pages showed), and answers the position where the next page starts: Count once
    // every row is out. columns: public columns, left to right (empty: every column, hidden ones too);
    // widths: grid pixels, one per column (another count: computed for the page). heading: the heading
    // row on top; background: the cells' backgrounds; fit: rows as tall as their wrapped text. pageLeft,
    // pageTop: taken from a printed container's snapshot. pageWidth, pageHeight: g's units (0: g's own
    // size). scale: g's units per grid pixel, shrunk so that the columns fit the width. offsetX, offsetY:
    // added to every cell's place. Hidden rows take no room. A row that does not fit moves to the next
    // page when it is shorter than a quarter of the page and the page shows a row already; otherwise the
    // page's edge cuts it. So every page with room advances; a heading band taller than half the page is
    // drawn half a page high. A column outside the grid is an OutOfBoundsException, a page without room
    // for a row (height or width below 1) an InvalidArgumentException, before anything is drawn.
    double iPrintPage(Graphics& g,
        double start,
        const std::vector<int>& columns,
        const std::vector<int>& widths,
        bool heading,
        bool background,
        bool fit,
        int pageLeft,
        int pageTop,
        int pageWidth,
        int pageHeight,
        double scale,
        int offsetX,
        int offsetY);
    // The height of one page that holds the grid's heading (while it has one) and every row, the columns
    // (as iPrintPage takes them) laid out for width (-1: the control's) and never enlarged.
    int iPrintHeight(bool fit, const std::vector<int>& columns, int width);
    // The part of a cell's text that a page can show in a room width points wide and height points
    // tall (at most the tallest page), in a font of size points: a text longer than those lines could
    // hold (a BLOB of megabytes) is cut there before it is laid out, so that pages cost what they show.
    // The whole text otherwise.
    static QString textAPageShows(
        const QString& text, double width, double fontSize, double height = kTallestPrintedPage);
    static constexpr double kTallestPrintedPage = 14400; // points: the largest page PDF readers show

    // =============================================================================================
    // PDF output (exchange/PdfOutput.cpp)

    // Writes the grid to a PDF file at path as info asks, and keeps info as PDF_Info. info is filled in
    // as the output goes: Columns (every visible column when empty), Widths, the page size (Height back to
    // 0 when it was computed). Pages hold text as text. True once the file is complete; False when the user
    // cancelled (info's Cancelled), or it cannot be written, the program changed what it prints while the
    // loop turned, or another output runs (info's Failure says why); the file is then left as it was. A
    // null info is a NilObjectException; a failure of the page pass passes to the caller, leaving the file
    // as it was.
    bool iSaveAsPDF(const QString& path, const std::shared_ptr<PDF_Info_TVK>& info);
    // The record of the last output; a new one with the defaults, kept, when there is none.
    std::shared_ptr<PDF_Info_TVK> PDF_Info();
    void PDF_Info(std::shared_ptr<PDF_Info_TVK> info) { output.mPDF_Info = std::move(info); }
    // Shaped as a container's Paint handler: prints the page at mpdf_nextRow into g as the output would,
    // with the settings of PDF_Info as the last output left them, and moves mpdf_nextRow on. The
    // container and areas are not read. Without a record, a NilObjectException.
    void handle_pdfPrinterPaint(DesktopContainer* container, Graphics& g, const std::vector<Rect>& areas);

    // =============================================================================================
    // State. Every field starts at zero, False, empty or null unless its declaration says otherwise.
    // The state structs are declared by concern under state/ (namespace enginestate); each group below
    // names its header. The class holds them by value: the hot paths reach every field directly.

    // The bound data source; never null once the constructor has run.
    std::shared_ptr<tbDataSource> iDataSource;
    // Told of every selection change, in the order added (held strongly).
    std::vector<std::shared_ptr<listSelectionNotificationReceiver>> SelectionNotificationReceivers;

    // Grid-wide, colour, heading and group-row settings (state/Settings.h).
    using Settings = enginestate::Settings;
    using ColourSettings = enginestate::ColourSettings;
    using HeaderSettings = enginestate::HeaderSettings;
    Settings settings;
    ColourSettings colours;
    HeaderSettings header;

    // The deferred-work timers, made by the constructor (state/Timers.h).
    using Timers = enginestate::Timers;
    Timers timers;

    // Sorting, check-box bookkeeping and the table's stamps the grid has taken in (state/ModelState.h).
    using SortState = enginestate::SortState;
    using CheckBoxState = enginestate::CheckBoxState;
    using TableSeen = enginestate::TableSeen;
    SortState sorting;
    CheckBoxState checkBoxes;
    TableSeen tableSeen;
    // The own changes running (OwnTableChange), and the tables the grid was bound to and let go of during
    // them: kept until the outermost ends, which ends its change on them. Cheaper than holding the table
    // in each change.
    int ownTableChanges = 0;
    OwnTableChange* innermostOwnChange = nullptr;
    std::vector<std::shared_ptr<tbDataSource>> tablesLetGoInOwnChange;

    // Cached measures of the layout (state/LayoutCache.h).
    using LayoutCache = enginestate::LayoutCache;
    LayoutCache layoutCache;

    // Row pictures outside the maps, and the native controls' pictures (state/RenderCaches.h).
    using RenderCache = enginestate::RenderCache;
    using ControlImages = enginestate::ControlImages;
    RenderCache renderCache;
    ControlImages controlImages;

    // Cell-height, drag-gap and folder animations (state/Animations.h).
    using Animations = enginestate::Animations;
    Animations animation;

    // Column drags and resizes, the press and its drag, rows lifted for dragging (state/PointerState.h).
    using ColumnDragState = enginestate::ColumnDragState;
    using PointerState = enginestate::PointerState;
    using RowDragState = enginestate::RowDragState;
    ColumnDragState columnDrag;
    // Value-initialised, so zeroed before its members' initialisers run: a cell that never held one
    // (LastClickedCell before any press) has its row and column bytes written too. Compiled code may
    // test such a cell's row before whether it holds one (GCC does in doSort), which valgrind reports
    // as a branch on bytes never written.
    PointerState pointer = PointerState();
    RowDragState rowDrag;

    // In-place editing, popups and cell containers (state/EditSession.h).
    using EditSession = enginestate::EditSession;
    EditSession editing;

    // The window and its native views, printing and PDF output (state/WindowState.h).
    using WindowState = enginestate::WindowState;
    using OutputState = enginestate::OutputState;
    WindowState windowState;
    OutputState output;

    // Per-row and per-cell dictionaries and caches (EngineMaps.h).
    std::unique_ptr<EngineMaps> maps;

    // The drag item of the drag a grid of this application started last (shared by all grids).
    static inline std::weak_ptr<DragItem> inProgressDragItem;

protected:
    // Tab reaches the grid's key handling instead of moving the focus on.
    bool focusNextPrevChild(bool next) override;
    // A grid hidden, or in a window closed or minimized, gives its row pictures back
    // (paint/RowCacheUpkeep.cpp).
    void hideEvent(QHideEvent* event) override;

private:
    // Takes the canvas's events for the Event_... handlers (lifecycle/EngineConstruction.cpp).
    void takeCanvasEvents();
    // Marks the band of a row dirty in view pixels, from 2 pixels above its cell to 4 below
    // (lifecycle/Invalidation.cpp).
    void invalidateRowBand(int row, int column);
    // Whether rows that changed from row on (the first whose tops were dropped) leave every row above
    // as it was drawn; and the repaint of such a change: the rows' pictures and the view from its top down.
    bool rowsChangedOnlyFrom(int row);
    void repaintRowsFrom(int row);

    static inline bool sAddRowCompleteRunning = false;
};
