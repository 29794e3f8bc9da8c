// Scrolling a grid whose column holds a cell container against the same grid without one, in one run:
// 10^5 rows of 5 text columns 20 pixels high in a 1600 x 1000 view, offscreen; in the second grid the
// middle column shows a container of a slider and a label, whose picture the grid fills and draws for
// every cell that comes into view. Before the frames are timed a container is made live over a cell, so
// that the first scroll parks it, as a user's would.
//
//   one-row scroll   a scroll by one row and the frame after it, walking down from the middle
//   page scroll      the same by one page: every row in view is new
//
// Times are the thread's CPU time. The container grid's figures print with their ratio to the plain
// grid's.
#include "BenchSupport.h"
#include "DataSource.h"
#include "DesktopWindow.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "editing/CellContainer.h"
#include "tbTabulonInternals.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kRowHeight = 20;
constexpr int kRows = 100000;
constexpr int kPageRows = kHeight / kRowHeight;
constexpr int kContainerColumn = 2;

class LevelBox : public TarvoTabulon::CellContainer {
public:
    explicit LevelBox(QWidget* parent = nullptr)
        : CellContainer(parent)
    {
        resize(200, kRowHeight);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setGeometry(2, 2, 120, 16);
        slider->setRange(0, 100);
        label = new QLabel(this);
        label->setGeometry(126, 2, 70, 16);
        PopulateValues.implement([this] {
            const int level = int(Row % 101);
            slider->setValue(level);
            label->setText(QString::number(level));
            return false;
        });
    }
    CellContainer* newInstance() const override { return new LevelBox; }
    QSlider* slider = nullptr;
    QLabel* label = nullptr;
};

class Grid {
public:
    explicit Grid(bool withContainer)
    {
        mWindow.resize(kWidth, kHeight);
        mGrid = new tbTabulonInternals(&mWindow);
        mGrid->setGeometry(0, 0, kWidth, kHeight);
        mGrid->UseScrollingLayer = true;
        tbDataSource& source = *mGrid->iDataSource;
        source.DefaultRowHeight(kRowHeight);
        for (int c = 0; c < bench::kColumns; ++c)
            source.AddColumn(QStringLiteral("Column %1").arg(c));
        for (int r = 0; r < kRows; ++r) {
            QStringList texts;
            for (int c = 0; c < bench::kColumns; ++c)
                texts.append(bench::cellText(r, c));
            source.AddRow(texts);
        }
        if (withContainer)
            source.Column(kContainerColumn)->CellContainer = new LevelBox(&mWindow);
        mWindow.show();
        mGrid->setFocus();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        scrollToRow(kRows / 2);
        render();
        if (withContainer)
            mGrid->iActivateCell(kRows / 2 + 3, kContainerColumn, true);
    }
    void scrollToRow(int row)
    {
        mGrid->ScrollTargetRect(std::nullopt);
        mGrid->ScrollPositionY(double(mGrid->RowTop(row, true)));
    }
    void render()
    {
        mGrid->RenderToGraphics(mTarget.Graphics(), true, false, false);
        benchmark::DoNotOptimize(mTarget.image().constBits());
    }
    const QImage& picture() { return mTarget.image(); }

private:
    DesktopWindow mWindow;
    tbTabulonInternals* mGrid = nullptr;
    Picture mTarget { kWidth, kHeight };
};

void scrollFrames(benchmark::State& state, bool withContainer, int stride, const std::string& figure)
{
    Grid grid(withContainer);
    const int first = kRows / 2, last = kRows - kPageRows;
    int top = first;
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        if (top + stride > last) {
            top = first;
            grid.scrollToRow(top);
            grid.render();
        }
        const bench::Clock::time_point start = bench::Clock::now();
        top += stride;
        grid.scrollToRow(top);
        grid.render();
        const double seconds = bench::millisecondsSince(start) / 1e3;
        state.SetIterationTime(seconds);
        total += seconds;
        ++frames;
    }
    bench::record(figure + ", 100,000 rows (us)", withContainer ? "grid with a container column" : "grid",
        total / double(frames) * 1e6, "us");
}

void registerFor(bool withContainer)
{
    const std::string name = withContainer ? "grid with a container column " : "grid ";
    benchmark::RegisterBenchmark((name + "one-row scroll frame").c_str(),
        [=](benchmark::State& s) { scrollFrames(s, withContainer, 1, "one-row scroll frame"); })
        ->UseManualTime()
        ->Iterations(400)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "page scroll frame").c_str(),
        [=](benchmark::State& s) { scrollFrames(s, withContainer, kPageRows, "page scroll frame"); })
        ->UseManualTime()
        ->Iterations(400)
        ->Unit(benchmark::kMicrosecond);
}
// Each grid draws a few frames first, so that what Qt makes once per process (fonts, the style's
// pictures) weighs on no figure.
void warmUp()
{
    for (const bool withContainer : { false, true }) {
        Grid grid(withContainer);
        for (int i = 1; i <= 3; ++i) {
            grid.scrollToRow(kRows / 2 + i * kPageRows);
            grid.render();
        }
        bench::savePicture(grid.picture(), withContainer ? "containers.png" : "plain.png");
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The plain grid first: every ratio is against it.
    return bench::run(argc, argv,
        { .fusionStyle = true,
            .registerAll =
                [] {
                    registerFor(false);
                    registerFor(true);
                },
            .warmUp = warmUp });
}
