// Column width arithmetic (see the header). The reduction, trim and fill are specified as passes that
// move one pixel per column at a time; shareOutByPasses works out where such passes end in one go, so
// an overflow of any size costs a few sweeps over the columns.
#include "ColumnWidthLayout.h"

#include "Convert.h"

#include <QStringTokenizer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ColumnLayout {

namespace {

// A width computed from user numbers or from outside callers: NaN reads as 0, and the rest is held
// within -NoMaximumWidth .. NoMaximumWidth.
double boundedWidth(double value)
{
    return std::isnan(value) ? 0 : std::clamp(value, -NoMaximumWidth, NoMaximumWidth);
}

double nonNegativeWidth(double value)
{
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, NoMaximumWidth);
}

// The number before a form's marker character, which is expected last.
double numberBeforeLast(const QString& text)
{
    return readExpressionNumber(text.chopped(1));
}

// A pixel or percent expression, the forms a minimum or maximum takes.
WidthExpression readLength(const QString& text)
{
    if (text.contains(u'%'))
        return { WidthExpression::Form::Percent, numberBeforeLast(text) };
    return { WidthExpression::Form::Pixels, readExpressionNumber(text) };
}

qint64 wholeTotal(const std::vector<double>& widths)
{
    qint64 total = 0;
    for (double w : widths)
        total = truncateToInteger(double(total) + w);
    return total;
}

// Takes up to amount units from the entries as passes would: each pass takes one unit from every entry
// that has capacity left, in order, until the amount is reached; the passes repeat until it is reached
// or no entry has capacity left. Answers what each entry gives.
std::vector<qint64> shareOutByPasses(const std::vector<qint64>& capacity, qint64 amount)
{
    auto givenAfter = [&](qint64 passes) {
        qint64 sum = 0;
        for (qint64 c : capacity)
            sum += std::min(c, passes);
        return sum;
    };
    const qint64 most = capacity.empty() ? 0 : *std::max_element(capacity.begin(), capacity.end());
    if (amount <= 0 || most <= 0)
        return std::vector<qint64>(capacity.size(), 0);
    if (givenAfter(most) <= amount)
        return capacity;
    // The most whole passes the amount covers: givenAfter(low) <= amount < givenAfter(high).
    qint64 low = 0, high = most;
    while (high - low > 1) {
        const qint64 mid = low + (high - low) / 2;
        (givenAfter(mid) <= amount ? low : high) = mid;
    }
    std::vector<qint64> given(capacity.size());
    qint64 left = amount - givenAfter(low);
    for (std::size_t p = 0; p < capacity.size(); ++p) {
        given[p] = std::min(capacity[p], low);
        if (left > 0 && capacity[p] > low) {
            ++given[p];
            --left;
        }
    }
    return given;
}

// Each column gives as much of the overflow as it can above its minimum, in the order visited.
qint64 reduceInOrder(std::vector<double>& widths,
    const std::vector<ColumnSettings>& columns,
    qint64 overflow,
    qint64 base,
    bool leftToRight,
    MinimumWidths& minimums)
{
    const int count = int(widths.size());
    for (int i = 0; i < count && overflow > 0; ++i) {
        const int p = leftToRight ? i : count - 1 - i;
        // A column under one pixel has nothing to give, whatever its minimum.
        if (p >= int(columns.size()) || !columns[p].autoResizable || widths[p] < 1)
            continue;
        const qint64 cut = truncateToInteger(std::min(double(overflow), widths[p] - minimums.at(p, base)));
        if (cut > 0) {
            widths[p] -= double(cut);
            overflow -= cut;
        }
    }
    return overflow;
}

// One pixel per pass from each column above its minimum, the columns in turn from the left.
void reduceDistributed(std::vector<double>& widths,
    const std::vector<ColumnSettings>& columns,
    qint64 overflow,
    qint64 base,
    MinimumWidths& minimums)
{
    std::vector<qint64> capacity(widths.size(), 0);
    for (std::size_t p = 0; p < widths.size() && p < columns.size(); ++p) {
        if (columns[p].autoResizable && widths[p] >= 1)
            capacity[p]
                = std::max<qint64>(0, truncateToInteger(std::floor(widths[p] - minimums.at(int(p), base))));
    }
    const std::vector<qint64> given = shareOutByPasses(capacity, overflow);
    for (std::size_t p = 0; p < widths.size(); ++p)
        widths[p] -= double(given[p]);
}

bool isShown(const std::vector<ColumnSettings>& columns, std::size_t p)
{
    return p >= columns.size() || !columns[p].hidden;
}

} // namespace

double readExpressionNumber(const QString& text)
{
    return nonNegativeWidth(Val(text));
}

WidthExpression WidthExpression::read(const QString& text)
{
    if (text.isEmpty() || text == u"*")
        return { Form::Share, 1 };
    if (text.contains(u'*'))
        return { Form::Share, text.startsWith(u'*') ? 1.0 : numberBeforeLast(text) };
    if (text.contains(u'%'))
        return { Form::Percent, numberBeforeLast(text) };
    return { Form::Pixels, readExpressionNumber(text) };
}

double WidthExpression::resolve(double base) const
{
    switch (form) {
    case Form::Pixels:
        return number;
    case Form::Percent:
        return nonNegativeWidth(number / 100 * boundedWidth(base));
    case Form::Share:
        break;
    }
    return 0;
}

double resolveMinimumWidth(const QString& expression, double base)
{
    return readLength(expression).resolve(base);
}

std::optional<double> resolveMaximumWidth(const QString& expression, double base)
{
    const WidthExpression maximum = readLength(expression);
    if (maximum.number <= 0)
        return std::nullopt;
    return maximum.resolve(base);
}

double MinimumWidths::at(int position, qint64 base)
{
    if (position < 0 || std::size_t(position) >= mCount)
        return nonNegativeWidth(mMeasure(position, base));
    auto measured
        = std::find_if(mMeasured.begin(), mMeasured.end(), [&](const Measured& m) { return m.base == base; });
    if (measured == mMeasured.end()) {
        mMeasured.push_back({ base, std::vector<double>(mCount, std::numeric_limits<double>::quiet_NaN()) });
        measured = mMeasured.end() - 1;
    }
    double& value = measured->values[position];
    if (std::isnan(value))
        value = nonNegativeWidth(mMeasure(position, base));
    return value;
}

LayoutResult computeColumnWidths(const LayoutRequest& request, const MinimumWidthFunction& minimum)
{
    const std::vector<ColumnSettings>& columns = request.columns;
    const std::size_t count = columns.size();
    const double available = boundedWidth(request.availableWidth);
    const qint64 base = truncateToInteger(available);
    MinimumWidths minimums(minimum, count);

    // Fixed and percent columns first, raised to their minimums; the shares divide what is left.
    std::vector<double> widths(count, 0);
    std::vector<int> shares;
    double totalWeight = 0;
    for (std::size_t p = 0; p < count; ++p) {
        const ColumnSettings& column = columns[p];
        if (column.hidden)
            continue;
        const double least = minimums.at(int(p), base);
        if (column.width.isShare()) {
            totalWeight += column.width.number;
            shares.push_back(int(p));
        } else {
            widths[p] = std::max(least, column.width.resolve(available));
        }
    }
    double remaining = available;
    for (double w : widths)
        remaining -= w;
    for (int p : shares) {
        const double share = totalWeight > 0 ? remaining * columns[p].width.number / totalWeight : 0;
        widths[p] = std::max(minimums.at(p, base), share);
    }

    // Whole pixels without losing the total: each width's fraction is carried to the next, and a carry
    // that reaches a pixel (within rounding error) rounds that width up.
    double carry = 0;
    for (double& w : widths) {
        const double whole = std::floor(w);
        carry += w - whole;
        if (carry >= 1 - 1e-7) {
            w = whole + 1;
            carry -= 1;
        } else {
            w = whole;
        }
    }

    reduceColumnWidths(widths, columns, request.reduction, minimums);
    if (!widths.empty())
        widths[0] += nonNegativeWidth(request.firstColumnExtra);

    LayoutResult result;
    result.widths.reserve(count);
    for (double w : widths) {
        const double before = result.total;
        result.total += w;
        result.widths.push_back(truncateToInteger(std::floor(result.total - before)));
    }
    return result;
}

void reduceColumnWidths(std::vector<double>& widths,
    const std::vector<ColumnSettings>& columns,
    const ReductionSettings& settings,
    MinimumWidths& minimums)
{
    const double available = boundedWidth(settings.availableWidth);
    const qint64 base = truncateToInteger(available);
    const qint64 overflow = truncateToInteger(double(wholeTotal(widths)) - available);
    if (overflow > 0) {
        switch (settings.mode) {
        case ColumnResizingModes::LeftToRight:
        case ColumnResizingModes::RightToLeft:
            reduceInOrder(
                widths, columns, overflow, base, settings.mode == ColumnResizingModes::LeftToRight, minimums);
            break;
        case ColumnResizingModes::Distributed:
            reduceDistributed(widths, columns, overflow, base, minimums);
            break;
        default:
            // Without a resizing mode the widths stand as they are, overflow and all.
            return;
        }
    }

    if (!settings.allowsOverflow) {
        // Every shown column can be narrowed, down to 0 and regardless of its minimum.
        const qint64 total = wholeTotal(widths);
        if (double(total) > available) {
            std::vector<qint64> capacity(widths.size(), 0);
            for (std::size_t p = 0; p < widths.size(); ++p) {
                if (isShown(columns, p) && widths[p] > 0)
                    capacity[p] = truncateToInteger(std::floor(widths[p]));
            }
            const std::vector<qint64> given
                = shareOutByPasses(capacity, truncateToInteger(std::ceil(double(total) - available)));
            for (std::size_t p = 0; p < widths.size(); ++p)
                widths[p] -= double(given[p]);
        }
    }

    if (!settings.allowsUnderflow && !settings.userResizing) {
        // The shown columns grow by turns until they reach the available width.
        const qint64 total = wholeTotal(widths);
        if (available > double(total)) {
            const qint64 missing = truncateToInteger(std::ceil(available - double(total)));
            std::vector<qint64> capacity(widths.size(), 0);
            for (std::size_t p = 0; p < widths.size(); ++p) {
                if (isShown(columns, p) && widths[p] >= 0)
                    capacity[p] = missing;
            }
            const std::vector<qint64> given = shareOutByPasses(capacity, missing);
            for (std::size_t p = 0; p < widths.size(); ++p)
                widths[p] += double(given[p]);
        }
    }
}

std::vector<qint64> computePlainSplit(const std::vector<QString>& expressions, qint64 width)
{
    const double room = boundedWidth(double(width));
    std::vector<qint64> result(expressions.size(), 0);
    std::vector<std::size_t> shares;
    std::vector<double> weights;
    double totalWeight = 0;
    qint64 used = 0;
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        const QString& e = expressions[i];
        if (e.isEmpty() || e.contains(u'*')) {
            const double weight = e.isEmpty() ? 1 : std::max(1.0, numberBeforeLast(e));
            totalWeight += weight;
            shares.push_back(i);
            weights.push_back(weight);
        } else if (e.contains(u'%')) {
            // The percentage is taken in whole numbers.
            const double percent = Round(readExpressionNumber(e));
            result[i] = truncateToInteger(
                nonNegativeWidth(std::max(double(PlainSplitMinimumWidth), room * percent / 100)));
        } else {
            result[i] = truncateToInteger(readExpressionNumber(e));
        }
        used += result[i];
    }
    const double remaining = std::max(double(PlainSplitMinimumWidth), room - double(used));
    for (std::size_t s = 0; s < shares.size(); ++s)
        result[shares[s]] = truncateToInteger(std::trunc(remaining) * weights[s] / totalWeight);
    return result;
}

QStringList readColumnWidthsText(const QString& text, qsizetype maxItems)
{
    QStringList items;
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; }))
        return items;
    for (QStringView part : QStringTokenizer(text, u',')) {
        if (items.size() >= maxItems)
            break;
        QString item = part.toString();
        item.remove(u' ');
        items.append(item.isEmpty() ? QStringLiteral("*") : item);
    }
    return items;
}

QString minimumForAssignedWidth(const QString& minimum, const QString& item)
{
    const double least = Val(minimum);
    return least > 0 && least > Val(item) ? item : minimum;
}

} // namespace ColumnLayout
