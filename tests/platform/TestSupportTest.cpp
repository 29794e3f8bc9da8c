// The test support: the keeping of rendered pictures for a person to look at, and the watchdog of long
// sequences.
#include "TestSupport.h"

#include "SequenceWatchdog.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

TEST(TestSupport, KeepsEachPictureOfATestInTheNamedFolderOnlyWhenOneIsNamed)
{
    QImage red(8, 4, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage blue = red;
    blue.fill(Qt::blue);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString folder = scratch.filePath(QStringLiteral("pictures"));

    // Cleared first, since the run itself may have been started with a folder named.
    qunsetenv("TABULON_TEST_IMAGES");
    // Compares addresses: the very same image comes back, not a copy.
    EXPECT_EQ(&keepTestImage(red), &red);
    EXPECT_FALSE(QDir(folder).exists());

    qputenv("TABULON_TEST_IMAGES", folder.toLocal8Bit());
    keepTestImage(red);
    keepTestImage(blue);
    // Unset before the checks, so that later tests do not write to the scratch folder, which goes
    // away with this test.
    qunsetenv("TABULON_TEST_IMAGES");
    // Built from suite, test name and a count from 1, so renaming the test means changing this
    // text too.
    const QString name
        = QStringLiteral("TestSupport.KeepsEachPictureOfATestInTheNamedFolderOnlyWhenOneIsNamed-%1.png");
    const QImage first(QDir(folder).filePath(name.arg(1))), second(QDir(folder).filePath(name.arg(2)));
    EXPECT_EQ(first.convertToFormat(red.format()), red);
    EXPECT_EQ(second.convertToFormat(blue.format()), blue);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

// A sequence that stops ticking is ended, naming where it stuck.
TEST(SequenceWatchdogDeathTest, EndsASequenceThatStopsTickingAndNamesItsSeedAndStep)
{
    // This style runs the test afresh in a new process, which suits code with threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The promise is never fulfilled, so only the watchdog can end the wait; its 100 ms limit
    // appears as 0.1 s.
    EXPECT_DEATH(
        {
            SequenceWatchdog watchdog(7, std::chrono::milliseconds(100));
            watchdog.tick(3);
            std::promise<void> never;
            never.get_future().wait();
        },
        "NamesItsSeedAndStep: hung at seed 7, step 3: no step since for 0.1 s");
}
