// The grid view hit test: wheel and gestures to the scroll view, other events to the grid, a mouse button
// over a container cell to the control under it, once per event serial; a drag of cells keeps the
// press for the grid.
#include "CellPaintFixture.h"
#include "editing/CellContainer.h"

#include <QPushButton>

namespace {

using TarvoTabulon::CellContainer;
using Receiver = tbTabulonInternals::GridViewHit::Receiver;

struct GridViewHitTest : CellPaint {
    GridViewHitTest()
    {
        container->resize(60, 16);
        button->setGeometry(40, 0, 20, 16);
        button->setFocusPolicy(Qt::StrongFocus);
        g.iCellContainer(0, 1, container);
        // The container live over its cell, as placing it there leaves it.
        cell = g.Calculate_RectFromCell(0, 1, false, true);
        container->setGeometry(int(cell.left()), int(cell.top()), int(cell.width()), int(cell.height()));
        container->Row = 0;
        container->Column = 1;
        container->Enabled(true);
        g.editing.ActiveContainer = container;
        g.editing.ActiveContainerCell = Pair { 0, 1 };
    }
    tbTabulonInternals::GridViewHit press(quint64 serial, double dx, Qt::MouseButton button = Qt::LeftButton)
    {
        return g.HitTest64(QEvent::MouseButtonPress, button, cell.left() + dx, cell.top() + 8, serial);
    }

    CellContainer* container = new CellContainer;
    QPushButton* button = new QPushButton(QStringLiteral("Go"), container);
    TarvoGeometry::DoubleRect cell;
};

TEST_F(GridViewHitTest, EventsOtherThanButtonsGoStraightOn)
{
    const auto wheel = g.HitTest64(QEvent::Wheel, Qt::NoButton, 10, 10, 1);
    EXPECT_EQ(wheel.receiver, g.MyScrollView ? Receiver::ScrollView : Receiver::Nothing);
    const auto move = g.HitTest64(QEvent::MouseMove, Qt::NoButton, cell.left() + 50, cell.top() + 8, 2);
    EXPECT_EQ(move.receiver, Receiver::Grid);
    EXPECT_EQ(move.widget, &g);
    EXPECT_FALSE(container->KeepFocus);
}

TEST_F(GridViewHitTest, APressReachesTheControlOnceForEachEvent)
{
    const auto hit = press(101, 50);
    EXPECT_EQ(hit.receiver, Receiver::Control);
    EXPECT_EQ(hit.widget, button);
    EXPECT_TRUE(container->KeepFocus);
    EXPECT_TRUE(button->hasFocus() || !g.window()->isActiveWindow()) << "a left press focuses the control";
    // The same event asked about again: the grid, nothing placed again.
    container->KeepFocus = false;
    EXPECT_EQ(press(101, 50).receiver, Receiver::Grid);
    EXPECT_FALSE(container->KeepFocus);
    // Outside every control of the container: the container itself.
    const auto beside = press(102, 10, Qt::RightButton);
    EXPECT_EQ(beside.receiver, Receiver::Container);
    EXPECT_EQ(beside.widget, container);
}

TEST_F(GridViewHitTest, ADragOfCellsKeepsThePress)
{
    g.pointer.LastDragCell = Pair { 0, 0 };
    EXPECT_EQ(press(201, 50).receiver, Receiver::Grid);
    g.pointer.LastDragCell.reset();
    EXPECT_EQ(press(202, 50).receiver, Receiver::Control);
}

} // namespace
