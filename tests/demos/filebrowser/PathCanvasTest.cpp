#include "PathCanvas.h"

#include "DesktopWindow.h"
#include "FileBrowserFixture.h"
#include "TestSupport.h"

#include <QMouseEvent>
#include <QTest>

namespace {

std::vector<double> lefts(const std::vector<QRectF>& rects)
{
    std::vector<double> result;
    for (const QRectF& r : rects)
        result.push_back(r.left());
    return result;
}

} // namespace

TEST(PathCanvasTest, LabelsOverlapByTenUntilTheyMustBePushedTogether)
{
    const struct {
        const char* what;
        std::vector<double> widths;
        int width;
        std::vector<double> lefts;
    } cases[] = {
        { "one label", { 30 }, 500, { 0 } },
        { "one label, narrow bar", { 300 }, 100, { 0 } },
        { "a short path fits", { 10, 20, 30 }, 500, { 0, 20, 50 } },
        // lastWidth 120: the ramp gives 80 / 3 per label, truncated.
        { "a long path ends at the right edge", { 100, 100, 100, 100 }, 200, { 0, 26, 53, 80 } },
        // The ramp is negative: the last label starts left of the bar and still ends at its right edge.
        { "a bar narrower than the last label", { 50, 200 }, 100, { 0, -120 } },
    };
    for (const auto& c : cases) {
        const std::vector<QRectF> rects = computePathLabelRects(c.widths, c.width, 16);
        EXPECT_EQ(lefts(rects), c.lefts) << c.what;
        for (size_t k = 0; k < rects.size(); ++k) {
            EXPECT_EQ(rects[k].width(), c.widths[k] + 20) << c.what;
            EXPECT_EQ(rects[k].height(), 16) << c.what;
        }
    }
    EXPECT_TRUE(computePathLabelRects({}, 100, 16).empty());
}

TEST(PathCanvasTest, TheHighlightStaysOnItsLabelWhereTheNextCoversIt)
{
    // Labels at 0..30, 20..60, 50..100.
    const std::vector<QRectF> rects = computePathLabelRects({ 10, 20, 30 }, 500, 16);
    const struct {
        const char* what;
        int hover;
        double x;
        int found;
    } cases[] = {
        { "entering the covered part from outside: the later label", -1, 25, 1 },
        { "moving onto the covered part: the first keeps it", 0, 25, 0 },
        { "inside one label", -1, 5, 0 },
        { "on the last", 1, 70, 2 },
        { "right of every label", 2, 150, -1 },
        { "a stale highlight past the labels counts as none", 7, 25, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(locatePathLabel(rects, c.hover, c.x, 8), c.found) << c.what;
    EXPECT_EQ(locatePathLabel(rects, -1, 5, 16), -1); // below the bar
}

struct PathBar : TemporaryTree {
    PathBar()
    {
        QDir().mkpath(path("a/b"));
        window.resize(600, 40);
        bar = new PathCanvas(&window);
        bar->setGeometry(0, 10, 600, 16);
        bar->Action = [this](const std::shared_ptr<FolderItem>& folder) { actions << folder->NativePath(); };
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, patienceMilliseconds));
        bar->Root(std::make_shared<FolderItem>(path("a/b")));
        // The window's pending paints and the bar's repaint are delivered.
        QCoreApplication::processEvents();
    }
    QImage render()
    {
        QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bar->render(&image, {}, {}, QWidget::DrawChildren);
        return keepTestImage(image);
    }
    // A move without a button, straight to the bar: Qt drops a synthetic move to where it believes the
    // pointer already is.
    void moveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), bar->mapToGlobal(QPointF(at)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
    }
    // A point of the label that no later label covers.
    QPoint middleOf(int label) const { return QPoint(int(bar->labelRects()[label].left()) + 4, 8); }

    DesktopWindow window;
    PathCanvas* bar = nullptr;
    QStringList actions;
};

TEST_F(PathBar, TheChainRunsFromTheRootToTheFolderAndAPressOnALabelNamesItsFolder)
{
    const auto& path = bar->path();
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front()->NativePath(), "/");
    EXPECT_EQ(path.back()->NativePath(), this->path("a/b"));
    render();
    ASSERT_EQ(bar->labelRects().size(), path.size());

    // A press with no label highlighted raises nothing.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(590, 8));
    EXPECT_TRUE(actions.isEmpty());

    moveTo(middleOf(0));
    EXPECT_EQ(bar->hoverItem(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, middleOf(0));
    const int last = int(path.size()) - 1;
    moveTo(middleOf(last));
    QTest::mouseClick(bar, Qt::LeftButton, {}, middleOf(last));
    EXPECT_EQ(actions, (QStringList { "/", this->path("a/b") }));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    EXPECT_EQ(bar->hoverItem(), -1);
}

TEST_F(PathBar, AShorterRootUnderAStaleHighlightDrawsAndPressesNothingOutOfRange)
{
    render();
    const int last = int(bar->path().size()) - 1;
    moveTo(middleOf(last));
    ASSERT_EQ(bar->hoverItem(), last);
    bar->Root(std::make_shared<FolderItem>("/"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, middleOf(last));
    EXPECT_TRUE(actions.isEmpty());
    render();
    EXPECT_EQ(bar->labelRects().size(), 1u);
}

TEST_F(PathBar, LabelsAreWhiteWithAFaintOutlineAndTheHighlightedOneIsOutlinedInBlue)
{
    const QImage plain = render();
    const QRectF first = bar->labelRects()[0];
    const QRectF last = bar->labelRects().back();
    EXPECT_EQ(plain.pixelColor(int(first.left()) + 4, 8), QColor(Qt::white));
    // Right of the last label the bar is transparent.
    EXPECT_EQ(plain.pixelColor(int(last.right()) + 10, 8).alpha(), 0);
    // The top edge of a label in the middle of its width: black at about 34 / 255 over white.
    const QColor edge = plain.pixelColor(int(last.center().x()), 0);
    EXPECT_GT(edge.red(), 180);
    EXPECT_LT(edge.red(), 250);
    EXPECT_EQ(edge.red(), edge.blue());

    moveTo(middleOf(int(bar->path().size()) - 1));
    const QImage hovered = render();
    const QColor blue = hovered.pixelColor(int(last.center().x()), 0);
    EXPECT_GT(blue.blue(), blue.red() + 50);
}
