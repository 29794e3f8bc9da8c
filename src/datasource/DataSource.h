// tbDataSource: the table model behind every grid view.
//
// Rows are identified by 32-bit row IDs (the first is 1; 0 marks a slot whose row has no ID yet) held
// in display order in RowIDs; a row's index is its position there. Columns are ListColumn objects in
// display order in Columns(); each has an ID that is never handed out twice and an Index, its number
// in the sequence of column insertions, which ColumnMap() inverts. Every per-row datum is kept in a
// sparse map keyed by row ID and every per-cell datum in one keyed by the cell key (row ID in the low
// 32 bits, the column's ID in the high 32 bits), so data follow their rows and columns through every
// reordering. A data source either stores its rows (mcount -1) or holds only a virtual count for a
// subclass that serves the rows itself (mcount 0 or more).
//
// Row and column arguments are 0-based indexes; a row is inside the table when it lies within RowIDs
// (not Count), a column when it lies within Columns(). Reading an attribute outside the table answers
// its default and writing one is ignored, unless an operation says otherwise.
//
// Every operation of the model is virtual and the model calls its own operations through the virtual
// table, so a subclass's override (CustomDataSource, a host's own data source) takes effect inside the
// model as well. The non-virtual members say so.
//
// Getters and their assignment forms share a name; the assignment takes the value last. Where a getter
// takes the same argument types as its assignment form (a getter with a default value or a flag), the
// assignment form carries the suffix Assign: CellValueAssign, RowHiddenAssign, CellBorderColorAtAssign,
// CellBorderColorBottomAssign, CellBorderColorLeftAssign, CellBorderColorRightAssign,
// CellBorderColorTopAssign.
//
// The operations are defined in one file per family (see DataSourceMaps.h for the maps they share):
//   Model.cpp          fields, count, default height and total, deleting rows, cell keys, row IDs
//   Hosts.cpp          host views and the six notifications, ClearSelections
//   Columns.cpp        the column list and column map, column look-ups and accessors
//   RowIdentity.cpp    RowID, RowByID, row identifiers
//   AddRows.cpp        adding and inserting rows
//   Hierarchy.cpp      folders, groups, child counts, parents, children, depths, expansion, SwapRows
//   Removal.cpp        removing rows and columns
//   Heights.cpp        hidden rows and row heights
//   Selection.cpp      selectability and selection
//   CellFormats.cpp    cell format attributes
//   CellContent.cpp    per-cell content attributes
//   Borders.cpp        cell borders
//   RowAttributes.cpp  row formats, pictures and tags
//   Values.cpp         cell values and displayed text
//   Spans.cpp          cell spans and cell heights
//   Sorting.cpp        sorting by a column or by a row comparison, regrouping children
//   PickUp.cpp         lifting rows for a drag and dropping them
//   Cloning.cpp        copying rows into another data source
//   Xml.cpp            the XML table format
#pragma once

#include "Color.h"
#include "HostView.h"
#include "ListColumn.h"
#include "Pair.h"
#include "RowIDList.h"
#include "TabulonEnumerations.h"

#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class FormatDictionary;
class Picture;
class QDomDocument;
class QDomElement;
class QDomNode;
struct DataSourceMaps;
namespace xmlread {
struct TableRead;
}
namespace xmlwrite {
class Out;
}

namespace TarvoTabulon {
class CellContainer;
class ListColumn;
class OptionList;
} // namespace TarvoTabulon

class tbDataSource;

// A public field of the table that the views draw or lay out from (the locked and footer counts, the
// focused cell): read as a plain field; an assignment that changes it is the table's change, recorded and
// told as a member's is, whoever assigns it (a host or a view). Which names the field for the table.
enum class TableFieldName : quint8 { LockedRowCount, FooterRowCount, FocusedCell };
template <typename T, TableFieldName Which> class TableField {
public:
    explicit TableField(tbDataSource* table, T value = T {})
        : mValue(std::move(value))
        , mTable(table)
    {
    }
    TableField(const TableField&) = delete;
    TableField& operator=(const TableField& other) { return *this = other.mValue; }
    TableField& operator=(const T& value);
    operator const T&() const { return mValue; }
    const T& get() const { return mValue; }
    // An optional field reads as the optional does.
    auto operator->() const
        requires requires(const T& v) { v.has_value(); }
    {
        return mValue.operator->();
    }
    decltype(auto) operator*() const
        requires requires(const T& v) { v.has_value(); }
    {
        return *mValue;
    }
    explicit operator bool() const
        requires requires(const T& v) { v.has_value(); }
    {
        return mValue.has_value();
    }
    bool has_value() const
        requires requires(const T& v) { v.has_value(); }
    {
        return mValue.has_value();
    }
    void reset()
        requires requires(const T& v) { v.has_value(); }
    {
        *this = T {};
    }
    friend bool operator==(const TableField& field, const T& value) { return field.mValue == value; }
    TableField& operator+=(const T& d) { return *this = mValue + d; }
    TableField& operator-=(const T& d) { return *this = mValue - d; }
    TableField& operator++() { return *this = mValue + 1; }
    TableField& operator--() { return *this = mValue - 1; }

private:
    T mValue;
    tbDataSource* mTable;
};

// The table's RowIDs (RowIDList): read as the list itself; each mutator is the table's change of its rows,
// recorded and told as rows added, removed or moved by a member are, so that a host may rearrange the
// list in place. The table's own operations write the list underneath (list()), telling as they go.
class TableRowIDs {
public:
    explicit TableRowIDs(tbDataSource* table)
        : mTable(table)
    {
    }
    TableRowIDs(const TableRowIDs&) = delete;
    TableRowIDs& operator=(const TableRowIDs&) = delete;

    operator const RowIDList&() const { return mList; }
    int size() const { return mList.size(); }
    bool inRange(int position) const { return mList.inRange(position); }
    bool empty() const { return mList.empty(); }
    quint32 operator[](int position) const { return mList[position]; }
    quint32 at(int position) const { return mList.at(position); }
    std::vector<quint32> ids() const { return mList.ids(); }
    quint64 version() const { return mList.version(); }
    int changedFrom() const { return mList.changedFrom(); }
    int indexOf(quint32 id) const { return mList.indexOf(id); }
    bool contains(quint32 id) const { return mList.contains(id); }

    // RowIDList's mutators, each told to the table: the rows from the first place it touched on stand
    // elsewhere. Their names, which the shared-table walk writes each of.
    static constexpr const char* kMutators[]
        = { "set", "append", "insert", "remove", "removePositions", "resize", "clear", "assign", "operator=" };
    void set(int position, quint32 id);
    void append(quint32 id);
    void insert(int position, quint32 id);
    void insert(int position, std::span<const quint32> ids);
    void remove(int position, int count = 1);
    void removePositions(std::vector<int> positions);
    void resize(int count);
    void clear();
    void assign(std::vector<quint32> ids);
    TableRowIDs& operator=(const RowIDList& ids);

    // The list itself, written by the table's own operations, which tell of their changes themselves.
    RowIDList& list() { return mList; }

private:
    RowIDList mList;
    tbDataSource* mTable;
};

class tbDataSource {
public:
    using Enums = TarvoTabulon::TabulonEnumerations;
    using ListColumn = TarvoTabulon::ListColumn;
    using OptionList = TarvoTabulon::OptionList;

    // The column list, its column map and the column-ID counter, held together so that data sources
    // can share them (see shareColumnsOf).
    struct ColumnStore final : TarvoTabulon::ColumnOwner {
        // A field written on a column it holds: every table that shares the store tells its views.
        void columnWritten(ListColumn& column) override;
        // The tables that hold the store.
        std::vector<tbDataSource*> tables;
        // Writes of a batch that its writer tells of once at its end (QuietColumns): they move the stamp
        // only.
        int quiet = 0;
        std::vector<std::shared_ptr<ListColumn>> columns;
        // entry k = the position in columns of the column whose Index is k
        std::vector<int> map;
        // The ID that the next added column receives.
        quint32 NextColumnID = 1;
        // The columns' stamp (TableStamps::columns), moved with the columns wherever they are shared.
        quint64 stamp = 0;
    };

    // The columns' fields written in a batch (a load, a fit of every width) tell nobody while it lasts;
    // its writer tells of it once, with columnsChanged, at its end.
    class QuietColumns {
    public:
        explicit QuietColumns(tbDataSource& table)
            : mStore(table.mColumns)
        {
            ++mStore->quiet;
        }
        ~QuietColumns() { --mStore->quiet; }
        QuietColumns(const QuietColumns&) = delete;
        QuietColumns& operator=(const QuietColumns&) = delete;

    private:
        std::shared_ptr<ColumnStore> mStore;
    };

    // What a view keeps of the table (row pictures, row tops, spans, the column layout) was made from
    // the table as these stamps stood; a view records them and compares them where it uses what it keeps,
    // so that no writer has to tell it (as a prepared statement compares its schema cookie). Each writer
    // of the table moves the stamp of what it changes, whichever view or host calls it.
    //   change   the serial of the last change of any kind: the changes since a serial a view recorded
    //            are listed by changesSince
    //   spans    a column span, a row span or a cell height
    //   columns  the columns: their set, order, widths, hidden marks and every setting they are drawn
    //            by (the columns' own stamp, shared with every data source that shares them)
    struct TableStamps {
        quint64 change = 0;
        quint64 spans = 0;
        quint64 columns = 0;
    };
    // One change, as changesSince lists it: its serial (TableStamps::change), its kind, and the row it
    // names by index as it stood then (the first row of a flow), by ID too for a row that shows otherwise.
    struct TableChange {
        enum class Kind : quint8 {
            Row, // a row shows otherwise (rowID): a value, a format, an attribute of it or of a cell
            Rows, // every row shows otherwise (the default height, every border cleared)
            Flow, // the rows from row on stand elsewhere: added, removed, other heights, hidden
            Order, // the rows reordered (a sort, a swap, rows dropped): as high as before, each
            Spans,
            Columns,
        };
        quint64 serial = 0;
        Kind kind = Kind::Row;
        quint32 rowID = 0;
        int row = 0;
    };

    tbDataSource();
    virtual ~tbDataSource();
    tbDataSource(const tbDataSource&) = delete;
    tbDataSource& operator=(const tbDataSource&) = delete;

    // ---- Public fields, read and written by the views and the public control ----

    // Which public fields the views draw nothing from, with the reason: each other is a TableField or
    // the rows (TableRowIDs), whose writes are told. The shared-table walk writes each told field and
    // fails on a field of this block that it neither writes nor finds in this list.
    static constexpr const char* kToldFields[] = { "FocusedCell", "FooterRowCount", "LockedRowCount", "RowIDs" };
    static constexpr std::pair<const char*, const char*> kFieldsDrawingNothing[] = {
        { "AutomaticCheckboxes", "read when a check box is clicked, never drawn" },
        { "ChildrenPersist", "read when a folder is collapsed, never drawn" },
        { "CurrentParent", "read when a row is added, never drawn" },
        { "LastIndex", "an answer of the last row added, never drawn" },
        { "PickedUpGroup", "read when lifted rows are dropped, never drawn" },
    };

    // Check-box states propagate between parents, children and check-all boxes (the views do it).
    bool AutomaticCheckboxes = false;
    // Collapsing a folder hides its children (True) or removes them (False).
    bool ChildrenPersist = false;
    // When 0 or more, AddRow and AddRows add children of the row at this index.
    int CurrentParent = -1;
    // The cell with the keyboard focus as (row ID, column ID); written only by the views.
    TableField<std::optional<Pair>, TableFieldName::FocusedCell> FocusedCell { this };
    // Trailing rows that stay pinned at the bottom; sorting leaves them in place.
    TableField<int, TableFieldName::FooterRowCount> FooterRowCount { this };
    // Index of the row added or inserted last.
    int LastIndex = 0;
    // Leading rows that stay at the top; sorting leaves them in place.
    TableField<int, TableFieldName::LockedRowCount> LockedRowCount { this };
    // The rows lifted for a drag were picked up as a group.
    bool PickedUpGroup = false;
    // The stored rows' IDs in display order.
    TableRowIDs RowIDs { this };

    // The columns in display order, and ColumnMap()[Index] = position. Both are the shared store's.
    std::vector<std::shared_ptr<ListColumn>>& Columns() { return mColumns->columns; }
    std::vector<int>& ColumnMap() { return mColumns->map; }
    // Makes this data source use source's column list, column map and column-ID counter themselves
    // (not copies): a column put into or taken out of either list is in both. The counter continues
    // after every ID that either data source handed out, so no column ID is handed out twice.
    void shareColumnsOf(tbDataSource& source);

    // ---- Model, count and heights (Model.cpp) ----

    // Fresh, empty per-row and per-cell maps (the row identifiers stay); CurrentParent -1.
    virtual void ClearAllDicts();
    // mcount when a virtual count is set, else the number of stored rows.
    virtual int Count();
    // allocate True: stores count rows (appending slots without IDs or removing rows from the end);
    // False: sets a virtual count, dropping the stored rows. A negative count is ignored.
    virtual void Count(bool allocate, int count);
    virtual int DefaultRowHeight();
    // 0 stands for 22. Recomputes the total height of the shown rows.
    virtual void DefaultRowHeight(int height);
    // Removes every row and every per-row and per-cell datum; columns, views and the ID counter stay. The
    // views hear of the new count when stored rows went.
    virtual void DeleteAllRows();
    virtual bool hasFolders();
    virtual bool hasHiddenRows();
    virtual bool hasRowHeights();
    // The cell key of a cell given by indexes, 0 outside the table.
    virtual quint64 CellKey(int row, int column);
    // Inside the table: the row lies within RowIDs, the column within Columns(). Not virtual.
    bool rowInTable(int row) const { return row >= 0 && row < RowIDs.size(); }
    bool cellInTable(int row, int column) const
    {
        return rowInTable(row) && column >= 0 && column < int(mColumns->columns.size());
    }
    // The running total of the shown rows' heights; with a virtual count and a total of 0, the count
    // (less the hidden rows) times the default height.
    virtual qint64 TotalRowsHeight();
    virtual void TotalRowsHeight(qint64 total);

    // ---- Host views and notifications (Hosts.cpp) ----

    // Registers a view (a QObject that implements HostView), held weakly, after those registered before.
    virtual void AddHost(HostView* view);
    // Unregisters the view, and every entry whose view is gone.
    virtual void removeHost(HostView* view);
    // Empties the row and cell selection; with notify, tells the views when something was selected.
    virtual void ClearSelections(bool notify);

    // ---- Copying rows into another data source (Cloning.cpp) ----

    virtual void CloneToDataSource(const std::shared_ptr<tbDataSource>& target, int firstRow, int lastRow);

    // ---- Adding and inserting rows (AddRows.cpp) ----

    virtual void AddChildRow(int parentRow, const QStringList& texts);
    virtual void AddChildRow(int parentRow, const QVariant& value);
    virtual void AddChildRow(int parentRow, const QVariantList& values);
    virtual void AddRow();
    virtual void AddRow(const QStringList& texts);
    virtual void AddRow(const QString& text);
    virtual void AddRow(const QVariantList& values);
    virtual void AddRow(const QVariant& value);
    // tags: one per row, or empty for none.
    virtual void AddRows(const QStringList& texts, const QVariantList& tags);
    virtual void AddRows(const QVariantList& rows, const QVariantList& tags);
    // The trailing Integer is passed along and not read.
    virtual void InsertRow(int row, const QString& text, int unused);
    virtual void InsertRow(int row, const QStringList& texts, int unused);
    virtual void InsertRow(int row, const QVariantList& values, int unused);
    // Answers the new rows' IDs.
    virtual QList<quint32> InsertRows(int row, const QStringList& texts, const QVariantList& tags);
    virtual QList<quint32> InsertRows(int row, const QVariantList& rows, const QVariantList& tags);

    // ---- Folders, groups and the row hierarchy (Hierarchy.cpp) ----

    virtual int ChildCount(int row);
    virtual void CollapseSelectedRows();
    virtual int DeepChildCount(int row, bool expandedOnly);
    virtual bool GroupSuppressShowHideText(int row);
    virtual void GroupSuppressShowHideText(int row, bool suppress);
    virtual bool isFolder(int row);
    virtual void isFolder(int row, bool folder);
    virtual bool isGroup(int row);
    virtual void isGroup(int row, bool group);
    // The row indexes of the direct children (-1 for a child that is no longer stored).
    virtual QList<int> RowChildren(int row);
    virtual int RowDepth(int row);
    virtual void RowDepth(int row, int depth);
    virtual bool RowExpanded(int row);
    virtual void RowExpanded(int row, bool expanded);
    // The parent's row index, -1 for none.
    virtual int RowParent(int row);
    virtual void RowParent(int row, int parentRow);
    virtual void SwapRows(int row1, int row2);
    // True when some folder row is not a group row. Not virtual.
    bool iHierarchical();
    void iHierarchical(bool value);

    // ---- Removing rows and columns (Removal.cpp) ----

    virtual void RemoveColumn(int column);
    virtual void RemovePickedUpRows();
    virtual void RemoveRow(int row);
    // Not virtual: RemoveRow of the row that holds the ID.
    void RemoveRowByID(qint64 id);

    // ---- Hidden rows and row heights (Heights.cpp) ----

    // dragRowsShown: a row hidden only because it is lifted for a drag reads as shown.
    virtual bool RowHidden(int row, bool dragRowsShown);
    virtual void RowHiddenAssign(int row, bool hidden);
    virtual int RowHeight(int row);
    // -1 or the default height removes the row's own height.
    virtual void RowHeight(int row, int height);
    virtual void UnhideAllRows();

    // ---- Row identity and look-up (RowIdentity.cpp) ----

    // The index of the row holding the ID, -1 when none does.
    virtual int RowByID(quint32 id);
    virtual int RowByIdentifier(const QVariant& identifier);
    // The row's ID, handed out on first request for a slot without one; 0 outside the rows.
    virtual quint32 RowID(int row);
    virtual QVariant RowIdentifier(int row);
    virtual void RowIdentifier(int row, const QVariant& identifier);

    // ---- Selection (Selection.cpp) ----

    virtual bool Selectable(int row);
    virtual void Selectable(int row, bool selectable);
    virtual bool Selectable(int row, int column);
    virtual void Selectable(int row, int column, bool selectable);
    virtual bool Selected(int row);
    virtual void Selected(int row, bool selected);
    virtual bool Selected(int row, int column);
    virtual void Selected(int row, int column, bool selected);
    // Selects the rows from first to last (in either order; rows outside the list are left out) as
    // Selected(row, True) would one by one, and tells the views once when anything was selected. A
    // subclass that keeps its own selection overrides this too.
    virtual void SelectRows(int first, int last);
    // Pairs of (row, column) indexes.
    virtual QList<Pair> SelectedCells();
    virtual QList<int> SelectedRows(bool withDescendants);
    virtual int SelectionCount();

    // ---- Cell format attributes (CellFormats.cpp) ----

    // The cell's own format dictionary (shared, not copied); create makes and stores an empty one.
    virtual std::shared_ptr<FormatDictionary> CellFormat(int row, int column, bool create);
    virtual void CellFormat(int row, int column, std::shared_ptr<FormatDictionary> format);
    virtual Enums::Alignments CellAlignment(int row, int column);
    virtual void CellAlignment(int row, int column, Enums::Alignments alignment);
    virtual Color CellBackgroundColor(int row, int column);
    virtual void CellBackgroundColor(int row, int column, Color color);
    virtual bool CellBold(int row, int column);
    virtual void CellBold(int row, int column, bool bold);
    virtual QString CellFont(int row, int column);
    virtual void CellFont(int row, int column, const QString& font);
    virtual int CellFontSize(int row, int column);
    virtual void CellFontSize(int row, int column, int size);
    virtual bool CellHasBackgroundColor(int row, int column);
    virtual bool CellItalic(int row, int column);
    virtual void CellItalic(int row, int column, bool italic);
    virtual Color CellTextColor(int row, int column);
    virtual void CellTextColor(int row, int column, Color color);
    virtual Enums::Alignments CellVerticalAlignment(int row, int column);
    virtual void CellVerticalAlignment(int row, int column, Enums::Alignments alignment);
    virtual bool HasCellFormats();

    // ---- Per-cell content attributes (CellContent.cpp) ----

    virtual bool CellCheck(int row, int column);
    virtual void CellCheck(int row, int column, bool checked);
    virtual bool CellCheckEnabled(int row, int column);
    virtual void CellCheckEnabled(int row, int column, bool enabled);
    // Containers travel as QPointers: the container class belongs to a later layer, which makes them.
    virtual QPointer<TarvoTabulon::CellContainer> CellContainer(int row, int column);
    virtual void CellContainer(int row, int column, const QPointer<TarvoTabulon::CellContainer>& container);
    virtual QString CellCueText(int row, int column);
    virtual void CellCueText(int row, int column, const QString& text);
    virtual QString CellFormatString(int row, int column);
    virtual void CellFormatString(int row, int column, const QString& format);
    virtual QString CellHelpTag(int row, int column);
    virtual void CellHelpTag(int row, int column, const QString& text);
    virtual std::shared_ptr<OptionList> CellOptionList(int row, int column);
    virtual void CellOptionList(int row, int column, std::shared_ptr<OptionList> list);
    virtual std::shared_ptr<Picture> CellPicture(int row, int column);
    virtual void CellPicture(int row, int column, std::shared_ptr<Picture> picture);
    virtual Enums::CheckboxStates CellState(int row, int column);
    virtual void CellState(int row, int column, Enums::CheckboxStates state);
    virtual QVariant CellTag(int row, int column);
    virtual void CellTag(int row, int column, const QVariant& tag);
    virtual Enums::TextWrapModes CellTextWrapMode(int row, int column);
    virtual void CellTextWrapMode(int row, int column, Enums::TextWrapModes mode);
    virtual Enums::CellTypes CellType(int row, int column);
    virtual void CellType(int row, int column, Enums::CellTypes type);

    // ---- Cell borders (Borders.cpp) ----

    virtual Enums::BorderStyles CellBorderBottom(int row, int column);
    virtual void CellBorderBottom(int row, int column, Enums::BorderStyles style);
    virtual Enums::BorderStyles CellBorderLeft(int row, int column);
    virtual void CellBorderLeft(int row, int column, Enums::BorderStyles style);
    virtual Enums::BorderStyles CellBorderRight(int row, int column);
    virtual void CellBorderRight(int row, int column, Enums::BorderStyles style);
    virtual Enums::BorderStyles CellBorderTop(int row, int column);
    virtual void CellBorderTop(int row, int column, Enums::BorderStyles style);
    // The colour getters answer defaultColor when the cell has no colour of its own.
    virtual Color CellBorderColorAt(int row, int column, Color defaultColor);
    virtual void CellBorderColorAtAssign(int row, int column, Color color);
    virtual Color CellBorderColorBottom(int row, int column, Color defaultColor);
    virtual void CellBorderColorBottomAssign(int row, int column, Color color);
    virtual Color CellBorderColorLeft(int row, int column, Color defaultColor);
    virtual void CellBorderColorLeftAssign(int row, int column, Color color);
    virtual Color CellBorderColorRight(int row, int column, Color defaultColor);
    virtual void CellBorderColorRightAssign(int row, int column, Color color);
    virtual Color CellBorderColorTop(int row, int column, Color defaultColor);
    virtual void CellBorderColorTopAssign(int row, int column, Color color);
    virtual void ClearBorders();
    virtual bool HasCellBorders();

    // ---- Cell values and displayed text (Values.cpp) ----

    // Row -1 addresses a whole column and column -1 a whole row, as text joined and split with line
    // feeds between rows and tabs between columns.
    virtual QVariant CellValue(int row, int column, const QVariant& defaultValue);
    virtual void CellValueAssign(int row, int column, const QVariant& value);
    virtual QString CellText(int row, int column);

    // ---- Cell spans and cell heights (Spans.cpp) ----

    virtual int CellHeight(int row, int column);
    virtual void CellHeight(int row, int column, int height);
    virtual bool CellHasHeight(int row, int column);
    virtual QList<Pair> CellsWithColumnSpan();
    virtual QList<Pair> CellsWithHeights();
    virtual int ColumnSpan(int row, int column);
    virtual void ColumnSpan(int row, int column, int span);
    virtual bool hasCellHeights();
    virtual bool RowHasCellHeight(int row);
    virtual int RowSpan(int row, int column);
    virtual void RowSpan(int row, int column, int span);

    // ---- Row attributes (RowAttributes.cpp) ----

    virtual Color RowBackgroundColor(int row);
    virtual void RowBackgroundColor(int row, Color color);
    virtual bool RowBold(int row);
    virtual void RowBold(int row, bool bold);
    virtual QString RowFont(int row);
    virtual void RowFont(int row, const QString& font);
    virtual int RowFontSize(int row);
    virtual void RowFontSize(int row, int size);
    // The row's format dictionary (shared, not copied); create makes and stores an empty one.
    virtual std::shared_ptr<FormatDictionary> RowFormat(int row, bool create);
    virtual void RowFormat(int row, std::shared_ptr<FormatDictionary> format);
    virtual bool RowItalic(int row);
    virtual void RowItalic(int row, bool italic);
    virtual std::shared_ptr<Picture> RowPicture(int row);
    virtual void RowPicture(int row, std::shared_ptr<Picture> picture);
    virtual QVariant RowTag(int row);
    virtual void RowTag(int row, const QVariant& tag);
    virtual Color RowTextColor(int row);
    virtual void RowTextColor(int row, Color color);

    // ---- Columns (Columns.cpp) ----

    // The worker: stores a copy of column under a new ID at the position (-1 appends).
    virtual void AddColumn(const std::shared_ptr<ListColumn>& column, int position);
    virtual void AddColumn(int position, const QString& heading);
    virtual void AddColumn(const QString& heading);
    // The stored column itself; outside the list a copy of the template that belongs to nobody.
    virtual std::shared_ptr<ListColumn> Column(int position);
    // Stores the object itself at the position (appending empty columns up to it); it takes over the
    // ID and the Index of the column it replaces. An object already stored at another position is
    // stored as a copy, so that no two columns share an ID (and so their cells).
    virtual void Column(int position, const std::shared_ptr<ListColumn>& column);
    virtual Enums::Alignments ColumnAlignment(int position);
    virtual void ColumnAlignment(int position, Enums::Alignments alignment);
    virtual qint64 ColumnAlignmentOffset(int position);
    virtual void ColumnAlignmentOffset(int position, qint64 offset);
    // The position of the first column with that field name (title), ignoring case; -1 when none.
    virtual int ColumnByFieldName(const QString& name);
    // The position of the column with that ID; 0 when none has it.
    virtual int ColumnByID(qint64 id);
    virtual int ColumnByTitle(const QString& title);
    virtual int ColumnCount();
    virtual void ColumnCount(int count);
    virtual QVariantList ColumnData(int position);
    virtual void ColumnData(int position, const QVariantList& values);
    virtual Enums::DateFormatStyles ColumnDateFormat(int position);
    virtual void ColumnDateFormat(int position, Enums::DateFormatStyles format);
    virtual QString ColumnFormatString(int position);
    virtual void ColumnFormatString(int position, const QString& format);
    virtual QString ColumnHeading(int position);
    virtual void ColumnHeading(int position, const QString& heading);
    // Each position's Index, joined with ",".
    virtual QString ColumnIndexes();
    virtual void ColumnIndexes(const QString& indexes);
    virtual std::shared_ptr<OptionList> ColumnOptionList(int position);
    virtual void ColumnOptionList(int position, const std::shared_ptr<OptionList>& list);
    virtual QVariant ColumnTag(int position);
    virtual void ColumnTag(int position, const QVariant& tag);
    virtual Enums::CellTypes ColumnType(int position);
    virtual void ColumnType(int position, Enums::CellTypes type);
    virtual void MoveColumn(int from, int to);
    // A fresh column with the template's settings and ID 0, not added to the list.
    virtual std::shared_ptr<ListColumn> NewListColumn();

    // ---- Row pick-up and drop (PickUp.cpp) ----

    virtual void CancelRowPickup(bool unused);
    // Answers the new index of the first moved row, or -1.
    virtual int InsertPickedUpRowsAt(int row, bool nest);
    virtual int ParentForDropAtRow(int row);
    virtual void pickUpGroup(int row);
    virtual void pickUpRow(int row);
    virtual void pickUpSelectedRows();

    // ---- Sorting (Sorting.cpp) ----

    virtual void SortByColumn(int column, bool descending);
    virtual void SortChildRows();
    // Reorders the rows after the locked ones, footer rows included, by compare(row1, row2): below 0 puts
    // row1 first, above 0 row2, 0 keeps their order. The comparisons see every row at its index before
    // the sort; then children are regrouped (SortChildRows) and LastIndex stays on its row. Any
    // comparison is safe, also one that is no consistent order (the rows then come in some order of the
    // same rows) or one that changes the rows (their order is then left as it changed it); an exception
    // from it leaves the order unchanged. Nothing under a virtual count. Not virtual.
    void sortRowsByComparison(const std::function<int(int, int)>& compare);
    // Rows appended to a table sorted by a column (SortByColumn) go into their places, as a sort by the
    // same column in the same direction would put them, at most `most` of them (the first appended first),
    // each found by a binary search of the keys the sort kept (each appended row's key made once): a sort of
    // a large table that grows costs the rows added, not all. The rows merged; -1 (nothing done) when that
    // sort no longer holds: another column or direction, the order or a value above the appended rows changed
    // since, a setting of the column its keys are read by (type, kind, date format, format string, option
    // list or its options) changed since, locked or footer rows, folders, a subclass or a virtual count. A
    // sort by a column whose cells have option lists of their own, which their host may change in place, is
    // never merged into. Not virtual.
    int mergeAppendedRows(int column, bool descending, int most);
    // The rows appended since the last sort by a column that are still to be merged into place. 0 when that
    // sort no longer holds, whatever made it stop (above all what its keys are read by, changed in place
    // unseen): it lets go and moves rowsStamp, so that a grid sorted by it sorts its rows whole. Not
    // virtual.
    int appendedRowsToMerge();
    // A value or a cell's kind written at row: the order of the rows from it on may no longer be sorted.
    void forgetSortedRowsFrom(int row);
    // What the column's keys are read by changed (its type, kind, formats, option lists, its cells' own
    // option lists), or may change unseen (a cell's own list handed out): a grid sorted by it sorts again,
    // and no rows are merged into a sort by it.
    void forgetSortedColumn(int column);

    // ---- XML table format (Xml.cpp) ----

    // Documents come from outside: one whose values do not convert, or whose pictures would take too
    // much memory for its size, is an XmlException, thrown before the table changes
    // (xmlDocumentFromText in XmlQuery.h turns text into a document). position: -1 appends the rows, 0
    // or more inserts them from that index. A row's "Parent" is a place among the document's rows,
    // which are linked among themselves wherever they land. A document with a column part replaces the
    // table. The document and text forms also drop the selection and the selectable settings, and tell
    // the views when something was selected. A load applies each cell as CellFromXML does, without
    // calling it: the cells were read while the document was checked.
    virtual void CellFromXML(const QDomElement& element, int row, int column);
    virtual QDomElement CellToXML(QDomDocument& document, int row, int column, bool withPosition);
    virtual void fromXML(const QDomDocument& document, int position);
    virtual void fromXML(const QDomNode& node, int position);
    // The rows of a table document alone, added to the table as fromXML adds them; a column part is
    // not read, so the table's columns and its other rows stay as they are. Rows dropped from another
    // grid (a "rows" payload) are read through this.
    virtual void fromXMLRowsOnly(const QDomDocument& document, int position);
    // The same two loads from the document's text (UTF-8 unless a byte-order mark or the declaration
    // names another encoding), read straight into the table without building a document: the fast
    // way to load a large table. Malformed text is an XmlException naming its line and column, and
    // leaves the table as it was.
    virtual void fromXMLText(const QByteArray& text, int position);
    virtual void fromXMLTextRowsOnly(const QByteArray& text, int position);
    // rows: the row indexes to write, or empty for every stored row.
    virtual QDomDocument toXML(
        const QList<int>& rows, bool columns, bool parents, bool pictures, bool hidden);
    virtual QDomDocument toXML(const QList<Pair>& cells);
    // The same two documents as text (UTF-8, without a declaration), written straight from the table
    // without building a document: the fast way to save, copy or drag a table. The text parses to the
    // tree toXML builds; only the order of attributes and the escaping of '>' may differ from Qt's
    // text of that document. A class that replaces CellToXML has each cell written by it here too:
    // cells are written directly only for tbDataSource and CustomDataSource themselves, since C++
    // cannot tell whether a subclass replaced a virtual function; a subclass's text is therefore
    // written at about the speed of toXML.
    virtual QByteArray toXMLText(
        const QList<int>& rows, bool columns, bool parents, bool pictures, bool hidden);
    virtual QByteArray toXMLText(const QList<Pair>& cells);

    // The table's stamps (TableStamps) as they stand. Not virtual.
    TableStamps tableStamps() const { return { mChanges.serial, mSpansStamp, mColumns->stamp }; }
    // Moves with every stamp and with every shared field (LockedRowCount, FooterRowCount, FocusedCell)
    // written: a view that finds it as it last read it has nothing to take in. Not virtual.
    quint64 generation() const { return mGeneration; }
    // Calls visit with each change after serial, oldest first. The last few hundred are kept: False when
    // some after serial are no longer, which the caller takes as every kind of change. Not virtual.
    bool changesSince(quint64 serial, const std::function<void(const TableChange&)>& visit) const;
    // A view's own change of the table, from beginOwnChange to endOwnChange (given what the first
    // answered; nested ones end innermost first): the changes made meanwhile are the view's and the
    // notices they raise name it (noticeOrigin), except those made or raised while a notice is delivered,
    // which belong to whoever handles it. endOwnChange answers whether anything changed meanwhile that
    // was not the view's. Not virtual.
    std::size_t beginOwnChange(const HostView* view)
    {
        mChangeScopes.push_back({ view, false });
        return mChangeScopes.size();
    }
    bool endOwnChange(std::size_t depth)
    {
        const bool others = mChangeScopes.size() >= depth && mChangeScopes[depth - 1].othersChanged;
        while (mChangeScopes.size() >= depth)
            mChangeScopes.pop_back();
        return others;
    }
    // While a notice is delivered: the view whose own change raised it, null for any other. Not virtual.
    const HostView* noticeOrigin() const { return mNoticeOrigin; }
    // The columns' fields written in place (a width dragged, a column fitted to its cells): their stamp
    // moves and the views are told. Not virtual.
    void columnsChanged();

    // A number that changes with every change of the rows' count, order, values or what else they sort by:
    // rows sorted when it read a number stand in that order while it still reads it. Not virtual.
    quint64 rowsStamp() const { return mRowsStamp; }
    // A number that changes with every change of the rows' order alone (a sort, a swap, rows dropped).
    quint64 orderStamp() const { return mOrderStamp; }
    // A number that changes whenever rows come, go or move: the row at an index may be another one.
    quint64 rowPlacesStamp() const { return mRowPlacesStamp; }
    // A row shows otherwise, or the rows from row on stand elsewhere: the change is recorded (TableStamps)
    // and the views hear HandeDataSource_RowAltered or HandeDataSource_HeightsChanged. The notices are
    // quiet where the operation tells the views of its rows otherwise (rows added, lifted, folders
    // applied: mQuietRows), and merged into one DataChanged while a held change runs; the record never
    // is. Row -1 of tellRowAltered: rows anywhere (every row, a span, the columns). Not virtual.
    void tellRowAltered(int row);
    // Lifts row with its subtree (pickUpRow, pickUpGroup).
    void pickUpSubtree(int row, bool group);
    void tellHeightsChanged(int row);

    // A registered view, held weakly.
    struct HostViewRef {
        QPointer<QObject> object;
        HostView* view = nullptr;
        // The view while it exists, else null.
        HostView* get() const { return object ? view : nullptr; }
    };

protected:
    // Each calls the matching HandeDataSource_ operation on every registered view that still exists and
    // is bound to this data source, in the order of registration.
    virtual void RaiseCellChanged(int row, int column, bool scrollIntoView);
    virtual void RaiseColumnAdded(int column);
    virtual void RaiseCountChanged();
    virtual void RaiseDataChanged();
    virtual void RaiseRowChanged(int row, bool scrollIntoView);
    virtual void RaiseSelectionChanged();

    // The cell key of a row ID and a column position; all bits set when the column does not exist.
    // Not virtual.
    quint64 Make_cellKey(quint32 rowID, quint32 column);

    // The registered views in registration order; dead entries stay until removeHost.
    std::vector<HostViewRef> HostViews;
    // Runs change with the count and data notifications held: each that it raises is raised once, count
    // before data, when the outermost held change has ended (also when it throws), so that an operation
    // made of others (a count cut row by row, rows added one by one, a document loaded) tells the views
    // once. Not virtual.
    void holdNotices(const std::function<void()>& change);
    // The virtual row count; -1 while the rows are stored.
    int mcount = -1;

private:
    friend struct DataSourceTestAccess;
    template <typename T, TableFieldName> friend class TableField;
    friend class TableRowIDs;
    // A told field assigned another value (TableField); the focused cell was before.
    void fieldWritten(TableFieldName which, const std::optional<Pair>* focusBefore);
    // RowIDs changed in place through its public mutators, from the place from on.
    void rowIDsWritten(int from, bool countChanged);
    // The rows' total height summed again over the rows that are stored, a row of no height of its own
    // being rowHeight high.
    void sumStoredRowsHeight(int rowHeight);

    // A new row ID: never 0 and never the removal marker. Not virtual.
    quint32 GetUniqueRowID();
    // The key under which the per-cell maps file a cell inside the table (RowID, then Make_cellKey);
    // 0, which no cell has, for any other address. Not virtual.
    quint64 cellKeyInTable(int row, int column);
    // Hierarchy links by row ID; a parent ID of -1 removes the child's link (Hierarchy.cpp).
    // parentRow, when given, is the parent's index, which spares looking the parent up.
    void SetParent(qint64 childID, qint64 parentID, int parentRow = -1);
    void RemoveFromParent(qint64 childID);
    // Links rows just inserted after the parent's descendants as its children (AddRows.cpp).
    void adoptInsertedRows(int parentRow, const QList<quint32>& ids);
    // AddRow's worker for a top-level row of texts, where no override can take part (AddRows.cpp).
    void addRowOfTexts(const QStringList& texts);
    // Removing rows (Removal.cpp). A removal runs takeRows, in which each row is taken through the
    // virtual RemoveRow and loses its records (takeRow, dropRecords); the rows taken leave RowIDs
    // together when the outermost removal ends (cutRows). mRemoval is the removal running, if any.
    struct RowRemoval;
    void runRemoval(const std::function<void()>& takeRows);
    void takeRow(int row);
    void dropRecords(quint32 id);
    void cutRows(const std::vector<quint32>& ids);
    RowRemoval* mRemoval = nullptr;
    // A cell that became a check box: a value of it that reads as a Boolean becomes its state and is
    // no longer its value (CellContent.cpp).
    void takeValueAsCheck(quint64 key);
    // The document and text forms of the XML readers, the reader of the "TableData" element, and what
    // applies a table read whole (Xml.cpp).
    void loadDocument(const QDomDocument& document, int position, bool withColumns);
    void loadText(const QByteArray& text, int position, bool withColumns);
    void loadTable(const QDomNode& node, int position, bool withColumns);
    void commitTable(xmlread::TableRead& table, int position);
    void dropSelectionAfterLoad();
    // The walk of the table that toXML and toXMLText share (Xml.cpp).
    void writeTable(xmlwrite::Out& out, const QList<int>& rows, bool columns, bool parents, bool pictures,
        bool hidden);
    // The typed value elements of the XML format (Xml.cpp).
    static QVariant VarFromXml(const QDomNode& element);
    static QString VarTypeString(const QVariant& value);

    // ColumnMap() rebuilt from the columns' Index values (renumbering them first when they are not the
    // numbers 0 ... count - 1, each once).
    void rebuildColumnMap();

    // Count (assign)'s worker, its notifications held.
    void setCount(bool allocate, int count);
    // RaiseCountChanged and RaiseDataChanged as the model's own changes raise them: held while a held
    // change runs, so that a subclass's raise too is called once. from: the first row whose place the
    // change may have moved (rows added or removed there).
    void tellCountChanged(int from = 0);
    // rowsMoved false: only the columns moved.
    void tellDataChanged(bool rowsMoved = true);
    void tellRow(int row, void (HostView::*notice)(int));
    // The record of a change (TableStamps, changesSince); the notices are the callers'.
    void recordChange(TableChange::Kind kind, int row);
    // Runs raise, a notice of a change recorded already: the base raises record none of their own. A
    // raise from anywhere else (a subclass's storage changed, a selection dropped) records the widest
    // change of its kind, so that a view that looks finds it.
    template <typename Raise> void raiseRecorded(Raise raise)
    {
        const QScopedValueRollback<int> recorded(mRecordedRaises, mRecordedRaises + 1);
        raise();
    }
    int mRecordedRaises = 0;
    // A row being added: the values it is given record nothing, the row's count change tells of it.
    quint32 mRowBeingAdded = 0;
    // Every row shows otherwise: recorded and told.
    void tellEveryRowAltered();
    // A span or a cell height of the row changed: recorded and told.
    void tellSpansChanged(int row);
    // Calls call(view) on every registered view that still exists and is bound to this data source, in
    // the order of registration, with noticeOrigin set.
    template <typename Call> void deliver(Call call);
    // The last changes (changesSince), in a ring, and the serial of the last.
    struct ChangeRing {
        static constexpr std::size_t kKept = 256;
        std::vector<TableChange> kept;
        quint64 serial = 0;
        // The last change listed to none (made while no view was registered).
        quint64 unlisted = 0;
    } mChanges;
    quint64 mSpansStamp = 0;
    quint64 mGeneration = 0;
    // The own changes running (beginOwnChange) and the notices being delivered, innermost last: a
    // notice's entry has no view. Whether anything not the entry's view's changed since it began.
    struct ChangeScope {
        const HostView* view = nullptr;
        bool othersChanged = false;
    };
    std::vector<ChangeScope> mChangeScopes;
    const HostView* mNoticeOrigin = nullptr;
    int mQuietRows = 0;
    bool mRowsNoticeHeld = false;
    // Bumped by every change of the rows' count, order, values or anything else they sort by (cell types
    // and formats, depths, group marks: rowsStamp), and of their order alone (orderStamp).
    quint64 mRowsStamp = 0;
    quint64 mOrderStamp = 0;
    quint64 mRowPlacesStamp = 0; // rows' count or order
    // Held changes running (holdNotices) and the notifications they raised meanwhile.
    int mNoticeHolds = 0;
    bool mCountNoticeHeld = false;
    bool mDataNoticeHeld = false;
    void releaseNotices();

    bool IDsRolledOver = false;
    quint32 LastID = 0;
    int mDefaultRowHeight = 20;
    bool miHierarchical = false;
    qint64 mTotalRowsHeight = 0;
    // IDs of the rows lifted for a drag, the last row first, and of those that were shown when lifted.
    QList<quint32> PickedUpRows;
    QList<quint32> RowsHiddenForDrag; // sorted ascending

    std::shared_ptr<ColumnStore> mColumns;
    std::unique_ptr<DataSourceMaps> mMaps;
};

template <typename T, TableFieldName Which> TableField<T, Which>& TableField<T, Which>::operator=(const T& value)
{
    if (mValue == value)
        return *this;
    T before = std::exchange(mValue, value);
    if constexpr (Which == TableFieldName::FocusedCell)
        mTable->fieldWritten(Which, &before);
    else
        mTable->fieldWritten(Which, nullptr);
    return *this;
}
