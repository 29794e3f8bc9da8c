// Random sequences of what users and hosts do to a shown grid (rows inserted, added and removed, footer
// and locked rows counted anew, zoom, inset, scroll), each step followed by the check that every row
// is painted where the hit test finds it. Fixed seeds: a failure names its seed and its steps.
#include "PaintAgreementFixture.h"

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
    show();
    std::string steps;
    for (int step = 0; step < 16; ++step) {
        steps += change() + "; ";
        markRows();
        settle(120);
        const QImage shown = keepTestImage(grid->grab().toImage());
        const Disagreements wrong = disagreements(shown, [this](QRgb p) { return cellOfMarkedRow(p); });
        ASSERT_EQ(wrong.count, 0) << "after " << steps << "\n" << wrong.first;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RowBandSequence, ::testing::Range(1u, 17u));
