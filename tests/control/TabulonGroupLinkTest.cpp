// The "Show" or "Hide" link that a group row shows under the pointer, as a user sees it while the
// host opens and closes the group by code.
#include "ControlFixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three groups of three rows each, kept while closed, under a heading, in a shown window; the pointer rests
// on the first group.
struct GroupLinkGrid {
    GroupLinkGrid()
    {
        g.HasHeading(true);
        g.ChildrenPersist(true);
        g.AddColumn(QStringLiteral("Name"), QString());
        g.AddColumn(QStringLiteral("Value"), QString());
        for (int group = 0; group < 3; ++group) {
            g.AddGroup(QStringLiteral("Group of several words %1").arg(group), false, QVariant(), false);
            const int groupRow = g.LastAddedRowIndex();
            for (int row = 0; row < 3; ++row)
                g.AddChildRow(
                    groupRow, QStringList { QStringLiteral("item %1").arg(row), QStringLiteral("v") });
            g.CollapseRowAt(groupRow);
        }
        w.settle();
        hover(3);
        hover(0);
    }
    void hover(int row)
    {
        const Rect cell = g.Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
        QTest::mouseMove(w.window.windowHandle(),
            g.mapTo(&w.window, QPoint(int(cell.Left()) + 20, int(cell.Top() + cell.Height() / 2))));
        w.pass(100);
    }
    QImage onScreen() { return gridOnScreen(w); }

    GridWindow w;
    Tabulon& g = *w.grid;
};

// The screen right after the host opened or closed the group under the pointer matches what the row
// shows once the pointer comes to it afresh.
TEST(TabulonGroupLink, TheLinkFollowsTheGroupOpenedAndClosedByCode)
{
    GroupLinkGrid t;
    for (const bool open : { true, false }) {
        SCOPED_TRACE(open ? "opened" : "closed");
        t.g.RowExpandedAt(0, open);
        t.w.pass(100);
        const QImage atOnce = keepTestImage(t.onScreen());
        t.hover(t.g.RowCount() - 1);
        t.hover(0);
        EXPECT_EQ(atOnce, keepTestImage(t.onScreen()));
    }
}

} // namespace
