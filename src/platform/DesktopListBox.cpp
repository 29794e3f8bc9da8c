/*
 * Shows rows of texts and check boxes in a QTableView over ListBoxRows, the model that holds the
 * cells, headings and column types. The control's methods check row and column numbers and throw
 * OutOfBoundsException, because the model indexes its vectors unchecked. The model then changes
 * its data and signals the view, which reads it back through data() and headerData(). Settings of
 * the view's look are kept in members or in the view itself, and the apply functions push the
 * members to the view again after a change.
 */
#include "DesktopListBox.h"

#include "Convert.h"
#include "Exceptions.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <vector>

// The rows of a list box, in order. Each row keeps its texts and, once a check box of it was set, one flag
// per column; the columns and their types are shared by all rows. Appending tells the view about one new
// row at the end, so a view over many rows does no work in proportion to their number.
class ListBoxRows : public QAbstractTableModel {
public:
    // Both lists may be shorter than the columns: a missing text reads as empty, a missing flag as
    // unchecked. Texts beyond the last column are kept and show up if columns are added.
    struct Row {
        QStringList texts;
        std::vector<bool> checked;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table's cells have no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& row = rows[size_t(index.row())];
        if (role == Qt::DisplayRole)
            return index.column() < row.texts.size() ? row.texts[index.column()] : QString();
        // Only check box columns answer this role, as any valid value here would make the view
        // draw a box. The cell's text is still shown beside it.
        if (role == Qt::CheckStateRole && isCheckBox(index.column()))
            return isChecked(row, index.column()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }

    // The way a user's click on a check box arrives: the view's delegate calls it with the new
    // state. Texts are refused, so they change only through setText.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || !isCheckBox(index.column()))
            return false;
        setChecked(index.row(), index.column(), value.toInt() == Qt::Checked);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (isCheckBox(index.column()))
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // An empty string for a column without a heading keeps Qt from showing a column number.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section < headings.size() ? headings[section] : QString();
        return {};
    }

    void append(const QStringList& texts)
    {
        const int at = int(rows.size());
        // The view must hear of the row before and after it is added, with the index it will get:
        // with 3 rows, at is 3.
        beginInsertRows({}, at, at);
        rows.push_back(Row { texts, {} });
        endInsertRows();
    }

    void clear()
    {
        // The reset makes the view drop its selection too. Columns, headings and types stay.
        beginResetModel();
        rows.clear();
        endResetModel();
    }

    void setText(int row, int column, const QString& text)
    {
        QStringList& texts = rows[size_t(row)].texts;
        // Fills the gap with empty texts: for column 3 of a row with one text, three are added,
        // and the last is then replaced.
        while (texts.size() <= column)
            texts << QString();
        texts[column] = text;
        emit dataChanged(index(row, column), index(row, column), { Qt::DisplayRole });
    }

    bool isChecked(const Row& row, int column) const
    {
        return size_t(column) < row.checked.size() && row.checked[size_t(column)];
    }

    void setChecked(int row, int column, bool value)
    {
        std::vector<bool>& checked = rows[size_t(row)].checked;
        // The flags grow only as far as the column set, so rows never checked store none.
        if (checked.size() <= size_t(column))
            checked.resize(size_t(column) + 1, false);
        checked[size_t(column)] = value;
        emit dataChanged(index(row, column), index(row, column), { Qt::CheckStateRole });
    }

    bool isCheckBox(int column) const
    {
        // The bound matters while columns are being added: the view may ask about a new column
        // before types has grown.
        return size_t(column) < types.size() && types[size_t(column)] == DesktopListBox::CellTypes::CheckBox;
    }

    // Adds or removes columns at the right end. Going from 2 to 4 announces columns 2 to 3 as
    // inserted, and from 4 to 2 the same two as removed. The rows' texts and flags and the
    // headings are not cut, so they reappear if the columns come back, but a removed column's type
    // is lost.
    void setColumns(int count)
    {
        if (count == columns)
            return;
        if (count > columns) {
            beginInsertColumns({}, columns, count - 1);
            // Changed between begin and end, since the view asks columnCount() again as soon as
            // the change ends.
            columns = count;
            endInsertColumns();
        } else {
            beginRemoveColumns({}, count, columns - 1);
            columns = count;
            endRemoveColumns();
        }
        types.resize(size_t(count), DesktopListBox::CellTypes::Default);
    }

    void setType(int column, DesktopListBox::CellTypes type)
    {
        types[size_t(column)] = type;
        // The type affects every cell of the column, so all are announced; without rows there is
        // no valid index to name.
        if (!rows.empty())
            emit dataChanged(index(0, column), index(int(rows.size()) - 1, column));
    }

    void setHeading(int column, const QString& text)
    {
        while (headings.size() <= column)
            headings << QString();
        headings[column] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    std::vector<Row> rows;
    QStringList headings;
    // One entry per column, so it starts with one, as columns does; setColumns keeps the two in
    // step.
    std::vector<DesktopListBox::CellTypes> types { DesktopListBox::CellTypes::Default };
    int columns = 1;
};

DesktopListBox::DesktopListBox(QWidget* parent)
    : TextStyledControl(parent)
    , mRows(new ListBoxRows(this))
    , mView(new QTableView(this))
{
    mView->setModel(mRows);
    mView->setShowGrid(false);
    // Rows have one fixed height, so wrapped lines would not fit.
    mView->setWordWrap(false);
    mView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Check boxes still react to clicks, as Qt's delegate handles those apart from edit triggers.
    mView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mView->verticalHeader()->hide();
    mView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mView->horizontalHeader()->setHighlightSections(false);
    mView->horizontalHeader()->hide();
    adoptInner(mView);
    // The members' defaults reach the view only through these calls, which need the model and
    // header set up above.
    RowSelectionType(RowSelectionTypes::Single);
    applyScrollbars();
    applyColumnSizing();
    applyRowHeight();
}

DesktopListBox::~DesktopListBox() = default;

int DesktopListBox::ColumnCount() const
{
    return mRows->columns;
}

void DesktopListBox::ColumnCount(int value)
{
    // At least one column remains, so 0 or a negative count gives 1.
    mRows->setColumns(std::max(1, value));
    applyColumnSizing();
}

bool DesktopListBox::HasHeader() const
{
    // isVisible() would be false until the window is shown, even with the header switched on.
    return !mView->horizontalHeader()->isHidden();
}

void DesktopListBox::HasHeader(bool value)
{
    mView->horizontalHeader()->setVisible(value);
}

QString DesktopListBox::HeaderAt(int column) const
{
    if (column < 0 || column >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("No list box column %1").arg(column));
    return column < mRows->headings.size() ? mRows->headings[column] : QString();
}

void DesktopListBox::HeaderAt(int column, const QString& text)
{
    if (column < 0 || column >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("No list box column %1").arg(column));
    mRows->setHeading(column, text);
}

// Replaces all rows, one per line with tabs between cells. HasHeader and ColumnCount must be set
// before, as they decide how the first line is read: of the two lines "A, B" and "1, 2" (tabs for
// commas), a box with a header makes headings and one row, a box without makes two rows.
void DesktopListBox::InitialValue(const QString& value)
{
    mInitialValue = value;
    RemoveAllRows();
    QStringList lines = splitLines(value);
    if (HasHeader() && !lines.isEmpty()) {
        const QStringList headings = lines.takeFirst().split(QLatin1Char('\t'));
        // Headings beyond the last column are dropped, as HeaderAt would throw for them.
        for (int column = 0; column < std::min(int(headings.size()), ColumnCount()); ++column)
            HeaderAt(column, headings[column]);
    }
    for (const QString& line : lines)
        AddRow(line.split(QLatin1Char('\t')));
}

void DesktopListBox::AddRow(const QStringList& texts)
{
    mRows->append(texts);
    mLastAddedRowIndex = RowCount() - 1;
}

int DesktopListBox::RowCount() const
{
    return int(mRows->rows.size());
}

void DesktopListBox::RemoveAllRows()
{
    mRows->clear();
    mLastAddedRowIndex = -1;
}

// Called first by the cell methods: the model turns the numbers into unsigned indexes, so -1 would
// land far outside its vectors.
void DesktopListBox::checkCell(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("No list box cell %1, %2").arg(row).arg(column));
}

QString DesktopListBox::CellTextAt(int row, int column) const
{
    checkCell(row, column);
    const QStringList& texts = mRows->rows[size_t(row)].texts;
    return column < texts.size() ? texts[column] : QString();
}

void DesktopListBox::CellTextAt(int row, int column, const QString& text)
{
    checkCell(row, column);
    mRows->setText(row, column, text);
}

bool DesktopListBox::CellCheckBoxValueAt(int row, int column) const
{
    checkCell(row, column);
    return mRows->isChecked(mRows->rows[size_t(row)], column);
}

void DesktopListBox::CellCheckBoxValueAt(int row, int column, bool value)
{
    checkCell(row, column);
    // The column's type is not looked at: a flag set in a text column is kept and shows once the
    // column becomes a check box column.
    mRows->setChecked(row, column, value);
}

DesktopListBox::CellTypes DesktopListBox::ColumnTypeAt(int column) const
{
    if (column < 0 || column >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("No list box column %1").arg(column));
    return mRows->types[size_t(column)];
}

void DesktopListBox::ColumnTypeAt(int column, CellTypes type)
{
    if (column < 0 || column >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("No list box column %1").arg(column));
    mRows->setType(column, type);
}

int DesktopListBox::SelectedRowIndex() const
{
    const QModelIndexList selected = mView->selectionModel()->selectedRows();
    int first = -1;
    // Qt gives the selected rows in no promised order, so the smallest is sought: 5, 2, 7 gives 2,
    // and no selection gives -1.
    for (const QModelIndex& index : selected)
        first = first < 0 ? index.row() : std::min(first, index.row());
    return first;
}

void DesktopListBox::SelectedRowIndex(int row)
{
    if (row < -1 || row >= RowCount())
        throw OutOfBoundsException(QStringLiteral("No list box row %1").arg(row));
    if (row < 0) {
        mView->clearSelection();
        return;
    }
    // Replaces the whole selection, also where several rows were chosen. It leaves the view's
    // current cell and scroll position alone.
    mView->selectionModel()->select(
        mRows->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DesktopListBox::RowSelectionType(RowSelectionTypes value)
{
    mRowSelectionType = value;
    mView->setSelectionMode(value == RowSelectionTypes::Multiple ? QAbstractItemView::ExtendedSelection
                                                                 : QAbstractItemView::SingleSelection);
}

void DesktopListBox::DefaultRowHeight(int value)
{
    mDefaultRowHeight = value;
    applyRowHeight();
}

// Every row has the same height, so the view never measures rows one by one.
void DesktopListBox::applyRowHeight()
{
    // Used when DefaultRowHeight is 0 or less: a font 15 high gives rows of 21.
    const int fitted = QFontMetrics(mView->font()).height() + 6;
    // Qt keeps the default size at or above the minimum, so the style's minimum would otherwise
    // override a small height.
    mView->verticalHeader()->setMinimumSectionSize(1);
    mView->verticalHeader()->setDefaultSectionSize(mDefaultRowHeight > 0 ? mDefaultRowHeight : fitted);
}

bool DesktopListBox::HasBorder() const
{
    return mView->frameShape() != QFrame::NoFrame;
}

void DesktopListBox::HasBorder(bool value)
{
    mView->setFrameShape(value ? QFrame::StyledPanel : QFrame::NoFrame);
}

void DesktopListBox::HasHorizontalScrollbar(bool value)
{
    mHasHorizontalScrollbar = value;
    applyScrollbars();
}

void DesktopListBox::HasVerticalScrollbar(bool value)
{
    mHasVerticalScrollbar = value;
    applyScrollbars();
}

void DesktopListBox::AllowAutoHideScrollbars(bool value)
{
    mAllowAutoHideScrollbars = value;
    applyScrollbars();
}

void DesktopListBox::applyScrollbars()
{
    const auto policy = [this](bool shown) {
        // A scrollbar switched off stays off whatever AllowAutoHideScrollbars says; that only
        // chooses between as needed and permanent.
        return !shown                  ? Qt::ScrollBarAlwaysOff
            : mAllowAutoHideScrollbars ? Qt::ScrollBarAsNeeded
                                       : Qt::ScrollBarAlwaysOn;
    };
    mView->setHorizontalScrollBarPolicy(policy(mHasHorizontalScrollbar));
    mView->setVerticalScrollBarPolicy(policy(mHasVerticalScrollbar));
}

void DesktopListBox::AllowResizableColumns(bool value)
{
    mAllowResizableColumns = value;
    applyColumnSizing();
}

void DesktopListBox::applyColumnSizing()
{
    QHeaderView* header = mView->horizontalHeader();
    header->setStretchLastSection(true);
    // Interactive lets the user drag the column edges; Stretch shares the width equally and allows
    // no dragging.
    header->setSectionResizeMode(mAllowResizableColumns ? QHeaderView::Interactive : QHeaderView::Stretch);
}

bool DesktopListBox::filterInnerEvent(QEvent* event)
{
    // The fitted height depends on the view's font and must follow it; a height set by
    // DefaultRowHeight stays. The event goes on to the base class either way.
    if (event->type() == QEvent::FontChange)
        applyRowHeight();
    return TextStyledControl::filterInnerEvent(event);
}

#include "moc_DesktopListBox.cpp"
