// The dragged-rows image: the lifted rows drawn unselected without touching the selection, its size at
// zoom 1 and 2 with and without the side margins of its shadow, the view's stretch of the rows with the
// locked columns at the left, a group row's one heading, the host's own picture, the single cell and the
// text card of cell selection, the count of rows cut off shown at the pointer, and a failure that ends
// the picture.
#include "CellPaintFixture.h"
#include "Exceptions.h"
#include "RowPaintFixture.h"

#include <gtest/gtest.h>

namespace {
using RowSelectionTypes = tbTabulonInternals::RowSelectionTypes;
using CellTypes = tbTabulonInternals::CellTypes;
// The shadow's margins: above, below, and left and right when wide.
constexpr int kTop = 3, kBottom = 7, kLeft = 5, kRight = 10;

// A folder (row 0) with two children, then three plain rows, in two columns of 200 under a view of 300;
// rows 20 high; plain colours, the highlight blue.
struct Lifted : CellPaint {
    Lifted()
    {
        tbDataSource& s = source();
        s.iHierarchical(true);
        s.AddChildRow(0, QStringList { QStringLiteral("child"), QStringLiteral("1") });
        s.AddChildRow(0, QStringList { QStringLiteral("child"), QStringLiteral("2") });
        s.isFolder(0, true);
        g.iColumnWidths(QStringLiteral("200,200"));
        for (int row = 0; row < s.Count(); ++row)
            s.RowHeight(row, 20);
        g.layoutCache.CachedColumnWidths.clear();
        g.Calculate_ColumnWidths();
        g.AdjustScrollingLayerSize();
        g.colours.miListBackgroundColorA = kPaper;
        g.colours.miListBackgroundColorB = kPaper;
        g.SelectionChanged = [this] { ++selectionChanges; };
    }
    int selectionChanges = 0;
    // The picture's colours as drawn, not multiplied by its opacity.
    QImage image() { return g.rowDrag.DraggingRowsImage->image().convertToFormat(QImage::Format_ARGB32); }
};
} // namespace

TEST_F(Lifted, RowsAreDrawnUnselectedAndTheSelectionIsLeftAlone)
{
    tbDataSource& s = source();
    g.settings.mSelectionType = RowSelectionTypes::Multiple;
    const QList<int> children = s.RowChildren(0);
    ASSERT_EQ(children.size(), 2);
    const int other = children.contains(3) ? 1 : 3;
    s.Selected(0, true);
    s.Selected(other, true);
    selectionChanges = 0;
    g.rowDrag.DraggingRows = { 0, children[0], children[1], other };
    std::sort(g.rowDrag.DraggingRows.begin(), g.rowDrag.DraggingRows.end());
    g.Render_DraggingRows(false);
    ASSERT_TRUE(g.rowDrag.DraggingRowsImage);
    const QImage drawn = image();
    EXPECT_FALSE(hasColor(drawn, drawn.rect(), kHighlight, 40)) << "no row shows the selection";
    EXPECT_TRUE(hasColor(drawn, QRect(0, kTop, 300, 80), kText, 60)) << "the rows' text is there";
    EXPECT_EQ(selectionChanges, 0);
    EXPECT_EQ(s.SelectedRows(false), (QList<int> { 0, other }));
    // Drawn apart from the view's pictures: the grid shows its selection as before.
    EXPECT_TRUE(hasColor(g.Render_RowSeg(0, 0, 300, 20, false, 0, 1, 1, true, nullptr, false)->image(),
        QRect(0, 0, 300, 20), kHighlight, 40));
}

// An index column draws its cells in the heading's look, and a selected one in the highlight; lifted,
// it is drawn unselected like the row's other cells, while the grid keeps showing it selected.
TEST_F(Lifted, IndexCellsAreDrawnUnselectedToo)
{
    tbDataSource& s = source();
    s.Column(0)->Type = CellTypes::Index;
    s.Selected(3, true);
    s.Selected(4, true);
    g.rowDrag.DraggingRows = { 3, 4 };
    g.Render_DraggingRows(false);
    ASSERT_TRUE(g.rowDrag.DraggingRowsImage);
    const QImage drawn = image();
    EXPECT_FALSE(hasColor(drawn, drawn.rect(), kHighlight, 40));
    EXPECT_TRUE(hasColor(g.Render_RowSeg(3, 0, 300, 20, false, 0, 1, 1, true, nullptr, false)->image(),
        QRect(0, 0, 200, 20), kHighlight, 40));
}

TEST_F(Lifted, SizeFollowsTheViewTheRowsAndTheZoom)
{
    struct Case {
        const char* name;
        double zoom;
        bool wide;
        QList<int> rows;
        int tallCell; // height of cell (3, 1); 0: the row's
        QSize size;
        int space;
    } cases[] = {
        { "one row", 1, false, { 3 }, 0, { 300, 20 + kTop + kBottom }, 20 },
        { "wide: margins left and right", 1, true, { 3 }, 0, { 300 + kLeft + kRight, 20 + kTop + kBottom },
            20 },
        { "three rows at zoom 2", 2, false, { 0, 1, 4 }, 0, { 300, 120 + kTop + kBottom }, 60 },
        { "a cell taller than its row", 1, false, { 3, 4 }, 55, { 300, 55 + kTop + kBottom }, 40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.zoomState.mZoom = c.zoom;
        g.lZoom = c.zoom;
        g.layoutCache.CachedColumnWidths.clear();
        g.Calculate_ColumnWidths();
        g.AdjustScrollingLayerSize();
        if (c.tallCell)
            source().CellHeight(3, 1, c.tallCell);
        g.rowDrag.DraggingRows = c.rows;
        g.Render_DraggingRows(c.wide);
        ASSERT_TRUE(g.rowDrag.DraggingRowsImage);
        const Picture& p = *g.rowDrag.DraggingRowsImage;
        EXPECT_EQ(QSize(int(p.pointWidth()), int(p.pointHeight())), c.size);
        EXPECT_EQ(g.rowDrag.DraggingRowsImageSpace, c.space);
        // At 80 % opacity, the shadow outside the rows.
        EXPECT_NEAR(p.image().pixelColor(c.wide ? kLeft + 150 : 150, kTop + 5).alpha(), 204, 3);
    }
}

TEST_F(Lifted, GroupRowShowsOneHeadingFromTheViewsLeftEdge)
{
    // Scrolled sideways with a locked column, as the view shows it: the heading's one picture from the
    // view's left edge, lined there too.
    source().isGroup(3, true);
    g.iLockedColumnCount(1);
    g.ScrollPositionX(100);
    ASSERT_LT(g.mbounds.left(), 0);
    std::vector<Rect> lined;
    g.GridlinePaint = [&](Graphics&, int row, int, const Rect& r) {
        if (row == 3)
            lined.push_back(r);
        return true;
    };
    const QImage view = g.Render_RowSeg(3, 0, 300, 20, false, 0, 1, 1, true, nullptr, true)->image();
    const QRect heading = inkBox(view, QRect(0, 0, 300, 20));
    ASSERT_FALSE(heading.isEmpty());
    g.rowDrag.DraggingRows = { 3 };
    g.Render_DraggingRows(false);
    ASSERT_TRUE(g.rowDrag.DraggingRowsImage);
    EXPECT_EQ(inkBox(image(), QRect(0, kTop, 300, 20)), heading.translated(0, kTop));
    ASSERT_FALSE(lined.empty());
    for (const Rect& r : lined) {
        if (r.Left() < 300) {
            EXPECT_LE(r.Left(), g.iInset() + 1) << "a line within the picture";
        }
    }
}

TEST_F(Lifted, HostsPictureIsTakenAsItIs)
{
    const auto own = std::make_shared<Picture>(7, 9);
    QList<int> raisedWith;
    g.RenderDraggedRows = [&](const QList<int>& rows) {
        raisedWith = rows;
        return own;
    };
    g.rowDrag.DraggingRows = { 2, 3 };
    g.Render_DraggingRows(true);
    EXPECT_EQ(g.rowDrag.DraggingRowsImage, own);
    EXPECT_EQ(raisedWith, (QList<int> { 2, 3 }));

    // Nothing lifted outside cell selection: the host is still asked; without its picture there is none.
    g.RenderDraggedRows = [&](const QList<int>& rows) {
        raisedWith = rows;
        return std::shared_ptr<Picture>();
    };
    g.rowDrag.DraggingRows.clear();
    g.Render_DraggingRows(false);
    EXPECT_TRUE(raisedWith.isEmpty());
    EXPECT_FALSE(g.rowDrag.DraggingRowsImage);
}

TEST_F(Lifted, CellSelectionShowsTheCellOrACardOfTheSelection)
{
    g.settings.mCellSelectionMode = true;
    g.settings.mSelectionType = RowSelectionTypes::Multiple;
    source().Selected(3, 1, true);
    selectionChanges = 0;
    g.Render_DraggingRows(false);
    ASSERT_TRUE(g.rowDrag.DraggingRowsImage);
    QImage drawn = image();
    // The cell as the row renderer draws it: a point taller, for the line below.
    EXPECT_EQ(drawn.size(), QSize(200, 20 + 1 + kTop + kBottom));
    EXPECT_FALSE(hasColor(drawn, drawn.rect(), kHighlight, 40));
    EXPECT_TRUE(source().Selected(3, 1));
    EXPECT_EQ(selectionChanges, 0);

    // Several cells: their text on a card, which never grows past 2000 points.
    source().CellValueAssign(4, 1, QString(400, QLatin1Char('W')));
    source().Selected(4, 1, true);
    g.Render_DraggingRows(false);
    ASSERT_TRUE(g.rowDrag.DraggingRowsImage);
    drawn = image();
    EXPECT_EQ(drawn.width(), 2000);
    EXPECT_TRUE(hasColor(drawn, QRect(0, 0, 200, 40), kText, 60));
}

TEST(DraggedRowsImage, ShowsTheViewsStretchWithTheLockedColumnsAtTheLeft)
{
    RowPaintWindow w;
    tbDataSource& source = *w.grid->iDataSource;
    for (int i = 0; i < 6; ++i)
        source.AddColumn(QString());
    fillRows(source, 10);
    source.RowHeight(2, 30);
    w.grid->iColumnWidths(QStringLiteral("100,100,100,100,100,100"));
    w.grid->iLockedColumnCount(1);
    w.settle();
    w.grid->ScrollPositionX(250);
    std::map<std::pair<int, int>, Rect> lined;
    w.grid->GridlinePaint = [&](Graphics&, int row, int column, const Rect& r) {
        lined[{ row, column }] = r;
        return true;
    };
    w.grid->rowDrag.DraggingRows = { 2, 5 };
    w.grid->Render_DraggingRows(false);
    ASSERT_TRUE(w.grid->rowDrag.DraggingRowsImage);
    const QImage image = w.grid->rowDrag.DraggingRowsImage->image();
    // The rows' colours at 80 % opacity.
    const auto shows = [&](int x, int y, QRgb colour) {
        const QColor p = image.pixelColor(x, kTop + y);
        return std::abs(p.red() - qRed(colour)) <= 3 && std::abs(p.green() - qGreen(colour)) <= 3
            && std::abs(p.blue() - qBlue(colour)) <= 3 && std::abs(p.alpha() - 204) <= 3;
    };
    for (const auto& [row, y] : { std::pair { 2, 5 }, std::pair { 5, 35 } }) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_TRUE(shows(50, y, w.grid->colourOfRow(row, true))) << "the locked column";
        EXPECT_TRUE(shows(150, y, w.grid->colourOfRow(row)));
        EXPECT_TRUE(shows(299, y, w.grid->colourOfRow(row)));
    }
    // Two segments of the view's width from the dragged rows' cache, each row's and each once.
    int segments = 0;
    for (const RowColourGrid::Render& r : w.grid->renders) {
        if (r.firstColumn == 0 && r.lastColumn == 0)
            continue; // the locked part
        EXPECT_TRUE(r.x == 0 || r.x == 300) << r.x;
        ++segments;
    }
    EXPECT_EQ(segments, 4);
    // Cells lined where they are drawn: the locked column at the left, the others moved by the scroll.
    const auto at = [&](int row, int column) {
        const Rect r = lined[{ row, column }];
        return std::pair { int(r.Left()), int(r.Top()) };
    };
    EXPECT_EQ(at(5, 0), (std::pair { 0, 30 }));
    EXPECT_EQ(at(2, 2), (std::pair { -50, 0 }));
    EXPECT_EQ(at(5, 3), (std::pair { 50, 30 }));
    EXPECT_FALSE(lined.contains({ 2, 1 })) << "a column out of view has no lines";
    EXPECT_EQ(w.grid->maps->rendered_DraggingRows.size(), 2u);
}

TEST(DraggedRowsImage, FailureEndsThePictureWhereItGot)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 10);
    w.settle();
    w.grid->iDataSource->Selected(1, true);
    ExceptionReports reports;
    w.grid->onRender = [] { throw OutOfBoundsException(QStringLiteral("row picture")); };
    w.grid->rowDrag.DraggingRows = { 1, 2 };
    ASSERT_NO_THROW(w.grid->Render_DraggingRows(true));
    // The bare picture: neither faded nor shadowed.
    ASSERT_TRUE(w.grid->rowDrag.DraggingRowsImage);
    EXPECT_EQ(int(w.grid->rowDrag.DraggingRowsImage->pointHeight()), 2 * w.grid->RowHeightBase(1, true));
    EXPECT_EQ(w.grid->iDataSource->SelectedRows(false), (QList<int> { 1 }));
#ifdef NDEBUG
    EXPECT_TRUE(reports.reports().isEmpty());
#else
    EXPECT_EQ(reports.reports().size(), 1);
#endif
}

// Rows cut off at the screen's height are counted by a badge at the pointer's height in the picture,
// which is in view wherever the picture goes: inside the grid it hangs from the pointer (however far
// down the rows the pointer took them), outside it is centred on the pointer.
TEST_F(Lifted, TheCountOfRowsCutOffShowsAtThePointer)
{
    tbDataSource& s = source();
    for (const int row : { 3, 4, 5 })
        s.RowHeight(row, 5000);
    g.AdjustScrollingLayerSize();
    g.rowDrag.DraggingRows = { 3, 4, 5 };
    g.Render_DraggingRows(false);
    ASSERT_TRUE(g.rowDrag.DraggingRowsImage);
    const int inner = image().height() - kTop - kBottom;
    ASSERT_LT(inner, 15000) << "the picture is cut";
    struct Case {
        const char* name;
        bool wide;
        bool out;
        int offset; // pointer to the picture's top, as the lift measured it
        int line; // where the pointer lies in the image
    };
    const Case cases[] = {
        { "inside the grid", false, false, inner / 10, inner / 10 },
        { "inside the grid, far down the rows", false, false, inner * 3 / 4, inner * 3 / 4 },
        { "taken out of the grid", false, true, inner / 10, kTop + inner / 2 },
        { "dragged out from the start", true, false, inner / 10, kTop + inner / 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.rowDrag.DragReorderYOffset = c.offset;
        g.rowDrag.DragIsOut = c.out;
        g.Render_DraggingRows(c.wide);
        ASSERT_TRUE(g.rowDrag.DraggingRowsImage);
        const QImage drawn = keepTestImage(image());
        int top = drawn.height(), bottom = -1;
        for (int y = 0; y < drawn.height(); ++y) {
            if (hasColor(drawn, QRect(0, y, 80, 1), Color(0x00D03030u))) {
                top = std::min(top, y);
                bottom = y;
            }
        }
        ASSERT_GE(bottom, 0) << "a badge is drawn";
        EXPECT_LE(top, c.line);
        EXPECT_GE(bottom, c.line);
    }
    g.rowDrag.DragIsOut = false;
}
