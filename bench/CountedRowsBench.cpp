// A host's data source that serves its rows itself (a CustomDataSource whose texts are computed from the
// row's place, 5 columns), at 10^6 rows, shown in a 1000 x 800 grid with a heading: its rows only counted
// (Count(False, n), no row stored) against the same rows given a slot each (Count(True, n)), and against
// QTableView over a model that computes the same texts. For each:
//
//   heap             the heap the rows hold once the source is made (the grid's own not counted)
//   one-row scroll   a scroll by one row from the middle of the table and the frame after it, walking down
//   page scroll      the same by a page: every row in view is new
//
// A frame is the whole view rendered into a picture. Times are the thread's CPU time. Each figure is printed
// with its ratio to the stored rows'.
#include "BenchSupport.h"
#include "CustomDataSource.h"
#include "DesktopWindow.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "Tabulon.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>

namespace {
using TarvoTabulon::CustomDataSource;
using TarvoTabulon::Tabulon;

constexpr int kRows = 1'000'000;
constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr int kRowHeight = 20;
constexpr int kPageRows = kHeight / kRowHeight - 1;

// The rows' texts, computed from their place whenever they are asked for.
class ComputedSource : public CustomDataSource {
public:
    ComputedSource(bool allocate, int rows)
    {
        DefaultRowHeight(kRowHeight);
        ColumnCount(bench::kColumns);
        for (int c = 0; c < bench::kColumns; ++c) {
            ColumnHeading(c, QStringLiteral("Column %1").arg(c));
            Column(c)->WidthExpression = QStringLiteral("20%");
        }
        Count(allocate, rows);
    }
    QString CellText(int row, int column) override
    {
        if (row < 0 || row >= Count() || column < 0 || column >= bench::kColumns)
            return CustomDataSource::CellText(row, column);
        return bench::cellText(row, column);
    }
};

class ComputedModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : bench::kColumns;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return bench::cellText(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return QStringLiteral("Column %1").arg(section);
    }
};

class Contender {
public:
    virtual ~Contender() = default;
    virtual void scrollToRow(int row) = 0;
    virtual void render() = 0;
};

class GridContender : public Contender {
public:
    explicit GridContender(bool allocate)
        : mTarget(kWidth, kHeight)
    {
        const std::size_t before = bench::heapInUse();
        auto source = std::make_shared<ComputedSource>(allocate, kRows);
        heldBytes = double(bench::heapInUse() - before);
        mWindow.resize(kWidth, kHeight);
        mGrid = new Tabulon(&mWindow);
        mGrid->setGeometry(0, 0, kWidth, kHeight);
        mGrid->HasHeading(true);
        mGrid->DataSource(source);
        mWindow.show();
        for (int i = 0; i < 200 && !mGrid->isOpen; ++i)
            QApplication::processEvents();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    void scrollToRow(int row) override
    {
        mGrid->ScrollTargetRect(std::nullopt);
        mGrid->ScrollPositionY(double(mGrid->RowTop(row, true)));
    }
    void render() override
    {
        mGrid->RenderToGraphics(mTarget.Graphics(), true, false, false);
        benchmark::DoNotOptimize(mTarget.image().constBits());
    }

    double heldBytes = 0;

private:
    DesktopWindow mWindow;
    Tabulon* mGrid = nullptr;
    Picture mTarget;
};

class TableViewContender : public Contender {
public:
    TableViewContender()
        : mTarget(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied)
    {
        const std::size_t before = bench::heapInUse();
        mModel = std::make_unique<ComputedModel>();
        heldBytes = double(bench::heapInUse() - before);
        mView = std::make_unique<QTableView>();
        mView->resize(kWidth, kHeight);
        mView->verticalHeader()->hide();
        mView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        mView->verticalHeader()->setDefaultSectionSize(kRowHeight);
        mView->horizontalHeader()->setDefaultSectionSize(kWidth / bench::kColumns);
        mView->setModel(mModel.get());
    }
    void scrollToRow(int row) override { mView->verticalScrollBar()->setValue(row); }
    void render() override
    {
        QPainter painter(&mTarget);
        mView->render(&painter);
    }

    double heldBytes = 0;

private:
    std::unique_ptr<ComputedModel> mModel;
    std::unique_ptr<QTableView> mView;
    QImage mTarget;
};

enum class Kind { Stored, Counted, TableView };

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Stored:
        return "grid, rows given a slot";
    case Kind::Counted:
        return "grid, rows only counted";
    case Kind::TableView:
        return "QTableView, computing model";
    }
    return "";
}

// One contender at a time lives: each holds a million rows' worth.
std::unique_ptr<Contender>& current()
{
    static std::unique_ptr<Contender> contender;
    return contender;
}

Contender& contenderFor(Kind kind)
{
    static Kind built {};
    std::unique_ptr<Contender>& c = current();
    if (c && built == kind)
        return *c;
    c.reset();
    double held = 0;
    if (kind == Kind::TableView) {
        auto view = std::make_unique<TableViewContender>();
        held = view->heldBytes;
        c = std::move(view);
    } else {
        auto grid = std::make_unique<GridContender>(kind == Kind::Stored);
        held = grid->heldBytes;
        c = std::move(grid);
    }
    built = kind;
    bench::record("heap held by 10^6 rows (MB)", nameOf(kind), held / 1e6, "MB");
    return *c;
}

// Walks down from the middle of the table by stride rows a frame; records the mean CPU time of a frame.
void scrollFrames(benchmark::State& state, Kind kind, int stride, const std::string& figure)
{
    Contender& contender = contenderFor(kind);
    int row = kRows / 2;
    contender.scrollToRow(row);
    contender.render();
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        row += stride;
        if (row > kRows - kPageRows)
            row = kRows / 2;
        const auto start = bench::Clock::now();
        contender.scrollToRow(row);
        contender.render();
        const double milliseconds = bench::millisecondsSince(start);
        state.SetIterationTime(milliseconds / 1000);
        total += milliseconds;
        ++frames;
    }
    bench::record(figure + ", 10^6 rows (us)", nameOf(kind), total / double(frames) * 1000, "us");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .fusionStyle = true,
            .registerAll =
                [] {
                    // The stored rows first in each group: every ratio is against them.
                    for (const Kind kind : { Kind::Stored, Kind::Counted, Kind::TableView }) {
                        const std::string name = nameOf(kind);
                        benchmark::RegisterBenchmark(("one-row scroll/" + name).c_str(),
                            [kind](
                                benchmark::State& state) { scrollFrames(state, kind, 1, "one-row scroll"); })
                            ->UseManualTime()
                            ->Unit(benchmark::kMicrosecond)
                            ->Iterations(300);
                        benchmark::RegisterBenchmark(("page scroll/" + name).c_str(),
                            [kind](benchmark::State& state) {
                                scrollFrames(state, kind, kPageRows, "page scroll");
                            })
                            ->UseManualTime()
                            ->Unit(benchmark::kMicrosecond)
                            ->Iterations(100);
                    }
                },
            .finish = [] { current().reset(); },
        });
}
