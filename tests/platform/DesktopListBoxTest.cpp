#include "DesktopListBox.h"

#include "ControlFixture.h"
#include "Exceptions.h"

#include <QHeaderView>
#include <QTableView>

namespace {
using Types = DesktopListBox::CellTypes;

class ListBoxTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        list = new DesktopListBox(window);
        list->Width(300);
        list->Height(200);
        list->ColumnCount(3);
        list->HasHeader(true);
        list->InitialValue(QStringLiteral("ColA\tColB\tColC\rtest1\ttest2\ttest3"));
        settle();
    }
    QTableView* view() const { return list->findChild<QTableView*>(); }
    DesktopListBox* list = nullptr;
};

TEST_F(ListBoxTest, InitialValueGivesHeadingsAndRows)
{
    EXPECT_EQ(list->HeaderAt(2), QStringLiteral("ColC"));
    EXPECT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->CellTextAt(0, 1), QStringLiteral("test2"));
    EXPECT_EQ(list->LastAddedRowIndex(), 0);
    EXPECT_EQ(view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ColB"));

    list->HasHeader(false);
    list->InitialValue(QStringLiteral("a\tb\nc"));
    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->CellTextAt(1, 0), QStringLiteral("c"));
    EXPECT_EQ(list->CellTextAt(1, 2), QString()) << "a short line leaves its other cells empty";
}

TEST_F(ListBoxTest, RowsAreAddedChangedAndRemoved)
{
    for (int i = 0; i < 1000; ++i)
        list->AddRow({ QStringLiteral("Row%1").arg(list->RowCount()), QString::number(i) });
    EXPECT_EQ(list->RowCount(), 1001);
    EXPECT_EQ(list->LastAddedRowIndex(), 1000);
    EXPECT_EQ(list->CellTextAt(1000, 0), QStringLiteral("Row1000"));
    list->CellTextAt(3, 2, QStringLiteral("x"));
    EXPECT_EQ(view()->model()->index(3, 2).data().toString(), QStringLiteral("x"));

    struct Bad {
        int row, column;
    } bad[] = { { -1, 0 }, { 1001, 0 }, { 0, 3 }, { 0, -1 } };
    for (const Bad& b : bad) {
        EXPECT_THROW(list->CellTextAt(b.row, b.column), OutOfBoundsException) << b.row << "," << b.column;
        EXPECT_THROW(list->CellCheckBoxValueAt(b.row, b.column, true), OutOfBoundsException);
    }

    list->SelectedRowIndex(5);
    EXPECT_EQ(list->SelectedRowIndex(), 5);
    list->RemoveAllRows();
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->LastAddedRowIndex(), -1);
    EXPECT_EQ(list->SelectedRowIndex(), -1);
}

// A check-box column shows a box in every row; a click on it turns the box, and code sets it.
TEST_F(ListBoxTest, CheckBoxColumn)
{
    list->AddRow({ QStringLiteral("second") });
    list->ColumnTypeAt(0, Types::CheckBox);
    list->CellCheckBoxValueAt(1, 0, true);
    EXPECT_FALSE(list->CellCheckBoxValueAt(0, 0));
    EXPECT_TRUE(list->CellCheckBoxValueAt(1, 0));
    EXPECT_EQ(view()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(view()->model()->index(1, 1).data(Qt::CheckStateRole).isValid());

    // The box sits at the cell's left, inside its padding.
    const QRect cell = view()->visualRect(view()->model()->index(0, 0));
    QTest::mouseClick(
        view()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.topLeft() + QPoint(10, cell.height() / 2));
    EXPECT_TRUE(list->CellCheckBoxValueAt(0, 0));
}

TEST_F(ListBoxTest, SelectionFollowsTheRowSelectionType)
{
    for (int i = 0; i < 4; ++i)
        list->AddRow({ QString::number(i) });
    const auto clickRow = [this](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = view()->visualRect(view()->model()->index(row, 1));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    clickRow(1, Qt::NoModifier);
    clickRow(3, Qt::ControlModifier);
    EXPECT_EQ(view()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->SelectedRowIndex(), 3);

    list->RowSelectionType(DesktopListBox::RowSelectionTypes::Multiple);
    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(view()->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(list->SelectedRowIndex(), 1);
}
} // namespace
