// The main demonstration window: the grid Tabulon1 between the options panel (left) and the property
// inspector (right), over a toolbar of buttons, check boxes, popup menus, labels and text fields that
// exercise the grid's rows, cells, columns, appearance and output.
//
// Files:
//   DemoWindow.cpp         life cycle, status labels, the event-log link and the one logging helper
//   DemoWindowLayout.cpp   the window's settings and its 54 controls, in building order
//   DemoGridSettings.cpp   the grid's designer settings and the events the window handles
//   SampleRows.cpp         the sample-row generators (on the main thread or the cooperative Thread1)
//   RowToolbar.cpp         the toolbar's row actions
//   CellToolbar.cpp        bulk cell text and the cell-attribute actions
//   Fitting.cpp            fitting rows and columns to their text, row pictures
//   ColumnToolbar.cpp      the column actions and the widths and indexes fields
//   AppearanceToolbar.cpp  the toolbar's frame, vibrancy, the XML round trip, print and PDF
//   events/GridSetup.cpp   the grid's Opening and its lazily generated child rows
//   events/ControlEventLog.cpp  the grid's control-level events, logged and left to the grid
//   events/CellEventLog.cpp     the grid's cell and row events, logged and left to the grid
//   events/HeaderMenu.cpp       the header's contextual menu and the header press
//   events/GridHooks.cpp        the custom row comparison, paste while editing, refit on resize, scrolls
//   events/DragDropHooks.cpp    the start of drags and the drops, logged and left to the grid
//   events/EventBindings.cpp    the Edit-menu routes and the binding of the handlers above
//   events/CellMenu.cpp           the cell's contextual menu and its actions
//   events/CustomPainting.cpp     cell, heading, grid-line, overlay and scroll-bar painting; the zoom label
//   events/CellHeightDrag.cpp     dragging the lower edge of a cell taller than its row
//   events/SelectionFollowUp.cpp  Change ("RemoveSelected", the panel's column list), drag-over, column drags
//   events/PaintMenuAndDragBindings.cpp  the binding of the four files above
//
// Handlers are named after the control and the event (PushButton1_Pressed, Tabulon1_RowExpanded).
// Everything runs on the main thread; Thread1 is a fiber of it that yields only where it sleeps.
#pragma once

#include "DesktopWindow.h"
#include "DragItem.h"
#include "Geometry.h"
#include "Pair.h"
#include "SampleState.h"
#include "TabulonEnumerations.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

class DesktopButton;
class DesktopMenuItem;
class DesktopTextControl;
class DesktopCanvas;
class DesktopCheckBox;
class DesktopLabel;
class DesktopMenuItem;
class DesktopPopupMenu;
class DesktopTextField;
class EventLog;
class Graphics;
class OptionScroller;
class Picture;
class QDateTime;
class Rect;
class TabulonInspectorSubclass;
class Thread;
class TimerTVK;
class tbDataSource;
namespace TarvoTabulon {
class OptionList;
class Tabulon;
}

class DemoWindow : public DesktopWindow {
    Q_OBJECT
public:
    DemoWindow();
    ~DemoWindow() override;

    // The event log window the grid's handlers write to; Nil when none is linked or it has closed.
    // Held weakly: closing the log ends logging without a word to this window.
    EventLog* myEventLog() const;
    void myEventLog(EventLog* log);

    // Toolbar state shared by the handlers.
    int AddRowMethodSelection = 0; // what SetCells fills: 0 the table, 1 one column, 2 one row
    int mCount = 100; // rows that "AddRows x" and the thread add
    bool mWithData = true; // whether the thread's rows hold values (starts True: the box starts off)
    std::vector<std::shared_ptr<Picture>> rowPics;

    // The sample-row generators.
    void AddRows(int count, bool withData);
    void AddRowsArray(int count, bool withData);

    // The random source of every handler (r in [0, 1)); tests seed it.
    double rnd();
    std::mt19937_64& randomEngine() { return mRandom; }

    // The controls, by their names; owned by the window (Timer1 and Thread1, which have no view, by
    // these pointers).
    OptionScroller* OptionWindow = nullptr;
    std::unique_ptr<TimerTVK> Timer1;
    TarvoTabulon::Tabulon* Tabulon1 = nullptr;
    DesktopCanvas* Rectangle1 = nullptr;
    DesktopButton* PushButton14 = nullptr;
    DesktopButton* PushButton13 = nullptr;
    DesktopButton* PushButton12 = nullptr;
    DesktopButton* PushButton11 = nullptr;
    DesktopButton* PushButton4 = nullptr;
    DesktopButton* PushButton1 = nullptr;
    DesktopCheckBox* wholeWindowCheck = nullptr;
    DesktopCheckBox* titleBarCheck = nullptr;
    DesktopButton* PushButton10 = nullptr;
    DesktopPopupMenu* AddRowMethod = nullptr;
    DesktopButton* PushButton9 = nullptr;
    DesktopCheckBox* AnimateCheck = nullptr;
    DesktopButton* PushButton8 = nullptr;
    DesktopCheckBox* fitcelltextcheckbox = nullptr;
    DesktopButton* PushButton6 = nullptr;
    DesktopCheckBox* withDataCheckbox = nullptr;
    DesktopLabel* Label5 = nullptr;
    DesktopPopupMenu* RowCountPopup = nullptr;
    DesktopButton* PushButton2 = nullptr;
    DesktopButton* PushButton19 = nullptr;
    DesktopButton* PushButton20 = nullptr;
    DesktopButton* PushButton21 = nullptr;
    DesktopButton* PushButton22 = nullptr;
    DesktopButton* PushButton23 = nullptr;
    DesktopLabel* Label8 = nullptr;
    DesktopButton* PushButton3 = nullptr;
    DesktopButton* PushButton17 = nullptr;
    DesktopButton* PushButton5 = nullptr;
    DesktopButton* PushButton24 = nullptr;
    DesktopButton* PushButton15 = nullptr;
    DesktopLabel* Label1 = nullptr;
    DesktopLabel* FPS = nullptr;
    DesktopButton* PushButton25 = nullptr;
    DesktopButton* PushButton26 = nullptr;
    DesktopButton* PushButton27 = nullptr;
    DesktopButton* fitcelltextwidthcheckbox = nullptr; // a push button despite its name
    DesktopCheckBox* fromThreadCheckbox1 = nullptr;
    DesktopCheckBox* asArraysCheckbox = nullptr;
    DesktopButton* Button01 = nullptr;
    DesktopButton* Button03 = nullptr;
    DesktopLabel* Label4 = nullptr;
    DesktopTextField* tfWidths = nullptr;
    DesktopButton* pbWidths = nullptr;
    DesktopLabel* Label9 = nullptr;
    DesktopTextField* tfIndexes = nullptr;
    DesktopButton* pbIndexes = nullptr;
    DesktopButton* pbIndexesGet = nullptr;
    DesktopButton* pbWidthsGet = nullptr;
    std::unique_ptr<Thread> Thread1;
    // The property inspector, showing Tabulon1's properties.
    TabulonInspectorSubclass* TabulonInspectorSubclass1 = nullptr;

    // The window's own events.
    void Window_Opening();
    void Window_Closing();
    bool Window_DragEnter();
    void Timer1_Action();
    void TabulonInspectorSubclass1_Opening();
    void Thread1_Run();

    // The grid's events (events/GridSetup.cpp).
    void Tabulon1_Opening();
    void Tabulon1_RowExpanded(int row);

    // The grid's control-level events: each is logged, answered neutrally and left to the grid
    // (events/ControlEventLog.cpp).
    void Tabulon1_Activated();
    void Tabulon1_AdjustScrollerBounds(Rect& bounds);
    void Tabulon1_BackingScaleChanged(double scale);
    bool Tabulon1_CheckAllChecked(int column, TarvoTabulon::TabulonEnumerations::CheckboxStates& state);
    void Tabulon1_ColumnReorder(int oldIndex, int newIndex);
    bool Tabulon1_ColumnSorted(int column);
    bool Tabulon1_ConstructContextualMenu(const std::shared_ptr<DesktopMenuItem>& base, int x, int y);
    void Tabulon1_DoublePressed(int x, int y);
    void Tabulon1_FocusReceived();
    std::shared_ptr<tbDataSource> Tabulon1_getDataSource();
    bool Tabulon1_KeyDown(const QString& key);
    bool Tabulon1_Magnify(double magnification, double x, double y);
    bool Tabulon1_MouseDown(int x, int y);
    void Tabulon1_MouseDrag(int x, int y);
    void Tabulon1_MouseEnter();
    void Tabulon1_MouseUp(int x, int y);
    bool Tabulon1_MouseWheel(int x, int y, double& deltaX, double& deltaY);
    bool Tabulon1_PageDown(Rect& target);
    bool Tabulon1_PageLeft(Rect& target);
    bool Tabulon1_PageRight(Rect& target);
    bool Tabulon1_PageUp(Rect& target);
    bool Tabulon1_PaintSortIndicator(Graphics& g, Rect& bounds, int column, bool& ascending);
    void Tabulon1_Resizing();
    void Tabulon1_ScaleFactorChanged();
    void Tabulon1_ScrollabilityChanged(bool vertical, bool horizontal);
    void Tabulon1_ScrollingLayerSizeChanged();
    void Tabulon1_ScrollPastX(bool leftBound);
    void Tabulon1_ScrollPastY(bool topBound);
    void Tabulon1_SelectionChanged();
    void Tabulon1_ThemeChanged();

    // The grid's cell and row events, logged and left to the grid (events/CellEventLog.cpp).
    void Tabulon1_CellAction(int row, int column);
    void Tabulon1_CellTextChanged(int row, int column);
    void Tabulon1_CellFocusReceived(int row, int column);
    void Tabulon1_CellFocusLost(int row, int column);
    void Tabulon1_CellMouseEnter(int row, int column);
    void Tabulon1_CellMouseExit(int row, int column);
    bool Tabulon1_CellDoubleClick(int row, int column);
    bool Tabulon1_CellKeyDown(int row, int column, const QString& key, DesktopTextControl* editor);
    bool Tabulon1_CellWillEdit(int row, int column, const QVariant& value, QString& text);
    bool Tabulon1_CellDidEdit(
        int row,
        int column,
        TarvoTabulon::TabulonEnumerations::EditorActions action,
        const QString& text, QVariant& value, bool& endEdit, bool& focusGrid);
    bool Tabulon1_CellPopupMenuAction(const std::shared_ptr<TarvoTabulon::OptionList>& options, int row, int column);
    void Tabulon1_PrepareDatePicker(int row, int column, QDateTime& minimum, QDateTime& maximum, bool& flag);
    void Tabulon1_WillNavigateToCell(
        int row, int column, int columnStep, int rowStep, int& nextRow, int& nextColumn);
    void Tabulon1_RowCollapsed(int row);
    void Tabulon1_RowWillRender(int row);

    // The header's contextual menu and the header press (events/HeaderMenu.cpp).
    bool Tabulon1_HeaderConstructContextualMenu(
        const std::shared_ptr<DesktopMenuItem>& base, int column, int x, int y);
    bool Tabulon1_HeaderContextualMenuAction(const std::shared_ptr<DesktopMenuItem>& hitItem, int column);
    bool Tabulon1_HeaderPressed(int column);

    // Sorting, paste, resize and scroll hooks (events/GridHooks.cpp).
    bool Tabulon1_RowComparison(int row1, int row2, int column, int& result);
    bool Tabulon1_EditCellPaste();
    void Tabulon1_ColumnResize(int column);
    void Tabulon1_Scrolled(int byX, int byY);

    // Drag and drop (events/DragDropHooks.cpp).
    bool Tabulon1_DragRows(const std::shared_ptr<DragItem>& item, const QList<int>& rows, bool& takeOut);
    bool Tabulon1_DragCells(const std::shared_ptr<DragItem>& item, const QList<Pair>& cells);
    bool Tabulon1_DragOut(const QList<int>& rows, const std::shared_ptr<DragItem>& item, bool& takeOut);
    bool Tabulon1_DragEnter(const std::shared_ptr<DragItem>& item, DragItem::Types action);
    void Tabulon1_DragExit(const std::shared_ptr<DragItem>& item, DragItem::Types action);
    bool Tabulon1_CellDropObject(int row, int column, const std::shared_ptr<DragItem>& item, DragItem::Types action);
    bool Tabulon1_DropRows(int& insertionIndex, const std::shared_ptr<DragItem>& item);
    bool Tabulon1_DropCells(int& row, int& column, const std::shared_ptr<DragItem>& item);
    void Tabulon1_DropObject(const std::shared_ptr<DragItem>& item, DragItem::Types action);
    bool Tabulon1_DragReorderRows(const QList<int>& rows, int insertionIndex);

    // Toolbar: rows (RowToolbar.cpp).
    void PushButton4_Pressed();
    void PushButton1_Pressed();
    void PushButton20_Pressed();
    void PushButton9_Pressed();
    void Button01_Pressed();
    void PushButton23_Pressed();
    void PushButton17_Pressed();
    void PushButton5_Pressed();
    void PushButton25_Pressed();
    void PushButton26_Pressed();
    void RowCountPopup_SelectionChanged();
    void withDataCheckbox_ValueChanged();
    void PushButton2_Pressed();

    // Toolbar: bulk cell text and cell attributes (CellToolbar.cpp).
    void SetCells(int count);
    void AddRowMethod_SelectionChanged();
    void PushButton22_Pressed();
    void PushButton13_Pressed();
    void PushButton12_Pressed();
    void PushButton8_Pressed();
    void PushButton27_Pressed();
    void PushButton19_Pressed();
    void Button03_Pressed();

    // Fitting to the text and row pictures (Fitting.cpp).
    void FitCellTextHeights();
    void FitCellTextWidths();
    void PopulateRowPictures(bool withPictures);
    void fitcelltextcheckbox_ValueChanged();
    void fitcelltextwidthcheckbox_Pressed();

    // Toolbar: columns (ColumnToolbar.cpp).
    void PushButton11_Pressed();
    void PushButton3_Pressed();
    void PushButton21_Pressed();
    void tfWidths_Opening();
    bool tfWidths_KeyDown(const QString& key);
    void pbWidthsGet_Pressed();
    void pbWidths_Pressed();
    void tfIndexes_Opening();
    bool tfIndexes_KeyDown(const QString& key);
    void pbIndexesGet_Pressed();
    void pbIndexes_Pressed();

    // Toolbar: appearance and output (AppearanceToolbar.cpp).
    void Rectangle1_Paint(Graphics& g);
    void PushButton14_Pressed();
    void PushButton10_Pressed();
    void PushButton6_Pressed();
    void PushButton15_Pressed();
    void PushButton24_Pressed();

    // The cell's contextual menu (events/CellMenu.cpp).
    bool Tabulon1_CellConstructContextualMenu(
        const std::shared_ptr<DesktopMenuItem>& base, int row, int column, int x, int y);
    bool Tabulon1_CellContextualMenuAction(const std::shared_ptr<DesktopMenuItem>& hitItem, int row, int column);

    // Custom painting and the zoom label (events/CustomPainting.cpp).
    bool Tabulon1_PaintCellBackground(Graphics& g, int row, int column);
    bool Tabulon1_PaintCellText(Graphics& g, int row, int column, double& x, int y, double& width);
    bool Tabulon1_PaintHeaderBackGround(Graphics& g, int column, int x, int width);
    bool Tabulon1_PaintGridline(Graphics& g, int row, int column, const Rect& r);
    void Tabulon1_ZoomChanged();
    bool Tabulon1_PaintOverlayLayer(Graphics& g, const Rect& area, double scale, double x, double y);
    bool Tabulon1_PaintScroller(Graphics& g,
        bool vertical,
        const Rect& bounds,
        const Rect& thumb,
        double maximum,
        double value,
        bool hovered,
        bool dragging);
    bool Tabulon1_PaintDisclosureWidget(Graphics& g, int row, int& x, int& y, int& width, int& height);
    bool Tabulon1_PaintDatePickerIcon(Graphics& g, int row, int column, int& x);
    // The zoom as the panel's label shows it: 1.5 reads "150%".
    static QString zoomLabel(double zoom);

    // Dragging a tall cell's lower edge (events/CellHeightDrag.cpp).
    void Tabulon1_CellMouseMove(int row, int column, int x, int y);
    bool Tabulon1_CellPressed(int row, int column, int x, int y);
    void Tabulon1_CellMouseDrag(int row, int column, int x, int y);
    void Tabulon1_MouseExit();

    // Selection follow-up, drags over the grid and of columns (events/SelectionFollowUp.cpp).
    void Tabulon1_Change();
    bool Tabulon1_DragOver(int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action);
    bool Tabulon1_ColumnDrag(int column);
    bool Tabulon1_ColumnDragTo(int column, int newIndex);

    // Shows a long text (the XML test's document) in a scrollable box and waits for it to close; tests
    // replace it to read the text.
    std::function<void(const QString& text)> showLongText;

    // Writes the event to the log window as "DemoWindow.Tabulon1." + name, with the items given as
    // alternating names and values. With no log linked it reads one pointer and builds nothing.
    template <typename... Items> void logEvent(const char* name, const Items&... items)
    {
        if (!mmyEventLog)
            return;
        writeLog(QLatin1String(name), { pairOf(items)... });
    }

private:
    // Integers are logged as 64-bit Integers, every other value in its own type.
    template <typename T> static QVariant pairOf(const T& item)
    {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            return QVariant::fromValue(qint64(item));
        else
            return QVariant::fromValue(item);
    }
    static QVariant pairOf(const char* item) { return QString::fromUtf8(item); }
    void writeLog(QLatin1String name, std::initializer_list<QVariant> items);

    void _Layout();
    void CreateControls();
    void applyGridSettings();
    void bindGridEvents();
    void bindLoggedEvents();
    void bindPaintMenuAndDragEvents();
    // The "PopupMenu" entry's options: eleven random words of 2 to 11 capitals, one of the first ten chosen.
    std::shared_ptr<TarvoTabulon::OptionList> randomOptionList();
    // A heading's caption: the column's texts joined by line feeds, only as far as width can show.
    QString headingCaption(int column, double width);
    // A hover's or drag's offset in view pixels, in points.
    int viewToPoints(int viewOffset) const;
    // Whether y (points from the cell's top) lies in the lowest points of a cell taller than its row.
    bool grabsCellEdge(int row, int column, int y);
    void applyInspectorSettings();
    // The child-row loop of "Add Group" and "Add Folder": 6 to 15 rows "Subrow i" under parent.
    void addSubrows(int parent);
    // Shows a progress text in Label8 before the work goes on: the label repaints while events run for 1 ms.
    void showProgress(const QString& text);
    // The time a generator call started, and the local zone's offset from UTC then.
    struct GeneratorClock {
        qint64 milliseconds;
        int offsetSeconds;
        static GeneratorClock now();
    };
    // The value of column j of a generated row; dates as SQL text when datesAsText.
    QVariant sampleValue(int column, bool datesAsText, const GeneratorClock& clock);

    QPointer<QObject> mmyEventLog;
    bool mOptionsBelowTitleBar = false; // the options panel has moved below a transparent title bar
    std::mt19937_64 mRandom { SampleState::seed(1) };
};
