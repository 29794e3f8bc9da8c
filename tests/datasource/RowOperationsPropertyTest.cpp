// Random sequences of row operations (fixed seed): after every step the running total equals the sum
// of the shown rows' heights, and every folder's descendant count equals a plain recount of its child
// sets, however the rows were added, removed, hidden, resized, expanded and moved.
#include "RowsTestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace {
// The descendant count recounted the plain recursive way.
int recount(tbDataSource& ds, int row)
{
    if (row < 0 || row >= ds.RowIDs.size() || !ds.isFolder(row))
        return 0;
    int n = ds.ChildCount(row);
    for (int child : ds.RowChildren(row)) {
        if (child == row)
            return n;
        n += recount(ds, child);
    }
    return n;
}

class RandomRows {
public:
    explicit RandomRows(unsigned seed)
        : mRandom(seed)
    {
    }

    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(mRandom); }
    bool chance(int percent) { return below(100) < percent; }
    // A stored row, or -1 when there is none.
    int row(tbDataSource& ds) { return ds.RowIDs.empty() ? -1 : below(ds.RowIDs.size()); }

    // One operation; answers its name for the failure message.
    const char* step(tbDataSource& ds)
    {
        const int rows = ds.RowIDs.size();
        const int r = row(ds);
        switch (below(rows > 150 ? 18 : 20)) {
        case 0:
        case 18:
            ds.CurrentParent = -1;
            ds.AddRow();
            return "AddRow";
        case 1:
        case 19:
            ds.CurrentParent = r;
            ds.AddRow();
            ds.CurrentParent = -1;
            return "AddRow under CurrentParent";
        case 2:
            if (r >= 0)
                ds.AddChildRow(r, QVariantList());
            return "AddChildRow";
        case 3:
            ds.InsertRow(below(rows + 2), QString(), -1);
            return "InsertRow";
        case 4:
            ds.InsertRows(below(rows + 1), QStringList(below(4)), {});
            return "InsertRows";
        case 5:
            ds.CurrentParent = -1;
            ds.AddRows(QVariantList(below(4)), {});
            return "AddRows";
        case 6:
            ds.CurrentParent = r;
            ds.AddRows(QStringList(below(4)), {});
            ds.CurrentParent = -1;
            return "AddRows under CurrentParent";
        case 7:
        case 8:
            if (r >= 0)
                ds.RemoveRow(r);
            return "RemoveRow";
        case 9:
            ds.RowHiddenAssign(r, chance(60));
            return "RowHidden";
        case 10:
            ds.RowHeight(r, chance(20) ? -1 : 10 + below(50));
            return "RowHeight";
        case 11:
            ds.DefaultRowHeight(chance(20) ? 0 : 15 + below(20));
            return "DefaultRowHeight";
        case 12:
        case 13:
            ds.RowExpanded(r, chance(50));
            return "RowExpanded";
        case 14:
            ds.UnhideAllRows();
            return "UnhideAllRows";
        case 15:
            ds.Count(true, std::max(0, rows + below(7) - 4));
            return "Count";
        case 16:
            if (r >= 0)
                ds.SwapRows(r, row(ds));
            else
                ds.ChildrenPersist = !ds.ChildrenPersist;
            return "SwapRows";
        case 17: {
            // Lifted rows are hidden, then carried away.
            auto& picked = DataSourceTestAccess::PickedUpRows(ds);
            picked.clear();
            for (int k = below(3); k > 0 && r >= 0; --k) {
                const int lifted = row(ds);
                picked << ds.RowID(lifted);
                ds.RowHiddenAssign(lifted, true);
            }
            ds.RemovePickedUpRows();
            return "RemovePickedUpRows";
        }
        }
        return "nothing";
    }

private:
    std::mt19937 mRandom;
};
} // namespace

TEST(RowOperations, TotalHeightAndDescendantCountsStayExact)
{
    for (unsigned seed : { 1u, 2u, 3u, 4u }) {
        SCOPED_TRACE(seed);
        tbDataSource ds;
        ds.ChildrenPersist = seed % 2 == 0;
        RandomRows random(seed);
        for (int step = 0; step < 1500; ++step) {
            const char* name = random.step(ds);
            ASSERT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds)) << "after " << name << " at step " << step;
            for (int probe = 0; probe < 3; ++probe) {
                const int row = random.row(ds);
                ASSERT_EQ(ds.DeepChildCount(row, false), recount(ds, row))
                    << "row " << row << " after " << name << " at step " << step;
            }
            // Filling the folder just counted, child by child, must keep its count in step.
            if (random.chance(5)) {
                const int folder = random.row(ds);
                ds.CurrentParent = folder;
                for (int k = 0; k < 4; ++k) {
                    ds.AddRow();
                    ASSERT_EQ(ds.DeepChildCount(folder, false), recount(ds, folder));
                }
                ds.CurrentParent = -1;
            }
        }
    }
}
