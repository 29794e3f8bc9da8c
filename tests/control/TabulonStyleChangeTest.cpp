// A change of the grid's style reaches the controls it draws: its check boxes and its heading take the
// new style's look at once.
#include "ControlFixture.h"

#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A grid with a column of check boxes, some checked, under a heading.
void fillWithControls(Tabulon& g)
{
    g.HasHeading(true);
    fillGrid(g, 12, 3);
    g.ColumnTypeAt(1, Tabulon::CellTypes::CheckBox);
    for (int r = 0; r < 12; r += 2)
        g.CellCheckBoxValueAt(r, 1, true);
}

// The grid shown under one style and then given another draws what a grid shown under the other from
// the start draws.
TEST(TabulonStyleChange, TheGridDrawsItsControlsInItsNewStyle)
{
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(windows);
    QImage fromTheStart;
    {
        GridWindow w;
        w.grid->setStyle(windows.get());
        fillWithControls(*w.grid);
        w.settle();
        fromTheStart = keepTestImage(gridOnScreen(w));
    }
    GridWindow w;
    fillWithControls(*w.grid);
    w.settle();
    const QImage before = gridOnScreen(w);
    int themeChanges = 0;
    w.grid->ThemeChanged = [&] { ++themeChanges; };
    w.grid->setStyle(windows.get());
    w.pass(100);
    EXPECT_NE(before, fromTheStart);
    EXPECT_EQ(keepTestImage(gridOnScreen(w)), fromTheStart);
    EXPECT_EQ(themeChanges, 1);
}

} // namespace
