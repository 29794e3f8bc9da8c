// The date chooser on the test clock: its keys and the typed digits, the buffer's pause, report and
// close, Cancel, and the popover's own callbacks.
#include "GridInput.h"
#include "NativeDatePopover.h"
#include "editing/TarvoDatePicker.h"

#include <QCalendarWidget>
#include <gtest/gtest.h>

namespace {

// Runs the date chooser against a visible grid: the constructor opens it at 5 March 2024 14:30:15,
// and the tests send it keys or work its popover, then read the selected date or the collected
// reports. The chooser is reached through static calls, so the destructor cancels it before the
// fixture that its callback captures goes away. Delays elapse on the grid window's test clock,
// which wait() advances. Reports pile up across reopenings, so a test that compares a later
// chooser's reports clears the list first.
struct DatePicker : testing::Test {
    DatePicker()
    {
        in.show();
        open(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
    ~DatePicker() override { TarvoDatePicker::Cancel(); }

    // Also points picker at the newly opened chooser, so a test calls it again after a close
    // before sending further keys.
    void open(const QDateTime& initial, const QDateTime& minimum = {}, const QDateTime& maximum = {})
    {
        TarvoDatePicker::SelectDate(
            initial,
            [this](DesktopUIControl* control, const QDateTime& date) {
                EXPECT_EQ(control, &in.g);
                // An invalid date would format as an empty string; "nil" makes that report easy to
                // tell apart.
                reports << (date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("nil"));
            },
            &in.g, 50, 30, 1, 20, minimum, maximum, false);
        picker = TarvoDatePicker::CurrentPicker();
    }
    // Sends one key press per character, so "1225" passes through the month stage before it
    // reaches the day.
    void key(const QString& keys)
    {
        for (const QChar k : keys)
            picker->HandleKeyDown(QString(k));
    }
    QString shown() { return picker->SelectedDate().toString(Qt::ISODate); }
    void wait(int milliseconds)
    {
        in.w.clock.advance(milliseconds);
        QCoreApplication::processEvents();
    }

    // Declared before picker and so destroyed after it: the chooser was given a pointer to this
    // grid.
    InputGrid in { 10 };
    std::shared_ptr<TarvoDatePicker> picker;
    QStringList reports;
};

TEST_F(DatePicker, KeysMoveTheDateAndTypedDigitsBuildIt)
{
    struct Case {
        const char* keys;
        const char* shown;
    };
    // Each case starts from 5 March 2024 14:30:15 after a pause.
    const Case cases[] = {
        { "", "2024-03-05T14:30:15" },
        // The arrows: a day left and right, a week up and down.
        { "\x1c", "2024-03-04T14:30:15" },
        { "\x1d", "2024-03-06T14:30:15" },
        { "\x1e", "2024-02-27T14:30:15" },
        { "\x1f", "2024-03-12T14:30:15" },
        { "12", "2024-12-05T00:00:00" },
        { "1225", "2024-12-25T00:00:00" },
        { "12252030", "2030-12-25T00:00:00" },
        { "13", "2024-03-05T14:30:15" },
        { "1301", "2024-03-05T14:30:15" },
        // 31 February names no day: nothing changes beyond the month stage.
        { "0231", "2024-02-05T00:00:00" },
        { "x", "2024-03-05T14:30:15" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        picker->SelectedDate(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
        key(QString::fromLatin1(c.keys));
        EXPECT_EQ(shown(), QLatin1String(c.shown));
        // A full second empties the typed digits, so the next case starts with a fresh buffer.
        wait(1000);
    }
    // Arrows and digits change the selection without reporting it.
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(DatePicker, APauseEmptiesTheBuffer)
{
    key(QStringLiteral("1"));
    // One millisecond short of the limit, so the 2 still joins the 1 and makes month 12.
    wait(999);
    key(QStringLiteral("2"));
    EXPECT_EQ(shown(), QStringLiteral("2024-12-05T00:00:00"));
    // Now the buffer is emptied: the next 1 changes nothing alone, and the one after it makes
    // month 11.
    wait(1000);
    key(QStringLiteral("1"));
    EXPECT_EQ(shown(), QStringLiteral("2024-12-05T00:00:00"));
    key(QStringLiteral("1"));
    EXPECT_EQ(shown(), QStringLiteral("2024-11-05T00:00:00"));
}

TEST_F(DatePicker, ReturnReportsAndTheChooserClosesAfterAWhile)
{
    key(QStringLiteral("12252030"));
    key(QString(QChar(13)));
    EXPECT_EQ(reports, QStringList { "2030-12-25T00:00:00" });
    EXPECT_EQ(TarvoDatePicker::CurrentPicker(), picker);
    // A second report in the pause reaches the callback and does not postpone the close.
    wait(200);
    key(QStringLiteral(" "));
    // 300 ms since Return but only 100 since the space: a close restarted by the second report
    // would still be pending.
    wait(100);
    EXPECT_EQ(reports, (QStringList { "2030-12-25T00:00:00", "2030-12-25T00:00:00" }));
    EXPECT_FALSE(TarvoDatePicker::CurrentPicker());
}

TEST_F(DatePicker, EscapeReportsNilAndCancelReportsNothing)
{
    for (const int code : { 3, 10, 27 }) {
        reports.clear();
        picker->SelectedDate(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3)));
        key(QString(QChar(code)));
        EXPECT_EQ(reports, QStringList { code == 27 ? "nil" : "2024-03-05T01:02:03" }) << code;
        wait(300);
        EXPECT_FALSE(TarvoDatePicker::CurrentPicker());
        // The report closed the chooser, so each round opens another; the last one is left for
        // Cancel below.
        open(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3)));
    }
    reports.clear();
    TarvoDatePicker::Cancel();
    EXPECT_FALSE(TarvoDatePicker::CurrentPicker());
    EXPECT_TRUE(reports.isEmpty());
    // Nothing open: nothing happens.
    TarvoDatePicker::Cancel();
}

TEST_F(DatePicker, APressOnADayReportsItAndAPressOutsideCancels)
{
    NativeDatePopover* popover = picker->popover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isVisible());
    // The day comes from the calendar, while the time of day stays that of the initial date.
    emit popover->calendar()->clicked(QDate(2024, 3, 20));
    EXPECT_EQ(reports, QStringList { "2024-03-20T14:30:15" });
    wait(300);
    EXPECT_FALSE(TarvoDatePicker::CurrentPicker());

    reports.clear();
    // An invalid initial date makes the chooser start at today.
    open(QDateTime());
    EXPECT_EQ(picker->SelectedDate().date(), QDate::currentDate());
    // Unlike a call to Cancel, a press on the grid outside the popover does report, as nil.
    in.click(in.cellCenter(3, 1));
    EXPECT_EQ(reports, QStringList { "nil" });
}

TEST_F(DatePicker, TheBoundsAndTheAnchor)
{
    TarvoDatePicker::Cancel();
    open(QDateTime(QDate(2020, 6, 1), QTime()), QDateTime(QDate(2020, 1, 1), QTime()),
        QDateTime(QDate(2020, 12, 31), QTime()));
    EXPECT_EQ(picker->popover()->calendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(picker->popover()->calendar()->maximumDate(), QDate(2020, 12, 31));
    // The point is held within the first two arguments: 200, 80 becomes 99, 49, and below, -5 is
    // raised to 0 while 10 stays.
    EXPECT_EQ(TarvoDatePicker::anchorPoint(100, 50, 200, 80, 1), QPoint(99, 49));
    EXPECT_EQ(TarvoDatePicker::anchorPoint(100, 50, 10, -5, 1), QPoint(10, 0));
}

} // namespace
