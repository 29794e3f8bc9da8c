// Alternating row colours: parity in a flat list, turns kept in sequence where rows are hidden or the
// list has folders (hidden rows take no turn, a group row restarts them), rows past the end continuing
// from the last shown row, and the sequence cut back and walked again from where it was cut.
#include "ModelFixture.h"

#include <string>

namespace {

constexpr Color kRowColourA { 0x00EEEEEEu };
constexpr Color kRowColourB { 0x00DDDDFFu };

struct AlternatingRows : ModelGrid {
    AlternatingRows()
        : ModelGrid(0, 1)
    {
        g.colours.mUsesSystemColors = false;
        g.colours.miListBackgroundColorA = kRowColourA;
        g.colours.miListBackgroundColorB = kRowColourB;
        g.settings.miUsesAlternatingRowColors = true;
    }
    void rows(int n)
    {
        for (int r = 0; r < n; ++r)
            ds().AddRow(QString::number(r));
    }
    // "A" or "B" for rows first ... last.
    std::string turns(int first, int last)
    {
        std::string s;
        for (int r = first; r <= last; ++r)
            s += g.RowBGIsOdd(r) ? 'A' : 'B';
        return s;
    }
};

TEST_F(AlternatingRows, OffEveryRowTakesTheFirstColour)
{
    rows(4);
    g.settings.miUsesAlternatingRowColors = false;
    EXPECT_EQ(turns(-2, 7), "AAAAAAAAAA");
    EXPECT_EQ(g.RowBGColor(1), kRowColourA);
}

TEST_F(AlternatingRows, TurnsByCase)
{
    // Each case: rows, the rows hidden, the group rows, whether row 0 is a folder (the list is then
    // hierarchical), the turns of rows 0 ... 9 (rows past the end included).
    struct Case {
        const char* name;
        int rows;
        std::vector<int> hidden;
        std::vector<int> groups;
        bool folder;
        const char* turns;
    };
    const Case cases[] = {
        { "flat: parity, group rows too", 6, {}, { 3 }, false, "ABABABABAB" },
        // Row 1 takes no turn and stores the turn of row 2; the empty rows go on from row 5.
        { "a hidden row", 6, { 1 }, {}, false, "ABBABABABA" },
        // After a group row the next row takes B, whatever row 2 took.
        { "a group row restarts", 6, {}, { 3 }, true, "ABAABABABA" },
        { "a group row after a hidden row", 6, { 1 }, { 3 }, true, "ABBABABABA" },
        { "an empty list", 0, {}, {}, false, "ABABABABAB" },
    };
    for (const Case& c : cases) {
        ds().DeleteAllRows();
        g.renderCache.RowBGSequence = { false };
        rows(c.rows);
        for (const int r : c.hidden)
            ds().RowHiddenAssign(r, true);
        for (const int r : c.groups)
            ds().isGroup(r, true);
        ds().isFolder(0, c.folder);
        EXPECT_EQ(turns(0, 9), c.turns) << c.name;
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(g.RowBGColor(r), g.RowBGIsOdd(r) ? kRowColourA : kRowColourB) << c.name << " row " << r;
    }
}

TEST_F(AlternatingRows, EmptyRowsFollowTheLastShownRowAboveTheFooterRows)
{
    rows(6);
    ds().RowHiddenAssign(5, true);
    // The hidden row 5 stores B, the turn row 6 would take; the empty rows go on from row 4 (A),
    // counted from the last row's index, 5.
    EXPECT_EQ(turns(0, 8), "ABABABBAB");
    g.renderCache.RowBGSequence = { false };
    ds().FooterRowCount = 2;
    // The footer rows 4 and 5 do not count: the empty rows follow row 3 (B).
    EXPECT_EQ(turns(6, 8), "ABA");
}

TEST_F(AlternatingRows, ACutSequenceIsWalkedAgainFromWhereItWasCut)
{
    rows(12);
    ds().RowHiddenAssign(1, true);
    EXPECT_EQ(turns(0, 11), "ABBABABABABA");
    EXPECT_EQ(g.renderCache.RowBGSequence.size(), 12u);

    ds().RowHiddenAssign(6, true);
    g.reset_rowtops(5);
    EXPECT_EQ(g.renderCache.RowBGSequence.size(), 5u);
    EXPECT_EQ(g.RowBGIsOdd(10), true);
    EXPECT_EQ(g.renderCache.RowBGSequence.size(), 12u) << "one query caches to the end";
    EXPECT_EQ(turns(0, 11), "ABBABABBABAB");
}

} // namespace
