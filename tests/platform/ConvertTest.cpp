/*
 * Checks the number and comparison helpers at their edges: rounding, truncation to 64-bit and int,
 * reading a number from text, and equality that ignores case. Tables of input and expected output
 * drive most checks, with the input printed on failure.
 */
#include "Convert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(Convert, RoundHalvesAwayFromZero)
{
    // Halves leave zero on both sides: 2.5 gives 3, where rounding to even would give 2.
    const std::pair<double, double> cases[] = {
        { 0.5, 1 }, { 1.5, 2 }, { 2.5, 3 }, { -0.5, -1 }, { -2.5, -3 }, { 2.4999, 2 }, { -2.4999, -2 }, { 0, 0 },
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(Round(in), out) << in;
}

TEST(Convert, TruncationTowardZero)
{
    EXPECT_EQ(truncateToInteger(2.9), 2);
    EXPECT_EQ(truncateToInteger(-2.9), -2);
    // C++ leaves casting NaN or an out-of-range double to an integer undefined, so NaN becomes 0
    // and the rest stops at the nearest limit.
    EXPECT_EQ(truncateToInteger(std::nan("")), 0);
    EXPECT_EQ(truncateToInteger(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(truncateToInteger(-1e300), std::numeric_limits<qint64>::min());

    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const std::pair<double, int> cases[] = {
        { 2.9, 2 }, { -2.9, -2 }, { std::nan(""), 0 }, { 2147483647.9, most }, { 3e9, most },
        { -2147483648.9, least }, { -3e9, least }, { std::numeric_limits<double>::infinity(), most },
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(truncateToInt(in), out) << in;
}

TEST(Convert, ValReadsTheLeadingNumber)
{
    // Reading stops at the first character that does not fit: "1e" gives 1 as its exponent has no
    // digits, and "1,5" gives 1.
    const std::pair<const char*, double> cases[] = {
        { "12", 12 }, { "12abc", 12 }, { "  -3.5x", -3.5 }, { "+7", 7 }, { ".25", 0.25 }, { "1e3", 1000 },
        { "1e", 1 }, { "2E-2", 0.02 }, { "abc", 0 }, { "", 0 }, { ".", 0 }, { "-", 0 }, { "&hFF", 255 },
        { "&b101", 5 }, { "&o17", 15 }, { "1,5", 1 }, { "3 4", 3 },
    };
    for (auto [in, out] : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(in)), out) << in;
}

TEST(Convert, TextEqualityIgnoresCase)
{
    EXPECT_TRUE(textEquals(QStringLiteral("Name"), QStringLiteral("nAME")));
    EXPECT_FALSE(textEquals(QStringLiteral("Name"), QStringLiteral("Names")));
    EXPECT_TRUE(variantEquals(QVariant(QStringLiteral("ABC")), QVariant(QStringLiteral("abc"))));
    // Numbers compare by value across types, so an int 3 equals a double 3.0.
    EXPECT_TRUE(variantEquals(QVariant(3), QVariant(3.0)));
    EXPECT_FALSE(variantEquals(QVariant(3), QVariant(4)));
}
