// Tabulon: the grid control that host windows place, call, configure and handle. It is a QWidget (through
// the scrolling canvas), so it goes into a layout, a QScrollArea or a dialog like any other; the whole
// behaviour lives in the engine it derives from (tbTabulonInternals) and in the data source behind it.
// Each public member calls one engine operation or reads or writes one engine setting.
//
// Events. The engine's events reach a host as the public events declared from TabulonEvents.def: the
// host assigns a handler (grid.CellPressed = [](int row, int column, int x, int y) { ...; return true; };)
// and a subclass takes one with implement(). Eighteen carry a new name (CellClick is CellPressed,
// SortColumn is ColumnSorted ...); a host without a handler gets what the engine does by itself. A
// handler's exception goes back through the engine to whatever raised the event: from the event loop
// (input, painting, timers) it reaches the application's unhandled-exception reporter (Guard.h), from a
// call of the host's it reaches that call. The engine's Activated, BackingScaleChanged, Deactivated,
// MenubarSelected, PaintScroller, ScrollabilityChanged and Scrolled, and the canvas's DragExit, Magnify,
// Rotate, ScrollPastX and ScrollPastY reach the host as they are, without a forwarder. Events that carry the
// suffix Event because a method has the same name: PageDownEvent,
// PageLeftEvent, PageRightEvent, PageUpEvent, RowExpandedEvent, SelectAllEvent.
//
// Members. Rows are 0-based indexes in display order; columns are public column numbers (display
// positions, or insertion-order numbers while the columns are accessed by insertion order). Every row and
// column number is checked here: outside the table a getter answers its empty value and a setter does
// nothing, except the cell setters that a row outside the rows makes fail with an OutOfBoundsException
// naming the row (TabulonMembers.def says which). Two generations of names stand side by side: the newer
// ones (most end in At) and the older ones, which call the same engine operation; an older name takes
// and answers a plain qint64 where its newer one is typed with an enumeration. The mechanical members
// are the lines of TabulonMembers.def; the others are declared below. A getter whose assignment form
// takes the same parameter types has an assignment form named ...Assign (CellValueAtAssign).
//
// Properties. Each is a getter and a setter of one name (LazyRendering(), LazyRendering(true)) and a
// Q_PROPERTY, so that an inspector lists and edits it through the meta-object system; they are the lines
// of TabulonProperties.def. The read-only property SelectedRowCount counts the selected rows that show;
// the method SelCount answers the larger of the numbers of selected rows and selected cells.
//
// The enumerations (Tabulon::CellTypes and the others) are TabulonEnumerations', known to Qt's meta-object
// system. Inside the class the older member CellContainer hides the type of that name: the type is
// TarvoTabulon::CellContainer.
#pragma once

#include "DesktopTextControl.h"
#include "Graphics.h"
#include "tbTabulonInternals.h"

#include <QStringList>
#include <QVariantList>
#include <type_traits>
#include <vector>

namespace TarvoTabulon {

class TemplatePicture;

class Tabulon : public tbTabulonInternals {
    Q_OBJECT

public:
    explicit Tabulon(QWidget* parent = nullptr);
    ~Tabulon() override;

    // The geometry a host reads and the scrolls it asks for are the table's as it is now, whatever the
    // grid has still to lay out of its changes.
    using tbTabulonInternals::ScrollingLayerHeight;
    using tbTabulonInternals::ScrollingLayerSize;
    using tbTabulonInternals::ScrollingLayerWidth;
    using tbTabulonInternals::ScrollPositionX;
    using tbTabulonInternals::ScrollPositionY;
    using tbTabulonInternals::ScrollPosition;
    int ScrollingLayerHeight() const
    {
        const_cast<Tabulon*>(this)->geometryAsItIs();
        return tbTabulonInternals::ScrollingLayerHeight();
    }
    int ScrollingLayerWidth() const
    {
        const_cast<Tabulon*>(this)->geometryAsItIs();
        return tbTabulonInternals::ScrollingLayerWidth();
    }
    Size ScrollingLayerSize() const
    {
        const_cast<Tabulon*>(this)->geometryAsItIs();
        return tbTabulonInternals::ScrollingLayerSize();
    }
    bool CanScrollHorizontal() override
    {
        geometryAsItIs();
        return tbTabulonInternals::CanScrollHorizontal();
    }
    bool CanScrollVertical() override
    {
        geometryAsItIs();
        return tbTabulonInternals::CanScrollVertical();
    }
    void ScrollPositionX(double value)
    {
        geometryAsItIs();
        tbTabulonInternals::ScrollPositionX(value);
    }
    void ScrollPositionY(double value)
    {
        geometryAsItIs();
        tbTabulonInternals::ScrollPositionY(value);
    }
    void ScrollPosition(const DoublePoint& point)
    {
        geometryAsItIs();
        tbTabulonInternals::ScrollPosition(point);
    }

    // The most columns ColumnCount sets; a larger count is refused as a negative one is.
    static constexpr int kMaxColumnCount = 100000;

    // Scalars by value, everything else by reference.
    template <typename T>
    using In = std::conditional_t<std::is_scalar_v<T> || std::is_same_v<T, Color>, T, const T&>;

    // =============================================================================================
    // Events (TabulonEvents.def)

#define TB_EVENT(Name, Engine, ...) Event<__VA_ARGS__> Name;
#define TB_EVENT_OWN(Name, ...) Event<__VA_ARGS__> Name;
#include "TabulonEvents.def"

    // =============================================================================================
    // What the class stores of its own: a window layout assigns both; nothing reads them.

    Graphics::FontUnits FontUnit = Graphics::FontUnits::Default;
    bool Underline = false;
    Q_PROPERTY(Graphics::FontUnits FontUnit MEMBER FontUnit)
    Q_PROPERTY(bool Underline MEMBER Underline)
    // Kept for layouts too: the control's number in a set of controls of one name, and whether it is
    // deactivated with its window (the grid draws its inactive look from the window's state alone).
    int Index = 0;
    bool AllowAutoDeactivate = true;
    Q_PROPERTY(int Index MEMBER Index)
    Q_PROPERTY(bool AllowAutoDeactivate MEMBER AllowAutoDeactivate)
    // The control's name (its objectName), and the name of its class, which a running program cannot
    // change.
    QString Name() const { return objectName(); }
    void Name(const QString& name) { setObjectName(name); }
    QString Super() const;
    Q_PROPERTY(QString Name READ Name WRITE Name)
    Q_PROPERTY(QString Super READ Super)

    // The labels of a group row's hide and show link when the host has set none: the translation under
    // "Tabulon.kHide" ("Tabulon.kShow") of the application's language, else "Hide" ("Show"). language
    // names no other language here: Qt's translators serve the application's.
    static QString kHide(const QString& language);
    static QString kShow(const QString& language);

    // The data source the grid shows. Reading it ends a column resize's use of its temporary copy, so
    // that the real data source is what a host gets and changes. Assigning one (null: a new empty one)
    // binds it.
    std::shared_ptr<tbDataSource> DataSource();
    void DataSource(const std::shared_ptr<tbDataSource>& source);
    Q_PROPERTY(std::shared_ptr<tbDataSource> DataSource READ DataSource WRITE DataSource)

    // =============================================================================================
    // Properties (TabulonProperties.def)

#define TB_PROPERTY(T, Name)                                                                                 \
    Q_PROPERTY(T Name READ Name WRITE Name)                                                                  \
    T Name();                                                                                                \
    void Name(In<T> value);
#define TB_SETTING(T, Name, member) TB_PROPERTY(T, Name)
#define TB_ENGINE(T, Name, op) TB_PROPERTY(T, Name)
#define TB_CUSTOM(T, Name) TB_PROPERTY(T, Name)
#define TB_READONLY(T, Name)                                                                                 \
    Q_PROPERTY(T Name READ Name)                                                                             \
    T Name();
#define TB_INHERITED(T, Name) Q_PROPERTY(T Name READ Name WRITE Name)
#define TB_INHERITED_MEMBER(T, Name) Q_PROPERTY(T Name MEMBER Name)
#include "TabulonProperties.def"
#undef TB_PROPERTY

    // =============================================================================================
    // The mechanical members (TabulonMembers.def)

#define TB_CELL(Name, Op, T, Outside, Write)                                                                 \
    virtual T Name(int row, int column);                                                                     \
    virtual void Name(int row, int column, In<T> value);
#define TB_CELL_QUERY(Name, Op, T, Outside) virtual T Name(int row, int column);
#define TB_CELL_ACTION(Name, Op) virtual void Name(int row, int column);
#define TB_ROW(Name, Op, T, Outside)                                                                         \
    virtual T Name(int row);                                                                                 \
    virtual void Name(int row, In<T> value);
#define TB_ROW_QUERY(Name, Op, T, Outside) virtual T Name(int row);
#define TB_ROW_ACTION(Name, Op) virtual void Name(int row);
#define TB_COLUMN(Name, Op, T, Outside, Write)                                                               \
    virtual T Name(int column);                                                                              \
    virtual void Name(int column, In<T> value);
#define TB_COLUMN_ACTION(Name, Op) virtual void Name(int column);
#define TB_FORWARD(Name, Op, R, Parameters, Arguments) virtual R Name Parameters;
#define TB_FORWARD_CHECKED(Name, Op, R, Parameters, Arguments, Check) virtual R Name Parameters;
#include "TabulonMembers.def"

    // =============================================================================================
    // Cells

    // The cell's text as shown. Row -1 joins a whole column (rows separated by line feeds), column -1 a
    // whole row (cells separated by tabs); assigning such a text splits it. Empty past the last row,
    // where an assignment does nothing. A text assigned to a popup cell with options of its own chooses
    // the option of that text.
    virtual QString CellTextAt(int row, int column);
    virtual void CellTextAt(int row, int column, const QString& text);
    virtual QString Cell(int row, int column);
    virtual void Cell(int row, int column, const QVariant& value);
    // The stored value, defaultValue past the last row or where the cell holds none.
    virtual QVariant CellValueAt(int row, int column, const QVariant& defaultValue);
    // As Cell: an OptionList given to a popup cell becomes its options.
    virtual void CellValueAtAssign(int row, int column, const QVariant& value);
    virtual QVariant CellValue(int row, int column, const QVariant& defaultValue);
    // Assigning a state reaches the cell's child rows, its parents and the column's check-all box while
    // automatic check boxes are on.
    virtual CheckboxStates CellCheckBoxStateAt(int row, int column);
    virtual void CellCheckBoxStateAt(int row, int column, CheckboxStates state);
    virtual qint64 CellState(int row, int column);
    virtual void CellState(int row, int column, qint64 state);
    // The cell's own height while the grid has cells with heights of their own, else its row's. animate:
    // a cell in view changes its height over a short animation.
    virtual int CellHeightAt(int row, int column);
    virtual void CellHeightAt(int row, int column, bool animate, int height);
    virtual int CellHeight(int row, int column);
    virtual void CellHeight(int row, int column, bool animate, int height);
    // The height the cell's content needs at width pixels.
    virtual int CalculateCellTextHeightAt(int row, int column, int width);
    virtual int CellTextHeight(int row, int column, int width);
    // The cell's rectangle in the control's view (scrolled, not zoomed), in whole pixels; both forms
    // answer the same.
    virtual Rect CalculateRectForCellAt(int row, int column);
    virtual Rect RectFromCell(int row, int column);
    virtual Rect CalculateViewRectForCellAt(int row, int column);
    virtual Rect ViewRectFromCell(int row, int column);
    // Scrolls the cell clear of the heading, the locked and footer rows and a floating group heading,
    // over the canvas's scroll duration.
    virtual void ScrollCellIntoView(int row, int column);
    // A new picture of the cell alone, drawn by the row renderer; backgrounds goes to it as it is. Nil when
    // asked from the events that drawing it raises (RowWillRender, PopulateCell), which would recurse.
    virtual std::shared_ptr<Picture> RenderCellAsPictureAt(int row, int column, bool backgrounds);
    virtual std::shared_ptr<Picture> RenderCell(int row, int column, bool backgrounds);

    // =============================================================================================
    // Rows

    // The variadic forms (the others are lines of TabulonMembers.def). AddRow with any number of values:
    // none appends an empty row; one QStringList (or a value holding one) is the row's texts; anything else
    // gives the row's values in order (two QStringLists are the values of columns 0 and 1, a QList<int> is
    // the value of column 0). AddChildRow, AddExpandableRow and AddFolder take texts.
    // clang-format off
    void AddRow() { addRowOfValues({}); }
    template <typename... Values>
        requires(sizeof...(Values) > 0)
    void AddRow(const Values&... values) { addRowOfValues({ toVariant(values)... }); }
    template <typename... Texts>
        requires(sizeof...(Texts) > 0 && (std::is_convertible_v<const Texts&, QString> && ...))
    void AddChildRow(int parentRow, const Texts&... texts) { AddChildRow(parentRow, QStringList { QString(texts)... }); }
    template <typename... Texts>
        requires(std::is_convertible_v<const Texts&, QString> && ...)
    void AddExpandableRow(const Texts&... texts) { iAddFolder(QStringList { QString(texts)... }); }
    template <typename... Texts>
        requires(std::is_convertible_v<const Texts&, QString> && ...)
    void AddFolder(const Texts&... texts) { iAddFolder(QStringList { QString(texts)... }); }
    // clang-format on
    // A group heading row with the text; each mark is set through the public member, so that a
    // subclass's override takes part. A null tag leaves the row without one; expanded True expands it
    // (RowExpandedEvent follows).
    virtual void AddGroup(const QString& text, bool expanded, const QVariant& tag, bool suppressShowHideText);
    // Whether a group row shows its hide and show link: the negation of GroupSuppressShowHideText.
    virtual bool GroupHasShowHideTextAt(int row);
    virtual void GroupHasShowHideTextAt(int row, bool value);
    // The row's parent row, -1 for a top-level row or a row outside the rows.
    virtual int RowParentAt(int row);
    // The text of the row's cell in column 0, through Cell.
    virtual QString List(int row);
    virtual void List(int row, const QString& text);

    // =============================================================================================
    // Columns

    // Stores a copy of column at index (-1: at the end) after making this grid its parent. A null column
    // is a NilObjectException, an index outside -1 ... ColumnCount an OutOfBoundsException.
    virtual void AddColumn(const std::shared_ptr<ListColumn>& column, int index);
    // The column's own record, not a copy: changing it changes the column. Assigning makes this grid the
    // record's parent and puts it in the column's place; a null record is a NilObjectException.
    virtual std::shared_ptr<ListColumn> ColumnAttributesAt(int column);
    virtual void ColumnAttributesAt(int column, const std::shared_ptr<ListColumn>& value);
    virtual std::shared_ptr<ListColumn> Column(int column);
    virtual void Column(int column, const std::shared_ptr<ListColumn>& value);
    // The heading; assigning column -1 a text splits it at tabs into the headings of columns 0, 1 ...
    // (pieces past the last column are dropped).
    virtual QString HeaderAt(int column);
    virtual void HeaderAt(int column, const QString& text);
    virtual QString Heading(int column);
    virtual void Heading(int column, const QString& text);
    virtual bool ColumnHiddenAt(int column);
    virtual void ColumnHiddenAt(int column, bool hidden);
    virtual bool ColumnHidden(int column);
    virtual void ColumnHidden(int column, bool hidden);
    // The last column never reads resizable while it takes a share ("*") of the width. Column -1: every
    // column.
    virtual bool ColumnIsResizableAt(int column);
    virtual void ColumnIsResizableAt(int column, bool resizable);
    virtual bool ColumnResizable(int column);
    virtual void ColumnResizable(int column, bool resizable);
    // Whether the column's check-all box is checked (a mixed box is not).
    virtual bool ColumnCheckAllValueAt(int column);
    virtual bool ColumnCheckAllChecked(int column);
    // The pixel width of each listed column (data-source positions) when they share width by their width
    // expressions; a column outside the columns takes no share and answers 0.
    virtual std::vector<int> CalculateColumnWidthsForWidth(const std::vector<int>& columns, int width);
    virtual std::vector<int> ColumnWidthsForWidth(const std::vector<int>& columns, int width);

    // =============================================================================================
    // Selection, loading and output (the others are lines of TabulonMembers.def)

    // Column 0's value of the lowest selected row that shows; null when no row is selected.
    virtual QVariant SelectedRowValue();
    // Fills the grid from a row set: one column per field, titled from its name, and a row per record
    // (a null row set removes every row). With identifierField the rows are matched to the records by
    // that field's value: found ones updated, new ones added, vanished ones removed; without it every
    // row is replaced. fitColumnWidths widens each column to its texts up to maxColumnWidth pixels,
    // fitRowHeights heightens each row up to maxRowHeight; text fields are read in encoding (as they
    // come without one). Every shorter form fills in what it lacks and calls the full form, so a
    // subclass that overrides it receives every load: no identifier, no fitting, 300 and 100, and UTF-8
    // for the row set alone, no encoding otherwise.
    virtual void LoadFromDB(const std::shared_ptr<RowSet>& rowSet);
    virtual void LoadFromDB(const std::shared_ptr<RowSet>& rowSet, const QString& identifierField);
    virtual void LoadFromDB(const std::shared_ptr<RowSet>& rowSet, const TextEncoding& encoding);
    virtual void LoadFromDB(
        const std::shared_ptr<RowSet>& rowSet, const QString& identifierField, const TextEncoding& encoding);
    virtual void LoadFromDB(const std::shared_ptr<RowSet>& rowSet,
        bool fitColumnWidths,
        bool fitRowHeights,
        int maxColumnWidth,
        int maxRowHeight);
    virtual void LoadFromDB(const std::shared_ptr<RowSet>& rowSet,
        const QString& identifierField,
        bool fitColumnWidths,
        bool fitRowHeights,
        int maxColumnWidth,
        int maxRowHeight);
    virtual void LoadFromDB(const std::shared_ptr<RowSet>& rowSet,
        const QString& identifierField,
        bool fitColumnWidths,
        bool fitRowHeights,
        int maxColumnWidth,
        int maxRowHeight,
        const std::optional<TextEncoding>& encoding);
    // A translucent view of the material behind the control (wholeWindow: behind the window's content),
    // then the appearance read again and ThemeChanged raised; the window's title bar is never changed,
    // whatever titleBar says. True when the view was put in place: never before the control opens, nor
    // for the material None. EnableVibrancy is the same operation, for callers of the canvas's name.
    virtual bool enableVibrancy(
        bool titleBar, bool wholeWindow, int appearance, NSVisualEffectMaterials material);
    bool EnableVibrancy(
        bool titleBar, bool wholeWindow, int appearance, NSVisualEffectMaterials material) override;
    // Whether the platform offers a light and a dark appearance: True here, from construction on.
    virtual bool Mojave();
    // A blank template picture of width x height points for the control's screen (its backing scale):
    // white, drawing in black, in points. A control in no window is a NilObjectException.
    virtual std::shared_ptr<TemplatePicture> BitmapForTemplate(int width, int height);

protected:
    // Whether a row or public column is inside the table.
    bool rowInTable(int row);
    bool columnInTable(int column);
    // The same for a text member, where -1 stands for the whole column or row.
    bool textCellInTable(int row, int column);
    // What a write outside the table does: nothing (Ignored, OneColumn), fail naming the row (Raises), or,
    // for column -1, reach every column (AllColumns).
    enum class OutsideWrite { Ignored, Raises, OneColumn, AllColumns };
    // Whether a cell write may go ahead; with Raises a row outside the rows is an OutOfBoundsException.
    bool cellWritable(int row, int column, OutsideWrite outside);
    bool columnWritable(int column, OutsideWrite outside);
    [[noreturn]] void throwRowOutside(int row);
    // An insertion index past the last row appends; a negative one names no place.
    void checkInsertionIndex(int index)
    {
        if (index < 0)
            throwRowOutside(index);
    }
    void checkParentRow(int row)
    {
        if (!rowInTable(row))
            throwRowOutside(row);
    }

private:
    static QVariant toVariant(const QVariant& value)
    {
        return value;
    }
    static QVariant toVariant(const QString& value)
    {
        return value;
    }
    static QVariant toVariant(const char* value)
    {
        return QString::fromUtf8(value);
    }
    template <typename T> static QVariant toVariant(const T& value)
    {
        return QVariant::fromValue(value);
    }
    void addRowOfValues(const QVariantList& values);
    void assignColumnRecord(int column, const std::shared_ptr<ListColumn>& value);
    void assignHeading(int column, const QString& text);
    std::vector<int> splitWidth(const std::vector<int>& columns, int width);
    void takeEngineEvents();

    // The engine's form taking a source column and a duration stays the engine's.
    using tbTabulonInternals::ScrollCellIntoView;
    // The engine's names of the renamed events are not the control's.
    using tbTabulonInternals::CellBackgroundPaint;
    using tbTabulonInternals::CellClick;
    using tbTabulonInternals::CellGotFocus;
    using tbTabulonInternals::CellLostFocus;
    using tbTabulonInternals::CellTextChange;
    using tbTabulonInternals::CellTextPaint;
    using tbTabulonInternals::CompareRows;
    using tbTabulonInternals::DisclosureWidgetPaint;
    using tbTabulonInternals::ExpandRow;
    using tbTabulonInternals::GridlinePaint;
    using tbTabulonInternals::HeadingBackGroundPaint;
    using tbTabulonInternals::HeadingConstructContextualMenu;
    using tbTabulonInternals::HeadingContextualMenuAction;
    using tbTabulonInternals::HeadingTextPaint;
    using tbTabulonInternals::prepareDatePicker;
    using tbTabulonInternals::SortIndicatorPaint;
};

} // namespace TarvoTabulon
