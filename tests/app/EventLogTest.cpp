/*
 * Drives a log window through LogEvent and its own controls, then reads the outcome back from its
 * grid. The fixture makes a new log for each test and waits until it is exposed, because a log
 * that is not visible records nothing. Combining and trimming are checked on all rows, hidden or
 * not; searching is checked on the rows left visible. The combine box, the row limit and the
 * search text are set through the window's controls, as their effect on later events is part of
 * what is tested.
 */
#include "AppTestSupport.h"
#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"
#include "DesktopTextField.h"
#include "EventLog.h"
#include "Tabulon.h"

#include <QTest>

namespace {
using TarvoTabulon::Tabulon;

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log = new EventLog;
        log->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(log, patienceMilliseconds));
    }
    // This runs even when the wait in SetUp fails, so the log is deleted then too.
    void TearDown() override { delete log; }

    // Top to bottom is oldest to newest; column 0 holds the event's name and column 1 its
    // arguments and repeat count.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < log->Tabulon1->RowCount(); ++row)
            texts << log->Tabulon1->CellTextAt(row, c);
        return texts;
    }
    QStringList shownEvents() const
    {
        QStringList texts;
        for (int row = 0; row < log->Tabulon1->RowCount(); ++row) {
            if (!log->Tabulon1->RowHiddenAt(row))
                texts << log->Tabulon1->CellTextAt(row, 0);
        }
        return texts;
    }

    EventLog* log = nullptr;
};

using P = EventLog::Pair;

// The grid as its layout leaves it once open: the headings its initial value gives, no rows yet, rows
// selected several at a time and reordered by dragging, and the vibrant header and clear background its
// opening asks for.
TEST_F(EventLogTest, TheGridAsItOpens)
{
    Tabulon& grid = *log->Tabulon1;
    EXPECT_EQ(grid.HeaderAt(0), QStringLiteral("Event"));
    EXPECT_EQ(grid.HeaderAt(1), QStringLiteral("Info"));
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.RowSelectionType(), Tabulon::RowSelectionTypes::Multiple);
    EXPECT_TRUE(grid.AllowRowReordering());
    EXPECT_TRUE(grid.AllowResizableColumns());
    EXPECT_EQ(grid.BackgroundColor(), Color(0xFF0000FFu));
}

// What one event writes into a fresh log, and into a log that combines repeats.
TEST_F(EventLogTest, InfoTextAndCombinedRepeats)
{
    const struct {
        const char* what;
        bool combine;
        std::vector<std::pair<QString, std::vector<P>>> events;
        // One expected text per row left in the grid, so a combined run of events has a single
        // entry.
        QStringList events_, infos;
    } cases[] = {
        { "arguments as name=value", false, { { "Grid.CellPressed", { { "Row", 3 }, { "Column", 1 }, { "x", 45 }, { "y", 12 } } } },
            { "Grid.CellPressed" }, { "Row=3 Column=1 x=45 y=12" } },
        { "a Double with one decimal, others as text", false,
            { { "Grid.ZoomChanged", { { "Zoom", 1.5 }, { "Scale", 2.0 }, { "Tiny", 0.04 }, { "On", true }, { "Text", QStringLiteral("a b") } } } },
            { "Grid.ZoomChanged" }, { "Zoom=1.5 Scale=2.0 Tiny=0.0 On=True Text=a b" } },
        { "repeats without arguments", true, { { "Grid.Change", {} }, { "Grid.Change", {} }, { "grid.change", {} } },
            { "Grid.Change" }, { " 3 times" } },
        { "the newest arguments with the count", true,
            { { "Grid.Scrolled", { { "Y", 1 } } }, { "Grid.Scrolled", { { "Y", 2 } } } }, { "Grid.Scrolled" }, { "Y=2 2 times" } },
        { "another event between repeats", true, { { "A", {} }, { "B", {} }, { "A", {} } }, { "A", "B", "A" }, { "", "", "" } },
        { "repeats kept apart when not combining", false, { { "A", {} }, { "A", {} } }, { "A", "A" }, { "", "" } },
    };
    // With combining on, an event joins only the row directly before it: A, B, A stays three rows.
    // Names match whatever their case, and the row keeps the first spelling, so "grid.change"
    // after two "Grid.Change" gives one row with " 3 times". The space before the count stays even
    // when there are no arguments.
    for (const auto& c : cases) {
        // Rows left from the case before would add to the expected columns.
        log->Tabulon1->RemoveAllRows();
        log->cbCombineEvents->Value(c.combine);
        for (const auto& [name, params] : c.events)
            log->LogEvent(name, params);
        EXPECT_EQ(column(0), c.events_) << c.what;
        EXPECT_EQ(column(1), c.infos) << c.what;
    }
}

// A row without a count of its own (moved or pasted in) counts as one when a repeat joins it.
TEST_F(EventLogTest, ARowWithoutACountCountsAsOne)
{
    log->cbCombineEvents->Value(true);
    // Added straight to the grid, so no count is stored with the row; the event below makes it 1 +
    // 1 = 2.
    log->Tabulon1->AddRow(QStringList { "Pasted", "" });
    log->LogEvent(QStringLiteral("Pasted"));
    EXPECT_EQ(column(1), QStringList { " 2 times" });
    // The count is kept in the tag of the info cell. An unreadable tag again counts as one, so the
    // next repeat shows 2 where a kept count would show 3.
    log->Tabulon1->CellTagAt(0, 1, QStringLiteral("not a number"));
    log->LogEvent(QStringLiteral("Pasted"));
    EXPECT_EQ(column(1), QStringList { " 2 times" });
}

// The limit trims the oldest rows as an event arrives, and only then.
TEST_F(EventLogTest, TheLimitTrimsTheOldestRowsAtTheNextEvent)
{
    // A new log holds 50 rows, so E0 to E50 is one too many and E0 goes.
    for (int i = 0; i < 51; ++i)
        log->LogEvent(QStringLiteral("E%1").arg(i));
    EXPECT_EQ(log->Tabulon1->RowCount(), 50);
    EXPECT_EQ(column(0).first(), QStringLiteral("E1")) << "the 51st removed the oldest";

    log->PopupMenu1->SelectedRowIndex(4); // Unlimited
    for (int i = 51; i < 250; ++i)
        log->LogEvent(QStringLiteral("E%1").arg(i));
    // 50 rows were left and E51 to E249 add 199, which makes 249.
    EXPECT_EQ(log->Tabulon1->RowCount(), 249);

    log->PopupMenu1->SelectedRowIndex(0);
    EXPECT_EQ(log->Tabulon1->RowCount(), 249) << "a new limit waits for the next event";
    // One event can trim many rows: 249 + 1 = 250, of which the oldest 200 go.
    log->LogEvent(QStringLiteral("E250"));
    EXPECT_EQ(log->Tabulon1->RowCount(), 50);
    EXPECT_EQ(column(0).last(), QStringLiteral("E250"));
}

TEST_F(EventLogTest, AHiddenLogLogsNothing)
{
    log->Hide();
    log->LogEvent(QStringLiteral("Lost"));
    // A log never shown is checked beside one shown and then hidden.
    EventLog neverShown;
    neverShown.LogEvent(QStringLiteral("Lost"));
    EXPECT_EQ(log->Tabulon1->RowCount(), 0);
    EXPECT_EQ(neverShown.Tabulon1->RowCount(), 0);
}

// The search hides what does not contain it, case ignored, also rows that arrive later as the grid
// draws them; clearing it shows every row.
TEST_F(EventLogTest, SearchHidesRowsThatDoNotContainIt)
{
    log->PopupMenu1->SelectedRowIndex(4);
    log->LogEvent(QStringLiteral("Grid.CellPressed"), { { "Row", 3 } });
    log->LogEvent(QStringLiteral("Grid.Scrolled"), { { "Y", 40 } });
    log->LogEvent(QStringLiteral("Grid.KeyDown"), { { "Key", QStringLiteral("a") } });
    const struct {
        const char* search;
        QStringList shown;
    } cases[] = {
        { "cellpressed", { "Grid.CellPressed" } },
        { "=4", { "Grid.Scrolled" } },
        { "GRID", { "Grid.CellPressed", "Grid.Scrolled", "Grid.KeyDown" } },
        { "nothing", {} },
        { "", { "Grid.CellPressed", "Grid.Scrolled", "Grid.KeyDown" } },
    };
    // The same three rows serve each search, so the empty one at the end also proves that rows
    // hidden by "nothing" come back. "=4" occurs only in "Y=40", which shows that the info column
    // is searched as well as the name.
    for (const auto& c : cases) {
        log->SearchControl1->Text(QLatin1String(c.search));
        EXPECT_EQ(shownEvents(), c.shown) << c.search;
    }

    log->SearchControl1->Text(QStringLiteral("scrolled"));
    // This becomes row 3, the one waited for below. It also parts the two Grid.Scrolled events,
    // which therefore stay separate rows.
    log->LogEvent(QStringLiteral("Grid.Change"));
    log->LogEvent(QStringLiteral("Grid.Scrolled"), { { "Y", 80 } });
    // update() only schedules a paint, so the row's hidden state has to be waited for.
    log->Tabulon1->update();
    ASSERT_TRUE(QTest::qWaitFor([this] { return log->Tabulon1->RowHiddenAt(3); }, patienceMilliseconds))
        << "a row that arrives is hidden as it is drawn";
    EXPECT_EQ(shownEvents(), QStringList({ "Grid.Scrolled", "Grid.Scrolled" }));
}
} // namespace
