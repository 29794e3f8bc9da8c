/*
 * Fills a table with answers asked of the wrapper's events and keeps them only while their rows
 * are in view. The view calls data and flags for a cell; both go through answers, which raises the
 * events and stores the result in mAnswers. Each paint first runs followRowsInView, which sizes
 * rows and drops the answers of rows that left. Check-box clicks arrive through setData and text
 * edits through the delegate's eventFilter; both report through cellAction. The events are raised
 * under guarded, so a failing handler yields a fallback value.
 */
#include "TarvoTableView.h"

#include "Guard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <climits>

// ---------------------------------------------------------------------------------------------------
// The model

TarvoTableModel::TarvoTableModel(NSTableView& wrapper, QTableView& view)
    : mWrapper(&wrapper)
    , mView(view)
{
}

void TarvoTableModel::addColumn(const QString& title, const QString& identifier)
{
    const int at = int(mColumns.size());
    beginInsertColumns({}, at, at);
    mColumns.push_back({ title, identifier });
    endInsertColumns();
}

void TarvoTableModel::reload()
{
    // The answers and the count change inside the reset, so the view drops its old indexes and
    // reads the new count afterwards. A negative count becomes 0, and a failed handler or a
    // wrapper that is gone also gives 0 rows.
    beginResetModel();
    mAnswers.clear();
    // A count past what a view can address is shown as the most it can.
    mRowCount = guarded(
        [this] { return mWrapper ? int(std::clamp<qint64>(mWrapper->RowCount(), 0, INT_MAX)) : 0; }, 0);
    endResetModel();
}

void TarvoTableModel::keepRows(int first, int last)
{
    for (auto it = mAnswers.begin(); it != mAnswers.end();) {
        // The row is the key's upper half: 0x0000000500000002 is row 5, column 2, and goes when
        // the range is 2 to 4. erase returns the next entry, so only the other branch advances the
        // iterator.
        const int row = int(it.key() >> 32);
        if (row < first || row > last)
            it = mAnswers.erase(it);
        else
            ++it;
    }
}

int TarvoTableModel::shownColumn(int logicalColumn) const
{
    return mView.horizontalHeader()->visualIndex(logicalColumn);
}

// The pointer leads into mAnswers, so it holds only until the next insertion, erasure or reload
// and must not be kept. A failure stores nothing, so the cell is asked again next time.
const TarvoTableModel::CellAnswers* TarvoTableModel::answers(int row, int logicalColumn) const
{
    if (const auto it = mAnswers.constFind(key(row, logicalColumn)); it != mAnswers.constEnd())
        return &*it;
    if (!mWrapper)
        return nullptr;
    const QString& identifier = mColumns[logicalColumn].identifier;
    // Events name the column by its present place in the header, while the key uses the logical
    // index, so kept answers still belong to the right column after a move.
    const qint64 column = shownColumn(logicalColumn);
    NSTableView& wrapper = *mWrapper;
    return guarded(
        [&]() -> const CellAnswers* {
            CellAnswers cell;
            // The kind comes first because it decides which other events are raised: a label is
            // never asked for a check state, nor a check box for a font.
            cell.kind = wrapper.CellType(row, column, identifier);
            switch (cell.kind) {
            case NSTableView::cellTypes::Label:
            case NSTableView::cellTypes::TextField:
                cell.text = wrapper.CellText(row, column, identifier);
                cell.font = wrapper.CellFont(row, column, identifier);
                break;
            case NSTableView::cellTypes::CheckBox:
                cell.checked = wrapper.CellCheck(row, column, identifier);
                cell.text = wrapper.CellText(row, column, identifier);
                break;
            default:
                break;
            }
            return &*mAnswers.insert(key(row, logicalColumn), cell);
        },
        static_cast<const CellAnswers*>(nullptr));
}

bool TarvoTableModel::cellAction(int row, int logicalColumn, const QVariant& value) const
{
    if (!mWrapper)
        return false;
    NSTableView& wrapper = *mWrapper;
    const QString& identifier = mColumns[logicalColumn].identifier;
    const qint64 column = shownColumn(logicalColumn);
    return guarded([&] { return wrapper.CellAction(row, column, identifier, value); }, false);
}

int TarvoTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mRowCount;
}

int TarvoTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(mColumns.size());
}

QVariant TarvoTableModel::data(const QModelIndex& index, int role) const
{
    // The view asks for many roles per cell; those not served here are turned away before answers
    // can raise events.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::FontRole && role != Qt::CheckStateRole)
        return {};
    const CellAnswers* cell = answers(index.row(), index.column());
    if (!cell)
        return {};
    const bool text = cell->kind == NSTableView::cellTypes::Label || cell->kind == NSTableView::cellTypes::TextField;
    const bool box = cell->kind == NSTableView::cellTypes::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text || box ? QVariant(cell->text) : QVariant();
    case Qt::FontRole:
        return text ? QVariant(cell->font) : QVariant();
    default:
        return box ? QVariant(cell->checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    }
}

// A click on a check box: reported with the box's new state, stored nowhere; the box shows the click
// until its cell is asked again.
bool TarvoTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return false;
    const bool on = value.toInt() == Qt::Checked;
    // The handler runs before the lookup below because it may reload the table and empty mAnswers,
    // which would leave an earlier iterator dangling. If the entry is gone, the next paint asks
    // the cell again.
    cellAction(index.row(), index.column(), on);
    if (auto it = mAnswers.find(key(index.row(), index.column())); it != mAnswers.end())
        it->checked = on;
    emit dataChanged(index, index, { Qt::CheckStateRole });
    return true;
}

Qt::ItemFlags TarvoTableModel::flags(const QModelIndex& index) const
{
    const CellAnswers* cell = index.isValid() ? answers(index.row(), index.column()) : nullptr;
    if (!cell)
        return Qt::ItemIsEnabled;
    switch (cell->kind) {
    case NSTableView::cellTypes::Label:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    case NSTableView::cellTypes::TextField:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    case NSTableView::cellTypes::CheckBox:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    default:
        return Qt::ItemIsEnabled;
    }
}

QVariant TarvoTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return mColumns[section].title;
}

// ---------------------------------------------------------------------------------------------------
// The delegate

namespace {
// The editor's property that holds the cell it edits.
constexpr char editedCell[] = "tarvoEditedCell";
} // namespace

TarvoCellDelegate::TarvoCellDelegate(TarvoTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , mModel(model)
{
}

QWidget* TarvoCellDelegate::createEditor(QWidget* parent,
    const QStyleOptionViewItem& option,
    const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The event filter receives only the editor, so the cell travels with it. A persistent index
    // follows its cell when columns are inserted and turns invalid on a model reset.
    if (editor)
        editor->setProperty(editedCell, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

// The text is the window's to keep: CellAction has seen it.
void TarvoCellDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const { }

// An edit ends (Return, Tab, the focus leaving) only when the window's CellAction lets it.
bool TarvoCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    bool ending = event->type() == QEvent::FocusOut;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        ending = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    }
    if (editor && ending) {
        const auto index = editor->property(editedCell).value<QPersistentModelIndex>();
        if (index.isValid() && !mModel.cellAction(index.row(), index.column(), editor->text()))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------------------------------------------
// The view

TarvoTableView::TarvoTableView(NSTableView& wrapper, QWidget* parent)
    : QTableView(parent)
    , mWrapper(wrapper)
    , mModel(wrapper, *this)
{
    setModel(&mModel);
    setItemDelegate(new TarvoCellDelegate(mModel, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setShowGrid(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setStretchLastSection(false);
}

void TarvoTableView::reload()
{
    // No row or height is -1, so the next pass asks the heights again even when the top row and
    // the view's height are unchanged.
    mSizedFirst = mSizedHeight = -1;
    mModel.reload();
    followRowsInView();
    viewport()->update();
}

void TarvoTableView::followRowsInView()
{
    const int first = rowAt(0);
    if (first < 0)
        return;
    const int height = viewport()->height();
    // Heights are asked again only after the top row or the view's height changed, so a plain
    // repaint raises no RowHeight events.
    const bool sizing = mWrapper.RowHeightEvent.isImplemented() && (first != mSizedFirst || height != mSizedHeight);
    int row = first;
    // y adds up row heights until the view is full. With a height of 100, rows of 30 and first 10,
    // rows 10 to 13 are visited, row ends at 14 and keepRows gets 10 to 13.
    for (int y = 0; row < mModel.rowCount() && y < height; ++row) {
        if (sizing) {
            const double asked = guarded([&] { return mWrapper.RowHeight(row); }, 0.0);
            // The view cannot show a row less than a point high.
            verticalHeader()->resizeSection(row, std::max(1, int(asked)));
        }
        y += rowHeight(row);
    }
    if (sizing) {
        mSizedFirst = first;
        mSizedHeight = height;
    }
    mModel.keepRows(first, row - 1);
}

void TarvoTableView::paintEvent(QPaintEvent* event)
{
    followRowsInView();
    QTableView::paintEvent(event);
}

void TarvoTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitFirstColumn();
}

// Qt also calls this when a scroll bar comes or goes, which changes the viewport's width without a
// resize of the view itself.
void TarvoTableView::updateGeometries()
{
    QTableView::updateGeometries();
    fitFirstColumn();
}

void TarvoTableView::fitFirstColumn()
{
    // Resizing the section below can lead back here through updateGeometries; the flag ends that
    // recursion.
    if (mFitting || mModel.columnCount() == 0)
        return;
    const QScopedValueRollback fitting(mFitting, true);
    QHeaderView& header = *horizontalHeader();
    const int width = viewport()->width();
    // This is visual place 0, not logical column 0: after a move, the column now standing first
    // takes the changes.
    const int first = header.logicalIndex(0);
    int size = header.sectionSize(first);
    if (mFittedWidth >= 0)
        size += width - mFittedWidth;
    mFittedWidth = width;
    // With columns of 120, 100 and 80 in a width of 300, widening the second to 130 makes the
    // length 330: overflow is 330 - 120 + 120 - 300 = 30, and the first drops to 90. Narrowing the
    // view to 285 instead takes 15 off above and leaves no overflow.
    const int overflow = header.length() - header.sectionSize(first) + size - width;
    if (overflow > 0)
        size -= overflow;
    size = std::max(header.minimumSectionSize(), size);
    if (size != header.sectionSize(first))
        header.resizeSection(first, size);
}

#include "moc_TarvoTableView.cpp"
