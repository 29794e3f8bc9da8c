/*
 * Checks number masks and date texts against exact expected strings. Number cases run from a table
 * of value, mask and text, while separators, dates and rejected values have their own tests. Tests
 * whose expected text depends on the locale first create a LocaleScope, because the default locale
 * is shared by the whole process and the formatting calls are given no locale of their own.
 */
#include "Format.h"

#include "Exceptions.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Sets the default locale for one test and restores the previous one.
class LocaleScope {
public:
    // The guard has to be a named local: an unnamed temporary would restore the old locale at the
    // end of its own statement.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(mPrevious); }

private:
    // A default-constructed QLocale takes the current default. Members are initialised before the
    // constructor body runs, so this holds the old locale before setDefault replaces it.
    QLocale mPrevious;
};

struct FormatCase {
    double value;
    const char* mask;
    const char* text;
};
} // namespace

TEST(Format, MasksInTheUSLocale)
{
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const char* wide = "-0.0####################";
    // Some rows pin down easily broken rules. The double 1.005 lies slightly below 1.005, so
    // rounding its binary value would give 1.00, while rounding its shortest decimal digits gives
    // 1.01. A negative that rounds to zero loses its sign, as -0.004 does. An empty negative
    // section, as in "0;", falls back to the first one and keeps the minus.
    const FormatCase cases[] = {
        // The grid's default mask: one decimal at least, 21 at most, the shortest exact digits.
        { 2, wide, "2.0" },
        { -0.5, wide, "-0.5" },
        { 0.1, wide, "0.1" },
        { 1.0 / 3, wide, "0.3333333333333333" },
        { 123456789.125, wide, "123456789.125" },
        { 1e21, wide, "1000000000000000000000.0" },
        { 1.5e-21, wide, "0.000000000000000000002" },
        { 1e-30, wide, "0.0" },
        { -1e-30, wide, "0.0" },
        // Digit placeholders.
        { 1.784, "#.##", "1.78" },
        { 1.3784, "0.##", "1.38" },
        { 1.3, "#.00", "1.30" },
        { 5, "#.##", "5." },
        { 0.5, "#.##", ".5" },
        { 5, "#", "5" },
        { 5, "0000", "0005" },
        { 12345, "0", "12345" },
        { 0, "#", "" },
        { 0, "0.0", "0.0" },
        // Rounding, halves away from zero, on the decimal form.
        { 1.005, "0.00", "1.01" },
        { 2.5, "0", "3" },
        { -2.5, "0", "-3" },
        { 0.996, "0.00", "1.00" },
        { 0.006, "0.00", "0.01" },
        { 0.0006, "0.00", "0.00" },
        { -0.004, "0.00", "0.00" },
        // Signs.
        { -3.7, "-#.##", "-3.7" },
        { 3.7, "-#.##", "3.7" },
        { 3.7, "+#.##", "+3.7" },
        { -3.7, "+#.##", "-3.7" },
        { 3.7, "#.##-", "3.7" },
        { -3.7, "#.##-", "3.7-" },
        { -1234.5, "#,##0.00", "-1,234.50" },
        // Grouping, percent, literals.
        { 1000, "#,###", "1,000" },
        { 1234567.891, "#,##0.00", "1,234,567.89" },
        { 999.5, "#,##0", "1,000" },
        { 12345, "#,#", "12,345" },
        { 0.25, "#%", "25%" },
        { 0.07, "0.0%", "7.0%" },
        { 3, "(#)", "(3)" },
        { 5, "\\#0", "#5" },
        { 5, "Items: #", "Items: 5" },
        { 42, "$#,##0.00", "$42.00" },
        // Sections: positive; negative; zero.
        { -3, "#;(#)", "(3)" },
        { 3.7, "-#.##;(#.##)", "3.7" },
        { -3.7, "-#.##;(#.##)", "(3.7)" },
        { 0, "-#.##;(#.##);\\z\\e\\r\\o", "zero" },
        { -2, "0;", "-2" },
        { 0, "0;(0)", "0" },
        // Scientific notation.
        { 31415.9, "#.##e+", "3.14e+4" },
        { 0.000123, "0.00E+00", "1.23E-04" },
        { 123, "0.0e-0", "1.2e2" },
        { 9.99, "0.0E+0", "1.0E+1" },
        { 0, "0.0E+0", "0.0E+0" },
        { -31415.9, "0.0E+0", "-3.1E+4" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.text))
            << c.value << " with " << c.mask;
}

TEST(Format, SeparatorsFollowTheLocale)
{
    LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    // In the mask the dot always marks the decimals and the comma the grouping; only the output
    // takes the locale's characters, here swapped.
    EXPECT_EQ(Format(1234567.5, QStringLiteral("#,##0.00")), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(Format(-0.5, QStringLiteral("-0.0##")), QStringLiteral("-0,5"));
}

TEST(Format, NumbersNoMaskCanShowFail)
{
    EXPECT_THROW(Format(std::nan(""), QStringLiteral("0.0")), InvalidArgumentException);
    EXPECT_THROW(Format(INFINITY, QStringLiteral("0.0")), InvalidArgumentException);
    // Large but finite values still format: a 1 and 308 more digits make 309 characters.
    EXPECT_EQ(Format(1e308, QStringLiteral("0")).size(), 309);
}

TEST(Format, DateTexts)
{
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate date(2024, 1, 5);
    EXPECT_EQ(SQLDate(date), QStringLiteral("2024-01-05"));
    EXPECT_EQ(SQLDate(QDate(987, 12, 31)), QStringLiteral("0987-12-31"));
    EXPECT_EQ(localizedDateText(date, 0), QStringLiteral("1/5/24"));
    EXPECT_EQ(localizedDateText(date, 1), QStringLiteral("1/5/2024"));
    EXPECT_EQ(localizedDateText(date, 2), QStringLiteral("January 5, 2024"));
    EXPECT_EQ(localizedDateText(date, 3), QStringLiteral("Friday, January 5, 2024"));
    // A style outside 0 to 3 gives the same text as style 0.
    EXPECT_EQ(localizedDateText(date, 17), localizedDateText(date, 0));
}

TEST(Format, LongDatesDropTheWeekdayWhereverTheLocalePutsIt)
{
    LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    const QDate date(2024, 1, 5);
    // The exact match also shows that the comma and space after the weekday go with it.
    EXPECT_EQ(localizedDateText(date, 2), QStringLiteral("5. Januar 2024"));
    EXPECT_TRUE(localizedDateText(date, 3).contains(QStringLiteral("Freitag")));
}
