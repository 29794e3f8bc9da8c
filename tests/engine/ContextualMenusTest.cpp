// Contextual clicks on a shown grid, answered by a test presenter in place of the platform's menu: the
// whole control's, a heading's and a cell's menu, the choice reported with the same cell, no menu while
// rows or a heading are dragged, and a table changed while the menu is open.
#include "DataSource.h"
#include "DesktopMenuItem.h"
#include "GridInput.h"

#include <gtest/gtest.h>

namespace {

using MenuItem = std::shared_ptr<DesktopMenuItem>;

struct ContextualMenus : testing::Test {
    ContextualMenus()
    {
        previous = setMenuPresenter([this](const MenuItem& base, QWidget*, QPoint) -> MenuItem {
            ++shown;
            if (whileOpen)
                whileOpen();
            return base->Count() > 0 ? base->MenuAt(0) : nullptr;
        });
        const auto item = [](const MenuItem& base, const QString& text) {
            base->AddMenu(std::make_shared<DesktopMenuItem>(text));
            return true;
        };
        g.ConstructContextualMenu = [this, item](const MenuItem& base, int x, int y) {
            heard << QStringLiteral("control %1 %2").arg(x).arg(y);
            return wholeControl && item(base, QStringLiteral("Control item"));
        };
        g.HeadingConstructContextualMenu = [this, item](const MenuItem& base, int column, int x, int y) {
            heard << QStringLiteral("heading %1 at %2 %3").arg(column).arg(x).arg(y);
            return item(base, QStringLiteral("Heading item"));
        };
        g.CellConstructContextualMenu = [this, item](const MenuItem& base, int row, int column, int x, int y) {
            heard << QStringLiteral("cell %1 %2 at %3 %4").arg(row).arg(column).arg(x).arg(y);
            return item(base, QStringLiteral("Cell item"));
        };
        g.ContextualMenuItemSelected = [this](const MenuItem& chosen) {
            heard << QStringLiteral("chose ") + chosen->Text();
            return true;
        };
        g.HeadingContextualMenuAction = [this](const MenuItem& chosen, int column) {
            heard << QStringLiteral("chose %1 for heading %2").arg(chosen->Text()).arg(column);
            return true;
        };
        g.CellContextualMenuAction = [this](const MenuItem& chosen, int row, int column) {
            heard << QStringLiteral("chose %1 for %2 %3").arg(chosen->Text()).arg(row).arg(column);
            return true;
        };
        in.show();
    }
    ~ContextualMenus() override { setMenuPresenter(previous); }
    QStringList rightClick(QPoint at)
    {
        heard.clear();
        in.click(at, Qt::RightButton);
        return heard;
    }

    // Declared first: the grid's events may still be raised while it is destroyed.
    QStringList heard;
    InputGrid in { 20 };
    ProbeGrid& g = in.g;
    MenuPresenter previous;
    bool wholeControl = false;
    int shown = 0;
    std::function<void()> whileOpen;
};

TEST_F(ContextualMenus, ACellsMenuReportsTheCellItsCornerAndTheChoice)
{
    g.FocusedCell(Pair { 7, 0 });
    g.iDataSource->Selected(7, true);
    // Row 3 lies at 80 under the heading, column 1 at 60: the corner, wherever the click falls in the cell.
    EXPECT_EQ(rightClick(QPoint(70, 85)),
        (QStringList { "control 70 85", "cell 3 1 at 60 80", "chose Cell item for 3 1" }));
    EXPECT_EQ(rightClick(QPoint(115, 98)),
        (QStringList { "control 115 98", "cell 3 1 at 60 80", "chose Cell item for 3 1" }));
    // The click moved neither the focus nor the selection.
    EXPECT_EQ(g.FocusedCell(), (Pair { 7, 0 }));
    EXPECT_EQ(g.iSelectedRows(), QList<int> { 7 });
}

TEST_F(ContextualMenus, TheWholeControlsMenuComesFirst)
{
    wholeControl = true;
    EXPECT_EQ(rightClick(QPoint(70, 85)), (QStringList { "control 70 85", "chose Control item" }));
}

TEST_F(ContextualMenus, AHeadingsMenuReportsItsColumn)
{
    EXPECT_EQ(rightClick(QPoint(150, 10)),
        (QStringList { "control 150 10", "heading 2 at 150 10", "chose Heading item for heading 2" }));
    // Without a heading the same place is a cell.
    g.iHasHeading(false);
    in.finish();
    EXPECT_EQ(rightClick(QPoint(150, 10)),
        (QStringList { "control 150 10", "cell 0 2 at 120 0", "chose Cell item for 0 2" }));
}

TEST(ContextualMenusOnAnEmptyGrid, AHeadingIsFoundWithoutRows)
{
    QStringList heard;
    InputGrid in { 0 };
    const MenuPresenter previous = setMenuPresenter([](const MenuItem&, QWidget*, QPoint) { return nullptr; });
    in.g.HeadingConstructContextualMenu = [&](const MenuItem&, int column, int, int) {
        heard << QStringLiteral("heading %1").arg(column);
        return false;
    };
    in.g.CellConstructContextualMenu = [&](const MenuItem&, int row, int column, int x, int y) {
        heard << QStringLiteral("cell %1 %2 at %3 %4").arg(row).arg(column).arg(x).arg(y);
        return false;
    };
    in.show();
    in.click(QPoint(200, 10), Qt::RightButton);
    in.click(QPoint(200, 100), Qt::RightButton);
    EXPECT_EQ(heard, (QStringList { "heading 3", "cell -1 -1 at 200 100" }));
    setMenuPresenter(previous);
}

TEST_F(ContextualMenus, NoMenuWhileRowsOrAHeadingAreDragged)
{
    g.rowDrag.DraggingRows = { 3 };
    EXPECT_TRUE(rightClick(QPoint(70, 85)).isEmpty());
    g.rowDrag.DraggingRows.clear();
    g.columnDrag.ColumnDraggingIndex = 1;
    EXPECT_TRUE(rightClick(QPoint(70, 85)).isEmpty());
    EXPECT_EQ(shown, 0);
}

// The menu runs while the table changes under it: the choice follows its row, and a row gone hears none.
TEST_F(ContextualMenus, TheChoiceFindsItsCellAfterTheMenusOwnEventLoop)
{
    whileOpen = [this] { g.iDataSource->RemoveRow(0); };
    EXPECT_EQ(rightClick(QPoint(70, 85)), (QStringList { "control 70 85", "cell 3 1 at 60 80", "chose Cell item for 2 1" }));
    whileOpen = [this] { g.iDataSource->RemoveRow(3); };
    EXPECT_EQ(rightClick(QPoint(70, 85)), (QStringList { "control 70 85", "cell 3 1 at 60 80" }));
}

} // namespace
