// The cell members: numbers outside the table, values and texts, option lists that are copies, check
// boxes that spread or not, and the cell's place on the screen.
#include "ControlFixture.h"
#include "Exceptions.h"
#include "OptionList.h"
#include "Picture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using T = Tabulon;

struct CellGrid : FilledGrid<6, 3> {
    // Every text and attribute a write could have reached.
    QString state()
    {
        QStringList s;
        for (int r = 0; r < g.ListCount(); ++r) {
            for (int c = 0; c < g.iColumnCount(); ++c)
                s << g.CellTextAt(r, c) + QString::number(g.CellBoldAt(r, c)) + g.CellTagAt(r, c).toString()
                        + QString::number(qint64(g.CellTypeAt(r, c)));
        }
        return s.join(',');
    }
};

struct OutsideWrite {
    const char* member;
    bool raises; // a row outside the rows fails; a column outside the columns never does
    std::function<void(Tabulon&, int row, int column)> write;
};

// clang-format off
#define WRITE(Member, raises, value) OutsideWrite { #Member, raises, [](Tabulon& g, int r, int c) { g.Member(r, c, value); } }
// clang-format on

const std::vector<OutsideWrite>& outsideWrites()
{
    static const auto options = std::make_shared<TarvoTabulon::OptionList>(-1, QStringList { "a" });
    static const auto picture = std::make_shared<Picture>(2, 2);
    static const std::vector<OutsideWrite> writes = {
        WRITE(CellTextAt, false, QString("x")),
        WRITE(Cell, false, QVariant("x")),
        WRITE(CellValueAtAssign, false, QVariant(1)),
        WRITE(CellTagAt, false, QVariant(1)),
        WRITE(CellHelpTagAt, false, QString("h")),
        WRITE(CellCueTextAt, false, QString("c")),
        WRITE(CellFormatStringAt, false, QString("0")),
        WRITE(CellOptionListAt, false, options),
        WRITE(CellPictureAt, false, picture),
        WRITE(CellContainerAt, false, nullptr),
        WRITE(CellBoldAt, true, true),
        WRITE(CellBold, true, true),
        WRITE(CellItalicAt, true, true),
        WRITE(CellFontNameAt, true, QString("Serif")),
        WRITE(CellFontSizeAt, true, 20),
        WRITE(CellTextColorAt, true, Color(0x00FF0000u)),
        WRITE(CellAlignmentAt, true, T::Alignments::Right),
        WRITE(CellAlignment, true, qint64(3)),
        WRITE(CellVerticalAlignmentAt, true, T::Alignments::Top),
        WRITE(CellTextWrapModeAt, true, T::TextWrapModes::Wrap),
        WRITE(CellBackgroundColorAt, true, Color(0x00FF0000u)),
        WRITE(CellBorderColorAt, true, Color(0x00FF0000u)),
        WRITE(CellBorderTopAt, true, T::BorderStyles::ThinSolid),
        WRITE(CellTypeAt, true, T::CellTypes::CheckBox),
        WRITE(CellCheckBoxValueAt, true, true),
        WRITE(CellCheckBoxEnabledAt, true, false),
        WRITE(CellCheckBoxStateAt, true, T::CheckboxStates::Checked),
        WRITE(CellColumnSpanAt, true, 2),
        WRITE(CellRowSpanAt, true, 2),
    };
    return writes;
}

TEST_F(CellGrid, AWriteOutsideTheTableDoesNothingOrNamesTheRow)
{
    const QString before = state();
    for (const OutsideWrite& write : outsideWrites()) {
        SCOPED_TRACE(write.member);
        for (const int row : { 6, 99, -2 }) {
            if (!write.raises) {
                EXPECT_NO_THROW(write.write(g, row, 0));
                continue;
            }
            try {
                write.write(g, row, 0);
                ADD_FAILURE() << "row " << row << " passed";
            } catch (const OutOfBoundsException& e) {
                EXPECT_TRUE(e.Message().contains(QString::number(row))) << e.Message().toStdString();
            }
        }
        for (const int column : { 3, 50, -2 })
            EXPECT_NO_THROW(write.write(g, 2, column));
    }
    EXPECT_EQ(state(), before);
}

TEST_F(CellGrid, AReadOutsideTheTableAnswersTheEmptyValue)
{
    g.CellBoldAt(5, 2, true);
    for (const auto& [row, column] : { std::pair { 6, 0 }, { -1, 0 }, { 0, 3 }, { 0, -3 } }) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(row).arg(column).toStdString());
        EXPECT_FALSE(g.CellBoldAt(row, column));
        EXPECT_EQ(g.CellValueAt(row, column, "default"), "default");
        EXPECT_TRUE(g.CellTagAt(row, column).isNull());
        EXPECT_EQ(g.CellTextWrapModeAt(row, column), T::TextWrapModes::Default);
        EXPECT_EQ(g.CellTextColorAt(row, column), Colors::Unset);
        EXPECT_EQ(g.CellOptionListAt(row, column), nullptr);
        EXPECT_FALSE(g.CellCheckboxBoundsAt(row, column).has_value());
        EXPECT_EQ(g.CalculateRectForCellAt(row, column), Rect());
    }
    EXPECT_EQ(g.CellTextAt(6, 0), "");
    EXPECT_EQ(g.CellTextAt(0, 3), "");
}

// Row -1 and column -1 of the text members stand for a whole column and a whole row.
TEST_F(CellGrid, TextsOfAWholeRowOrColumn)
{
    EXPECT_EQ(g.CellTextAt(2, -1), "2,0\t2,1\t2,2");
    EXPECT_EQ(g.CellTextAt(-1, 1), "0,1\n1,1\n2,1\n3,1\n4,1\n5,1");
    g.CellTextAt(3, -1, "x\ty\tz");
    EXPECT_EQ(g.CellTextAt(3, 1), "y");
}

TEST_F(CellGrid, ValuesAndTexts)
{
    g.AddRow();
    EXPECT_EQ(g.CellValueAt(6, 1, 42), 42) << "a cell that holds no value answers the default";
    EXPECT_EQ(g.CellTextAt(6, 1), "");

    g.CellTextAt(0, 0, "same");
    g.Cell(1, 0, QVariant("same"));
    EXPECT_EQ(g.CellValueAt(0, 0, {}), g.CellValueAt(1, 0, {}));

    g.CellFormatStringAt(2, 1, "0.00");
    g.CellValueAtAssign(2, 1, 3.14159);
    EXPECT_EQ(g.CellTextAt(2, 1), "3.14");
    EXPECT_DOUBLE_EQ(g.CellValueAt(2, 1, {}).toDouble(), 3.14159);
}

// A text given to a popup cell chooses among its options (its own, or a copy of its column's); the
// cell's value is the chosen option's index.
TEST_F(CellGrid, ATextGivenToAPopupCellChoosesItsOption)
{
    g.CellTypeAt(1, 1, T::CellTypes::PopupMenu);
    g.CellOptionListAt(1, 1, std::make_shared<TarvoTabulon::OptionList>(-1, QStringList { "red", "green" }));
    g.CellTextAt(1, 1, "green");
    EXPECT_EQ(g.CellValueAt(1, 1, {}), 1);
    EXPECT_EQ(g.CellTextAt(1, 1), "green");
    g.CellTextAt(1, 1, "blue");
    EXPECT_EQ(g.CellValueAt(1, 1, {}), 1) << "no option of that text: the choice stays";

    g.ColumnTypeAt(2, T::CellTypes::PopupMenu);
    g.ColumnOptionListAt(2, std::make_shared<TarvoTabulon::OptionList>(-1, QStringList { "no", "yes" }));
    g.AddRow();
    g.CellTextAt(6, 2, "YES");
    EXPECT_EQ(g.CellValueAt(6, 2, {}), 1);
    EXPECT_EQ(g.CellTextAt(6, 2), "yes");
}

// A cell without a list of its own reads a copy of its column's, which it keeps: choosing in the
// column's list or giving the column another one no longer reaches it. An assigned list is a copy too.
TEST_F(CellGrid, OptionListsAreCopies)
{
    g.AddRow();
    auto column = std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "a", "b" });
    g.ColumnOptionListAt(2, column);
    const auto cell = g.CellOptionListAt(6, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell, column);
    EXPECT_EQ(g.CellOptionListAt(6, 2), cell) << "the copy became the cell's own";
    column->Index = 1;
    g.ColumnOptionListAt(2, std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "z" }));
    EXPECT_EQ(g.CellOptionListAt(6, 2)->StringValue(), "a");

    auto given = std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "p", "q" });
    g.CellOptionListAt(3, 2, given);
    given->Index = 1;
    EXPECT_EQ(g.CellOptionListAt(3, 2)->StringValue(), "p");
}

// The Boolean check value stores checked or unchecked and nothing else; the state reaches the child rows,
// the parents and the check-all box while automatic check boxes are on.
TEST(TabulonCells, CheckValuesStayWhereTheStateSpreads)
{
    GridWindow w;
    Tabulon& g = *w.grid;
    fillGrid(g, 1, 2);
    g.AddChildRow(0, QStringList { "c1" });
    g.AddChildRow(0, QStringList { "c2" });
    g.ColumnTypeAt(0, T::CellTypes::CheckBox);
    g.ColumnHasCheckAllCheckBoxAt(0, true);
    g.iAutomaticCheckBoxes(true);
    w.settle();

    g.CellCheckBoxValueAt(1, 0, true);
    g.CellCheckBoxValueAt(2, 0, true);
    EXPECT_EQ(g.CellCheckBoxStateAt(0, 0), T::CheckboxStates::Unchecked);

    g.CellCheckBoxStateAt(2, 0, T::CheckboxStates::Unchecked);
    EXPECT_EQ(g.CellCheckBoxStateAt(0, 0), T::CheckboxStates::Mixed);
    g.CellState(2, 0, 1);
    EXPECT_EQ(g.CellCheckBoxStateAt(0, 0), T::CheckboxStates::Checked);
    EXPECT_TRUE(g.ColumnCheckAllValueAt(0));

    g.CellCheckBoxStateAt(1, 0, T::CheckboxStates::Mixed);
    EXPECT_FALSE(g.CellCheckBoxValueAt(1, 0)) << "a mixed box is not checked";
    EXPECT_EQ(g.CellState(1, 0), 2);
}

// A Boolean (or the text True or False) given to a check box is its state, whether the column was made one of
// check boxes before the rows came or after: a grid with the type first, one with it last and one whose
// states are set from code look alike, and alike again once a click cleared a box.
TEST(TabulonCells, ABooleanIsTheBoxsStateWhicheverCameFirst)
{
    enum Order { TypeFirst, TypeLast, FromCode };
    const auto shown = [](Order order) {
        GridWindow w;
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.AddColumn("name", "name");
        g.AddColumn("member", "member");
        if (order != TypeLast)
            g.ColumnTypeAt(1, T::CellTypes::CheckBox);
        const bool values = order != FromCode;
        g.AddRow(QString("Ada"), values ? QVariant(true) : QVariant());
        g.AddRow(QString("Bo"), values ? QVariant("False") : QVariant());
        g.AddRow(QString("Cy"), values ? QVariant("True") : QVariant());
        if (order == TypeLast)
            g.ColumnTypeAt(1, T::CellTypes::CheckBox);
        if (order == FromCode) {
            g.CellCheckBoxValueAt(0, 1, true);
            g.CellCheckBoxValueAt(2, 1, true);
        }
        w.settle();
        std::pair<QImage, QImage> pictures;
        pictures.first = gridRepainted(w);
        // A click on Ada's box clears it.
        const QRectF cell = g.CalculateRectForCellAt(0, 1).toQRectF();
        QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(int(cell.left()) + 10, int(cell.center().y())));
        w.pass(50);
        EXPECT_FALSE(g.CellCheckBoxValueAt(0, 1));
        pictures.second = gridRepainted(w);
        return pictures;
    };
    const auto expected = shown(FromCode);
    EXPECT_FALSE(expected.first == expected.second);
    for (const Order order : { TypeFirst, TypeLast }) {
        SCOPED_TRACE(order == TypeFirst ? "the type first" : "the type last");
        const auto pictures = shown(order);
        EXPECT_TRUE(pictures.first == expected.first);
        EXPECT_TRUE(pictures.second == expected.second);
    }
}

TEST(TabulonCells, RectanglesVisibilityAndScrolling)
{
    GridWindow w(300, 210);
    Tabulon& g = *w.grid;
    fillGrid(g, 200, 3);
    w.settle();
    for (const double scroll : { 0.0, 137.0 }) {
        g.ScrollPositionY(scroll);
        w.pass();
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(g.CalculateRectForCellAt(r, c), g.CalculateViewRectForCellAt(r, c))
                    << r << ' ' << c;
        }
    }
    g.ScrollPositionY(0);
    w.pass();

    // The last row that shows whole, and the one cut by the bottom edge.
    int lastWhole = 0;
    while (g.CellIsVisibleAt(lastWhole + 1, 0))
        ++lastWhole;
    const Rect cut = g.CalculateViewRectForCellAt(lastWhole + 1, 0);
    EXPECT_LT(cut.Top(), g.height()) << "the next row shows in part";
    EXPECT_FALSE(g.RowIsVisibleAt(lastWhole + 1));
    EXPECT_TRUE(g.RowIsVisibleAt(lastWhole));

    g.ScrollCellIntoView(2, 1);
    w.pass(1000);
    EXPECT_EQ(g.ScrollPositionY(), 0) << "a cell in view does not scroll";
    g.ScrollCellIntoView(150, 1);
    w.pass(1000);
    EXPECT_GT(g.ScrollPositionY(), 0);
    EXPECT_TRUE(g.CellIsVisibleAt(150, 1));
}

TEST_F(CellGrid, ACellsPictureAndItsMeasures)
{
    g.CellTextAt(1, 1, "a rather long text for its cell");
    const auto picture = g.RenderCellAsPictureAt(1, 1, true);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->Width(), 1);
    EXPECT_GT(g.CalculateCellTextWidthAt(1, 1), g.CalculateCellTextWidthAt(1, 0));
    EXPECT_GT(g.CalculateCellTextHeightAt(1, 1, 30), g.CalculateCellTextHeightAt(1, 1, 1000));
    EXPECT_EQ(g.RenderCellAsPictureAt(6, 1, true), nullptr);
}

// A host that asks for a cell's picture from the row's events that drawing it raises (RowWillRender) gets
// none there, where the drawing would ask again without end; the picture asked from outside comes whole.
TEST_F(CellGrid, ACellsPictureAskedFromItsOwnRowsEventsIsNone)
{
    std::vector<bool> noneWithin;
    g.RowWillRender = [&](int row) {
        noneWithin.push_back(g.RenderCellAsPictureAt(row, 1, true) == nullptr);
        noneWithin.push_back(g.RenderCell(row, 0, false) == nullptr);
    };
    const auto picture = g.RenderCellAsPictureAt(1, 1, true);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->Width(), 1);
    ASSERT_FALSE(noneWithin.empty()) << "the drawing raised the row's event";
    EXPECT_EQ(noneWithin, std::vector<bool>(noneWithin.size(), true));
    g.RowWillRender = nullptr;
    EXPECT_NE(g.RenderCellAsPictureAt(1, 1, true), nullptr) << "and again once that ended";
}

} // namespace
