// The translucent heading on a shown grid, as a user sees it: the rows scrolled under the heading show
// through it blurred and tinted, the headings stay sharp over them, and the headings take clicks as
// before. What the window shows through any sequence of gestures is the frame tests' (TabulonBandsFrame).
#include "ControlFixture.h"

#include <QTest>
#include <algorithm>
#include <cstdlib>

namespace {
// The largest step of any colour channel between neighbouring pixels of the rectangle.
int largestStep(const QImage& image, const QRect& r)
{
    int step = 0;
    for (int y = r.top(); y < r.bottom(); ++y) {
        for (int x = r.left(); x < r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            for (const QRgb q : { image.pixel(x + 1, y), image.pixel(x, y + 1) })
                step = std::max({ step, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return step;
}
} // namespace

TEST(TabulonTranslucentHeading, RowsUnderTheHeadingShowThroughItBlurredUnderSharpHeadings)
{
    GridWindow w(400, 300);
    Tabulon& g = *w.grid;
    g.HasHeading(true);
    g.HeaderHeight(20);
    g.DefaultRowHeight(20);
    fillGrid(g, 60, 3);
    // Over column 2 the band shows nothing but what lies under it.
    g.HeaderAt(2, QString());
    g.EnableVibrantHeader();
    g.EnableVibrantHeader();
    for (int c = 0; c < 3; ++c)
        g.CellBackgroundColorAt(5, c, Color::RGB(255, 0, 0));
    w.settle();
    ASSERT_EQ(g.Calculate_HeadingSpace(true), 20);
    // Inside the band, clear of the heading's lines.
    const auto overColumn = [&](int c) {
        const QRect cell = g.CalculateRectForCellAt(0, c).toQRectF().toRect();
        return QRect(cell.left() + 4, 2, cell.width() - 8, 15);
    };
    const QImage clear = gridOnScreen(w);
    // In the image's pixels, at any device pixel ratio.
    const double ratio = clear.devicePixelRatio();
    const auto inPixels = [ratio](const QRect& r) {
        return QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toRect();
    };
    const QRect overColumn0 = inPixels(overColumn(0)), overColumn2 = inPixels(overColumn(2));
    const QRgb nothingUnder = clear.pixel(overColumn2.center());
    EXPECT_LT(std::abs(qRed(nothingUnder) - qBlue(nothingUnder)), 10);

    // Row 5, red with its texts in black, lies wholly under the heading.
    g.ScrollPositionY(120);
    w.pass(50);
    const QImage shown = keepTestImage(gridOnScreen(w));
    const QRgb tinted = shown.pixel(overColumn2.center());
    EXPECT_GT(qRed(tinted) - qBlue(tinted), 30) << "the red row tints the band";
    EXPECT_GT(qRed(tinted) + qGreen(tinted) + qBlue(tinted), 3 * 128) << "under a light tint";
    EXPECT_LT(largestStep(shown, overColumn2), 40) << "the row's text is blurred away";
    EXPECT_GT(largestStep(shown, overColumn0), 120) << "the heading's caption is sharp";
    EXPECT_EQ(shown, gridRepainted(w));

    // The heading takes a click as before: column B sorts, its texts as texts ("10,1" after "1,1").
    const QPoint onB(overColumn(1).center().x(), 10);
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, g.mapTo(&w.window, onB));
    w.pass(200);
    EXPECT_EQ(g.CellTextAt(2, 1), QStringLiteral("10,1"));
    EXPECT_EQ(gridOnScreen(w), gridRepainted(w));
}
