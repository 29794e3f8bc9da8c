/*
 * Checks that guarded() turns a thrown exception into a fallback value and a report, and hands
 * back a normal result untouched.
 */
#include "Exceptions.h"
#include "Guard.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Guard, TurnsAnExceptionIntoAReportAndAFallback)
{
    ExceptionReports reports;
    const int value = guarded([]() -> int { throw OutOfBoundsException(QStringLiteral("row 9")); }, -1);
    EXPECT_EQ(value, -1);
    guarded([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(guarded([] { return 4; }), 4);
    // Two of the three calls threw; the one returning 4 must add no report.
    ASSERT_EQ(reports.reports().size(), 2);
    EXPECT_EQ(reports.reports()[0], QStringLiteral("Unhandled OutOfBoundsException: row 9"));
    EXPECT_TRUE(reports.reports()[1].contains(QStringLiteral("boom")));
}
