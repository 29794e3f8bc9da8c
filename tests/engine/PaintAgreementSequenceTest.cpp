// Random sequences of what users and hosts do to a shown grid (rows inserted, added and removed, footer
// and locked rows counted anew, zoom, inset, scroll, column widths, columns hidden and shown), each step
// followed by the check that every row is painted where the hit test finds it. Fixed seeds: a failure names
// its seed and its steps. Then the shortest changes of the rows those sequences found shown where they were
// after their frame, and the frames that came while rows waited for their completion.
#include "PaintAgreementFixture.h"
#include "SequenceSteps.h"
#include "SequenceWatchdog.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {
struct RowBandSequence : MarkedCells, ::testing::WithParamInterface<unsigned> {
    RowBandSequence()
        : MarkedCells(6, 3, 90)
        , random(GetParam())
    {
        g().header.miHasHeading = true;
        // Views of a few heights, so that the footer band meets the rows at other places.
        const int height = 180 + 37 * pick(4);
        window.resize(300, height);
        grid->setGeometry(0, 0, 300, height);
        markRows();
    }
    // Each row's colour names its row ID, which it keeps while rows come and go above it (the cached
    // pictures are kept by ID too).
    void markRows()
    {
        for (int r = 0; r < ds().Count(); ++r) {
            for (int c = 0; c < ds().ColumnCount(); ++c)
                ds().CellBackgroundColor(r, c, markerOf(int(ds().RowID(r)) - 1, c));
        }
    }
    std::optional<Pair> cellOfMarkedRow(QRgb pixel)
    {
        std::optional<Pair> cell = cellOf(pixel);
        if (cell)
            cell->Left = ds().RowByID(quint32(cell->Left + 1));
        return cell;
    }
    // 0 ... n - 1; the engine's own output, the same on every standard library.
    int pick(int n) { return int(random() % unsigned(n)); }
    // One change, described.
    std::string change()
    {
        static constexpr double zooms[] = { 0.5, 0.75, 1, 1.1, 1.25, 2 };
        const QStringList empty { QString(), QString(), QString() };
        const int count = ds().Count();
        switch (pick(9)) {
        case 0:
            if (made < kMaxRows) {
                ++made;
                const int at = pick(count + 1);
                g().iInsertRow(at, empty, 0);
                return "insert at " + std::to_string(at);
            }
            [[fallthrough]];
        case 1:
            if (made < kMaxRows) {
                ++made;
                g().iAddRow(empty);
                return "add";
            }
            [[fallthrough]];
        case 2:
            if (count > 1) {
                const int at = pick(count);
                g().iRemoveRow(at);
                return "remove " + std::to_string(at);
            }
            return "nothing";
        case 3: {
            const int footers = pick(4);
            g().iFooterRowCount(footers);
            return "footers " + std::to_string(footers);
        }
        case 4: {
            const int locked = pick(4);
            g().iLockedRowCount(locked);
            return "locked " + std::to_string(locked);
        }
        case 5: {
            const double zoom = zooms[pick(6)];
            g().Zoom(zoom);
            return "zoom " + std::to_string(zoom);
        }
        case 6: {
            const int inset = pick(5);
            g().iInset(inset);
            return "inset " + std::to_string(inset);
        }
        case 7: {
            const int x = pick(200);
            g().ScrollPositionX(x);
            return "scroll sideways " + std::to_string(x);
        }
        default: {
            const int y = pick(400);
            g().ScrollPositionY(y);
            return "scroll " + std::to_string(y);
        }
        }
    }

    std::mt19937 random;
    int made = 6; // rows made so far: the last row ID given
};
} // namespace

TEST_P(RowBandSequence, EveryRowIsPaintedWhereTheHitTestFindsIt)
{
    SequenceWatchdog watchdog(GetParam());
    show();
    std::string steps;
    for (int step = 0; step < 16; ++step) {
        watchdog.tick(step);
        steps += change() + "; ";
        markRows();
        settle(120);
        const QImage shown = keepTestImage(grid->grab().toImage());
        const Disagreements wrong = disagreements(shown, [this](QRgb p) { return cellOfMarkedRow(p); });
        ASSERT_EQ(wrong.count, 0) << "after " << steps << "\n" << wrong.first;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RowBandSequence, ::testing::Range(1u, 17u));

namespace {
// Cells marked by their row's ID (red and green) and their column (blue), for as many IDs as a long
// sequence makes: a row keeps its colour, and its cached pictures, while rows come and go around it.
struct MarkedByID : MarkedCells {
    MarkedByID(int rows, int columns)
        : MarkedCells(rows, columns, 90)
    {
        g().header.miHasHeading = true;
        g().iChildrenPersist(true);
        // Tall enough that the locked and the footer bands meet only at the highest zooms.
        window.resize(300, 400);
        grid->setGeometry(0, 0, 300, 400);
        markRows();
        // The host draws the folders' triangles, as nothing: at a high zoom they reach far into their
        // cells, which show their markers whole.
        g().DisclosureWidgetPaint = [](Graphics&, int, int&, int&, int&, int&) { return true; };
        // About the edges of columns 90 wide and between them.
        sampledXs = { 100, 140, 179, 180, 181, 220, 269, 270 };
    }
    static Color markerOfID(quint32 id, int column)
    {
        const int red = 2 + 5 * int(id % 51), green = 2 + 5 * int(id / 51 % 51);
        return Color(quint32(red << 16 | green << 8 | (0x20 + 0x30 * column)));
    }
    // New rows get their colours; the others keep theirs.
    void markRows()
    {
        for (int r = 0; r < ds().Count(); ++r) {
            for (int c = 0; c < ds().ColumnCount(); ++c) {
                const Color marker = markerOfID(ds().RowID(r), c);
                if (ds().CellBackgroundColor(r, c) != marker)
                    ds().CellBackgroundColor(r, c, marker);
            }
        }
    }
    // Within two levels of a marker, as cellOf reads it.
    std::optional<Pair> cellOfMarkedRow(QRgb p)
    {
        const int red = qRed(p), green = qGreen(p), blue = qBlue(p) - 0x20 + 2;
        if (blue < 0 || red % 5 > 4 || green % 5 > 4 || blue % 0x30 > 4)
            return std::nullopt;
        const int column = blue / 0x30;
        const int row = ds().RowByID(quint32(red / 5 + 51 * (green / 5)));
        if (column >= ds().ColumnCount() || row < 0)
            return std::nullopt;
        return Pair { row, column };
    }
    Disagreements disagreementsOnScreen()
    {
        return disagreements(onScreen(), [this](QRgb p) { return cellOfMarkedRow(p); });
    }
};

// Long sequences over the whole row flow: rows inserted, added, removed, given children and made folders,
// folded and unfolded, of heights of their own; locked and footer rows and locked columns counted anew;
// the inset, the default row height, the zoom (from below 1 up to 3) and the scroll changed; the
// columns' widths given as pixels, shares and percentages, a column hidden and every column shown again,
// under titles that wrap as the columns narrow; then as little time as the next frame or as much as every
// deferred step.
struct RowFlowSequence : MarkedByID, ::testing::WithParamInterface<unsigned> {
    static constexpr int kMostRows = 40;

    RowFlowSequence()
        : MarkedByID(3, 4)
        , random(GetParam())
    {
        const char* titles[] = { "I746 C806", "Name", "Probe I552", "C843 I516 I845" };
        for (int c = 0; c < 4; ++c)
            ds().Column(c)->Heading = QString::fromLatin1(titles[c]);
    }
    int pick(int n) { return int(random() % unsigned(n)); }
    int anyRow() { return pick(ds().Count()); }
    // Whether some row stays when the row goes, its children going with it.
    bool leavesRows(int row)
    {
        int end = row + 1;
        while (end < ds().Count() && ds().RowDepth(end) > ds().RowDepth(row))
            ++end;
        return end - row < ds().Count();
    }
    // One change, described.
    std::string change()
    {
        const QStringList empty { QString(), QString(), QString(), QString() };
        const int count = ds().Count();
        const bool room = count < kMostRows;
        switch (pick(19)) {
        case 0:
            if (room) {
                const int at = pick(count + 1);
                g().iInsertRow(at, empty, 0);
                return "insert at " + std::to_string(at);
            }
            [[fallthrough]];
        case 1:
            if (room) {
                g().iAddRow(empty);
                return "add";
            }
            [[fallthrough]];
        case 2:
            if (count > 1) {
                const int at = anyRow();
                if (!leavesRows(at))
                    return "nothing";
                g().iRemoveRow(at);
                return "remove " + std::to_string(at);
            }
            return "nothing";
        case 3:
            if (room) {
                const int parent = anyRow();
                g().iAddChildRow(parent, empty);
                return "child of " + std::to_string(parent);
            }
            return "nothing";
        case 4:
            if (room) {
                g().iAddFolder(empty);
                return "folder";
            }
            return "nothing";
        case 5: {
            const int row = anyRow();
            if (!ds().isFolder(row))
                return "nothing";
            const bool expanded = g().iRowExpanded(row);
            g().iRowExpanded(row, !expanded);
            return (expanded ? "fold " : "unfold ") + std::to_string(row);
        }
        case 6: {
            const int footers = pick(4);
            g().iFooterRowCount(footers);
            return "footers " + std::to_string(footers);
        }
        case 7: {
            const int locked = pick(4);
            g().iLockedRowCount(locked);
            return "locked " + std::to_string(locked);
        }
        case 8: {
            const int locked = pick(2);
            g().iLockedColumnCount(locked);
            return "locked columns " + std::to_string(locked);
        }
        case 9: {
            static constexpr int insets[] = { 0, 1, 4, 12 };
            const int inset = insets[pick(4)];
            g().iInset(inset);
            return "inset " + std::to_string(inset);
        }
        case 10: {
            // As far as a user zooms, where the locked band covers the footer band.
            static constexpr double zooms[] = { 0.5, 0.75, 1, 1.5, 2, 3 };
            const double zoom = zooms[pick(6)];
            g().Zoom(zoom);
            return "zoom " + QString::number(zoom).toStdString();
        }
        case 11: {
            const int row = anyRow(), height = 13 + pick(20);
            g().iRowHeight(row, height);
            return "row " + std::to_string(row) + " " + std::to_string(height) + " high";
        }
        case 12: {
            const int height = 21 + 3 * pick(4);
            g().iDefaultRowHeight(height);
            return "rows " + std::to_string(height) + " high";
        }
        case 13: {
            const int x = pick(120);
            g().ScrollPositionX(x);
            return "scroll sideways " + std::to_string(x);
        }
        case 14: {
            static constexpr const char* widths[]
                = { "90,90,90,90", "*,30%,*,25%", "30%,2*,25%,*", "25%,25%,*,25%" };
            const char* chosen = widths[pick(4)];
            g().iColumnWidths(QString::fromLatin1(chosen));
            return std::string("widths ") + chosen;
        }
        case 15: {
            // One column hidden at a time, so that the columns the check looks along keep cells.
            for (int c = 0; c < 4; ++c) {
                if (g().iColumnHidden(c, true)) {
                    g().iColumnHiddenAssign(c, false);
                    return "every column shown";
                }
            }
            const int column = pick(4);
            g().iColumnHiddenAssign(column, true);
            return "column " + std::to_string(column) + " hidden";
        }
        default: {
            const int y = pick(600);
            g().ScrollPositionY(y);
            return "scroll " + std::to_string(y);
        }
        }
    }

    std::mt19937 random;
};
} // namespace

// After each change and the frame it asks for, what the window shows is where the geometry puts each
// row and where a click finds it (under the sanitizers, through a third of the steps: sequenceSteps).
TEST_P(RowFlowSequence, EveryRowIsPaintedWhereTheGeometryPutsIt)
{
    SequenceWatchdog watchdog(GetParam());
    show();
    std::vector<std::string> steps;
    for (int step = 0, count = sequenceSteps(500); step < count; ++step) {
        watchdog.tick(step);
        steps.push_back(change());
        markRows();
        static constexpr int waits[] = { 0, 3, 10, 50, 120 };
        const int wait = waits[pick(5)];
        steps.back() += ", " + std::to_string(wait) + " ms";
        clock.advance(wait);
        awaitFrame();
        const Disagreements wrong = disagreementsOnScreen();
        ASSERT_GT(wrong.marked, 0) << "step " << step;
        if (wrong.count > 0) {
            keepTestImage(onScreen());
            std::string last;
            for (std::size_t i = steps.size() > 12 ? steps.size() - 12 : 0; i < steps.size(); ++i)
                last += steps[i] + "; ";
            FAIL() << "step " << step << ", after " << last << "\n" << wrong.first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RowFlowSequence, ::testing::Range(1u, 5u));

namespace {
// A few rows of a grid zoomed out, all in view with three of them footer rows, and one change of the
// row flow.
struct RowChangeCase {
    const char* what;
    double zoom;
    std::function<void(tbTabulonInternals&)> change;
};

void PrintTo(const RowChangeCase& c, std::ostream* out)
{
    *out << c.what;
}

struct RowFlowChange : MarkedByID, ::testing::WithParamInterface<RowChangeCase> {
    RowFlowChange()
        : MarkedByID(6, 4)
    {
        g().iFooterRowCount(3);
    }
};
} // namespace

// The frame that a change of the rows asks for shows them where a click finds them: no frame shows the
// rows where they were while the hit test already finds them where they are.
TEST_P(RowFlowChange, TheNextFrameShowsTheRowsWhereAClickFindsThem)
{
    const RowChangeCase& c = GetParam();
    show();
    g().iInset(1);
    g().Zoom(c.zoom);
    settle(120);
    c.change(g());
    markRows();
    awaitFrame();
    const Disagreements wrong = disagreementsOnScreen();
    EXPECT_EQ(wrong.count, 0) << wrong.first;
}

INSTANTIATE_TEST_SUITE_P(Changes,
    RowFlowChange,
    ::testing::Values(RowChangeCase { "a row inserted at the top, zoom 0.5", 0.5,
                          [](tbTabulonInternals& g) {
                              g.iInsertRow(0, QStringList { {}, {}, {}, {} }, 0);
                          } },
        RowChangeCase { "a row added under the footer rows, zoom 0.75", 0.75,
            [](tbTabulonInternals& g) {
                g.iAddRow(QStringList { {}, {}, {}, {} });
            } },
        RowChangeCase { "a folder added, zoom 0.5", 0.5,
            [](tbTabulonInternals& g) {
                g.iAddFolder(QStringList { {}, {}, {}, {} });
            } },
        RowChangeCase {
            "row 1 made 33 high, zoom 0.5", 0.5, [](tbTabulonInternals& g) { g.iRowHeight(1, 33); } },
        RowChangeCase {
            "row 1 hidden, zoom 0.75", 0.75, [](tbTabulonInternals& g) { g.iRowHidden(1, true); } },
        RowChangeCase { "rows counted 9 by the data source, zoom 0.5", 0.5,
            [](tbTabulonInternals& g) { g.iDataSource->Count(true, 9); } }));

namespace {
// Rows sorted by their first cell's text, which lies left of the columns the check looks along.
struct SortedRows : MarkedByID {
    SortedRows()
        : MarkedByID(6, 4)
    {
        for (int r = 0; r < ds().Count(); ++r)
            g().iCellTextAt(r, 0, false, QString(QChar('b' + r)));
        g().iSortColumn(0);
        g().mSortDesending(false);
    }
};
} // namespace

// A frame asked for before the rows changed comes before their completion is due: it completes them,
// sorting the new row into place, as a click then would.
TEST_F(SortedRows, AFrameThatComesBeforeTheCompletionShowsTheRowsCompleted)
{
    show();
    g().Zoom(0.5);
    settle(120);
    g().Invalidate();
    clock.advance(3);
    g().iAddRow(QStringList { QStringLiteral("a"), {}, {}, {} });
    markRows();
    awaitFrame(true);
    const Disagreements wrong = disagreementsOnScreen();
    EXPECT_EQ(wrong.count, 0) << wrong.first;
    EXPECT_EQ(g().iCellTextAt(0, 0), QStringLiteral("a"));
}

// A paint that no frame asked for (the window's own, a picture of it) while the rows wait for their
// completion shows them completed: not the rows above a cell it measures in one order and the rows
// below in another.
TEST_F(SortedRows, APaintWhileTheRowsWaitShowsThemCompleted)
{
    show();
    g().Zoom(0.5);
    settle(120);
    g().iAddRow(QStringList { QStringLiteral("a"), {}, {}, {} });
    markRows();
    const QImage painted = grid->grab().toImage();
    const Disagreements wrong = disagreements(painted, [this](QRgb p) { return cellOfMarkedRow(p); });
    EXPECT_EQ(wrong.count, 0) << wrong.first;
}
