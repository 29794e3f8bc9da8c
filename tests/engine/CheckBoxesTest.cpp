// Check-box states through the engine: propagation down and up a three-level tree, the check-all box
// following its column, and a random run against a reference that assigns states the plain recursive
// way.
#include "ListColumn.h"
#include "ModelFixture.h"

#include <random>

namespace {

using States = tbTabulonInternals::CheckboxStates;

//   0 R            7 S
//     1 A            8 s1
//       2 a1         9 s2
//       3 a2
//     4 B
//       5 b1
//     6 c
const std::vector<int> kParents { -1, 0, 1, 1, 0, 4, 0, -1, 7, 7 };

// A grid with the ten-row tree above in column 0 and two columns of unchecked boxes. Automatic
// check boxes are on, and no check-all box is shown until a test asks for one through
// iColumnCheckAll.
struct CheckBoxes : ModelGrid {
    CheckBoxes()
        : ModelGrid(0, 2)
    {
        tbDataSource& source = ds();
        source.iHierarchical(true);
        // The tree is listed depth first, so a parent exists before its children are added and a
        // row's index in kParents is also its row number in the table.
        for (int row = 0; row < int(kParents.size()); ++row) {
            const QStringList texts { QString::number(row), {} };
            if (kParents[std::size_t(row)] < 0)
                source.AddRow(texts);
            else
                source.AddChildRow(kParents[std::size_t(row)], texts);
        }
        // These are the rows that occur as a parent in kParents; a change to the tree must change
        // this list too.
        for (const int folder : { 0, 1, 4, 7 })
            source.isFolder(folder, true);
        source.AutomaticCheckboxes = true;
        drain();
    }
    // Tests name cells by row number, so a tree built in another order would make their
    // expectations meaningless. The check stands here because ASSERT macros return from the
    // function and cannot be used in a constructor.
    void SetUp() override
    {
        for (int row = 0; row < int(kParents.size()); ++row) {
            ASSERT_EQ(ds().CellText(row, 0), QString::number(row));
            ASSERT_EQ(ds().RowParent(row), kParents[std::size_t(row)]);
        }
    }

    // The states of a column, one digit per row.
    std::string states(int column = 0)
    {
        std::string digits;
        for (int row = 0; row < ds().Count(); ++row)
            digits += char('0' + int(g.iCellState(row, column)));
        return digits;
    }
    int checkAll(int column = 0) { return int(g.iColumnCheckAllState(column)); }
    // Everything armed so far has run; every row has a picture again.
    void drain()
    {
        // The clock goes first: work still armed would otherwise run after the reset and be
        // counted against the next assignment.
        w.clock.advance(10);
        g.resetProbes();
        cacheAll();
    }
};

TEST_F(CheckBoxes, PropagationThroughThreeLevels)
{
    g.iColumnCheckAll(0, true);
    struct Step {
        int row;
        bool down;
        States state;
        const char* expected;
        int checkAll;
    };
    // The steps build on each other, each starting from the states the one before left. In the
    // first, A has one checked and one unchecked child and turns mixed, which makes R mixed as
    // well.
    const Step steps[] {
        { 2, false, States::Checked, "2210000000", 2 }, // a1: A and R mixed
        { 3, false, States::Checked, "2111000000", 2 }, // a2: A checked, R still mixed
        { 0, true, States::Checked, "1111111000", 2 }, // R and its subtree
        { 7, true, States::Checked, "1111111111", 1 }, // S too: the column is checked
        { 4, true, States::Unchecked, "2111001111", 2 }, // B and b1 off
        { 5, false, States::Checked, "1111111111", 1 }, // b1 back: B, then R
        { 1, false, States::Mixed, "2211111111", 2 }, // a folder set mixed: its children stay
        { 8, false, States::Mixed, "2211111221", 2 }, // a mixed child counts for neither side
        { 1, true, States::Unchecked, "2000111221", 2 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        g.iCellState(step.row, 0, step.down, step.state);
        EXPECT_EQ(states(), step.expected);
        EXPECT_EQ(checkAll(), step.checkAll);
    }
}

// Two ways to a mixed folder. S has no checked or unchecked child left, so neither side can win; R
// has two of three children checked, one short of all. Only the first seven digits are compared
// because S and its children are still mixed.
TEST_F(CheckBoxes, AllMixedOrOneMixedChildMakesAMixedFolder)
{
    g.iCellState(8, 0, false, States::Mixed);
    g.iCellState(9, 0, false, States::Mixed);
    EXPECT_EQ(g.iCellState(7, 0), States::Mixed);
    g.iCellState(0, 0, true, States::Checked);
    g.iCellState(1, 0, false, States::Mixed);
    // R: two checked children and a mixed one.
    EXPECT_EQ(states().substr(0, 7), "2211111");
}

// Both the downward and the upward walk are off: R leaves its children alone, b1 leaves B alone,
// and the check-all box is not recounted although two cells are now checked.
TEST_F(CheckBoxes, WithoutAutomaticBoxesOnlyTheCellChanges)
{
    ds().AutomaticCheckboxes = false;
    g.iColumnCheckAll(0, true);
    g.iCellState(0, 0, true, States::Checked);
    g.iCellState(5, 0, false, States::Checked);
    EXPECT_EQ(states(), "1000010000");
    EXPECT_EQ(checkAll(), 0);
    EXPECT_TRUE(queued(0));
}

// Propagation through the tree belongs to column 0. In column 1 the downward flag has no effect,
// yet the one checked cell among ten still turns that column's check-all box mixed.
TEST_F(CheckBoxes, OtherColumnsKeepTheHierarchyButFollowTheirCheckAll)
{
    g.iColumnCheckAll(1, true);
    g.iCellState(0, 1, true, States::Checked);
    EXPECT_EQ(states(1), "1000000000");
    EXPECT_EQ(states(0), "0000000000");
    EXPECT_EQ(checkAll(1), 2);
    EXPECT_EQ(checkAll(0), 0);
}

// With a1 and a2 both checked, iCellState would have checked A and recounted the column;
// iCellCheck changes just the two cells.
TEST_F(CheckBoxes, PlainCheckAndEnabledNeverPropagate)
{
    g.iColumnCheckAll(0, true);
    g.iCellCheck(2, 0, true);
    g.iCellCheck(3, 0, true);
    EXPECT_TRUE(g.iCellCheck(2, 0));
    EXPECT_EQ(states(), "0011000000");
    EXPECT_EQ(checkAll(), 0);

    drain();
    EXPECT_TRUE(g.iCellCheckEnabled(4, 0));
    // Assigning the value the cell already has must ask for no redraw.
    g.iCellCheckEnabled(4, 0, true);
    EXPECT_TRUE(untouched());
    g.iCellCheckEnabled(4, 0, false);
    EXPECT_FALSE(g.iCellCheckEnabled(4, 0));
    EXPECT_TRUE(queued(4));
}

TEST_F(CheckBoxes, CheckAllReachesEveryCellThatDiffers)
{
    g.iColumnCheckAll(0, true);
    g.iCellState(0, 0, true, States::Checked);
    drain();
    g.iColumnCheckAllState(0, States::Checked);
    EXPECT_EQ(states(), "1111111111");
    // Rows 0 to 6 were checked beforehand, so just the three rows under and including S change and
    // are queued.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(queued(row), row >= 7) << row;
    EXPECT_GT(g.refreshes, 0);

    drain();
    // Mixed is stored in the box alone, as there is no single state to hand down to the cells.
    g.iColumnCheckAllState(0, States::Mixed);
    EXPECT_EQ(states(), "1111111111");
    EXPECT_EQ(queuedCount(), 0);
    EXPECT_EQ(checkAll(), 2);

    // Shown again, the box keeps its state until the next cell assignment.
    g.iColumnCheckAll(0, false);
    g.iColumnCheckAll(0, true);
    EXPECT_EQ(checkAll(), 2);
    // Row 9 is checked already, so no cell changes; the assignment alone brings the recount, which
    // finds all ten checked.
    g.iCellState(9, 0, false, States::Checked);
    EXPECT_EQ(checkAll(), 1);
}

TEST_F(CheckBoxes, EmptyColumnCheckAllIsUnchecked)
{
    while (ds().Count() > 0)
        ds().RemoveRow(0);
    g.iColumnCheckAll(0, true);
    // Set directly to the opposite state first, so that the unchecked result can only come from
    // the calculation.
    ds().Column(0)->CheckAllCheckBoxState = States::Checked;
    g.calculate_columnCheckAllState(0);
    EXPECT_EQ(checkAll(), 0);
}

// The states as assigned the plain way: every nested assignment walks up to the top and recounts the
// whole column.
struct Reference {
    std::vector<std::vector<int>> cells = std::vector<std::vector<int>>(2, std::vector<int>(kParents.size()));
    int checkAll[2] {};
    bool hasCheckAll[2] { true, true };
    bool automatic = true;

    std::vector<int> children(int row) const
    {
        std::vector<int> list;
        for (int r = 0; r < int(kParents.size()); ++r)
            if (kParents[std::size_t(r)] == row)
                list.push_back(r);
        return list;
    }
    // Stores the state, then walks. Downward calls go one level deeper and upward calls pass down
    // as false, so the recursion ends. While children are being set their folder passes through
    // mixed: checking A from all unchecked gives 2 after a1 and 1 after a2.
    void assign(int row, int column, bool down, int state)
    {
        cells[std::size_t(column)][std::size_t(row)] = state;
        if (!automatic)
            return;
        if (column == 0) {
            if (down) {
                for (const int child : children(row)) {
                    assign(child, column, true, state);
                    calculate(child, column);
                }
                calculate(row, column);
            }
            if (kParents[std::size_t(row)] >= 0)
                calculate(kParents[std::size_t(row)], column);
        }
        if (hasCheckAll[column])
            calculateColumn(column);
    }
    // The sum reaches count or -count only if every state agrees: for three children 3 is checked,
    // -3 unchecked and anything between mixed. The count test sends an empty list, 0 of 0, to
    // unchecked.
    static int stateOf(int sum, int count)
    {
        return count > 0 && sum == count ? 1 : sum == -count ? 0 : 2;
    }
    static int tally(int state) { return state == 1 ? 1 : state == 0 ? -1 : 0; }
    void calculate(int row, int column)
    {
        const std::vector<int> list = children(row);
        // A leaf keeps its own state; without this, stateOf(0, 0) would uncheck it.
        if (list.empty())
            return;
        int sum = 0;
        for (const int child : list)
            sum += tally(cells[std::size_t(column)][std::size_t(child)]);
        assign(row, column, false, stateOf(sum, int(list.size())));
    }
    void calculateColumn(int column)
    {
        int sum = 0;
        for (const int state : cells[std::size_t(column)])
            sum += tally(state);
        const int target = stateOf(sum, int(kParents.size()));
        if (checkAll[column] != target)
            assignCheckAll(column, target);
    }
    void assignCheckAll(int column, int state)
    {
        checkAll[column] = state;
        // Coming from calculateColumn, a state below 2 means that all cells hold it already, so
        // the fill matters only when the box itself is assigned.
        if (automatic && state < 2)
            for (int& cell : cells[std::size_t(column)])
                cell = state;
    }
};

TEST_F(CheckBoxes, RandomAssignmentsAgreeWithThePlainWay)
{
    g.iColumnCheckAll(0, true);
    g.iColumnCheckAll(1, true);
    Reference reference;
    // A fixed seed repeats the same run, so a reported step number can be reproduced.
    std::mt19937 random(28);
    for (int step = 0; step < 400; ++step) {
        const int kind = int(random() % 10);
        const int column = int(random() % 2);
        const int state = int(random() % 3);
        // Switching automatic boxes off lets states drift from what the tree implies; once they
        // are on again, both sides must go on from the same inconsistent states.
        if (kind == 0) {
            reference.automatic = !reference.automatic;
            ds().AutomaticCheckboxes = reference.automatic;
        } else if (kind == 1) {
            reference.assignCheckAll(column, state);
            g.iColumnCheckAllState(column, States(state));
        } else {
            const int row = int(random() % kParents.size());
            const bool down = random() % 2 == 0;
            reference.assign(row, column, down, state);
            g.iCellState(row, column, down, States(state));
        }
        for (const int c : { 0, 1 }) {
            std::string expected;
            for (const int s : reference.cells[std::size_t(c)])
                expected += char('0' + s);
            // Both columns are compared after each step, and the first difference ends the test,
            // since later steps build on these states.
            ASSERT_EQ(states(c), expected) << "step " << step << " column " << c;
            ASSERT_EQ(checkAll(c), reference.checkAll[c]) << "step " << step << " column " << c;
        }
    }
}

} // namespace
