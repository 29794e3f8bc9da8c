// Cell borders: a style and a colour per side, and the frame colour, each independent of the others.
#include "DataSourceTestSupport.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {
using Style = TarvoTabulon::TabulonEnumerations::BorderStyles;

// Passed to the colour getters as their fallback, so reading it back means that the cell has no
// colour of its own there.
const Color kGrid { 0x00C0C0C0u };

// The style and the colour of one side; the frame has a colour only.
struct Side {
    const char* name;
    // Empty for the frame, as is the style getter. Calling an empty std::function throws, so the
    // loops test `style` before they use either.
    std::function<void(tbDataSource&, int, int, Style)> setStyle;
    std::function<Style(tbDataSource&, int, int)> style;
    std::function<void(tbDataSource&, int, int, Color)> setColor;
    // The last argument is the answer for a cell that has no colour stored.
    std::function<Color(tbDataSource&, int, int, Color)> color;
};

// Puts differently named accessors behind one signature, so that each test can loop over the
// sides. The lambdas are needed because setter and getter share an overloaded name and differ only
// in their arguments. An entry added here joins those loops and the snapshots of bordersOf.
std::vector<Side> sides()
{
    return {
        { "top", [](auto& ds, int r, int c, Style s) { ds.CellBorderTop(r, c, s); },
            [](auto& ds, int r, int c) { return ds.CellBorderTop(r, c); },
            [](auto& ds, int r, int c, Color k) { ds.CellBorderColorTopAssign(r, c, k); },
            [](auto& ds, int r, int c, Color d) { return ds.CellBorderColorTop(r, c, d); } },
        { "left", [](auto& ds, int r, int c, Style s) { ds.CellBorderLeft(r, c, s); },
            [](auto& ds, int r, int c) { return ds.CellBorderLeft(r, c); },
            [](auto& ds, int r, int c, Color k) { ds.CellBorderColorLeftAssign(r, c, k); },
            [](auto& ds, int r, int c, Color d) { return ds.CellBorderColorLeft(r, c, d); } },
        { "bottom", [](auto& ds, int r, int c, Style s) { ds.CellBorderBottom(r, c, s); },
            [](auto& ds, int r, int c) { return ds.CellBorderBottom(r, c); },
            [](auto& ds, int r, int c, Color k) { ds.CellBorderColorBottomAssign(r, c, k); },
            [](auto& ds, int r, int c, Color d) { return ds.CellBorderColorBottom(r, c, d); } },
        { "right", [](auto& ds, int r, int c, Style s) { ds.CellBorderRight(r, c, s); },
            [](auto& ds, int r, int c) { return ds.CellBorderRight(r, c); },
            [](auto& ds, int r, int c, Color k) { ds.CellBorderColorRightAssign(r, c, k); },
            [](auto& ds, int r, int c, Color d) { return ds.CellBorderColorRight(r, c, d); } },
        { "frame", nullptr, nullptr,
            [](auto& ds, int r, int c, Color k) { ds.CellBorderColorAtAssign(r, c, k); },
            [](auto& ds, int r, int c, Color d) { return ds.CellBorderColorAt(r, c, d); } },
    };
}

// Every attribute of every side of the cell ("top style", "top colour" ...), with kGrid as the
// colours' default.
QMap<QString, qint64> bordersOf(tbDataSource& ds, int row, int column)
{
    // Ends up with nine keys: a style and a colour for four sides, and a colour for the frame.
    // QMap compares keys and values, so one EXPECT_EQ on two snapshots checks the whole cell.
    QMap<QString, qint64> out;
    for (const Side& s : sides()) {
        const QString name = QString::fromLatin1(s.name);
        if (s.style)
            out[name + QStringLiteral(" style")] = qint64(s.style(ds, row, column));
        out[name + QStringLiteral(" colour")] = s.color(ds, row, column, kGrid).value();
    }
    return out;
}
} // namespace

// Takes each side through set, remove and set again on a fresh data source, so nothing left by one
// side can hide a fault in the next.
TEST(Borders, EachSideOnItsOwn)
{
    for (const Side& side : sides()) {
        tbDataSource ds;
        fillTable(ds, 2, 2);
        // Read from a bare cell before anything is set; it later serves as the expected state of
        // other cells too.
        const auto untouched = bordersOf(ds, 0, 0);
        EXPECT_FALSE(ds.HasCellBorders());

        if (side.style) {
            side.setStyle(ds, 1, 1, Style::ThinSolid);
            EXPECT_EQ(side.style(ds, 1, 1), Style::ThinSolid) << side.name;
            EXPECT_TRUE(ds.HasCellBorders()) << side.name;
            // Default takes the border away again, and HasCellBorders has to follow it back to
            // false.
            side.setStyle(ds, 1, 1, Style::Default);
            EXPECT_EQ(side.style(ds, 1, 1), Style::Default) << side.name;
            EXPECT_FALSE(ds.HasCellBorders()) << side.name;
            // Styles outside the enumeration are kept as given.
            for (qint64 odd : { 7, -2 }) {
                side.setStyle(ds, 1, 1, Style(odd));
                EXPECT_EQ(qint64(side.style(ds, 1, 1)), odd) << side.name;
            }
            // Without this reset the last odd style would still be stored, and the HasCellBorders
            // check after the colour would not be about the colour alone.
            side.setStyle(ds, 1, 1, Style::Default);
        }

        // A colour is not a border: the grid still skips the cells.
        side.setColor(ds, 1, 1, kRed);
        EXPECT_EQ(side.color(ds, 1, 1, kGrid), kRed) << side.name;
        EXPECT_FALSE(ds.HasCellBorders()) << side.name;
        // Unset removes the colour. The read then passes Black instead of kGrid, to show that the
        // answer is the caller's fallback and not a fixed colour.
        side.setColor(ds, 1, 1, Colors::Unset);
        EXPECT_EQ(side.color(ds, 1, 1, Colors::Black), Colors::Black) << side.name;

        // Nothing else of the cell, nor any other cell, changed on the way.
        side.setColor(ds, 1, 1, kRed);
        if (side.style)
            side.setStyle(ds, 1, 1, Style::Raised);
        // Only the entries of this side are patched. For "top" two of the nine change, "top
        // colour" and "top style"; for "frame" just its colour does.
        auto expected = untouched;
        const QString name = QString::fromLatin1(side.name);
        expected[name + QStringLiteral(" colour")] = kRed.value();
        if (side.style)
            expected[name + QStringLiteral(" style")] = qint64(Style::Raised);
        EXPECT_EQ(bordersOf(ds, 1, 1), expected) << side.name;
        EXPECT_EQ(bordersOf(ds, 0, 0), untouched) << side.name;
        // This cell shares the row with the changed one, so a border kept per row would show up
        // here.
        EXPECT_EQ(bordersOf(ds, 1, 0), untouched) << side.name;
    }
}

TEST(Borders, OutsideTheTableGettersAnswerTheDefaultAndSettersChangeNothing)
{
    struct Address {
        int row, column;
    };
    for (bool virtualCount : { false, true }) {
        tbDataSource ds;
        fillTable(ds, 2, 2);
        // One real border, so that a stray write or removal has something to disturb.
        ds.CellBorderTop(0, 0, Style::ThickSolid);
        if (virtualCount)
            ds.Count(false, 10);
        // Taken after the switch to a virtual count, which itself drops the border just set.
        const bool bordersBefore = ds.HasCellBorders();
        // Row 2 and column 2 are the first past a 2 by 2 table. Under a virtual count even (0, 0)
        // has no stored row and counts as outside; otherwise the last entry just repeats (-1, 0).
        const Address addresses[]
            = { { -1, 0 }, { 2, 0 }, { 0, -1 }, { 0, 2 }, { virtualCount ? 0 : -1, 0 } };
        for (const Address& at : addresses) {
            for (const Side& side : sides()) {
                if (side.style) {
                    side.setStyle(ds, at.row, at.column, Style::DoubleThinSolid);
                    EXPECT_EQ(side.style(ds, at.row, at.column), Style::Default) << side.name;
                }
                side.setColor(ds, at.row, at.column, kRed);
                EXPECT_EQ(side.color(ds, at.row, at.column, kGrid), kGrid) << side.name;
            }
        }
        EXPECT_EQ(ds.HasCellBorders(), bordersBefore);
        // The getters answer defaults out here whatever is stored, so only the maps can show that
        // a setter left an entry behind.
        const BorderMaps& maps = DataSourceTestAccess::maps(ds).borders;
        // Counting the rows instead drops the stored ones, with their borders.
        EXPECT_EQ(maps.dCellBordersTop.size(), virtualCount ? 0u : 1u);
        EXPECT_TRUE(maps.dCellBorderColors.empty() && maps.dCellBorderColorsTop.empty()
            && maps.dCellBordersLeft.empty());
    }
}

TEST(Borders, ClearBordersClearsAllNine)
{
    tbDataSource ds;
    fillTable(ds, 1, 1);
    for (const Side& side : sides()) {
        if (side.style)
            side.setStyle(ds, 0, 0, Style::ThinDotted);
        side.setColor(ds, 0, 0, kRed);
    }
    ds.ClearBorders();
    EXPECT_FALSE(ds.HasCellBorders());
    tbDataSource fresh;
    fillTable(fresh, 1, 1);
    // Both reads fall back to kGrid, so a red left on any side would differ from the fresh table.
    EXPECT_EQ(bordersOf(ds, 0, 0), bordersOf(fresh, 0, 0));
}

TEST(Borders, BordersStayWithTheirCellWhenRowsAndColumnsMove)
{
    tbDataSource ds;
    fillTable(ds, 4, 2);
    ds.CellBorderBottom(1, 1, Style::ThickSolid);
    ds.CellBorderColorAtAssign(1, 1, kRed);
    // The ID goes with the row while its index changes, so it has to be fetched before the rows
    // move.
    const quint32 id = ds.RowID(1);
    insertRowAndReverse(ds);
    ds.MoveColumn(1, 0);
    const int row = ds.RowByID(id);
    // If the row had kept its index, the checks below could pass without the borders having moved.
    ASSERT_NE(row, 1);
    EXPECT_EQ(ds.CellBorderBottom(row, 0), Style::ThickSolid);
    EXPECT_EQ(ds.CellBorderColorAt(row, 0, kGrid), kRed);
    // The old address now belongs to another cell, which must not have inherited the style.
    EXPECT_EQ(ds.CellBorderBottom(1, 1), Style::Default);
}
