// What the shown grid paints against where its geometry puts the cells and what a click there finds,
// after the changes that once left stale pictures on screen (fewer locked columns).
#include "PaintAgreementFixture.h"

#include <gtest/gtest.h>

namespace {

struct LockedColumnsCase {
    int from;
    int to;
    double zoom;
};

void PrintTo(const LockedColumnsCase& c, std::ostream* out)
{
    *out << c.from << " to " << c.to << " locked columns at zoom " << c.zoom;
}

struct LockedColumnsChange : MarkedCells, ::testing::WithParamInterface<LockedColumnsCase> { };

std::string describe(const ::testing::TestParamInfo<LockedColumnsCase>& info)
{
    return "From" + std::to_string(info.param.from) + "To" + std::to_string(info.param.to) + "AtZoom"
        + std::to_string(int(info.param.zoom));
}
} // namespace

// The columns that stop being locked are painted in every row at once, the locked rows included, at
// their new places; the pictures made while they were locked show nowhere.
TEST_P(LockedColumnsChange, TheFreedColumnsArePaintedAtOnce)
{
    const LockedColumnsCase c = GetParam();
    g().iLockedRowCount(2);
    g().header.miHasHeading = true;
    g().iLockedColumnCount(c.from);
    show();
    // Overlay scroll bars that hide themselves, which keep no room along the bottom.
    g().AllowAutoHideScrollbars(true);
    showAt(c.zoom, 0, 40, 60);
    g().iLockedColumnCount(c.to);
    settle(120);
    const QImage shown = keepTestImage(grid->grab().toImage());
    const Disagreements wrong = disagreements(shown);
    EXPECT_EQ(wrong.count, 0) << wrong.first;
}

INSTANTIATE_TEST_SUITE_P(Counts,
    LockedColumnsChange,
    ::testing::Values(LockedColumnsCase { 2, 0, 1 },
        LockedColumnsCase { 2, 1, 1 },
        LockedColumnsCase { 2, 0, 2 },
        LockedColumnsCase { 0, 2, 1 },
        LockedColumnsCase { 1, 2, 2 }),
    describe);
