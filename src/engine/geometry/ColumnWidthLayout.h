// Column width arithmetic, free of the engine: the width-expression grammar, the layout of the columns
// across an available width with whole-pixel carry rounding, the overflow reduction of each resizing
// mode with its trim and fill, the plain split that printing uses, and the items of a ColumnWidths
// text. The columns' settings come in, widths go out by value; the engine reads the settings from its
// data source and keeps the results (ColumnWidths.cpp).
//
// Width expressions are user text. A number is read from one as Val reads it (the leading number, 0
// when there is none or when it overflows a Double) and then held within 0 .. NoMaximumWidth, so that
// no width, weight or percentage is ever negative, infinite or NaN, and sums stay exact. The forms,
// tested in this order:
//   width    empty or "*": a share of weight 1; containing "*": a share whose weight is the number
//            before the last character (1 when the "*" comes first); containing "%": a percentage
//            of the base, the number before the last character; otherwise pixels.
//   minimum  a percentage as above, or pixels; empty is 0.
//   maximum  a number of 0 or less (empty, "-1", "0", text with no number): no maximum; otherwise
//            a percentage or pixels.
// A share counts its own weight in the total weight too, so the shares never overfill their room; a
// total weight of 0 gives every share its minimum.
#pragma once

#include "TabulonEnumerations.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ColumnLayout {

using ColumnResizingModes = TarvoTabulon::TabulonEnumerations::ColumnResizingModes;

// "No maximum", and the ceiling of every number read from an expression and of every width.
constexpr double NoMaximumWidth = 10000000;
// The plain split never makes a percent or share column narrower than this.
constexpr qint64 PlainSplitMinimumWidth = 15;
// Assigning a ColumnWidths text adds columns up to this count at most; items beyond the columns are
// not read.
constexpr int MaxColumnsFromWidthsText = 256;

// A number read from expression text: Val's reading held within 0 .. NoMaximumWidth.
double readExpressionNumber(const QString& text);

// A width expression, read once.
struct WidthExpression {
    enum class Form { Pixels, Percent, Share };

    static WidthExpression read(const QString& text);
    bool isShare() const { return form == Form::Share; }
    // Pixels, or the percentage of base, within 0 .. NoMaximumWidth; 0 for a share.
    double resolve(double base) const;

    Form form = Form::Share;
    // The pixels, the percentage or the share's weight: 0 .. NoMaximumWidth.
    double number = 1;
};

// A minimum-width expression resolved against base: 0 .. NoMaximumWidth.
double resolveMinimumWidth(const QString& expression, double base);
// A maximum-width expression resolved against base, or none when it sets no maximum.
std::optional<double> resolveMaximumWidth(const QString& expression, double base);

// One column as the layout reads it.
struct ColumnSettings {
    WidthExpression width;
    bool hidden = false;
    // The resizing modes narrow only such columns.
    bool autoResizable = true;
};

// How an overflow beyond the available width is taken away, and whether the widths must then match
// it exactly.
struct ReductionSettings {
    double availableWidth = 0;
    ColumnResizingModes mode = ColumnResizingModes::None;
    bool allowsOverflow = false;
    bool allowsUnderflow = false;
    // A user column resize is in progress: the widths are not grown to fill.
    bool userResizing = false;
};

struct LayoutRequest {
    std::vector<ColumnSettings> columns;
    // The width that percentages and shares divide.
    double availableWidth = 0;
    ReductionSettings reduction;
    // Room added to the first column after the reduction (a vertical scroller on the left).
    double firstColumnExtra = 0;
};

struct LayoutResult {
    // Whole pixels, one per column position.
    std::vector<qint64> widths;
    // Their sum, as the layer width takes it.
    double total = 0;
};

// The minimum width of the column at a position, with base the width a percentage is of.
using MinimumWidthFunction = std::function<double(int position, qint64 base)>;

// Each column's minimum width, asked of the function at most once per column and base (the layout
// and the reduction may use two bases). Answers within 0 .. NoMaximumWidth.
class MinimumWidths {
public:
    MinimumWidths(const MinimumWidthFunction& measure, std::size_t count)
        : mMeasure(measure)
        , mCount(count)
    {
    }
    double at(int position, qint64 base);

private:
    struct Measured {
        qint64 base;
        std::vector<double> values; // NaN until measured
    };
    const MinimumWidthFunction& mMeasure;
    std::size_t mCount;
    std::vector<Measured> mMeasured;
};

// The whole layout: every shown column resolved against the available width and raised to its
// minimum, the shares dividing what is left, whole pixels by carrying the fractions forward, then the
// reduction, then the first column's extra room.
LayoutResult computeColumnWidths(const LayoutRequest& request, const MinimumWidthFunction& minimum);

// Takes an overflow away by the mode (whole amounts, each column down to its minimum), then, unless
// allowed otherwise, trims every shown column and fills the shown columns, a pixel per column and pass
// from the left, until the widths match the available width. widths holds one whole-pixel entry per
// column and keeps its size.
void reduceColumnWidths(std::vector<double>& widths,
    const std::vector<ColumnSettings>& columns,
    const ReductionSettings& settings,
    MinimumWidths& minimums);

// Shares width among columns by their width expressions alone: no minimums, no reduction, no
// rounding carry; percent and share columns are at least PlainSplitMinimumWidth wide.
std::vector<qint64> computePlainSplit(const std::vector<QString>& expressions, qint64 width);

// The items of a ColumnWidths text, at most maxItems of them: spaces removed, split at ",", an empty
// item made "*". An empty text has no item.
QStringList readColumnWidthsText(const QString& text, qsizetype maxItems);

// A column's minimum-width expression once item is assigned as its width: the item itself when the
// minimum's number is above 0 and above the item's number (units play no part), else unchanged.
QString minimumForAssignedWidth(const QString& minimum, const QString& item);

} // namespace ColumnLayout
