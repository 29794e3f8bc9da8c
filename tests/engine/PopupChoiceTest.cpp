// A popup cell's choice applied by index: the events and their order, the option chosen already, the
// host taking the choice, the column's list copied into the cell, and a cell without a list.
#include "DataSource.h"
#include "GridInput.h"
#include "OptionList.h"

#include <gtest/gtest.h>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;

struct PopupChoice : testing::Test {
    PopupChoice()
    {
        in.show();
        columnList = std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "zero", "one", "two" });
        g.iDataSource->Column(1)->Type = CellTypes::PopupMenu;
        g.iColumnOptionList(1, columnList);
        g.CellPopupMenuAction = [this](const std::shared_ptr<TarvoTabulon::OptionList>& list, int row, int column) {
            heard << QStringLiteral("popup %1 %2 index %3").arg(row).arg(column).arg(list->Index);
            return takeChoice;
        };
        g.CellTextChange = [this](int row, int column) { heard << QStringLiteral("text %1 %2").arg(row).arg(column); };
        g.CellAction = [this](int row, int column) { heard << QStringLiteral("action %1 %2").arg(row).arg(column); };
        g.Change = [this] { heard << QStringLiteral("Change"); };
    }

    // Declared first: the grid's events may still be raised while it is destroyed.
    QStringList heard;
    InputGrid in { 10 };
    ProbeGrid& g = in.g;
    std::shared_ptr<TarvoTabulon::OptionList> columnList;
    bool takeChoice = false;
};

TEST_F(PopupChoice, AChoiceIsStoredAndReportedInOrder)
{
    g.pointer.LastClickedPopup = Pair { 4, 1 };
    g.doRaisePopupMenuAction(4, 1, 2);
    EXPECT_FALSE(g.pointer.LastClickedPopup);
    EXPECT_EQ(heard, (QStringList { "popup 4 1 index 2", "text 4 1", "action 4 1" }));
    in.finish();
    EXPECT_EQ(heard.count(QStringLiteral("Change")), 1);
    EXPECT_EQ(g.iCellValue(4, 1, {}).toInt(), 2);
    // The cell took a copy of the column's list: the column and the other cells keep their choice.
    EXPECT_EQ(columnList->Index, 0);
    EXPECT_EQ(g.iCellOptionList(5, 1)->Index, 0);
    EXPECT_EQ(g.iCellOptionList(4, 1)->Index, 2);
}

TEST_F(PopupChoice, TheOptionChosenAlreadyChangesNothing)
{
    g.doRaisePopupMenuAction(4, 1, 0);
    in.finish();
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(PopupChoice, TheHostMayTakeTheChoice)
{
    takeChoice = true;
    const QVariant before = g.iCellValue(4, 1, {});
    g.doRaisePopupMenuAction(4, 1, 1);
    in.finish();
    EXPECT_EQ(heard, (QStringList { "popup 4 1 index 1" }));
    EXPECT_EQ(g.iCellOptionList(4, 1)->Index, 1);
    EXPECT_EQ(g.iCellValue(4, 1, {}), before);
}

TEST_F(PopupChoice, ACellWithoutAListOrARowPastTheEndIsLeftAlone)
{
    g.doRaisePopupMenuAction(4, 2, 1);
    g.doRaisePopupMenuAction(40, 1, 1);
    in.finish();
    EXPECT_TRUE(heard.isEmpty());
}

} // namespace
