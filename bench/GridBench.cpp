// The grid against Qt's views, showing the same table as a user sees it: 5 text columns and a check-box
// column (every other row checked), rows 20 pixels high, grid lines between the cells and a heading above
// them in every contender, a 1600 x 1000 view, offscreen. The contenders are
// QTableView over a model that keeps its texts in one vector, QTreeWidget with uniform row heights (what
// a Qt developer sets for a long list), and the grid engine. For each, at 10^3, 10^5 and 10^6 rows:
//
//   first paint      a whole view with nothing drawn before: the grid without a cached row picture, a
//                    new Qt view over the same model (QTreeView over the QTreeWidget's model, so that the
//                    tree lays its rows out again, as a new QTreeWidget would)
//   one-row scroll   a scroll by one row and the frame after it; the view walks down, so that one new
//                    row enters each frame
//   page scroll      the same by one page: every row in view is new
//   cell change      a text cell in the middle of the view changed through the view's own model, and the
//                    frame after it
//   memory           the heap that the table and its view hold after a frame at 1000 places from the top
//                    to the bottom (at most a page apart), and how much of it the scrolling added; every
//                    contender is scrolled so once when it is built, before its frames are timed. For
//                    the grid, where it goes: the data source filled (with the grid, before it is
//                    shown), the row pictures, the row tops, the hit rectangles of check boxes
//   back and forth   four pages down and four up again, a frame each, over and over from the middle of
//                    the table: the grid with its row pictures kept for 2, 4 and 8 screens
//   select all       a click on the first row, the view scrolled to the end, then (timed) a Shift-click on
//                    the last row, which selects every row, and the frame after it (QTableView and the
//                    grid, both selecting whole rows, many at a time)
//   clear all        every row selected so, then (timed) a click on a row near the end, which leaves that
//                    row alone selected, and the frame after it
//   Page Down held   at 10^6 rows, QTableView and the grid: one repeat of a held Page Down key, sent as the
//                    keyboard sends it to the focused view, and the frame after it, down through the
//                    table from its top (a frame per key: the grid's page scroll eases over half a
//                    second, and a key that comes before it is over completes it, so each frame shows a
//                    new page, as QTableView's does)
//   Select All       at 10^6 rows, QTableView and the grid: Ctrl+A and the frame after it, from nothing
//                    selected
//   heading click    at 10^6 rows, QTableView over a QSortFilterProxyModel over the vector model (sorting
//                    enabled) and the grid with its heading: a click on the heading of a text column whose
//                    texts are scrambled, which sorts the rows by it (each click reverses the direction),
//                    and the frame after it
//
// A frame is the whole view rendered into a picture, as a repaint of the window would draw it. Times are
// the process's CPU time: Qt's raster engine hands large fills and blends to a pool of threads, and a
// shared machine's waits say nothing of the code measured. Each figure is printed with its ratio to
// QTableView's, and the grid's frames at 10^5 and 10^6 rows with their ratio to its frames at 10^3 rows.
// The public control's fill and peak memory against QTableView through a proxy: GridFillBench.cpp.
#include "BenchSupport.h"
#include "DataSource.h"
#include "DesktopWindow.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "GridFillBench.h"
#include "ListColumn.h"
#include "PeerModels.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kRowHeight = 20;
// A page: the rows below the heading.
constexpr int kPageRows = 48;
constexpr int kCheckColumn = bench::kColumns;
constexpr int kAllColumns = bench::kColumns + 1;
constexpr int kScrollPlaces = 1000;

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

bool isChecked(int row)
{
    return row % 2 == 0;
}

QString rowsName(int rows)
{
    int decade = 0;
    for (int n = rows; n >= 10; n /= 10)
        ++decade;
    return QStringLiteral("10^%1 rows").arg(decade);
}

// The vector model with the check-box column after its texts.
class CheckedTableModel : public VectorTableModel {
public:
    CheckedTableModel()
        : VectorTableModel(bench::kColumns)
    {
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kAllColumns;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (index.column() != kCheckColumn)
            return VectorTableModel::data(index, role);
        if (role == Qt::CheckStateRole)
            return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = VectorTableModel::flags(index);
        return index.column() == kCheckColumn ? flags | Qt::ItemIsUserCheckable : flags;
    }
};

// One of the views compared, built over its table of `rows` rows.
class Contender {
public:
    virtual ~Contender() = default;
    // The next frame draws everything afresh (not timed).
    virtual void forget() = 0;
    // Puts the row at the top of the view.
    virtual void scrollToRow(int row) = 0;
    virtual void changeCell(int row, int column, const QString& text) = 0;
    virtual void render(QImage& target) = 0;
    // A press and release of the mouse on a row in view, with Shift held or not.
    virtual void clickRow(int row, bool shift)
    {
        Q_UNUSED(row);
        Q_UNUSED(shift);
    }
    // A key pressed while the view has the keyboard focus; autoRepeat: a held key's repeat.
    virtual void key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) = 0;
    // Nothing selected, and for a view with a current cell, the current cell at the top row.
    virtual void clearSelection() = 0;
    // A note printed after the memory figure.
    virtual std::string memoryNote() { return {}; }
    // Where the heap goes, as far as the contender can tell: a name and bytes each.
    virtual std::vector<std::pair<std::string, double>> heapParts() { return {}; }
    // Screens of row pictures the view keeps, for those that keep any; 0: the default.
    virtual void pictureScreens(int screens) { Q_UNUSED(screens); }
};

// A Qt view over its model, made anew to forget what it drew. It stays hidden: render() lays it out, and
// nothing else paints it between the frames timed. Subclasses drop the view before their model.
class ItemViewContender : public Contender {
public:
    void scrollToRow(int row) override { mView->verticalScrollBar()->setValue(row); }
    void render(QImage& target) override
    {
        QPainter painter(&target);
        mView->render(&painter);
    }
    void key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) override
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(mView.get(), &event);
    }
    void clearSelection() override
    {
        mView->clearSelection();
        mView->setCurrentIndex(mView->indexAt(QPoint(1, 1)));
    }

protected:
    std::unique_ptr<QAbstractItemView> mView;
};

// A press and release at a point of a widget, as the window system delivers them.
void sendClick(QWidget* target, QPoint at, bool shift)
{
    const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, keys);
    QCoreApplication::sendEvent(target, &release);
}

class TableViewContender : public ItemViewContender {
public:
    explicit TableViewContender(int rows)
    {
        mModel.reserveRows(rows);
        for (int r = 0; r < rows; ++r) {
            std::vector<QString> cells;
            cells.reserve(bench::kColumns);
            for (int c = 0; c < bench::kColumns; ++c)
                cells.push_back(bench::cellText(r, c));
            mModel.appendRow(std::move(cells));
        }
        forget();
    }
    ~TableViewContender() override { mView.reset(); }
    void forget() override
    {
        auto view = std::make_unique<QTableView>();
        view->setModel(&mModel);
        view->resize(kWidth, kHeight);
        view->verticalHeader()->setDefaultSectionSize(kRowHeight);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setDefaultSectionSize(kWidth / kAllColumns);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        mView = std::move(view);
    }
    void changeCell(int row, int column, const QString& text) override { mModel.setText(row, column, text); }
    void clickRow(int row, bool shift) override
    {
        auto* table = static_cast<QTableView*>(mView.get());
        sendClick(table->viewport(), QPoint(50, table->rowViewportPosition(row) + kRowHeight / 2), shift);
    }

private:
    CheckedTableModel mModel;
};

// Rows as high as the others' (a tree view takes the height of its text otherwise), and the grid lines a
// tree view lacks, drawn as QTableView draws them: at the right and bottom edges of every cell.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight };
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!mLine.isValid())
            mLine = QColor(QRgb(QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, &option)));
        const QPen pen = painter->pen();
        painter->setPen(mLine);
        const QRect& r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->setPen(pen);
    }

private:
    mutable QColor mLine;
};

class TreeWidgetContender : public ItemViewContender {
public:
    explicit TreeWidgetContender(int rows)
    {
        mTree.setColumnCount(kAllColumns);
        QList<QTreeWidgetItem*> items;
        items.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            QStringList texts;
            texts.reserve(kAllColumns);
            for (int c = 0; c < bench::kColumns; ++c)
                texts.append(bench::cellText(r, c));
            auto* item = new QTreeWidgetItem(texts);
            item->setCheckState(kCheckColumn, isChecked(r) ? Qt::Checked : Qt::Unchecked);
            items.append(item);
        }
        mTree.addTopLevelItems(items);
        forget();
    }
    ~TreeWidgetContender() override { mView.reset(); }
    // A tree view over the widget's model lays the rows out again, as a new QTreeWidget would.
    void forget() override
    {
        auto view = std::make_unique<QTreeView>();
        view->setModel(mTree.model());
        view->setItemDelegate(new RowHeightDelegate(view.get()));
        view->setUniformRowHeights(true);
        view->setRootIsDecorated(false);
        view->resize(kWidth, kHeight);
        view->header()->setDefaultSectionSize(kWidth / kAllColumns);
        mView = std::move(view);
    }
    void changeCell(int row, int column, const QString& text) override
    {
        mTree.topLevelItem(row)->setText(column, text);
    }

private:
    QTreeWidget mTree;
};

class GridContender : public Contender {
public:
    explicit GridContender(int rows)
    {
        const std::size_t before = bench::heapInUse();
        mWindow.resize(kWidth, kHeight);
        mGrid = new tbTabulonInternals(&mWindow);
        mGrid->setGeometry(0, 0, kWidth, kHeight);
        mGrid->UseScrollingLayer = true;
        mGrid->iHasHeading(true);
        mGrid->iGridLinesHorizontal(tbTabulonInternals::BorderStyles::ThinSolid);
        mGrid->iGridLinesVertical(tbTabulonInternals::BorderStyles::ThinSolid);
        mGrid->settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
        tbDataSource& source = *mGrid->iDataSource;
        source.DefaultRowHeight(kRowHeight);
        for (int c = 0; c < bench::kColumns; ++c)
            source.AddColumn(QStringLiteral("Column %1").arg(c));
        source.AddColumn(QStringLiteral("Done"));
        mGrid->settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
        source.ColumnType(kCheckColumn, tbTabulonInternals::CellTypes::CheckBox);
        for (int r = 0; r < rows; ++r) {
            QStringList texts;
            texts.reserve(kAllColumns);
            for (int c = 0; c < bench::kColumns; ++c)
                texts.append(bench::cellText(r, c));
            texts.append(QString());
            source.AddRow(texts);
            if (isChecked(r))
                source.CellState(r, kCheckColumn, tbTabulonInternals::CheckboxStates::Checked);
        }
        mFilledBytes = bench::heapInUse() - before;
        mDefaultScreens = mGrid->iRowPictureScreens();
        mWindow.show();
        mGrid->setFocus();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    // Adds the rows through the grid as a host does, every other one checked, then lets the grid complete
    // them and draws a frame.
    void addRows(const std::vector<QStringList>& texts)
    {
        const int first = mGrid->iDataSource->Count();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            mGrid->iAddRow(texts[i]);
            if (isChecked(first + int(i)))
                mGrid->iCellCheck(first + int(i), kCheckColumn, true);
        }
        mGrid->HandleTimer_AddRowComplete(mGrid->timers.AddRowCompleteTimer.get());
        QCoreApplication::processEvents();
        mGrid->RenderToGraphics(mTarget.Graphics(), true, false, false);
    }
    void forget() override { mGrid->InvalidateAllCells(); }
    void scrollToRow(int row) override
    {
        // A page scroll still easing would take the view back to its target.
        mGrid->ScrollTargetRect(std::nullopt);
        mGrid->ScrollPositionY(double(mGrid->RowTop(row, true)));
    }
    void key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) override
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(mGrid, &event);
    }
    void clearSelection() override { mGrid->iClearSelections(false); }
    void changeCell(int row, int column, const QString& text) override { mGrid->iCell(row, column, true, text); }
    void clickRow(int row, bool shift) override
    {
        const Rect cell = mGrid->Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
        sendClick(mGrid, QPoint(50, int(cell.Top() + cell.Height() / 2)), shift);
    }
    // The grid draws through a Graphics: into a picture of its own, as large as the target.
    void render(QImage&) override
    {
        mGrid->RenderToGraphics(mTarget.Graphics(), true, false, false);
        benchmark::DoNotOptimize(mTarget.image().constBits());
    }
    void pictureScreens(int screens) override { mGrid->iRowPictureScreens(screens > 0 ? screens : mDefaultScreens); }
    std::string memoryNote() override
    {
        const auto& cache = mGrid->renderCache;
        char note[160];
        std::snprintf(note, sizeof note, "%zu row pictures listed, at most %d kept (%.1f MB)",
            cache.RowSegCacheList.size(), cache.CacheRowCount, double(cache.RowSegCacheList.bytes) / 1e6);
        return note;
    }
    // Where the grid's heap goes, in bytes.
    std::vector<std::pair<std::string, double>> heapParts() override
    {
        const EngineMaps& m = *mGrid->maps;
        double hitRects = 0;
        for (const auto& row : m.CheckBoxHitRects)
            hitRects += double(sizeof row) + double(row.second.capacity() * sizeof(row.second.front()));
        hitRects += double(m.DisclosureHitRects.size() * sizeof(*m.DisclosureHitRects.begin()));
        double lockedPictures = 0;
        for (const auto* locked : { &m.mRenderedLockedColumnRows, &m.mRenderedLockedColumnRowsUnfocus,
                 &m.mRenderedLockedColumnRowsInactive }) {
            for (const auto& row : *locked)
                lockedPictures += row.second ? double(row.second->image().sizeInBytes()) : 0;
        }
        return {
            { "the grid and its data source, filled", double(mFilledBytes) },
            { "row pictures", double(mGrid->renderCache.RowSegCacheList.bytes) + lockedPictures },
            { "row tops", double(mGrid->RowTops.summedRows() + 1) * sizeof(qint64) },
            { "hit rectangles", hitRects },
            // The Qt views draw into one picture kept outside their heap figures.
            { "the picture the benchmark draws into", double(mTarget.image().sizeInBytes()) },
        };
    }

private:
    DesktopWindow mWindow;
    tbTabulonInternals* mGrid = nullptr;
    Picture mTarget { kWidth, kHeight };
    std::size_t mFilledBytes = 0;
    int mDefaultScreens = 0;
};

enum class Kind { TableView, TreeWidget, Grid };

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::TableView:
        return "QTableView";
    case Kind::TreeWidget:
        return "QTreeWidget";
    case Kind::Grid:
        break;
    }
    return "tbTabulonInternals";
}

// One contender lives at a time: the benchmarks of one contender and size follow each other and share it,
// and building the next one drops it first, so that the heap figures count one table.
struct Current {
    Kind kind = Kind::Grid;
    int rows = 0;
    std::unique_ptr<Contender> contender;
};
Current& current()
{
    static Current c;
    return c;
}

QImage& target()
{
    static QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    return image;
}

std::unique_ptr<Contender> make(Kind kind, int rows)
{
    switch (kind) {
    case Kind::TableView:
        return std::make_unique<TableViewContender>(rows);
    case Kind::TreeWidget:
        return std::make_unique<TreeWidgetContender>(rows);
    case Kind::Grid:
        break;
    }
    return std::make_unique<GridContender>(rows);
}

// The memory figures of a contender just built: a frame at each of up to kScrollPlaces places from the top
// to the bottom. The frames timed afterwards thus find the view as a user leaves it who has looked through
// the table once: the grid's cache full, its memory touched.
void scrollTopToBottom(Contender& contender, Kind kind, int rows, std::size_t before)
{
    contender.scrollToRow(0);
    contender.render(target());
    const std::size_t shown = bench::heapInUse();
    const int last = rows - kPageRows;
    const int places = std::min(kScrollPlaces, last / kPageRows + 1);
    for (int i = 0; i < places; ++i) {
        contender.scrollToRow(places > 1 ? int(qint64(last) * i / (places - 1)) : 0);
        contender.render(target());
    }
    const std::size_t after = bench::heapInUse();
    const std::string size = rowsName(rows).toStdString();
    bench::record(
        "memory after scrolling, " + size + " (MB)", nameOf(kind), double(after - before) / 1e6, "MB");
    bench::record("memory added by scrolling, " + size + " (MB)", nameOf(kind),
        (double(after) - double(shown)) / 1e6, "MB");
    double parts = 0;
    for (const auto& [part, bytes] : contender.heapParts()) {
        bench::record(std::string(nameOf(kind)) + " heap after scrolling, " + size + " (MB)", part, bytes / 1e6, "MB");
        parts += bytes;
    }
    if (parts > 0)
        bench::record(std::string(nameOf(kind)) + " heap after scrolling, " + size + " (MB)",
            "the rest, the shown window's backing store among it",
            (double(after - before) - parts) / 1e6, "MB");
}

Contender& contenderFor(Kind kind, int rows, bool fresh = false)
{
    Current& c = current();
    if (!c.contender || c.kind != kind || c.rows != rows || fresh) {
        c.contender.reset();
        const std::size_t before = bench::heapInUse();
        c.contender = make(kind, rows);
        c.kind = kind;
        c.rows = rows;
        scrollTopToBottom(*c.contender, kind, rows, before);
    }
    return *c.contender;
}

void recordFrame(const std::string& figure, Kind kind, int rows, double microseconds)
{
    const std::string size = rowsName(rows).toStdString();
    bench::record(figure + ", " + size + " (us)", nameOf(kind), microseconds, "us");
    if (kind == Kind::Grid)
        bench::record("grid " + figure + " by rows (us)", size, microseconds, "us");
}

// Times `step` (a change and the frame after it) once per iteration and records the mean.
void timeFrames(benchmark::State& state,
    Kind kind,
    const std::string& figure,
    const std::function<void(Contender&)>& before,
    const std::function<void(Contender&)>& step)
{
    const int rows = int(state.range(0));
    Contender& contender = contenderFor(kind, rows);
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        before(contender);
        const double start = cpuSeconds();
        step(contender);
        const double seconds = cpuSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds;
        ++frames;
    }
    recordFrame(figure, kind, rows, total / double(frames) * 1e6);
}

void firstPaint(benchmark::State& state, Kind kind)
{
    // In the middle of the table, where the grid finds no row of an earlier frame.
    const int top = int(state.range(0)) / 2;
    timeFrames(
        state, kind, "first paint",
        [&](Contender& c) {
            c.forget();
            c.scrollToRow(top);
        },
        [](Contender& c) { c.render(target()); });
}

// Walks down by `stride` rows a frame from the middle of the table (the top of a small one); at the end
// it starts again with nothing kept, so that every frame brings `stride` rows that were not drawn before.
void scrollFrames(benchmark::State& state, Kind kind, int stride, const std::string& figure)
{
    const int rows = int(state.range(0));
    const int first = rows > 20 * kPageRows ? rows / 2 : 0;
    const int last = rows - kPageRows;
    int top = last;
    timeFrames(
        state, kind, figure,
        [&](Contender& c) {
            if (top + stride <= last)
                return;
            top = first;
            c.forget();
            c.scrollToRow(top);
            c.render(target());
        },
        [&](Contender& c) {
            top += stride;
            c.scrollToRow(top);
            c.render(target());
        });
}

std::string screensKept(int screens)
{
    if (screens <= 0)
        return {};
    return screens >= 1000 ? ", pictures by bytes alone" : ", " + std::to_string(screens) + " screens kept";
}

// From the middle of the table (the top of a small one), four pages down and four up again, a frame each,
// over and over; the grid keeps its row pictures for state.range(1) screens (0: the view's own default).
void backAndForth(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    const int screens = int(state.range(1));
    constexpr int kPages = 4;
    const int first = std::min(rows / 2, rows - (kPages + 1) * kPageRows);
    int step = 0;
    bool started = false;
    timeFrames(
        state, kind, "page back and forth frame" + screensKept(screens),
        [&](Contender& c) {
            if (started)
                return;
            started = true;
            if (screens > 0)
                c.pictureScreens(screens);
            c.forget();
            c.scrollToRow(first);
            c.render(target());
        },
        [&](Contender& c) {
            const int phase = step++ % (2 * kPages);
            const int page = phase < kPages ? phase + 1 : 2 * kPages - phase - 1;
            c.scrollToRow(first + page * kPageRows);
            c.render(target());
        });
    // The other benchmarks find the default again.
    current().contender->pictureScreens(0);
}

void cellChange(benchmark::State& state, Kind kind)
{
    const int row = int(state.range(0)) / 2 + kPageRows / 2;
    int change = 0;
    timeFrames(
        state, kind, "frame after a cell change",
        [&](Contender& c) {
            if (change == 0) {
                c.scrollToRow(row - kPageRows / 2);
                c.render(target());
            }
        },
        [&](Contender& c) {
            c.changeCell(row, 2, QStringLiteral("Changed %1").arg(++change));
            c.render(target());
        });
}

// A click on the first row and a Shift-click on the last: every row selected, the view at the end.
void selectAllByShiftClick(Contender& c, int rows)
{
    c.scrollToRow(0);
    c.clickRow(0, false);
    c.render(target());
    c.scrollToRow(rows - kPageRows);
    c.clickRow(rows - 1, true);
}

void shiftClickSelectingAll(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    timeFrames(
        state, kind, "Shift-click selecting all rows, and its frame",
        [&](Contender& c) {
            c.scrollToRow(0);
            c.clickRow(0, false);
            c.render(target());
            c.scrollToRow(rows - kPageRows);
            c.render(target());
        },
        [&](Contender& c) {
            c.clickRow(rows - 1, true);
            c.render(target());
        });
}

// Holds Page Down from the top of the table down: each key's repeat and the frame after it. At the bottom
// it starts again at the top (not timed).
void pageDownHeld(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    const int pages = (rows - kPageRows) / kPageRows;
    int keys = pages;
    timeFrames(
        state, kind, "Page Down held, key and frame",
        [&](Contender& c) {
            if (keys++ < pages)
                return;
            keys = 0;
            c.scrollToRow(0);
            c.clearSelection();
            c.render(target());
        },
        [](Contender& c) {
            c.key(Qt::Key_PageDown, Qt::NoModifier, true);
            c.render(target());
        });
}

void clickClearingAll(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    timeFrames(
        state, kind, "click clearing a selection of all rows, and its frame",
        [&](Contender& c) {
            selectAllByShiftClick(c, rows);
            c.render(target());
        },
        [&](Contender& c) {
            c.clickRow(rows - 10, false);
            c.render(target());
        });
}

// Select All from nothing selected, the view in the middle of the table, and the frame after it.
void selectAll(benchmark::State& state, Kind kind)
{
    const int middle = int(state.range(0)) / 2;
    timeFrames(
        state, kind, "Select All and its frame",
        [&](Contender& c) {
            c.clearSelection();
            c.scrollToRow(middle);
            c.render(target());
        },
        [](Contender& c) {
            c.key(Qt::Key_A, Qt::ControlModifier, false);
            c.render(target());
        });
}

// Builds the contender afresh, which measures its memory.
void memoryAfterScrolling(benchmark::State& state, Kind kind)
{
    for (auto _ : state) {
        const std::string note = contenderFor(kind, int(state.range(0)), true).memoryNote();
        if (!note.empty())
            state.SetLabel(note);
    }
}

// Filling: the table's rows added one at a time, every other one checked. The data source alone (the
// reference), the grid shown in its window through its own iAddRow and iCellCheck, completed and drawn
// once, and the vector model behind QTableView. The texts are made before the clock starts.
enum class Filler { DataSource, ShownGrid, VectorModel };

void fill(benchmark::State& state, Filler filler)
{
    const int rows = int(state.range(0));
    current().contender.reset();
    double best = 1e300;
    for (auto _ : state) {
        const std::vector<QStringList> texts = bench::rowTexts(rows);
        double seconds = 0;
        if (filler == Filler::DataSource) {
            tbDataSource source;
            for (int c = 0; c < bench::kColumns; ++c)
                source.AddColumn(QStringLiteral("Column %1").arg(c));
            source.AddColumn(QStringLiteral("Done"));
            source.ColumnType(kCheckColumn, tbTabulonInternals::CellTypes::CheckBox);
            const double start = cpuSeconds();
            for (int r = 0; r < rows; ++r) {
                source.AddRow(texts[std::size_t(r)]);
                if (isChecked(r))
                    source.CellState(r, kCheckColumn, tbTabulonInternals::CheckboxStates::Checked);
            }
            seconds = cpuSeconds() - start;
        } else if (filler == Filler::ShownGrid) {
            GridContender grid(0);
            const double start = cpuSeconds();
            grid.addRows(texts);
            seconds = cpuSeconds() - start;
        } else {
            CheckedTableModel model;
            const double start = cpuSeconds();
            model.reserveRows(rows);
            for (const QStringList& row : texts)
                model.appendRow(std::vector<QString>(row.begin(), row.end()));
            seconds = cpuSeconds() - start;
        }
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
    }
    static const char* const names[] = { "tbDataSource", "tbTabulonInternals shown, iAddRow", "QAbstractTableModel+vector" };
    bench::record("fill " + rowsName(rows).toStdString() + ", every other checked (ms)", names[int(filler)],
        best * 1e3, "ms");
}

// The heading click that sorts: its own pair of views, each over rows whose column 1 holds the texts of a
// scrambled order.
QString sortedColumnText(const std::vector<int>& order, int row, int column)
{
    return bench::cellText(column == 1 ? order[std::size_t(row)] : row, column);
}

class SortingTableView {
public:
    explicit SortingTableView(int rows)
        : mModel(bench::kColumns)
    {
        const std::vector<int> order = bench::scrambled(rows, 7);
        mModel.reserveRows(rows);
        for (int r = 0; r < rows; ++r) {
            std::vector<QString> cells;
            for (int c = 0; c < bench::kColumns; ++c)
                cells.push_back(sortedColumnText(order, r, c));
            mModel.appendRow(std::move(cells));
        }
        mProxy.setSourceModel(&mModel);
        mView.setModel(&mProxy);
        mView.resize(kWidth, kHeight);
        mView.verticalHeader()->setDefaultSectionSize(kRowHeight);
        mView.verticalHeader()->hide();
        mView.horizontalHeader()->setDefaultSectionSize(kWidth / bench::kColumns);
        mView.setSortingEnabled(true);
        // Enabling sorts by the first column: a click on column 1 is a new sort.
        mView.sortByColumn(0, Qt::AscendingOrder);
    }
    void clickHeading()
    {
        QHeaderView* header = mView.horizontalHeader();
        sendClick(header->viewport(), QPoint(header->sectionViewportPosition(1) + 40, 10), false);
    }
    void render(QImage& target)
    {
        QPainter painter(&target);
        mView.render(&painter);
    }

private:
    VectorTableModel mModel;
    QSortFilterProxyModel mProxy;
    QTableView mView;
};

class SortingGrid {
public:
    explicit SortingGrid(int rows)
    {
        mWindow.resize(kWidth, kHeight);
        mGrid = new tbTabulonInternals(&mWindow);
        mGrid->setGeometry(0, 0, kWidth, kHeight);
        mGrid->UseScrollingLayer = true;
        mGrid->iHasHeading(true);
        tbDataSource& source = *mGrid->iDataSource;
        source.DefaultRowHeight(kRowHeight);
        for (int c = 0; c < bench::kColumns; ++c)
            source.AddColumn(QStringLiteral("Column %1").arg(c));
        const std::vector<int> order = bench::scrambled(rows, 7);
        for (int r = 0; r < rows; ++r) {
            QStringList texts;
            texts.reserve(bench::kColumns);
            for (int c = 0; c < bench::kColumns; ++c)
                texts.append(sortedColumnText(order, r, c));
            source.AddRow(texts);
        }
        mWindow.show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    void clickHeading()
    {
        const Rect cell = mGrid->Calculate_RectFromCell(0, 1, false, true).Operator_Convert();
        sendClick(mGrid, QPoint(int(cell.Left()) + 40, 10), false);
    }
    void render(QImage&)
    {
        mGrid->RenderToGraphics(mTarget.Graphics(), true, false, false);
        benchmark::DoNotOptimize(mTarget.image().constBits());
    }

private:
    DesktopWindow mWindow;
    tbTabulonInternals* mGrid = nullptr;
    Picture mTarget { kWidth, kHeight };
};

template <typename View> void headingClickSorting(benchmark::State& state, const char* name)
{
    const int rows = int(state.range(0));
    current().contender.reset();
    View view(rows);
    view.render(target());
    double total = 0;
    long clicks = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        view.clickHeading();
        view.render(target());
        const double seconds = cpuSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds;
        ++clicks;
    }
    bench::record("heading click sorting " + rowsName(rows).toStdString() + " by text, and its frame (ms)",
        name, total / double(clicks) * 1e3, "ms");
}

// Each view draws a little table first, so that what Qt makes once per process (fonts, the style's
// pictures) weighs on no figure.
void warmUp()
{
    for (const Kind kind : { Kind::TableView, Kind::TreeWidget, Kind::Grid }) {
        auto c = make(kind, 4 * kPageRows);
        c->scrollToRow(0);
        c->render(target());
        c->scrollToRow(kPageRows);
        c->changeCell(kPageRows + 1, 2, QStringLiteral("Changed"));
        c->render(target());
        c->forget();
        c->render(target());
    }
}

void registerFor(Kind kind, int rows)
{
    const std::string name = std::string(nameOf(kind)) + " ";
    const auto add = [&](const std::string& what, auto body) {
        return benchmark::RegisterBenchmark((name + what).c_str(), body, kind)
            ->Arg(rows)
            ->Unit(benchmark::kMicrosecond);
    };
    add("memory after scrolling", memoryAfterScrolling)->Iterations(1);
    add("first paint", firstPaint)->UseManualTime();
    add("one-row scroll frame", [](benchmark::State& s, Kind k) {
        scrollFrames(s, k, 1, "one-row scroll frame");
    })->UseManualTime();
    add("page scroll frame", [](benchmark::State& s, Kind k) {
        scrollFrames(s, k, kPageRows, "page scroll frame");
    })->UseManualTime();
    add("frame after a cell change", cellChange)->UseManualTime();
    if (rows != 100000) {
        if (kind == Kind::Grid) {
            // 1000 screens: bounded by the view's count and the byte budget alone, as before screens.
            for (const int screens : { 1, 2, 4, 8, 1000 }) {
                benchmark::RegisterBenchmark((name + "page back and forth").c_str(), backAndForth, kind)
                    ->Args({ rows, screens })
                    ->Unit(benchmark::kMicrosecond)
                    ->UseManualTime();
            }
        } else if (kind == Kind::TableView) {
            benchmark::RegisterBenchmark((name + "page back and forth").c_str(), backAndForth, kind)
                ->Args({ rows, 0 })
                ->Unit(benchmark::kMicrosecond)
                ->UseManualTime();
        }
    }
    if (kind != Kind::TreeWidget) {
        add("Shift-click selecting all rows", shiftClickSelectingAll)->UseManualTime();
        add("click clearing all rows", clickClearingAll)->UseManualTime();
    }
    if (rows >= 1000000 && kind != Kind::TreeWidget) {
        add("Page Down held", pageDownHeld)->UseManualTime();
        add("Select All", selectAll)->UseManualTime()->Iterations(5);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> code = gridfill::runChild(argc, argv))
        return *code;
    return bench::run(argc, argv,
        {
            .fusionStyle = true,
            .registerAll =
                [] {
                    // QTableView first in each group: every ratio is against it.
                    for (const int rows : { 1000, 100000, 1000000 })
                        for (const Kind kind : { Kind::TableView, Kind::TreeWidget, Kind::Grid })
                            registerFor(kind, rows);
                    for (const Filler filler :
                        { Filler::DataSource, Filler::ShownGrid, Filler::VectorModel }) {
                        benchmark::RegisterBenchmark("fill", fill, filler)
                            ->Arg(1000000)
                            ->Iterations(2)
                            ->UseManualTime()
                            ->Unit(benchmark::kMillisecond);
                    }
                    gridfill::registerAll();
                    benchmark::RegisterBenchmark(
                        "QTableView with QSortFilterProxyModel heading click sorting",
                        [](benchmark::State& s) {
                            headingClickSorting<SortingTableView>(s, "QTableView + QSortFilterProxyModel");
                        })
                        ->Arg(1000000)
                        ->Iterations(4)
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond);
                    benchmark::RegisterBenchmark("tbTabulonInternals heading click sorting",
                        [](benchmark::State& s) {
                            headingClickSorting<SortingGrid>(s, "tbTabulonInternals");
                        })
                        ->Arg(1000000)
                        ->Iterations(4)
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond);
                },
            .warmUp = warmUp,
            .finish = [] { current().contender.reset(); },
        });
}
