// Going from one cell that holds a nested grid to the next, against the same for cells that hold a
// one-field container, in one run: an outer grid of 12 rows 160 pixels high in a 900 x 1000 view,
// offscreen, whose second column shows the container. Each nested cell keeps a table of its own (20 or
// 200 rows of text, one selected) in its tag. A step clicks the next row's container cell (the grid
// makes a container live where it is pressed) and draws the frame after it: the container leaves the
// cell it was in (saving the nested table as XML), fills itself for the new cell (loading that cell's
// table), and both rows are drawn again, each through the drawing instance, which loads the cell's table
// once more.
//
// Times are the thread's CPU time. The nested grid's figures print with their ratio to the one-field
// container's.
#include "BenchSupport.h"
#include "DesktopWindow.h"
#include "ListColumn.h"
#include "Picture.h"
#include "Tabulon.h"
#include "TabulonContainer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using TarvoTabulon::CellContainer;
using TarvoTabulon::Tabulon;
using TarvoTabulon::TabulonContainer;

constexpr int kWidth = 900;
constexpr int kHeight = 1000;
constexpr int kRowHeight = 160;
constexpr int kRows = 12;
constexpr int kContainerColumn = 1;

// The peer: one text field over the cell's text, written back when it leaves.
class FieldBox : public CellContainer {
public:
    explicit FieldBox(QWidget* parent = nullptr)
        : CellContainer(parent)
    {
        resize(346, 277);
        field = new QLineEdit(this);
        field->setGeometry(20, 20, 306, 24);
        PopulateValues.implement([this] {
            if (auto* grid = qobject_cast<Tabulon*>(View.data()))
                field->setText(grid->Cell(Row, Column));
            return false;
        });
        DepopulateValues.implement([this] {
            if (auto* grid = qobject_cast<Tabulon*>(View.data()))
                grid->Cell(Row, Column, field->text());
        });
    }
    CellContainer* newInstance() const override { return new FieldBox; }
    QLineEdit* field = nullptr;
};

class Outer {
public:
    Outer(bool nested, int innerRows)
    {
        mWindow.resize(kWidth, kHeight);
        mGrid = new Tabulon(&mWindow);
        mGrid->setGeometry(0, 0, kWidth, kHeight);
        mGrid->HasHeader(false);
        mGrid->ColumnCount(2);
        mGrid->ColumnWidths(QStringLiteral("120,*"));
        mGrid->DefaultRowHeight(kRowHeight);
        for (int r = 0; r < kRows; ++r)
            mGrid->AddRow(QStringLiteral("row %1").arg(r), QStringLiteral("text of row %1").arg(r));
        if (nested) {
            for (int r = 0; r < kRows; ++r)
                mGrid->CellTagAt(r, kContainerColumn, tableOf(r, innerRows));
            mGrid->ColumnAttributesAt(kContainerColumn)->CellContainer = new TabulonContainer;
        } else {
            mGrid->ColumnAttributesAt(kContainerColumn)->CellContainer = new FieldBox;
        }
        mWindow.show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        render();
    }
    // The saved state of a nested table of rows texts, row r % rows selected.
    static QVariant tableOf(int cell, int rows)
    {
        TabulonContainer scratch;
        Tabulon& t = *scratch.Tabulon1();
        t.RemoveAllRows();
        for (int i = 0; i < rows; ++i)
            t.AddRow(bench::cellText(i, cell % bench::kColumns));
        t.RowSelected(cell % rows, true);
        return TabulonContainer::savedState(t);
    }
    // A click near the cell's top left corner: the grid places its live container over the cell (the
    // click lands in the container's margin).
    void clickAt(int row)
    {
        const Rect cell = mGrid->CalculateRectForCellAt(row, kContainerColumn);
        const QPointF at(cell.Left() + 8, cell.Top() + 8);
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            QMouseEvent event(type, at, mGrid->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(mGrid, &event);
        }
    }
    void render()
    {
        mGrid->RenderToGraphics(mTarget.Graphics(), true, false, false);
        benchmark::DoNotOptimize(mTarget.image().constBits());
    }
    const QImage& picture() { return mTarget.image(); }

private:
    DesktopWindow mWindow;
    Tabulon* mGrid = nullptr;
    Picture mTarget { kWidth, kHeight };
};

void crossings(benchmark::State& state, bool nested, int innerRows)
{
    Outer grid(nested, innerRows);
    const int shown = kHeight / kRowHeight;
    int row = 0;
    double total = 0;
    long steps = 0;
    for (auto _ : state) {
        row = (row + 1) % shown;
        const bench::Clock::time_point start = bench::Clock::now();
        grid.clickAt(row);
        grid.render();
        const double seconds = bench::millisecondsSince(start) / 1e3;
        state.SetIterationTime(seconds);
        total += seconds;
        ++steps;
    }
    const std::string group
        = "click on the next container cell, inner table of " + std::to_string(innerRows) + " rows (us)";
    bench::record(group, nested ? "nested grid" : "one-field container", total / double(steps) * 1e6, "us");
}

void registerFor(int innerRows)
{
    for (const bool nested : { false, true }) {
        const std::string name = std::string(nested ? "nested grid" : "one-field container") + ", inner rows "
            + std::to_string(innerRows);
        benchmark::RegisterBenchmark(
            name.c_str(), [=](benchmark::State& s) { crossings(s, nested, innerRows); })
            ->UseManualTime()
            ->Iterations(120)
            ->Unit(benchmark::kMicrosecond);
    }
}

// A few steps first, so that what Qt makes once per process (fonts, the style's pictures) weighs on no
// figure.
void warmUp()
{
    for (const bool nested : { false, true }) {
        Outer grid(nested, 20);
        for (int r = 0; r < 4; ++r) {
            grid.clickAt(r);
            grid.render();
        }
        bench::savePicture(grid.picture(), nested ? "nested.png" : "fields.png");
    }
}
} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        { .fusionStyle = true,
            .registerAll =
                [] {
                    registerFor(20);
                    registerFor(200);
                },
            .warmUp = warmUp });
}
