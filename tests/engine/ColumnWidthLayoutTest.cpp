// The column width arithmetic on its own: expression sets laid out across available widths under each
// resizing mode, the reduction against a pixel-by-pixel reference, the plain split, malformed
// expressions and the items of a ColumnWidths text.
#include "geometry/ColumnWidthLayout.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace ColumnLayout;
using Mode = ColumnResizingModes;

namespace {

// A column as the cases write it, in texts. The minimum of 5 applies unless a case gives another,
// which is why a share that finds no room comes out 5 wide in several expectations.
struct Column {
    QString width;
    QString minimum = QStringLiteral("5");
    bool hidden = false;
    bool autoResizable = true;
};

// With the defaults no mode reduces, and neither overflow nor underflow is allowed: narrow columns
// are filled up to the view, while columns that are too wide keep their widths, since without a
// mode an overflow ends the reduction before the trim.
struct Settings {
    Mode mode = Mode::None;
    bool allowsOverflow = false;
    bool allowsUnderflow = false;
    bool userResizing = false;
    double firstColumnExtra = 0;
};

// Carries the width, hidden flag and resizable flag only; the minimum text reaches the layout
// separately, through minimumsOf.
std::vector<ColumnSettings> settingsOf(const std::vector<Column>& columns)
{
    std::vector<ColumnSettings> result;
    for (const Column& c : columns)
        result.push_back({ WidthExpression::read(c.width), c.hidden, c.autoResizable });
    return result;
}

// The returned function holds its own copy of the columns, so later changes to the caller's vector
// do not reach it. The counter is held by pointer and must outlive the function.
MinimumWidthFunction minimumsOf(const std::vector<Column>& columns, int* calls = nullptr)
{
    return [columns, calls](int position, qint64 base) {
        if (calls)
            ++*calls;
        // Counted before the hidden check, so asking for a hidden column's minimum is a call too.
        // A hidden column has a minimum of 0 whatever its text says, or the minimum would open it.
        const Column& c = columns.at(position);
        return c.hidden ? 0.0 : resolveMinimumWidth(c.minimum, double(base));
    };
}

// Uses one width both as the base of percentages and as the limit of the reduction. A test that
// needs the two to differ has to build its own LayoutRequest.
LayoutResult layOut(
    const std::vector<Column>& columns, double available, const Settings& s, int* calls = nullptr)
{
    LayoutRequest request;
    request.columns = settingsOf(columns);
    request.availableWidth = available;
    request.reduction = { available, s.mode, s.allowsOverflow, s.allowsUnderflow, s.userResizing };
    request.firstColumnExtra = s.firstColumnExtra;
    return computeColumnWidths(request, minimumsOf(columns, calls));
}

std::vector<Column> widthsOnly(std::initializer_list<const char*> widths)
{
    std::vector<Column> columns;
    for (const char* w : widths)
        columns.push_back({ QString::fromUtf8(w) });
    return columns;
}

using LayoutWidths = std::vector<qint64>;

} // namespace

TEST(ColumnWidthLayout, LaysOutExpressionSetsAcrossWidthsAndModes)
{
    const Settings free { Mode::None, true, true };
    const Settings fitted {};
    const Settings leftToRight { Mode::LeftToRight };
    const Settings rightToLeft { Mode::RightToLeft };
    const Settings distributed { Mode::Distributed };
    const Column hidden { QStringLiteral("*"), QStringLiteral("5"), true };
    std::vector<Column> twoOf200 = { { "200", "50" }, { "200", "50" } };
    std::vector<Column> atMinimum = { { "50", "50" }, { "50", "50" }, { "50", "50" } };
    // Two of the traces: 200 and 60 in 230 are 30 over; ten distributed passes bring them to 190
    // and 50, the second is then at its minimum, and the first gives the last 10, ending at 180.
    // Three columns of 50 in 100, all at their minimums, give the mode nothing, so the trim takes
    // 16 full passes and two single pixels: 33, 33, 34.
    struct Case {
        const char* name;
        std::vector<Column> columns;
        double available;
        Settings settings;
        LayoutWidths expected;
    } cases[] = {
        { "pixels, percent, share", widthsOnly({ "100", "25%", "*" }), 500, free, { 100, 125, 275 } },
        { "two shares carry the half pixel", widthsOnly({ "*", "*" }), 201, free, { 100, 101 } },
        { "weights 2 and 1", widthsOnly({ "2*", "*" }), 300, free, { 200, 100 } },
        { "empty is a share", widthsOnly({ "", "*" }), 300, free, { 150, 150 } },
        { "three thirds keep the total", widthsOnly({ "*", "*", "*" }), 100, free, { 33, 33, 34 } },
        { "fixed columns overflow: shares at minimum", widthsOnly({ "400", "300", "*" }), 500, free,
            { 400, 300, 5 } },
        { "hidden column takes no share", { { "100" }, hidden, { "*" } }, 300, free, { 100, 0, 200 } },
        { "scroller on the left widens a hidden first column", { hidden, { "100" } }, 300,
            { Mode::None, true, true, false, 15 }, { 15, 100 } },
        { "percent below its minimum", { { "10%", "80" }, { "*" } }, 400, free, { 80, 320 } },
        { "left to right", twoOf200, 300, leftToRight, { 100, 200 } },
        { "right to left", twoOf200, 300, rightToLeft, { 200, 100 } },
        { "distributed", twoOf200, 300, distributed, { 150, 150 } },
        { "distributed stops at a minimum", { { "200", "50" }, { "60", "50" } }, 230, distributed,
            { 180, 50 } },
        { "no mode keeps an overflow, no trim, no fill", twoOf200, 300, fitted, { 200, 200 } },
        { "all at minimum: trimmed below it", atMinimum, 100, leftToRight, { 33, 33, 34 } },
        { "overflow allowed after the mode", atMinimum, 100, { Mode::LeftToRight, true }, { 50, 50, 50 } },
        { "fill from the left", widthsOnly({ "100", "100" }), 301, fitted, { 151, 150 } },
        { "no fill during a user resize", widthsOnly({ "100", "100" }), 301,
            { Mode::None, false, false, true }, { 100, 100 } },
        { "fractional width: trim then fill", widthsOnly({ "150", "151" }), 300.5, fitted, { 150, 151 } },
        { "not resizable columns are left to the trim", { { "200", "5", false, false }, { "200", "50" } },
            300, leftToRight, { 200, 100 } },
        { "no columns", {}, 300, fitted, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(layOut(c.columns, c.available, c.settings).widths, c.expected) << c.name;
}

TEST(ColumnWidthLayout, ReductionTrimAndFillLeaveHiddenColumnsAlone)
{
    // The hidden column keeps a width of 50 in both halves, which counts in the total but is
    // neither trimmed nor filled.
    std::vector<Column> columns = { { "0", "0" }, { "0", "0", true }, { "0", "0" } };
    const std::vector<ColumnSettings> settings = settingsOf(columns);
    const MinimumWidthFunction minimum = minimumsOf(columns);
    MinimumWidths minimums(minimum, 3);

    std::vector<double> widths = { 100, 50, 100 };
    reduceColumnWidths(widths, settings, { 301, Mode::None }, minimums);
    // The total of 250 is 51 short of 301; the fill alternates between the two shown columns, so
    // the first gets 26 pixels and the last 25.
    EXPECT_EQ(widths, (std::vector<double> { 126, 50, 125 }));

    widths = { 200, 50, 200 };
    columns[0].autoResizable = columns[1].autoResizable = columns[2].autoResizable = false;
    // The settings are read again because the earlier ones were made before the flags changed.
    // With no resizable column the mode takes nothing, and the trim takes the 150 pixels over from
    // the two shown columns, 75 each.
    reduceColumnWidths(widths, settingsOf(columns), { 300, Mode::LeftToRight }, minimums);
    EXPECT_EQ(widths, (std::vector<double> { 125, 50, 125 }));
}

namespace {

// The reduction, trim and fill as passes of one pixel, with fixed minimums.
void referenceReduction(std::vector<double>& w,
    const std::vector<ColumnSettings>& columns,
    const std::vector<double>& minimums,
    const ReductionSettings& s)
{
    const int n = int(w.size());
    // The sum is cut to a whole number after each addition, and hidden columns count in it.
    auto total = [&] {
        qint64 sum = 0;
        for (double x : w)
            sum = qint64(double(sum) + x);
        return sum;
    };
    const double a = s.availableWidth;
    // Only whole pixels count as overflow: 301 against 300.5 gives 0, so the mode is skipped and
    // the half pixel is left to the trim.
    qint64 overflow = qint64(double(total()) - a);
    while (overflow > 0) {
        bool changed = false;
        // One pass takes from each column all it can give before moving to the next, so the order
        // of the columns decides who shrinks.
        if (s.mode == Mode::LeftToRight || s.mode == Mode::RightToLeft) {
            for (int i = 0; i < n; ++i) {
                const int p = s.mode == Mode::LeftToRight ? i : n - 1 - i;
                if (!columns[p].autoResizable)
                    continue;
                // The cut is whole, so a fractional minimum is not quite reached: a width of 100
                // with a minimum of 20.25 can give 79 and stops at 21.
                const qint64 cut = qint64(std::min(double(overflow), w[p] - minimums[p]));
                if (cut > 0) {
                    w[p] -= double(cut);
                    overflow -= cut;
                    changed = true;
                }
            }
        } else if (s.mode == Mode::Distributed) {
            for (int p = 0; p < n; ++p) {
                // A column gives one pixel per pass, and only while a whole pixel lies above its
                // minimum. The overflow is checked for each column, so the last, partial pass
                // takes from the leftmost ones. The hidden flag plays no part in the modes, only
                // in the trim and the fill.
                if (columns[p].autoResizable && qint64(w[p] - minimums[p]) > 0 && overflow > 0) {
                    w[p] -= 1;
                    --overflow;
                    changed = true;
                }
            }
        } else {
            // Leaves the whole function, not just the loop: without a mode an overflow is neither
            // trimmed nor filled.
            return;
        }
        // Ends the loop once the resizable columns are at their minimums; the overflow left over
        // would otherwise keep it running forever.
        if (!changed)
            break;
    }
    // The trim heeds neither minimums nor the resizable flag: each shown column can go down to 0.
    if (!s.allowsOverflow) {
        qint64 sum = total();
        // Compared with the fractional width, so 301 in 300.5 is trimmed to 300, and the fill
        // below then brings it back to 301.
        while (double(sum) > a) {
            const qint64 before = sum;
            for (int p = 0; p < n; ++p) {
                if (double(sum) > a && w[p] > 0 && !columns[p].hidden) {
                    w[p] -= 1;
                    --sum;
                }
            }
            // Nothing changes when the remaining width is all in hidden columns; without this the
            // loop would not end.
            if (sum == before)
                break;
        }
    }
    // While the user resizes, the gap stays open, since a fill would widen columns again.
    if (!s.allowsUnderflow && !s.userResizing) {
        qint64 sum = total();
        while (a > double(sum)) {
            const qint64 before = sum;
            for (int p = 0; p < n; ++p) {
                // Columns of width 0 grow here as well, although the trim passes them over.
                if (a > double(sum) && w[p] >= 0 && !columns[p].hidden) {
                    w[p] += 1;
                    ++sum;
                }
            }
            // With no shown column there is nothing to widen and the gap stays.
            if (sum == before)
                break;
        }
    }
}

} // namespace

TEST(ColumnWidthLayout, ReductionMatchesPixelByPixelPasses)
{
    // The seed is fixed, so the round named in a failure comes up again on the next run.
    QRandomGenerator random(31);
    const Mode modes[] = { Mode::None, Mode::Distributed, Mode::LeftToRight, Mode::RightToLeft };
    for (int round = 0; round < 3000; ++round) {
        // The upper bound is exclusive: 0 to 6 columns, the empty set included.
        const int n = random.bounded(0, 7);
        std::vector<ColumnSettings> columns(n);
        std::vector<double> widths(n), minimums(n);
        for (int p = 0; p < n; ++p) {
            columns[p].hidden = random.bounded(5) == 0;
            columns[p].autoResizable = random.bounded(4) != 0;
            // About half of the hidden columns get a width of 0; the others keep one, so that
            // totals with hidden width in them are compared too.
            widths[p] = columns[p].hidden && random.bounded(2) ? 0 : random.bounded(0, 400);
            // Quarter pixels in the minimums exercise the rounding of the cuts; about a third of
            // the minimums are 0.
            minimums[p] = random.bounded(3) ? random.bounded(0, 120) + random.bounded(4) * 0.25 : 0;
        }
        const ReductionSettings s { random.bounded(0, 1200) + random.bounded(2) * 0.5,
            modes[random.bounded(4)], random.bounded(3) == 0, random.bounded(3) == 0,
            random.bounded(5) == 0 };
        // Both reductions work in place, so the reference needs a copy of the starting widths.
        std::vector<double> expected = widths;
        referenceReduction(expected, columns, minimums, s);
        const MinimumWidthFunction measure = [&](int p, qint64) { return minimums[p]; };
        // Made anew each round, because the minimums it measures change with the round.
        MinimumWidths measured(measure, std::size_t(n));
        reduceColumnWidths(widths, columns, s, measured);
        ASSERT_EQ(widths, expected) << "round " << round;
    }
}

TEST(ColumnWidthLayout, LargeOverflowMeasuresEachMinimumOnce)
{
    std::vector<Column> columns;
    // No column reaches its minimum: the widths end near 200, while the minimums are 20 pixels or
    // 1% of 9990, about 100. Each pass therefore takes exactly 50 pixels.
    for (int p = 0; p < 50; ++p)
        columns.push_back({ QStringLiteral("400"), p % 2 ? QStringLiteral("1%") : QStringLiteral("20") });
    int calls = 0;
    // 10,010 pixels over: 200 full passes, then one pixel more from the first ten columns.
    const LayoutResult result = layOut(columns, 9990, { Mode::Distributed }, &calls);
    // One call for each of the 50 columns, however many passes the reduction stands for.
    EXPECT_EQ(calls, 50);
    EXPECT_EQ(result.widths[0], 199);
    EXPECT_EQ(result.widths[9], 199);
    EXPECT_EQ(result.widths[10], 200);
    EXPECT_EQ(result.total, 9990);

    // A second percent base (a border, or zoom-scaled widths) measures once more, not once per pass.
    LayoutRequest request;
    request.columns = settingsOf(columns);
    // Percentages resolve against 10000 in the layout and 9998 in the reduction, so each of the 50
    // minimums is asked for twice.
    request.availableWidth = 10000;
    request.reduction = { 9998, Mode::Distributed };
    calls = 0;
    computeColumnWidths(request, minimumsOf(columns, &calls));
    EXPECT_EQ(calls, 100);
}

TEST(ColumnWidthLayout, MalformedExpressionsNeverGiveNegativeOrEndlessWidths)
{
    // Unreadable or negative numbers read as 0, as does 1e400, which does not fit a double; 1e308
    // does fit and is capped at NoMaximumWidth. A star anywhere in these texts makes a share, so
    // "25%*" is a share of weight 25.
    struct Reading {
        const char* text;
        WidthExpression::Form form;
        double number;
    } readings[] = {
        { "auto", WidthExpression::Form::Pixels, 0 },
        { "-50", WidthExpression::Form::Pixels, 0 },
        { "1e308", WidthExpression::Form::Pixels, NoMaximumWidth },
        { "1e400%", WidthExpression::Form::Percent, 0 },
        { "1e300%", WidthExpression::Form::Percent, NoMaximumWidth },
        { "-1*", WidthExpression::Form::Share, 0 },
        { "*x", WidthExpression::Form::Share, 1 },
        { "0*", WidthExpression::Form::Share, 0 },
        { "2.5*", WidthExpression::Form::Share, 2.5 },
        { "25%*", WidthExpression::Form::Share, 25 },
    };
    for (const Reading& r : readings) {
        const WidthExpression e = WidthExpression::read(QString::fromUtf8(r.text));
        EXPECT_EQ(e.form, r.form) << r.text;
        EXPECT_EQ(e.number, r.number) << r.text;
    }
    EXPECT_EQ(WidthExpression::read("1e300%").resolve(1000), NoMaximumWidth);
    // A negative base gives 0, not a width of -200.
    EXPECT_EQ(WidthExpression::read("50%").resolve(-400), 0);

    EXPECT_EQ(resolveMinimumWidth("", 400), 0);
    EXPECT_EQ(resolveMinimumWidth("-5", 400), 0);
    EXPECT_EQ(resolveMinimumWidth("25%", 400), 100);
    EXPECT_EQ(resolveMinimumWidth("10%", -100), 0);
    // A maximum that is empty, zero, negative or unreadable means no maximum at all, rather than a
    // column held at 0.
    for (const char* none : { "", "-1", "0", "auto", "-50", "0%", "1e400" })
        EXPECT_FALSE(resolveMaximumWidth(QString::fromUtf8(none), 400)) << none;
    EXPECT_EQ(resolveMaximumWidth("50%", 400), 200);
    EXPECT_EQ(resolveMaximumWidth("120", 400), 120);

    // Shares of no weight take their minimum; a share's own weight is what it adds to the total.
    const Settings free { Mode::None, true, true };
    EXPECT_EQ(layOut(widthsOnly({ "0*", "-1*" }), 300, free).widths, (LayoutWidths { 5, 5 }));
    EXPECT_EQ(layOut(widthsOnly({ "*x", "*" }), 300, free).widths, (LayoutWidths { 150, 150 }));
    // "auto" and "1e400%" both come to 0 and are raised to the minimum of 5, which leaves 290 for
    // the share.
    EXPECT_EQ(layOut(widthsOnly({ "auto", "1e400%", "*" }), 300, free).widths, (LayoutWidths { 5, 5, 290 }));

    // Whatever the texts and the width, every width is whole, at least 0 and bounded; when a mode
    // reduces, the widths must match the view and some column is shown, they add up to it.
    const char* pool[] = { "auto", "-1*", "1e400%", "1e308", "1e308%", "0*", "*x", "-20", "-10%", "", "*",
        "2*", "0.5*", "33.3%", "100", "nan", "inf*", "&hFFFF", "1e6*" };
    // Some minimums, such as 150% of the view, exceed the view on their own, so the total can
    // match only if the trim goes below them.
    const char* minimumPool[] = { "", "5", "-5", "1e308", "1e308%", "150%", "auto", "40" };
    const Mode modes[] = { Mode::None, Mode::Distributed, Mode::LeftToRight, Mode::RightToLeft };
    QRandomGenerator random(1031);
    for (int round = 0; round < 2000; ++round) {
        std::vector<Column> columns(random.bounded(1, 6));
        bool anyShown = false;
        for (Column& c : columns) {
            c.width = QString::fromUtf8(pool[random.bounded(int(std::size(pool)))]);
            c.minimum = QString::fromUtf8(minimumPool[random.bounded(int(std::size(minimumPool)))]);
            c.hidden = random.bounded(6) == 0;
            anyShown = anyShown || !c.hidden;
        }
        const double available = random.bounded(-50, 2000);
        const Settings s { modes[random.bounded(4)], false, false };
        const LayoutResult result = layOut(columns, available, s);
        qint64 total = 0;
        for (qint64 w : result.widths) {
            ASSERT_GE(w, 0) << "round " << round;
            ASSERT_LE(w, qint64(NoMaximumWidth)) << "round " << round;
            total += w;
        }
        ASSERT_EQ(double(total), result.total);
        // Without a shown column nothing can be trimmed or filled, a negative view cannot be
        // matched, and without a mode an overflow stays. The available width is a whole number
        // here, so the match is exact.
        if (anyShown && available >= 0 && s.mode != Mode::None) {
            ASSERT_EQ(total, qint64(available)) << "round " << round;
        }
    }
}

TEST(ColumnWidthLayout, PlainSplit)
{
    auto split = [](std::initializer_list<const char*> texts, qint64 width) {
        std::vector<QString> expressions;
        for (const char* t : texts)
            expressions.push_back(QString::fromUtf8(t));
        return computePlainSplit(expressions, width);
    };
    // 275 pixels remain for a weight of 3: 91.67 and 183.33 are cut to 91 and 183. The lost pixel
    // is not handed on, so the split adds up to 499, unlike the layout above.
    EXPECT_EQ(split({ "100", "25%", "*", "2*" }, 500), (LayoutWidths { 100, 125, 91, 183 }));
    // 1% and 0.4% of 500 are 5 and 2 pixels, and both are raised to 15; the empty item is a share
    // and takes the other 470.
    EXPECT_EQ(split({ "1%", "0.4%", "-20", "" }, 500), (LayoutWidths { 15, 15, 0, 470 }));
    // The fixed items already exceed 500, so a share gets 5 pixels for each unit of its weight.
    EXPECT_EQ(split({ "400", "300", "*", "2*" }, 500), (LayoutWidths { 400, 300, 5, 10 }));
    // A weight of 0.5 counts like a full one here; taken as written it would give 100 and 200.
    EXPECT_EQ(split({ "0.5*", "*" }, 300), (LayoutWidths { 150, 150 }));
    EXPECT_EQ(split({}, 500), LayoutWidths {});
    EXPECT_EQ(split({ "1e308", "1e308%", "-1*", "1e400%" }, 1000),
        (LayoutWidths { qint64(NoMaximumWidth), qint64(NoMaximumWidth), 15, 15 }));
}

TEST(ColumnWidthLayout, ColumnWidthsTextItems)
{
    EXPECT_EQ(readColumnWidthsText("100, 25%,,2*", 10), (QStringList { "100", "25%", "*", "2*" }));
    // Each gap around a comma is an item and becomes a share, whereas a text that is empty or
    // blank gives no items at all.
    EXPECT_EQ(readColumnWidthsText(",", 10), (QStringList { "*", "*" }));
    EXPECT_EQ(readColumnWidthsText("", 10), QStringList {});
    EXPECT_EQ(readColumnWidthsText("   ", 10), QStringList {});
    // The second argument limits the number of items: 5000 commas would otherwise make 5001
    // columns.
    EXPECT_EQ(readColumnWidthsText(QString(5000, u','), 256).size(), 256);

    // A pixel item below the minimum lowers the minimum to itself, so that the assigned width can
    // take effect. Otherwise the minimum text comes back as it was, empty included, and
    // percentages and shares leave it alone.
    struct Case {
        const char* minimum;
        const char* item;
        const char* expected;
    } cases[] = {
        { "80", "60", "60" },
        { "0", "60", "0" },
        { "", "60", "" },
        { "40", "60", "40" },
        { "80", "25%", "25%" },
        { "80", "*", "*" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(minimumForAssignedWidth(c.minimum, c.item), QString::fromUtf8(c.expected))
            << c.minimum << c.item;
}
