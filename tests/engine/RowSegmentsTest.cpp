// Row segment pictures and their caches: cells drawn by column with spans, the filler, group rows,
// selection and drop colours, own cell heights and RowWillRender; the shared pictures of empty rows;
// the segment cache by focus state with its eviction order and its bounds; the choice of line pass.
#include "CellPaintFixture.h"
#include "EngineMaps.h"
#include "RowPaintFixture.h"

namespace {

constexpr Color kRowA { 0x00EEEEEEu };
constexpr Color kRowB { 0x00CCCCFFu };
constexpr Color kBrightGreen { 0x0000FF00u };
constexpr Color kDisabledHighlight { 0x00808080u };

// Columns "A" 120 and "B" 80 wide; row 1's cells red and green; alternation on.
struct RowPictures : CellPaint {
    RowPictures()
    {
        g.settings.mAllowsUnderflow = true;
        source().Column(0)->WidthExpression = QStringLiteral("120");
        source().Column(1)->WidthExpression = QStringLiteral("80");
        g.Calculate_ColumnWidths();
        source().CellBackgroundColor(1, 0, kRed);
        source().CellBackgroundColor(1, 1, kBrightGreen);
        g.colours.miListBackgroundColorA = kRowA;
        g.colours.miListBackgroundColorB = kRowB;
        g.colours.miListDisabledHighlightColor = kDisabledHighlight;
        g.settings.miUsesAlternatingRowColors = true;
        g.isActive(true);
    }
    std::shared_ptr<Picture> render(int row, int x = 0, int width = 300, int first = 0, int last = 2)
    {
        return g.Render_RowSeg(row, x, width, 20, false, first, last, 1.0, true, nullptr);
    }
    // The colour at (x, 2) of the picture: above any text.
    static Color at(const std::shared_ptr<Picture>& picture, int x)
    {
        const QRgb p = picture->image().pixel(x, 2);
        return Color(quint32(qRgb(qRed(p), qGreen(p), qBlue(p)) & 0xFFFFFF));
    }
};

TEST_F(RowPictures, CellsByColumnThenTheFillerInTheRowsColour)
{
    const auto whole = render(1);
    EXPECT_EQ(whole->Width(), 300);
    EXPECT_EQ(whole->Height(), 21) << "one point below the row for its line";
    EXPECT_EQ(at(whole, 110), kRed);
    EXPECT_EQ(at(whole, 190), kBrightGreen);
    EXPECT_EQ(at(whole, 250), kRowB) << "row 1 takes the second colour";
    // Without the filler the picture ends with the last column's extra point.
    const auto noFiller = render(1, 0, 300, 0, 1);
    EXPECT_EQ(at(noFiller, 200), kBrightGreen);
    EXPECT_EQ(qAlpha(noFiller->image().pixel(250, 2)), 0);

    // A segment from layer x 100 shows column A from -100.
    const auto segment = render(1, 100, 100);
    EXPECT_EQ(at(segment, 10), kRed);
    EXPECT_EQ(at(segment, 90), kBrightGreen);
    // A column left out: the walk starts at the first column asked for.
    EXPECT_EQ(qAlpha(render(1, 100, 100, 1, 2)->image().pixel(10, 2)), 0);
}

TEST_F(RowPictures, ASpanIsDrawnWholeByItsOwnerAlsoFromASegmentThatStartsUnderIt)
{
    g.iColumnSpan(1, 0, 2);
    ASSERT_TRUE(g.maps->SpannedCells.contains(plainCellKey(1, 1)));
    EXPECT_EQ(at(render(1), 190), kRed);
    const auto segment = render(1, 120, 100, 1, 2);
    EXPECT_EQ(at(segment, 10), kRed);
    EXPECT_EQ(at(segment, 70), kRed);
}

TEST_F(RowPictures, SelectionAndDropColours)
{
    source().Selected(1, true);
    EXPECT_EQ(at(render(1), 110), kHighlight);
    EXPECT_EQ(at(render(1), 250), kHighlight) << "a selected row's filler too";

    deactivate();
    EXPECT_EQ(at(render(1), 110), kDisabledHighlight);

    g.renderCache.drawRowsUnselected = true;
    EXPECT_EQ(at(render(1), 110), kRed);
    EXPECT_EQ(at(render(1), 190), kBrightGreen);
    g.renderCache.drawRowsUnselected = false;

    // The folder row that would receive dropped rows, selected or not.
    g.rowDrag.mParentForDrag = 1;
    EXPECT_EQ(at(render(1), 110), kHighlight);
    g.rowDrag.mParentForDrag = 2;
    EXPECT_EQ(at(render(2), 190), kHighlight);
}

TEST_F(RowPictures, AGroupRowIsOneHeadingDrawnByColumnZero)
{
    source().isGroup(2, true);
    source().RowBackgroundColor(2, kBrightGreen);
    const auto whole = render(2);
    EXPECT_EQ(at(whole, 5), kBrightGreen);
    EXPECT_EQ(at(whole, 290), kBrightGreen) << "across the whole picture";
    // Without column 0 nothing of the group row is drawn.
    const auto rest = render(2, 120, 100, 1, 2);
    EXPECT_EQ(inkBox(rest->image(), {}, -1), QRect());
    EXPECT_EQ(qAlpha(rest->image().pixel(50, 5)), 0);
}

TEST_F(RowPictures, HeightsAndAPictureDrawnInto)
{
    g.iCellHeight(1, 1, false, 44);
    EXPECT_EQ(render(1)->Height(), 44) << "a row with cells of their own height has no extra point";
    EXPECT_EQ(render(0)->Height(), 21);
    EXPECT_EQ(g.Render_RowSeg(0, 0, 50000, 10, false, 0, 2, 1.0, true, nullptr)->Width(), 32000);

    auto target = std::make_shared<Picture>(300, 21);
    target->Graphics().DrawingColor(kRed);
    target->Graphics().FillRectangle(0, 0, 300, 21);
    const auto drawn = g.Render_RowSeg(0, 0, 300, 20, false, 0, 1, 1.0, false, target);
    EXPECT_EQ(drawn, target);
    EXPECT_EQ(qAlpha(drawn->image().pixel(250, 2)), 0) << "cleared before drawing";
}

TEST_F(RowPictures, RowWillRenderComesFirstAndItsChangesDoNotQueueTheRow)
{
    std::vector<int> raised;
    g.RowWillRender = [&](int row) {
        raised.push_back(row);
        EXPECT_EQ(g.renderCache.inEventRowWillRender, row);
        source().CellBackgroundColor(row, 0, kBrightGreen);
        g.iInvalidateRow(row);
    };
    g.maps->InvalidRows.clear();
    EXPECT_EQ(at(render(3), 110), kBrightGreen);
    render(40);
    EXPECT_EQ(raised, (std::vector<int> { 3, 40 })) << "also for a row past the end";
    EXPECT_TRUE(g.maps->InvalidRows.empty());
    EXPECT_EQ(g.renderCache.inEventRowWillRender, -1);
}

// A row dropped from the cache because it changed is drawn again into its old picture, which then looks
// as a picture made afresh does: transparent where no column reaches, whatever the old one showed there.
// A picture someone still holds is left as it is.
TEST_F(RowPictures, ARowDrawnAgainAfterItChangedReusesItsOldPicture)
{
    const auto segment
        = [&](int row) { return g.Render_AndCache_RowSeg(row, 0, 300, 20, 0, 1, false, false); };
    const auto paintOver = [](const std::shared_ptr<Picture>& picture) {
        picture->Graphics().DrawingColor(kBrightGreen);
        picture->Graphics().FillRectangle(0, 0, 300, 21);
    };
    source().Selected(1, true);
    const std::weak_ptr<Picture> old = segment(1);
    paintOver(segment(1));
    g.Clear_CachedRow(1);
    ASSERT_FALSE(old.expired()) << "kept for the next row drawn";
    source().Selected(1, false);
    const std::shared_ptr<Picture> again = segment(1);
    EXPECT_EQ(again, old.lock());
    EXPECT_EQ(again->image(), render(1, 0, 300, 0, 1)->image());
    EXPECT_EQ(qAlpha(again->image().pixel(250, 2)), 0);

    paintOver(again);
    g.Clear_CachedRow(1);
    const std::shared_ptr<Picture> other = segment(1);
    EXPECT_NE(other.get(), again.get());
    EXPECT_EQ(at(again, 250), kBrightGreen);
    EXPECT_EQ(at(other, 110), kRed);
}

TEST_F(RowPictures, EmptyRowsShareTwoPicturesMadeAgainForANewWidth)
{
    g.settings.mPaintEmptyRows = true;
    // Row 3 takes B; the empty rows go on from it: 4 A, 5 B, 6 A.
    const auto four = render(4), five = render(5), six = render(6);
    EXPECT_EQ(four, g.renderCache.emptyRowA);
    EXPECT_EQ(five, g.renderCache.emptyRowB);
    EXPECT_EQ(six, four);
    EXPECT_EQ(at(four, 150), kRowA);
    EXPECT_EQ(at(five, 150), kRowB);
    // A new height alone keeps them; a new width makes them again.
    EXPECT_EQ(g.Render_RowSeg(4, 0, 300, 30, false, 0, 2, 1.0, true, nullptr)->Height(), 20);
    const auto wider = g.Render_RowSeg(4, 0, 310, 30, false, 0, 2, 1.0, true, nullptr);
    EXPECT_NE(wider, four);
    EXPECT_EQ(wider->Height(), 30);

    // Not painted: always the first picture, in the control's background.
    g.settings.mPaintEmptyRows = false;
    g.InvalidateAllCells();
    EXPECT_EQ(render(5), g.renderCache.emptyRowA);
    EXPECT_NE(at(render(4), 150), kRowA);
}

// The segment cache, with a row renderer that only counts and colours.
struct SegmentCache : ::testing::Test {
    SegmentCache()
    {
        fillRows(*g.iDataSource, 40);
        w.settle();
        g.renderCache.CacheRowCount = 3;
    }
    std::shared_ptr<Picture> segment(int row, int s, int width = 100, bool dragged = false, bool onlyCached = false)
    {
        return g.Render_AndCache_RowSeg(row, s, width, 20, 0, 0, dragged, onlyCached);
    }
    quint32 id(int row) { return g.iDataSource->RowID(row); }
    std::vector<quint32> listed()
    {
        std::vector<quint32> ids;
        for (const auto& entry : g.renderCache.RowSegCacheList.entries)
            ids.push_back(entry.rowID);
        return ids;
    }
    bool cachedIn(EngineMaps::RowSegmentCache& cache, int row, int s)
    {
        const auto found = cache.find(id(row));
        return found != cache.end() && found->second.contains(s);
    }
    std::size_t segmentsCached()
    {
        std::size_t n = 0;
        for (const auto* cache : { &g.maps->mRenderedRows, &g.maps->mRenderedRowsUnfocus, &g.maps->mRenderedRowsInactive })
            for (const auto& row : *cache)
                n += row.second.size();
        return n;
    }

    RowPaintWindow w;
    RowColourGrid& g = *w.grid;
};

// Segments of one row out of view lie equally far from it: the oldest goes first. Rows in view (0 to 11
// here) stay past the bound, the next frame needing them.
TEST_F(SegmentCache, HitsThenTheOldestEvictedFirst)
{
    const auto first = segment(20, 0);
    EXPECT_EQ(segment(20, 0), first);
    EXPECT_EQ(g.renders.size(), 1u);
    const auto segmentsListed = [&] {
        std::vector<int> segments;
        for (const auto& entry : g.renderCache.RowSegCacheList.entries)
            segments.push_back(entry.segment);
        return segments;
    };
    for (int s = 1; s <= 3; ++s)
        segment(20, s);
    EXPECT_EQ(segmentsListed(), (std::vector<int> { 0, 1, 2, 3 })) << "the bound plus one";
    segment(20, 4);
    EXPECT_EQ(segmentsListed(), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_FALSE(segment(20, 0, 100, false, true)) << "evicted";
    EXPECT_TRUE(segment(20, 1, 100, false, true));

    w.paintView();
    ASSERT_EQ(g.renderCache.lastRowInView, 11);
    for (int r = 0; r <= 5; ++r)
        segment(r, 0);
    for (int r = 0; r <= 5; ++r)
        EXPECT_TRUE(segment(r, 0, 100, false, true)) << "in view: " << r;
    EXPECT_FALSE(segment(20, 4, 100, false, true));
}

TEST_F(SegmentCache, RowsFarthestFromTheViewGoFirst)
{
    w.paintView();
    ASSERT_EQ(g.renderCache.firstRowInView, -1);
    ASSERT_EQ(g.renderCache.lastRowInView, 11);
    g.InvalidateAllCells();
    segment(30, 0);
    segment(20, 0);
    segment(1, 0);
    segment(2, 0);
    segment(3, 0);
    EXPECT_EQ(listed(), (std::vector<quint32> { id(20), id(1), id(2), id(3) })) << "row 30 first";
    segment(15, 0);
    EXPECT_EQ(listed(), (std::vector<quint32> { id(1), id(2), id(3), id(15) })) << "then row 20, farther";
    EXPECT_FALSE(segment(20, 0, 100, false, true));
    EXPECT_TRUE(segment(1, 0, 100, false, true));
}

// A row drawn again (its selection changed, a key moved the focus onto it) replaces its listed entry:
// rows in view, never evicted, must not pile up entries and bytes with every frame.
TEST_F(SegmentCache, ASegmentRenderedAgainIsListedOnceAsTheNewest)
{
    w.paintView();
    ASSERT_EQ(g.renderCache.lastRowInView, 11);
    g.InvalidateAllCells();
    segment(1, 0);
    segment(2, 0);
    for (int i = 0; i < 10; ++i) {
        g.InvalidateRowImmediatly(1 + i % 2);
        segment(1 + i % 2, 0);
    }
    EXPECT_EQ(listed(), (std::vector<quint32> { id(1), id(2) }));
    qint64 bytes = 0;
    for (const auto& entry : g.renderCache.RowSegCacheList.entries)
        bytes += entry.bytes;
    EXPECT_EQ(g.renderCache.RowSegCacheList.bytes, bytes);
    EXPECT_EQ(segmentsCached(), 2u);

    // A wider picture of the same segment is the same entry, with its new bytes.
    const qint64 before = g.renderCache.RowSegCacheList.bytes;
    segment(2, 0, 200);
    EXPECT_EQ(listed(), (std::vector<quint32> { id(1), id(2) }));
    EXPECT_GT(g.renderCache.RowSegCacheList.bytes, before);
}

TEST_F(SegmentCache, StalePicturesGroupRowsDraggedAndEmptyRows)
{
    segment(8, 1);
    EXPECT_EQ(g.renders.back().x, 100);
    // Another width makes the picture stale: rendered again, or none when only cached ones are wanted.
    EXPECT_FALSE(segment(8, 1, 120, false, true));
    EXPECT_EQ(segment(8, 1, 120)->Width(), 120);

    g.iDataSource->isGroup(10, true);
    const auto group = segment(10, 3);
    EXPECT_EQ(g.renders.back().x, 0);
    EXPECT_EQ(g.renders.back().firstColumn, 0);
    EXPECT_EQ(segment(10, 0), group);

    const std::size_t listedBefore = g.renderCache.RowSegCacheList.size();
    segment(11, 0, 100, true);
    EXPECT_EQ(g.renderCache.RowSegCacheList.size(), listedBefore) << "dragged rows are never listed";
    EXPECT_TRUE(cachedIn(g.maps->rendered_DraggingRows, 11, 0));

    const std::size_t renders = g.renders.size();
    EXPECT_EQ(segment(60, 2), g.renderCache.emptyRowA);
    EXPECT_EQ(g.renders.size(), renders);
    EXPECT_EQ(g.renderCache.RowSegCacheList.size(), listedBefore);
}

TEST_F(SegmentCache, EachFocusStateKeepsItsOwnAndEvictionClearsEvery)
{
    g.renderCache.CacheRowCount = 2;
    g.isActive(true);
    const int active = g.RowCacheFocusState();
    // Out of view, the farthest first.
    segment(27, 0);
    g.isActive(false);
    ASSERT_EQ(g.RowCacheFocusState(), 2);
    segment(27, 0);
    EXPECT_EQ(g.rendersOf(27), 2);
    EXPECT_TRUE(cachedIn(g.maps->RenderedRows(active), 27, 0));
    EXPECT_TRUE(cachedIn(g.maps->mRenderedRowsInactive, 27, 0));
    segment(26, 0);
    segment(25, 0);
    EXPECT_EQ(listed(), (std::vector<quint32> { id(27), id(26), id(25) }));
    EXPECT_FALSE(cachedIn(g.maps->RenderedRows(active), 27, 0));
    EXPECT_FALSE(cachedIn(g.maps->mRenderedRowsInactive, 27, 0));
}

TEST_F(SegmentCache, ScrollingThroughManyRowsKeepsTheCacheBounded)
{
    g.iDataSource->DeleteAllRows();
    QStringList texts;
    for (int r = 0; r < 100000; ++r)
        texts << QString::number(r);
    g.iDataSource->AddRows(texts, {});
    g.renderCache.CacheRowCount = 500;
    for (int r = 0; r < 100000; ++r) {
        g.Render_AndCache_RowSeg(r, r % 3, 40, 4, 0, 0, false, false);
        if (r % 997 == 0) {
            ASSERT_LE(segmentsCached(), 501u) << r;
            ASSERT_LE(g.maps->mRenderedRows.size() + g.maps->mRenderedRowsUnfocus.size()
                    + g.maps->mRenderedRowsInactive.size(),
                501u)
                << "a row goes with its last segment";
        }
        if (r % 5000 == 0)
            g.isActive(r % 10000 == 0);
    }
    // Trimmed to an eighth below the bound when it overflows.
    EXPECT_LE(g.renderCache.RowSegCacheList.size(), 501u);
    EXPECT_GE(g.renderCache.RowSegCacheList.size(), 501u - 500 / 8);

    // Large segments: the byte budget holds before the count does.
    g.InvalidateAllCells();
    g.renderCache.CacheRowCount = 1 << 30;
    const qint64 perSegment = qint64(1000) * 100 * 4;
    for (int r = 0; r < 1000; ++r)
        g.Render_AndCache_RowSeg(r, 0, 1000, 100, 0, 0, false, false);
    EXPECT_LE(g.renderCache.RowSegCacheList.bytes, tbTabulonInternals::RenderCache::rowSegmentByteBudget);
    EXPECT_EQ(qint64(segmentsCached()), tbTabulonInternals::RenderCache::rowSegmentByteBudget / perSegment);
}

TEST_F(SegmentCache, WhichLinePassTheCellsNeed)
{
    using BorderStyles = tbTabulonInternals::BorderStyles;
    struct Case {
        const char* name;
        BorderStyles lines;
        std::function<void()> arrange;
        bool cellBorders;
    };
    const Case cases[] = {
        { "no lines, a column dragged", BorderStyles::None, [&] { g.columnDrag.ColumnDraggingIndex = 0; }, false },
        { "plain lines", BorderStyles::ThinSolid, [] {}, false },
        { "lines while a column is dragged", BorderStyles::ThinSolid, [&] { g.columnDrag.ColumnDraggingIndex = 0; },
            true },
        { "lines and a span", BorderStyles::ThinDotted, [&] { g.iColumnSpan(0, 0, 2); }, true },
        { "lines and dragged rows", BorderStyles::ThinSolid, [&] { g.rowDrag.DraggingRows = { 1 }; }, true },
        { "a cell border", BorderStyles::Default, [&] { g.iCellBorderTop(1, 0, BorderStyles::ThinSolid); }, true },
        { "empty rows with a column span", BorderStyles::Default,
            [&] {
                g.settings.mPaintEmptyRows = true;
                g.iDataSource->Column(0)->DefaultColumnSpan = 2;
            },
            true },
        { "GridlinePaint wanted", BorderStyles::Default, [&] { g.settings.mGridlinePaintEnabled = true; }, true },
    };
    g.iDataSource->AddColumn(QStringLiteral("B"));
    for (const Case& c : cases) {
        g.settings.mGridlinePaintEnabled = false;
        g.settings.mPaintEmptyRows = false;
        g.settings.miGridLinesHorizontal = c.lines;
        g.settings.miGridLinesVertical = BorderStyles::None;
        g.columnDrag.ColumnDraggingIndex = -1;
        g.rowDrag.DraggingRows.clear();
        g.iColumnSpan(0, 0, 1);
        g.iClearBorders();
        g.iDataSource->Column(0)->DefaultColumnSpan = 1;
        c.arrange();
        EXPECT_EQ(g.is_CellBorderPaintRequired(), c.cellBorders) << c.name;
        EXPECT_EQ(g.is_GridlinePaintRequired(), !c.cellBorders && c.lines > BorderStyles::None) << c.name;
    }
}

// A grid that draws its rows for real and counts the pictures it makes.
class PictureCountingGrid : public ProbeGrid {
public:
    using ProbeGrid::ProbeGrid;
    int picturesMade = 0;
    std::shared_ptr<Picture> BitmapForCaching(int width, int height) override
    {
        ++picturesMade;
        return ProbeGrid::BitmapForCaching(width, height);
    }
};

// A view of rows of two heights in turn, painted whole where it stands twice (a first draw, then an
// expose): its rows are drawn through the first-draw pictures, which are made once for each height, where
// one picture was made afresh for every row whose height differed from the row before it.
TEST(FirstDrawPictures, AWholeViewOfRowsOfTwoHeightsMakesOneForEachHeight)
{
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        RowPaintWindowOf<PictureCountingGrid> w(300, 400);
        std::vector<int> heights(200);
        for (std::size_t row = 0; row < heights.size(); ++row)
            heights[row] = row % 2 == 0 ? 20 : 44;
        fillRowsOfHeights(*w.grid->iDataSource, heights);
        w.settle();
        if (zoom != 1)
            w.zoom(zoom);
        w.grid->ScrollPositionY(40 * 32 * zoom);
        w.grid->picturesMade = 0;
        w.paintView();
        EXPECT_EQ(w.grid->picturesMade, 2);
        w.paintView();
        EXPECT_EQ(w.grid->picturesMade, 2) << "the expose";
    }
}

} // namespace
