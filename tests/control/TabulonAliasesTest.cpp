// The two generations of names: every older name does what its newer one does. An attribute set through
// one name reads back through the other, both ways; an action or a query through either leaves two
// equal grids equal, or answers the same.
#include "ControlFixture.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Picture.h"

#include <gtest/gtest.h>

namespace {

using T = Tabulon;

// The describe overloads bring what a setter was given and what a getter returned down to one
// text, so two names can be compared even where their types differ. A bool needs its own overload:
// without it, it would be taken as an int and read 1 or 0.
QString describe(bool v)
{
    return v ? "True" : "False";
}
QString describe(int v)
{
    return QString::number(v);
}
QString describe(qint64 v)
{
    return QString::number(v);
}
// The quotes keep an empty text visible: it reads as two quotes, while an action that returns
// nothing answers with no text at all.
QString describe(const QString& v)
{
    return '"' + v + '"';
}
// The prefix keeps a variant apart from a plain text: a variant holding two reads V:two, a QString
// stands in quotes. Only the text form counts, so a variant holding the number 1 and one holding
// the text "1" read the same.
QString describe(const QVariant& v)
{
    return "V:" + v.toString();
}
QString describe(Color c)
{
    return QString::number(c.value(), 16);
}
QString describe(const Rect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.Left()).arg(r.Top()).arg(r.Width()).arg(r.Height());
}
// Lists are compared by their options, not by pointer: the options a and b read a|b. A null list
// reads nil, which keeps it apart from a list without options, whose text is empty.
QString describe(const std::shared_ptr<TarvoTabulon::OptionList>& list)
{
    if (!list)
        return "nil";
    QStringList texts;
    for (const QVariant& option : *list->Options)
        texts << option.toString();
    return texts.join('|');
}
// Only the size is described, so the pictures of a case must differ in size to be told apart, and
// two rendered pictures of equal size count as the same answer.
QString describe(const std::shared_ptr<Picture>& p)
{
    return p ? QStringLiteral("%1x%2").arg(p->Width()).arg(p->Height()) : "nil";
}
// A column record is known here by its heading alone; a null record reads nil.
QString describe(const std::shared_ptr<TarvoTabulon::ListColumn>& c)
{
    return c ? c->Heading.get() : "nil";
}
QString describe(const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& v : values)
        texts << v.toString();
    return texts.join('|');
}
QString describe(const std::vector<int>& values)
{
    QStringList texts;
    for (const int v : values)
        texts << QString::number(v);
    return texts.join('|');
}
// An enum reads as its underlying number, the same text the qint64 overload gives. A case can
// therefore set qint64(3) through one name and get an enum back through the other: both sides read
// 3. The constraint keeps the template to enum types, so it does not compete with the overloads
// above.
template <typename E>
requires std::is_enum_v<E> QString describe(E v)
{
    return QString::number(qint64(v));
}

// What a person or a host could see of a grid: rows with their texts and marks, columns with their
// headings and types, the selection and the focus.
QString snapshot(Tabulon& g)
{
    // The state is written line by line into one text, so two grids compare with a single equality
    // and a failure prints both in full. What is not written here cannot make two grids differ, so
    // a new effect to be checked needs its own entry.
    QStringList lines;
    lines << QStringLiteral("rows %1 columns %2").arg(g.ListCount()).arg(g.iColumnCount());
    QStringList headings;
    // Each heading is followed by its column type as a number, so a column whose type changed
    // shows up even when its heading did not.
    for (int c = 0; c < g.iColumnCount(); ++c)
        headings << g.HeaderAt(c) + '/' + describe(g.ColumnTypeAt(c));
    lines << headings.join(' ');
    for (int r = 0; r < g.ListCount(); ++r) {
        lines << QStringLiteral("%1 depth %2 folder %3 expanded %4 hidden %5 selected %6 group %7")
                     .arg(g.CellTextAt(r, -1))
                     .arg(g.RowDepthAt(r))
                     .arg(g.RowExpandableAt(r))
                     .arg(g.RowExpandedAt(r))
                     .arg(g.RowHiddenAt(r))
                     .arg(g.RowSelected(r))
                     .arg(g.RowIsGroupAt(r));
    }
    // The focus may be absent. Where there is one, Left is the row and Right the column, so
    // focusing row 4, column 2 gives "focus 4 2".
    const auto focus = g.iFocusedCell();
    lines << (focus ? QStringLiteral("focus %1 %2").arg(focus->Left).arg(focus->Right) : "no focus");
    return lines.join('\n');
}

// A shown grid of 6 rows by 3 columns, row 0 a folder with two children (rows 1 and 2).
struct Grid {
    Grid()
    {
        // Four rows are filled in first and the two children then go in below row 0, so the former
        // rows 1 to 3 become rows 3 to 5. The row numbers in the case tables count on this layout.
        fillGrid(*w.grid, 4, 3);
        w.grid->AddChildRow(0, QStringList { "c1" });
        w.grid->AddChildRow(0, QStringList { "c2" });
        w.settle();
    }
    // The window must stay declared before g: members are initialised in that order, and g is
    // bound by dereferencing the window's grid.
    GridWindow w;
    Tabulon& g = *w.grid;
};

// One pair of names with both directions of the check. The functions take the grid as an argument
// and hold none themselves, so the table can be built before there is a grid.
struct AliasCase {
    const char* older;
    const char* newer;
    // Each answers what it set and what the other name read back.
    std::function<std::pair<QString, QString>(Tabulon&)> olderToNewer;
    // Runs on the same grid after the first direction, with another value, so a setter that did
    // nothing would leave the first value behind and fail the check.
    std::function<std::pair<QString, QString>(Tabulon&)> newerToOlder;
};

// An attribute addressed by the leading arguments (row and column, a row, a column): set through one name,
// read through the other, both ways, with two different values.
#define ATTRIBUTE(Older, Newer, address, v1, v2)                                                             \
    AliasCase                                                                                                \
    {                                                                                                        \
#Older, #Newer,                                                                          \
        [](Tabulon& g) { g.Older(address, v1); return std::pair { describe(v1), describe(g.Newer(address)) }; }, \
        [](Tabulon& g) { g.Newer(address, v2); return std::pair { describe(v2), describe(g.Older(address)) }; }                   \
    }
// Passed to ATTRIBUTE as one macro argument, it becomes the two arguments 4 and 1 only inside the
// call. Written out as 4, 1 in a case, it would shift the values after it by one place.
#define CELL 4, 1
// An ordinary row just below the two children of row 0. The cases on expanding name row 0 instead,
// since they need a folder.
#define ROW 3
#define COLUMN 1

std::vector<AliasCase> attributeCases()
{
    using A = T::Alignments;
    using B = T::BorderStyles;
    // These values have to be static: the lambdas that ATTRIBUTE makes capture nothing, and such a
    // lambda may name a static local but not an ordinary one. The two lists differ in their
    // options, as a|b and x, so their descriptions differ too.
    static const auto optionsA = std::make_shared<TarvoTabulon::OptionList>(-1, QStringList { "a", "b" });
    static const auto optionsB = std::make_shared<TarvoTabulon::OptionList>(-1, QStringList { "x" });
    // The two sizes differ because a picture is described by its size only: 3x2 against 5x4.
    static const auto pictureA = std::make_shared<Picture>(3, 2);
    static const auto pictureB = std::make_shared<Picture>(5, 4);
    static constexpr Color red { 0x00FF0000u }, blue { 0x000000FFu };
    // clang-format off
    return {
        ATTRIBUTE(Cell, CellTextAt, CELL, QString("t1"), QString("t2")),
        ATTRIBUTE(CellTag, CellTagAt, CELL, QVariant(1), QVariant("two")),
        ATTRIBUTE(CellHelpTag, CellHelpTagAt, CELL, QString("h1"), QString("h2")),
        ATTRIBUTE(CellCueText, CellCueTextAt, CELL, QString("q1"), QString("q2")),
        ATTRIBUTE(CellFormatString, CellFormatStringAt, CELL, QString("0.0"), QString("#")),
        ATTRIBUTE(CellFont, CellFontNameAt, CELL, QString("Serif"), QString("Mono")),
        ATTRIBUTE(CellFontSize, CellFontSizeAt, CELL, 17, 9),
        ATTRIBUTE(CellBold, CellBoldAt, CELL, true, false),
        ATTRIBUTE(CellItalic, CellItalicAt, CELL, true, false),
        ATTRIBUTE(CellTextColor, CellTextColorAt, CELL, red, blue),
        ATTRIBUTE(CellAlignment, CellAlignmentAt, CELL, qint64(3), A::Center),
        ATTRIBUTE(CellVerticalAlignment, CellVerticalAlignmentAt, CELL, qint64(1), A::Bottom),
        ATTRIBUTE(CellTextWrapMode, CellTextWrapModeAt, CELL, qint64(1), T::TextWrapModes::Character),
        ATTRIBUTE(CellBackgroundColor, CellBackgroundColorAt, CELL, red, blue),
        ATTRIBUTE(CellBorderColorTop, CellBorderColorTopAt, CELL, red, blue),
        ATTRIBUTE(CellBorderColorLeft, CellBorderColorLeftAt, CELL, red, blue),
        ATTRIBUTE(CellBorderColorBottom, CellBorderColorBottomAt, CELL, red, blue),
        ATTRIBUTE(CellBorderColorRight, CellBorderColorRightAt, CELL, red, blue),
        ATTRIBUTE(CellBorderTop, CellBorderTopAt, CELL, qint64(4), B::ThinDotted),
        ATTRIBUTE(CellBorderLeft, CellBorderLeftAt, CELL, qint64(4), B::ThinDotted),
        ATTRIBUTE(CellBorderBottom, CellBorderBottomAt, CELL, qint64(4), B::ThinDotted),
        ATTRIBUTE(CellBorderRight, CellBorderRightAt, CELL, qint64(4), B::ThinDotted),
        ATTRIBUTE(CellType, CellTypeAt, CELL, qint64(3), T::CellTypes::Password),
        ATTRIBUTE(CellCheck, CellCheckBoxValueAt, CELL, true, false),
        ATTRIBUTE(CellCheckEnabled, CellCheckBoxEnabledAt, CELL, true, false),
        ATTRIBUTE(CellState, CellCheckBoxStateAt, CELL, qint64(2), T::CheckboxStates::Checked),
        ATTRIBUTE(CellOptionList, CellOptionListAt, CELL, optionsA, optionsB),
        ATTRIBUTE(CellPicture, CellPictureAt, CELL, pictureA, pictureB),
        ATTRIBUTE(ColumnSpan, CellColumnSpanAt, CELL, 2, 3),
        ATTRIBUTE(RowSpan, CellRowSpanAt, CELL, 2, 1),
        ATTRIBUTE(RowExpanded, RowExpandedAt, 0, false, true),
        ATTRIBUTE(Expanded, RowExpandedAt, 0, false, true),
        ATTRIBUTE(RowIsFolder, RowExpandableAt, ROW, true, false),
        ATTRIBUTE(RowIsGroup, RowIsGroupAt, ROW, true, false),
        ATTRIBUTE(RowDepth, RowDepthAt, ROW, 2, 1),
        ATTRIBUTE(RowHidden, RowHiddenAt, ROW, true, false),
        ATTRIBUTE(RowBackgroundColor, RowBackgroundColorAt, ROW, red, blue),
        ATTRIBUTE(RowBold, RowBoldAt, ROW, true, false),
        ATTRIBUTE(RowItalic, RowItalicAt, ROW, true, false),
        ATTRIBUTE(RowFont, RowFontNameAt, ROW, QString("Serif"), QString("Mono")),
        ATTRIBUTE(RowFontSize, RowFontSizeAt, ROW, 17, 9),
        ATTRIBUTE(RowTextColor, RowTextColorAt, ROW, red, blue),
        ATTRIBUTE(RowPicture, RowPictureAt, ROW, pictureA, pictureB),
        ATTRIBUTE(RowTag, RowTagAt, ROW, QVariant(1), QVariant("two")),
        ATTRIBUTE(RowIdentifier, RowIdentifierAt, ROW, QVariant("id1"), QVariant(2)),
        ATTRIBUTE(RowHeight, RowHeightAt, ROW, 31, 44),
        ATTRIBUTE(ColumnAlignment, ColumnAlignmentAt, COLUMN, qint64(3), A::Decimal),
        ATTRIBUTE(ColumnAlignmentOffset, ColumnAlignmentOffsetAt, COLUMN, qint64(7), qint64(-3)),
        ATTRIBUTE(ColumnType, ColumnTypeAt, COLUMN, qint64(2), T::CellTypes::Index),
        ATTRIBUTE(ColumnFormatString, ColumnFormatStringAt, COLUMN, QString("0.0"), QString("#")),
        ATTRIBUTE(ColumnOptionList, ColumnOptionListAt, COLUMN, optionsA, optionsB),
        ATTRIBUTE(ColumnTag, ColumnTagAt, COLUMN, QVariant(1), QVariant("two")),
        ATTRIBUTE(ColumnData, ColumnDataAt, COLUMN, (QVariantList { "d1", "d2", "d3", "d4", "d5", "d6" }),
            (QVariantList { "e1", "e2", "e3", "e4", "e5", "e6" })),
        ATTRIBUTE(ColumnHidden, ColumnHiddenAt, COLUMN, true, false),
        ATTRIBUTE(ColumnResizable, ColumnIsResizableAt, COLUMN, true, false),
        ATTRIBUTE(ColumnSortDirection, ColumnSortDirectionAt, COLUMN, qint64(-1), T::SortDirections::Ascending),
        ATTRIBUTE(HeadingType, ColumnSortTypeAt, COLUMN, qint64(1), T::SortTypes::Sortable),
        ATTRIBUTE(Heading, HeaderAt, COLUMN, QString("H1"), QString("H2")),
        ATTRIBUTE(ColumnCheckAll, ColumnHasCheckAllCheckBoxAt, COLUMN, true, false),
        ATTRIBUTE(ColumnCheckAllState, ColumnCheckAllStateAt, COLUMN, qint64(2), T::CheckboxStates::Checked),
    };
    // clang-format on
}

TEST(TabulonAliases, AnAttributeSetThroughOneNameReadsBackThroughTheOther)
{
    for (const AliasCase& c : attributeCases()) {
        // The trace names the failing pair, e.g. "Cell ~ CellTextAt", as the comparisons below are
        // the same for the whole table.
        SCOPED_TRACE(std::string(c.older) + " ~ " + c.newer);
        // A fresh grid for each case, so a span, a hidden row or a height set by one case cannot
        // reach the next.
        Grid grid;
        // What was set comes back beside what the other name read, both already described, so the
        // expectation needs no knowledge of the attribute's type.
        const auto [set1, read1] = c.olderToNewer(grid.g);
        EXPECT_EQ(read1, set1);
        const auto [set2, read2] = c.newerToOlder(grid.g);
        EXPECT_EQ(read2, set2);
    }
}

// The cell height and the check-all value have forms of their own.
TEST(TabulonAliases, HeightsAndCheckAllValuesAgree)
{
    // The height setters take a further argument between the cell and the value, where ATTRIBUTE
    // puts the value straight after the address, so they are checked by hand.
    Grid a;
    a.g.CellHeight(4, 1, false, 40);
    EXPECT_EQ(a.g.CellHeightAt(4, 1), a.g.CellHeight(4, 1));
    a.g.CellHeightAt(4, 1, false, 50);
    // The height was 40 before, so reading 50 shows that the newer setter reached what the older
    // getter reads.
    EXPECT_EQ(a.g.CellHeight(4, 1), 50);
    for (const auto state :
        { T::CheckboxStates::Unchecked, T::CheckboxStates::Checked, T::CheckboxStates::Mixed }) {
        a.g.ColumnCheckAllStateAt(2, state);
        EXPECT_EQ(a.g.ColumnCheckAllChecked(2), a.g.ColumnCheckAllValueAt(2));
        // Only Checked counts as true: Mixed has to read false through both names, just as
        // Unchecked does.
        EXPECT_EQ(a.g.ColumnCheckAllValueAt(2), state == T::CheckboxStates::Checked);
    }
    // The two names have opposite senses, one telling that the text is suppressed and the other
    // that it is there, so one side is negated.
    EXPECT_EQ(a.g.GroupSuppressShowHideText(3), !a.g.GroupHasShowHideTextAt(3));
}

// Unlike an attribute, an action has no value to read back, so each function returns its call's
// answer and the test compares the grids afterwards as well.
struct EffectCase {
    const char* older;
    const char* newer;
    std::function<QString(Tabulon&)> throughOlder; // the answer, or empty for an action
    std::function<QString(Tabulon&)> throughNewer;
};

// An action or a query with the same arguments through either name: the same answer, and two equal grids
// stay equal.
#define EFFECT(Older, Newer, ...)                                                                            \
    EffectCase                                                                                               \
    {                                                                                                        \
#Older, #Newer,                                                                         \
        [](auto& g) { if constexpr (std::is_void_v<decltype(g.Older(__VA_ARGS__))>) { g.Older(__VA_ARGS__); return QString(); } else return describe(g.Older(__VA_ARGS__)); }, \
        [](auto& g) { if constexpr (std::is_void_v<decltype(g.Newer(__VA_ARGS__))>) { g.Newer(__VA_ARGS__); return QString(); } else return describe(g.Newer(__VA_ARGS__)); }                    \
    }

// EFFECT takes its arguments as a variadic list, so a braced value with commas, such as the vector
// of 0 and 2, passes whole even without parentheses. Its lambdas are generic so that the branch
// not chosen is never instantiated; otherwise describe would have to compile for a call returning
// void. Row 9 lies past the end of the six rows, so the names are compared there too.
std::vector<EffectCase> effectCases()
{
    // clang-format off
    return {
        EFFECT(CellValue, CellValueAt, 4, 1, QVariant("default")),
        EFFECT(CellTextWidth, CalculateCellTextWidthAt, 4, 1),
        EFFECT(CellTextHeight, CalculateCellTextHeightAt, 4, 1, 30),
        EFFECT(RectFromCell, CalculateRectForCellAt, 4, 1),
        EFFECT(ViewRectFromCell, CalculateViewRectForCellAt, 4, 1),
        EFFECT(RenderCell, RenderCellAsPictureAt, 4, 1, false),
        EFFECT(FocusCell, SetFocusedCell, 4, 2),
        EFFECT(InvalidateCell, InvalidateCellAt, 4, 2),
        EFFECT(RemoveRow, RemoveRowAt, 0),
        EFFECT(DeleteAllRows, RemoveAllRows),
        EFFECT(CollapseRow, CollapseRowAt, 0),
        EFFECT(RowIsVisible, RowIsVisibleAt, 5),
        EFFECT(InvalidateRow, InvalidateRowAt, 5),
        EFFECT(InsertRow, AddRowAt, 2, QStringList({ "n1", "n2" }), 0),
        EFFECT(InsertRow, AddRowAt, 2, QString("n"), 3),
        EFFECT(InsertRow, AddRowAt, 9, (QVariantList { 1, 2.5 }), 0),
        EFFECT(InsertRows, AddRowsAt, 1, QStringList({ "p", "q" }), (QVariantList { 1, 2 })),
        EFFECT(InsertFolder, AddExpandableRowAt, 4, QString("f"), 0),
        EFFECT(AddFolder, AddExpandableRow, "f1", "f2"),
        EFFECT(InsertColumn, AddColumnAt, 0, QString("new")),
        EFFECT(RemoveColumn, RemoveColumnAt, 1),
        EFFECT(Column, ColumnAttributesAt, 2),
        EFFECT(ColumnWidthsForWidth, CalculateColumnWidthsForWidth, std::vector<int> { 0, 2 }, 300),
    };
    // clang-format on
}

TEST(TabulonAliases, AnActionOrAQueryThroughEitherNameDoesTheSame)
{
    for (const EffectCase& c : effectCases()) {
        SCOPED_TRACE(std::string(c.older) + " ~ " + c.newer);
        // One grid at a time: each runs on a clock of its own.
        const auto outcome = [](const std::function<QString(Tabulon&)>& call) {
            // The grid lives only as long as this call, so the first one is gone before the second
            // is built, whichever side of the comparison runs first.
            Grid grid;
            const QString answer = call(grid.g);
            // Time passes before the snapshot, so that work the call put off can land and be seen
            // in it.
            grid.w.pass();
            return std::pair { answer, snapshot(grid.g) };
        };
        // Answer and snapshot are compared together. For an action the answers are both empty and
        // the snapshots decide; for a query the snapshots also show whether asking changed one
        // grid and not the other.
        EXPECT_EQ(outcome(c.throughOlder), outcome(c.throughNewer));
    }
}

// Replacing a column record through either name makes the grid its parent.
TEST(TabulonAliases, AColumnRecordAssignedThroughEitherNameBecomesTheGrids)
{
    Grid grid;
    auto a = std::make_shared<TarvoTabulon::ListColumn>();
    a->Heading = "via Column";
    grid.g.Column(1, a);
    // This compares pointers: the other name must hand back the very record that was assigned, not
    // a copy with the same heading.
    EXPECT_EQ(grid.g.ColumnAttributesAt(1), a);
    EXPECT_EQ(a->parent(), grid.w.grid);
    // The opposite direction uses a new record on another column, so the first assignment cannot
    // satisfy these checks.
    auto b = std::make_shared<TarvoTabulon::ListColumn>();
    grid.g.ColumnAttributesAt(2, b);
    EXPECT_EQ(grid.g.Column(2), b);
    EXPECT_EQ(b->parent(), grid.w.grid);
}

} // namespace
