#include "AppTestSupport.h"
#include "Picture.h"
#include "SharedWindow.h"
#include "StatsDisplay.h"
#include "Timer.h"

#include <QTest>

namespace {
// The sampler waits for the test's clock: no sample of the process's own load comes between a test's
// figures and the graph it reads, however long the machine takes.
class StatsDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stats = &sharedWindow<StatsDisplay>();
        stats->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stats, patienceMilliseconds));
    }
    void TearDown() override { closeAllWindows(); }

    // The graph's colour at (x, y): 'r' red, 'k' black, '?' anything else.
    char at(int x, int y) const
    {
        const QColor c = stats->visual->image().pixelColor(x, y);
        if (c.red() > 200 && c.green() < 50 && c.blue() < 50)
            return 'r';
        if (c.red() < 50 && c.green() < 50 && c.blue() < 50)
            return 'k';
        return '?';
    }

    FakeClock clock;
    StatsDisplay* stats = nullptr;
};

TEST_F(StatsDisplayTest, OnlyTheLastCompleteLineOfAChunkCounts)
{
    const struct {
        const char* chunk;
        double cpu;
        const char* mem;
    } cases[] = {
        { "12.3 45M\n", 12.3, "45M" },
        { "CPU MEM\n", 12.3, "45M" }, // a heading: nothing changes
        { "7.5 3G", 12.3, "45M" }, // no line feed yet
        { "1.0 2K\n3.5 812K\npartial", 3.5, "812K" },
        { "", 3.5, "812K" },
        { "\n\n", 3.5, "812K" },
        { "150.0 1G\n", 150.0, "1G" },
    };
    for (const auto& c : cases) {
        stats->handle_data(c.chunk);
        EXPECT_DOUBLE_EQ(stats->cpu, c.cpu) << c.chunk;
        EXPECT_EQ(stats->memtext, QLatin1String(c.mem)) << c.chunk;
    }
}

// The sampler's lines read back as they were made.
TEST_F(StatsDisplayTest, SampleLinesReadBack)
{
    const struct {
        double cpu;
        qint64 bytes;
        const char* line;
    } cases[] = {
        { 12.34, 45 * 1024 * 1024, "12.3 45M\n" },
        { 0, 812 * 1024, "0.0 812K\n" },
        { 99.96, qint64(12) * 1024 * 1024 * 1024, "100.0 12G\n" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatsDisplay::sampleLine(c.cpu, c.bytes), QByteArray(c.line));
        stats->handle_data(StatsDisplay::sampleLine(c.cpu, c.bytes));
        EXPECT_EQ(stats->memtext.toLatin1() + '\n', QByteArray(c.line).mid(QByteArray(c.line).indexOf(' ') + 1));
    }
}

// Half the processor draws a red column half the graph's height at its right edge; each sample moves
// the graph 2 pixels left, and thirty later it has left the graph.
TEST_F(StatsDisplayTest, TheGraphScrollsTwoPixelsASample)
{
    ASSERT_EQ(stats->visual->Width(), 60);
    ASSERT_EQ(stats->visual->Height(), 40);
    EXPECT_EQ(at(59, 39), 'k') << "black before the first sample";
    stats->handle_data("50.0 10M\n");
    EXPECT_EQ(QString() + at(58, 21) + at(59, 21) + at(59, 39) + at(59, 18) + at(57, 30), QStringLiteral("rrrkk"));
    stats->handle_data("0.0 10M\n");
    EXPECT_EQ(QString() + at(56, 30) + at(57, 30) + at(58, 30) + at(59, 30), QStringLiteral("rrkk"));
    for (int i = 0; i < 29; ++i)
        stats->handle_data("0.0 10M\n");
    for (int x = 0; x < 60; ++x)
        ASSERT_EQ(at(x, 30), 'k') << x;
}

// The window shows the graph on its right and the two figures in white on black at its left.
TEST_F(StatsDisplayTest, TheWindowShowsTheGraphAndTheFigures)
{
    stats->handle_data("100.0 45M\n");
    const QImage shown = stats->grab().toImage();
    const int top = shown.height() - 40;
    EXPECT_EQ(shown.pixelColor(99, top + 20), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(60, top + 20), QColor(Qt::black));
    bool white = false;
    for (int x = 0; x < 40 && !white; ++x) {
        for (int y = top; y < top + 40 && !white; ++y)
            white = shown.pixelColor(x, y).lightness() > 200;
    }
    EXPECT_TRUE(white) << "the figures";
}

// Until the first sample there is no CPU figure to show: a dash, not the mask's ".0".
TEST_F(StatsDisplayTest, TheCpuFigureShowsOnceSampled)
{
    stats->memtext.clear();
    stats->cpu = 0;
    EXPECT_EQ(stats->cpuText(), QStringLiteral("\u2013%"));
    stats->handle_data("12.34 45M\n");
    EXPECT_EQ(stats->cpuText(), QStringLiteral("12.3%"));
}

// The window samples itself each second.
TEST_F(StatsDisplayTest, SamplesItselfEverySecond)
{
    EXPECT_EQ(stats->pid, QString::number(QCoreApplication::applicationPid()));
    clock.advance(999);
    EXPECT_TRUE(stats->memtext.isEmpty()) << "sampled before its second";
    clock.advance(1);
    ASSERT_FALSE(stats->memtext.isEmpty());
    EXPECT_TRUE(stats->memtext.endsWith(QLatin1Char('M')) || stats->memtext.endsWith(QLatin1Char('K')));
}
} // namespace
