// Row attributes through the engine: which setters compare first and what each queues or re-lays out,
// hiding and the completion, folder and group marks, pictures copied or kept, row spans, and the
// attributes following their row through a sort.
#include "Graphics.h"
#include "ModelFixture.h"
#include "Picture.h"
#include "TemplatePicture.h"

#include <functional>

namespace {

using RowAttributes = ModelGrid;

TEST_F(RowAttributes, FormatsAndDepthCompareFirstAndQueueTheirRow)
{
    struct Case {
        const char* name;
        std::function<void(int row)> assign; // the same value each time
        std::function<bool(int row)> reads;
    };
    const std::vector<Case> cases {
        { "background", [&](int r) { g.iRowBackgroundColor(r, Color(0x00336699u)); },
            [&](int r) { return g.iRowBackgroundColor(r) == Color(0x00336699u); } },
        { "text colour", [&](int r) { g.iRowTextColor(r, Color(0x00FF0000u)); },
            [&](int r) { return g.iRowTextColor(r) == Color(0x00FF0000u); } },
        { "bold", [&](int r) { g.iRowBold(r, true); }, [&](int r) { return g.iRowBold(r); } },
        { "italic", [&](int r) { g.iRowItalic(r, true); }, [&](int r) { return g.iRowItalic(r); } },
        { "font", [&](int r) { g.iRowFont(r, QStringLiteral("Courier")); },
            [&](int r) { return g.iRowFont(r) == QStringLiteral("Courier"); } },
        { "font size", [&](int r) { g.iRowFontSize(r, 17); }, [&](int r) { return g.iRowFontSize(r) == 17; } },
        { "depth", [&](int r) { g.iRowDepth(r, 2); }, [&](int r) { return g.iRowDepth(r) == 2; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.clock.advance(1); // the last case's drain
        cacheAll();
        g.resetProbes();
        c.assign(3);
        EXPECT_TRUE(c.reads(3));
        EXPECT_TRUE(queued(3));
        EXPECT_EQ(queuedCount(), 1);
        w.clock.advance(1);
        g.resetProbes();
        c.assign(3);
        EXPECT_TRUE(untouched());
    }
    // A font name differing only in letter case is the font the row has.
    g.iRowFont(3, QStringLiteral("COURIER"));
    EXPECT_EQ(g.iRowFont(3), QStringLiteral("Courier"));
    EXPECT_TRUE(untouched());
}

TEST_F(RowAttributes, OutsideTheRowsReadDefaults)
{
    const int n = ds().Count();
    for (const int row : { -1, n }) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g.iRowDepth(row), -1);
        EXPECT_EQ(g.iRowBackgroundColor(row), Color(0xFFFFFFFFu));
        EXPECT_FALSE(g.iRowBold(row));
        EXPECT_EQ(g.iRowSpan(row, 0), 1);
        EXPECT_FALSE(g.iRowPicture(row));
        g.iRowTag(row, 5);
        EXPECT_FALSE(g.iRowTag(row).isValid());
    }
    EXPECT_EQ(g.iRowDepth(0), 0);
    EXPECT_EQ(ds().Count(), n);
}

TEST_F(RowAttributes, TagsAndIdentifiersAreStoredWithoutRedrawing)
{
    g.iRowTag(2, QStringLiteral("t"));
    g.iRowIdentifier(4, QStringLiteral("id-4"));
    EXPECT_EQ(g.iRowTag(2), QVariant(QStringLiteral("t")));
    EXPECT_EQ(g.iRowIdentifier(4), QVariant(QStringLiteral("id-4")));
    EXPECT_EQ(g.iRowByIdentifier(QStringLiteral("ID-4")), 4);
    EXPECT_EQ(g.iRowByIdentifier(QStringLiteral("nobody")), -1);
    EXPECT_TRUE(untouched());
}

TEST_F(RowAttributes, HidingRestartsTheCompletionAndDropsTheTopsFromTheRow)
{
    g.rowFlowTop(ds().Count());
    g.iRowHidden(4, true);
    EXPECT_TRUE(g.iRowHidden(4));
    EXPECT_LE(g.RowTops.summedRows(), 4);
    EXPECT_EQ(g.RowTop(5, true), g.RowTop(4, true));
    // A second change 3 ms later puts the timer off to 5 ms after it, but the frame that the first
    // asked for completes both before that, as a click would: what it shows is where clicks land.
    w.clock.advance(3);
    g.resetProbes();
    g.iRowHidden(1, true);
    w.clock.advance(1.9);
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
    w.clock.advance(0.1);
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 0);

    // The state the row has already: nothing at all.
    g.rowFlowTop(ds().Count());
    g.iRowHidden(1, true);
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 0);
    EXPECT_EQ(g.RowTops.summedRows(), ds().Count());
    g.iRowHidden(1, false);
    EXPECT_EQ(g.RowTop(2, true), 2 * 20);
}

TEST_F(RowAttributes, FolderMarksMakeTheGridHierarchical)
{
    EXPECT_FALSE(g.iHierarchical());
    g.iRowIsFolder(1, true);
    EXPECT_TRUE(g.iRowIsFolder(1));
    EXPECT_TRUE(g.iHierarchical());

    // While rows are added as children the new folder's row is not queued; otherwise it is.
    w.clock.advance(1);
    cacheAll();
    ds().CurrentParent = 0;
    g.iRowIsFolder(2, true);
    EXPECT_TRUE(g.iRowIsFolder(2));
    EXPECT_EQ(queuedCount(), 0);
    ds().CurrentParent = -1;
    g.iRowIsFolder(2, false);
    EXPECT_FALSE(g.iRowIsFolder(2));
    EXPECT_TRUE(queued(2));
    // The mark the row has already: nothing.
    w.clock.advance(1);
    g.resetProbes();
    g.iRowIsFolder(1, true);
    EXPECT_TRUE(untouched());
}

TEST_F(RowAttributes, AGroupMarkIsStoredAgainAndRepaints)
{
    for (int time = 0; time < 2; ++time) {
        g.resetProbes();
        g.iRowIsGroup(2, true);
        EXPECT_TRUE(g.iRowIsGroup(2));
        EXPECT_EQ(g.refreshes, 1);
        EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
    }
    g.iRowIsGroup(2, false);
    EXPECT_FALSE(g.iRowIsGroup(2));
}

TEST_F(RowAttributes, AnOrdinaryPictureIsCopiedATemplateKept)
{
    auto picture = std::make_shared<Picture>(6, 4);
    picture->HorizontalResolution(144);
    picture->VerticalResolution(144);
    picture->Graphics().DrawingColor(Color(0x0000FF00u));
    picture->Graphics().FillRectangle(0, 0, 3, 2);
    g.iRowPicture(1, picture);
    EXPECT_TRUE(queued(1));
    picture->Graphics().DrawingColor(Color(0x000000FFu));
    picture->Graphics().FillRectangle(0, 0, 3, 2);
    const std::shared_ptr<Picture> stored = g.iRowPicture(1);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, picture);
    EXPECT_EQ(stored->Width(), 6);
    EXPECT_EQ(stored->Height(), 4);
    EXPECT_EQ(stored->HorizontalResolution(), 144);
    EXPECT_EQ(QColor(stored->image().pixel(5, 3)), QColor(Qt::green));

    auto shape = std::make_shared<TarvoTabulon::TemplatePicture>(8, 8);
    w.clock.advance(1);
    g.iRowPicture(1, shape);
    EXPECT_EQ(g.iRowPicture(1), shape);
    // Stored again, and queued again, though it is the same picture.
    w.clock.advance(1);
    cacheAll();
    g.iRowPicture(1, shape);
    EXPECT_TRUE(queued(1));

    g.iRowPicture(1, nullptr);
    EXPECT_FALSE(g.iRowPicture(1));
}

// Parameter: public columns are numbered by insertion order.
struct RowSpans : ModelGrid, ::testing::WithParamInterface<bool> { };

TEST_P(RowSpans, ASpanQueuesTheRowsItCoversAndRebuildsTheCellsRecords)
{
    const bool byInsertion = GetParam();
    showSecondFirst(byInsertion);
    const int data = byInsertion ? 0 : 1; // the data-source column of public 1
    g.maps->gridLineRects[7] = {};
    g.iRowSpan(1, 1, 3);
    EXPECT_EQ(ds().RowSpan(1, data), 3);
    EXPECT_EQ(g.iRowSpan(1, 1), 3);
    // The span's own row is dropped at once; the rows it covers are queued.
    EXPECT_FALSE(g.rowCached(1));
    for (int row : { 2, 3, 4 })
        EXPECT_TRUE(queued(row)) << row;
    EXPECT_FALSE(queued(5));
    EXPECT_TRUE(g.maps->gridLineRects.empty());

    w.clock.advance(1);
    cacheAll();
    g.resetProbes();
    g.iRowSpan(1, 1, 3);
    EXPECT_TRUE(untouched());
    EXPECT_TRUE(g.rowCached(1));

    // Shrinking queues the rows the cell covered, which show their own cells again.
    g.iRowSpan(1, 1, 1);
    for (int row : { 2, 3, 4 })
        EXPECT_TRUE(queued(row)) << row;
    // A span reaching past the last row queues the rows there are.
    w.clock.advance(1);
    cacheAll();
    g.iRowSpan(4, 1, 1000000000);
    EXPECT_EQ(queuedCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothAccessModes, RowSpans, ::testing::Bool());

TEST_F(RowAttributes, ExpandingAndCollapsingReLayOutAndEndTheEdit)
{
    ds().ChildrenPersist = true;
    g.iAddChildRow(1, QStringLiteral("a"));
    g.iAddChildRow(1, QStringLiteral("b"));
    g.iRowExpanded(1, true);
    w.clock.advance(10);
    const qint64 below = g.RowTop(4, true);
    g.editing.meditingCell = Pair { 0, 0 };
    g.editing.editTarget = g.holdCell(0, 0);
    g.resetProbes();
    g.iRowExpanded(1, false);
    EXPECT_FALSE(g.iRowExpanded(1));
    EXPECT_TRUE(g.iRowHidden(2));
    EXPECT_EQ(g.RowTop(4, true), below - 2 * 20);
    EXPECT_FALSE(g.editingCell());
    EXPECT_GE(g.invalidations, 1);
    // Expanding a row that is expanded already runs all the same.
    g.iRowExpanded(1, true);
    g.iRowExpanded(1, true);
    EXPECT_FALSE(g.iRowHidden(2));
    EXPECT_EQ(g.RowTop(4, true), below);
}

TEST_F(RowAttributes, AttributesFollowTheirRowThroughASort)
{
    g.iRowBackgroundColor(2, Color(0x00123456u));
    g.iRowBold(2, true);
    g.iRowTag(2, 22);
    g.iRowHidden(2, true);
    auto shape = std::make_shared<TarvoTabulon::TemplatePicture>(4, 4);
    g.iRowPicture(2, shape);
    ds().SortByColumn(0, true); // "5,0" first ... "0,0" last
    const int moved = ds().Count() - 1 - 2;
    EXPECT_EQ(ds().CellText(moved, 0), QStringLiteral("2,0"));
    EXPECT_EQ(g.iRowBackgroundColor(moved), Color(0x00123456u));
    EXPECT_TRUE(g.iRowBold(moved));
    EXPECT_EQ(g.iRowTag(moved), QVariant(22));
    EXPECT_TRUE(g.iRowHidden(moved));
    EXPECT_EQ(g.iRowPicture(moved), shape);
    EXPECT_FALSE(g.iRowBold(2));
}

} // namespace
