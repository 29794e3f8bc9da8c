// The initial value: headings from the first line while the heading shows and none was assigned,
// rows from the other lines, any line ending, appended on every new text.
#include "ModelFixture.h"

namespace {

// The rows as lines of tab-separated texts.
QStringList rows(tbDataSource& source)
{
    QStringList lines;
    for (int r = 0; r < source.Count(); ++r) {
        QStringList cells;
        // Empty cells still add their tab, so a row holding only "1" under three columns reads
        // "1\t\t".
        for (int c = 0; c < source.ColumnCount(); ++c)
            cells << source.CellText(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

struct InitialValue : ::testing::Test {
    GridWindow w;
    ProbeGrid& g = *w.grid;
    // Looked up on each call, because the table behind iDataSource is reset between cases.
    tbDataSource& ds() { return *g.iDataSource; }
};

TEST_F(InitialValue, LoadsAsItsSettingsSay)
{
    struct Case {
        const char* name;
        int columns; // before loading
        bool heading;
        bool headingAssigned;
        QString text;
        QStringList headings;
        QStringList rows;
    };
    // "fewer headings" names one of three columns and pads the row to "1\t\t", while "more
    // headings" grows one column to three. In "line endings" \r\n is a single break and a lone \r
    // is one too, giving four rows. In "blank lines" the empty line and the one after the closing
    // \n each become a row.
    const std::vector<Case> cases {
        { "headings", 0, true, false, "a\tb\tc\n1\t2\t3\n4\t5\t6", { "a", "b", "c" },
            { "1\t2\t3", "4\t5\t6" } },
        { "no heading", 3, false, false, "a\tb\tc\n1\t2\t3", { "", "", "" }, { "a\tb\tc", "1\t2\t3" } },
        { "heading assigned", 2, true, true, "a\tb\n1\t2", { "H", "" }, { "a\tb", "1\t2" } },
        { "fewer headings", 3, true, false, "a\n1", { "a", "", "" }, { "1\t\t" } },
        { "more headings", 1, true, false, "a\tb\tc", { "a", "b", "c" }, {} },
        { "line endings", 2, false, false, "a\r\nb\rc\nd", { "", "" }, { "a\t", "b\t", "c\t", "d\t" } },
        { "blank lines", 1, false, false, "a\n\nb\n", { "" }, { "a", "", "b", "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.iSetDataSource(nullptr);
        // The "heading assigned" case sets this flag; left set, it would turn the next case's
        // heading line into a row.
        g.header.HeadingWasSet = false;
        for (int i = 0; i < c.columns; ++i)
            ds().AddColumn(QString());
        g.header.miHasHeading = c.heading;
        if (c.headingAssigned)
            g.iHeading(0, QStringLiteral("H"));
        // Written to the field rather than through mInitialValue(), so the explicit call below
        // does the loading.
        g.settings.mmInitialValue = c.text;
        g.LoadInitialValue();
        EXPECT_EQ(headings(ds()), c.headings);
        EXPECT_EQ(rows(ds()), c.rows);
        // Headings taken from the text must not count as assigned, or the next text's first line
        // would load as a row.
        EXPECT_FALSE(g.header.HeadingWasSet && !c.headingAssigned);
    }
}

TEST_F(InitialValue, TheStoredTextKeepsOnlyLineFeeds)
{
    // Opens the grid; before that the setter stores the text without adding rows.
    w.settle();
    ds().AddColumn(QString());
    g.mInitialValue(QStringLiteral("a\r\nb\rc"));
    EXPECT_EQ(g.mInitialValue(), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(ds().Count(), 3);
}

TEST_F(InitialValue, AClosedControlOnlyKeepsTheText)
{
    ds().AddColumn(QString());
    g.mInitialValue(QStringLiteral("x\ny"));
    EXPECT_EQ(ds().Count(), 0);
    EXPECT_EQ(g.mInitialValue(), QStringLiteral("x\ny"));
}

TEST_F(InitialValue, EachNewTextAppendsItsRows)
{
    w.settle();
    g.header.miHasHeading = true;
    g.mInitialValue(QStringLiteral("h1\th2\na\tb"));
    EXPECT_EQ(rows(ds()), (QStringList { "a\tb" }));
    // The same text again, in other letter case too, changes nothing.
    g.mInitialValue(QStringLiteral("H1\tH2\nA\tB"));
    EXPECT_EQ(ds().Count(), 1);
    // The new first line replaces h1 and h2, while its row goes below the earlier one.
    g.mInitialValue(QStringLiteral("k1\tk2\nc\td"));
    EXPECT_EQ(headings(ds()), (QStringList { "k1", "k2" }));
    EXPECT_EQ(rows(ds()), (QStringList { "a\tb", "c\td" }));
    // An empty text loads nothing.
    g.mInitialValue(QString());
    EXPECT_EQ(ds().Count(), 2);
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
}

} // namespace
