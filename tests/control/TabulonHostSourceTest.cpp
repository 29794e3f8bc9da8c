// A data source of the host's own in a shown grid: rows it only counts show what its overrides answer,
// as rows it stores do, and a change it announces as a whole is drawn from it again.
#include "ControlFixture.h"
#include "CustomDataSource.h"

#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
using TarvoTabulon::CustomDataSource;

// Rows computed from their place, "row,column" and a generation the host may change; none is stored when
// only counted, an ID each when allocated.
class ComputedRows : public CustomDataSource {
public:
    ComputedRows(bool allocate, int rows)
    {
        ColumnCount(3);
        for (int c = 0; c < 3; ++c)
            ColumnHeading(c, QString(QChar('A' + c)));
        Count(allocate, rows);
    }
    QString CellText(int row, int column) override
    {
        if (row < 0 || row >= Count() || column < 0 || column >= ColumnCount())
            return CustomDataSource::CellText(row, column);
        return QStringLiteral("%1,%2%3").arg(row).arg(column).arg(generation);
    }

    QString generation;
};

// Turns the wheel over the middle of the grid by notches (down when positive).
void turnWheel(Tabulon& g, int notchesDown)
{
    const QPointF at(g.width() / 2.0, g.height() / 2.0);
    QWheelEvent event(at, g.mapToGlobal(at), QPoint(), QPoint(0, -120 * notchesDown), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&g, &event);
}

// The pixels of the grid's rows that differ from the row background: text.
int inkInBody(const QImage& image, int top)
{
    const QRgb background = image.pixel(image.width() - 30, image.height() - 30);
    int ink = 0;
    for (int y = top; y < image.height() - 20; ++y)
        for (int x = 0; x < image.width() - 20; ++x)
            ink += qGray(image.pixel(x, y)) < qGray(background) - 80 ? 1 : 0;
    return ink;
}

// A shown grid with a heading over the host's source, 300 x 260.
struct HostSourceGrid {
    explicit HostSourceGrid(std::shared_ptr<ComputedRows> rows)
        : w(300, 260)
        , source(std::move(rows))
    {
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("90"));
        g.DataSource(source);
        w.settle();
    }
    QImage onScreen() { return keepTestImage(gridOnScreen(w)); }

    GridWindow w;
    Tabulon& g = *w.grid;
    std::shared_ptr<ComputedRows> source;
};

// A million rows only counted show, wherever the wheel and the End key take the view, what the same rows
// stored show: the texts the overrides answer, each row as tall and as placed.
TEST(TabulonHostSource, CountedRowsShowWhatTheOverridesAnswer)
{
    constexpr int rows = 1'000'000;
    // Wheel notches down, or (0) the End key, which takes the view to the last rows.
    const int turns[] = { 1, 3, -1, 40, 0, -2 };
    const auto framesOf = [&](bool allocate) {
        HostSourceGrid t(std::make_shared<ComputedRows>(allocate, rows));
        EXPECT_EQ(t.g.RowCount(), rows);
        EXPECT_EQ(t.source->RowIDs.size(), allocate ? rows : 0);
        QList<QImage> frames;
        QList<double> positions;
        t.g.setFocus();
        for (const int notches : turns) {
            if (notches != 0)
                turnWheel(t.g, notches);
            else
                QTest::keyClick(t.w.window.windowHandle(), Qt::Key_End);
            // Past the scroll's easing.
            for (int i = 0; i < 5; ++i)
                t.w.pass(200);
            frames << t.onScreen();
            positions << t.g.ScrollPositionY();
            // What the screen shows is what a whole repaint draws.
            EXPECT_EQ(frames.back(), gridRepainted(t.w)) << notches;
        }
        // The last rows came into view.
        EXPECT_GT(positions.back(), (rows - 100) * 20.0);
        return std::make_pair(frames, positions);
    };
    const auto stored = framesOf(true);
    const auto counted = framesOf(false);
    ASSERT_EQ(counted.second, stored.second);
    for (int i = 0; i < stored.first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(inkInBody(counted.first[i], 30), 200);
        EXPECT_EQ(counted.first[i], stored.first[i]);
    }
}

// After the host changed its rows and said the data changed as a whole, every row shown is drawn from
// it again, whether its rows are stored or counted and whatever the alternating colours.
TEST(TabulonHostSource, DataChangedDrawsEveryRowAgain)
{
    for (const bool allocate : { true, false }) {
        for (const bool alternating : { false, true }) {
            SCOPED_TRACE(testing::Message()
                << (allocate ? "stored" : "counted") << (alternating ? ", alternating" : ""));
            const auto settled = [&](const QString& generation) {
                auto rows = std::make_shared<ComputedRows>(allocate, 200);
                rows->generation = generation;
                auto t = std::make_unique<HostSourceGrid>(rows);
                t->g.UsesAlternatingBackgroundColors(alternating);
                t->w.pass(50);
                return t;
            };
            QImage expected;
            {
                const auto fresh = settled(QStringLiteral("new"));
                turnWheel(fresh->g, 1);
                fresh->w.pass(50);
                expected = fresh->onScreen();
            }
            const auto t = settled(QString());
            turnWheel(t->g, 1);
            t->w.pass(50);
            t->source->generation = QStringLiteral("new");
            t->source->raiseDataChanged();
            t->w.pass(50);
            EXPECT_EQ(t->onScreen(), expected);
        }
    }
}

// Counted rows whose selection the host keeps itself, by row: a counted row has no ID of the data
// source's, so the host answers one (its place) and the selection's five reading and writing operations.
class SelectingRows : public ComputedRows {
public:
    SelectingRows()
        : ComputedRows(false, 100)
    {
    }
    quint32 RowID(int row) override { return quint32(row + 1); }
    int RowByID(quint32 id) override { return int(id) - 1; }
    bool Selected(int row) override { return selected.contains(row); }
    void Selected(int row, bool on) override { on ? void(selected.insert(row)) : void(selected.remove(row)); }
    void ClearSelections(bool notify) override
    {
        selected.clear();
        ComputedRows::ClearSelections(notify);
    }
    int SelectionCount() override { return int(selected.size()); }
    QList<int> SelectedRows(bool) override
    {
        QList<int> rows = selected.values();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    using CustomDataSource::SelectedRows;

    QSet<int> selected;
};

// A click on a counted row selects nothing of itself: the data source keeps a selection by row ID, and
// counted rows have none. A host that answers IDs and the selection selects the row clicked, moves the
// selection with the next click and draws both, as with rows stored.
TEST(TabulonHostSource, CountedRowsSelectThroughTheHost)
{
    const auto clickRow = [](HostSourceGrid& t, int row) {
        const QRectF cell = t.g.CalculateRectForCellAt(row, 0).toQRectF();
        QTest::mouseClick(&t.g, Qt::LeftButton, {}, QPoint(int(cell.left()) + 10, int(cell.center().y())));
        t.w.pass(50);
    };
    {
        HostSourceGrid t(std::make_shared<ComputedRows>(false, 100));
        clickRow(t, 2);
        EXPECT_EQ(t.g.SelectedRowIndex(), -1);
    }
    auto host = std::make_shared<SelectingRows>();
    HostSourceGrid t(host);
    clickRow(t, 2);
    EXPECT_EQ(t.g.SelectedRowIndex(), 2);
    EXPECT_EQ(t.onScreen(), gridRepainted(t.w));
    clickRow(t, 5);
    EXPECT_EQ(t.g.SelectedRowIndex(), 5);
    EXPECT_EQ(host->selected, QSet<int> { 5 });
    EXPECT_EQ(t.g.SelCount(), 1);
    EXPECT_EQ(t.onScreen(), gridRepainted(t.w)) << "row 2 drawn unselected again";
}

} // namespace
