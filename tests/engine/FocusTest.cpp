// The grid gaining and losing the keyboard focus as the window moves it: the host's events, the repaint
// in the look of the new focus state, a heading drag that the loss ends, and keys released.
#include "GridInput.h"
#include "Picture.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Focus : testing::Test {
    Focus()
    {
        field = new QLineEdit(&in.w.view.window);
        field->setGeometry(0, 250, 100, 20);
        g.FocusReceived = [this] { heard << QStringLiteral("FocusReceived"); };
        g.FocusLost = [this] { heard << QStringLiteral("FocusLost"); };
        g.KeyUp = [this](const QString& key) { heard << QStringLiteral("KeyUp ") + key; };
        in.show();
        field->setFocus();
        in.finish();
        heard.clear();
    }

    // Declared first: the grid's events may still be raised while it is destroyed.
    QStringList heard;
    InputGrid in { 20 };
    ProbeGrid& g = in.g;
    QLineEdit* field = nullptr;
};

TEST_F(Focus, GainAndLossAreHeardAndRepainted)
{
    g.resetProbes();
    g.setFocus();
    EXPECT_EQ(g.RowCacheFocusState(), 0);
    EXPECT_GE(g.refreshes, 1);
    g.resetProbes();
    field->setFocus();
    EXPECT_EQ(g.RowCacheFocusState(), 1);
    EXPECT_GE(g.refreshes, 1);
    EXPECT_EQ(heard, (QStringList { "FocusReceived", "FocusLost" }));
}

TEST_F(Focus, LosingTheFocusEndsAHeadingDrag)
{
    g.setFocus();
    g.columnDrag.ColumnDraggingIndex = 2;
    g.columnDrag.LastHeadingColumnMouseDown = 2;
    g.columnDrag.ColumnDragImage = std::make_shared<Picture>(10, 10);
    field->setFocus();
    EXPECT_EQ(g.columnDrag.ColumnDraggingIndex, -1);
    EXPECT_EQ(g.columnDrag.LastHeadingColumnMouseDown, -1);
    // The overlay no longer draws a dragged column that no release would take away.
    EXPECT_FALSE(g.columnDrag.ColumnDragImage);
}

TEST_F(Focus, KeysReleasedAreHeard)
{
    g.setFocus();
    heard.clear();
    QTest::keyRelease(&g, Qt::Key_A);
    QTest::keyRelease(&g, Qt::Key_Down);
    EXPECT_EQ(heard, (QStringList { "KeyUp a", QStringLiteral("KeyUp ") + QChar(31) }));
}

} // namespace
