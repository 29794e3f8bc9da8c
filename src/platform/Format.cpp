/*
 * Turns a number into text under a mask, and a date into SQL or locale text. Format picks the
 * section for the value, and formatSection reads that section twice: measureSection counts its
 * places, layOut rounds the number's decimal digits to fit them, and the second walk writes digits
 * and text in mask order. Both walks must class a character alike, or digits land on the wrong
 * placeholders. Separators and date formats are cached per thread and follow the default QLocale.
 */
#include "Format.h"

#include "Exceptions.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringView>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>

namespace {
using Digits = QVarLengthArray<char, 400>;

// What a mask section asks for, read in one pass before the number is laid out.
struct SectionLayout {
    int integerPlaces = 0; // # and 0 before the decimal separator (or all, without one)
    int integerMinimum = 0; // digits shown at least: from the first 0 on
    int fractionPlaces = 0;
    int fractionMinimum = 0; // up to the last 0
    bool hasPoint = false;
    bool grouped = false;
    bool percent = false;
    // A + or - outside the exponent; it keeps formatSection from putting a minus sign of its own
    // in front.
    bool signPlaced = false;
    bool scientific = false;
    bool exponentSignAlways = true;
    int exponentMinimum = 1;

    // False for a section of plain text, which then gets no automatic minus sign.
    bool hasDigits() const { return integerPlaces + fractionPlaces > 0; }
};

bool isPlaceholder(QChar c)
{
    return c == u'#' || c == u'0';
}

// An E or e right after the number's digits or its decimal separator starts the exponent; elsewhere it
// is a letter of the text.
bool startsExponent(QStringView section, qsizetype i)
{
    const QChar c = section[i];
    if ((c != u'e' && c != u'E') || i == 0)
        return false;
    const QChar before = section[i - 1];
    // In "\0E" the 0 is text, not a placeholder, so the E after it stays a letter.
    const bool escaped = i >= 2 && section[i - 2] == u'\\';
    return (isPlaceholder(before) || before == u'.') && !escaped;
}

// The default locale's separators, looked up again only when the default locale changes.
struct Separators {
    QLocale locale;
    QString point;
    QString group;
};

// The reference lasts as long as the thread, but a call after a change of the default locale
// rewrites what it refers to.
const Separators& separators()
{
    thread_local Separators cached { QLocale(QLocale::C), QStringLiteral("."), QStringLiteral(",") };
    const QLocale current;
    if (!(cached.locale == current))
        cached = { current, current.decimalPoint(), current.groupSeparator() };
    return cached;
}

SectionLayout measureSection(QStringView section)
{
    SectionLayout layout;
    int exponentZeros = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'\\') {
            // Skips the escaped character, so "\0" counts no place and "\%" does not scale the
            // number.
            ++i;
        } else if (layout.scientific) {
            if (c == u'0')
                ++exponentZeros;
        } else if (isPlaceholder(c)) {
            if (layout.hasPoint) {
                ++layout.fractionPlaces;
                if (c == u'0')
                    layout.fractionMinimum = layout.fractionPlaces;
            } else {
                // Until the walk ends, the first 0 is kept as a negative number, so that 0 can
                // still mean "none seen": in "#,##0" it comes after three places and is stored as
                // -4.
                if (c == u'0' && layout.integerMinimum == 0)
                    layout.integerMinimum = -1 - layout.integerPlaces; // position of the first 0, fixed below
                ++layout.integerPlaces;
            }
        } else if (c == u'.') {
            layout.hasPoint = true;
        } else if (c == u',') {
            // A comma after the decimal separator asks for no grouping.
            layout.grouped = layout.grouped || !layout.hasPoint;
        } else if (c == u'%') {
            layout.percent = true;
        } else if (c == u'+' || c == u'-') {
            layout.signPlaced = true;
        } else if (startsExponent(section, i)) {
            layout.scientific = true;
            // The sign is consumed here, so it sets the exponent's style and does not count as
            // signPlaced.
            if (i + 1 < section.size() && (section[i + 1] == u'+' || section[i + 1] == u'-'))
                layout.exponentSignAlways = section[++i] == u'+';
        }
    }
    // Turns the stored position into a count of digits: for "#,##0", 4 places less the 3 before
    // the first 0 leave a minimum of 1; "0##" gives 3.
    if (layout.integerMinimum < 0)
        layout.integerMinimum = layout.integerPlaces - (-1 - layout.integerMinimum);
    layout.exponentMinimum = std::max(1, exponentZeros);
    return layout;
}

// A decimal number: its digits with no leading zero (none at all for zero) and the number of them
// before the decimal point, which may be negative or beyond the digits.
struct Decimal {
    Digits digits;
    int pointAt = 0;
};

// Takes the shortest digits that read back as the same double: 1234.5 becomes "12345" with pointAt
// 4, and 0.05 becomes "5" with pointAt -1. The magnitude must be finite and not negative, as the
// loop copies all but the point into the digits.
Decimal shortestDecimal(double magnitude)
{
    Decimal number;
    if (magnitude == 0)
        return number;
    char buffer[40];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            number.digits.append(*p);
    }
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over first.
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    while (!number.digits.isEmpty() && number.digits.back() == '0')
        number.digits.removeLast();
    number.pointAt = exponent + 1;
    return number;
}

// Keeps `kept` leading digits (those before position kept), rounding halves away from zero.
void roundDigits(Decimal& number, int kept)
{
    if (kept >= number.digits.size())
        return;
    // A negative kept means that even the first digit lies below the last place shown, so nothing
    // rounds up. With kept 0 the first digit decides: 0.6 under "0" becomes 1.
    const bool up = kept >= 0 && number.digits[kept] >= '5';
    number.digits.resize(std::max(kept, 0));
    if (up) {
        // The carry runs left through the nines. If it passes the first digit, a 1 goes in front
        // and the point moves: 9.99 to one place turns "99" into "100" with pointAt 2, which is
        // 10.
        int i = kept - 1;
        while (i >= 0 && number.digits[i] == '9')
            number.digits[i--] = '0';
        if (i >= 0) {
            ++number.digits[i];
        } else {
            number.digits.insert(number.digits.cbegin(), '1');
            ++number.pointAt;
        }
    } else if (kept < 0) {
        number.digits.clear();
    }
    while (!number.digits.isEmpty() && number.digits.back() == '0')
        number.digits.removeLast();
    // Gives a number rounded away to nothing the same form as zero, which layOut recognizes by its
    // empty digits.
    if (number.digits.isEmpty())
        number.pointAt = 0;
}

// The number as laid out: integer digits (padded to the minimum), fraction digits (down to the
// minimum), and the exponent in scientific notation.
struct Laidout {
    Digits integer;
    Digits fraction;
    int exponent = 0;
    bool zero = true;
};

Laidout layOut(double magnitude, const SectionLayout& layout)
{
    Decimal number = shortestDecimal(magnitude);
    // Moving the point multiplies by 100 exactly; in doubles, 0.07 * 100 gives 7.000000000000001.
    if (layout.percent && !number.digits.isEmpty())
        number.pointAt += 2;
    Laidout out;
    if (layout.scientific && !number.digits.isEmpty()) {
        const int leading = std::max(1, layout.integerPlaces);
        roundDigits(number, leading + layout.fractionPlaces);
        // Read after rounding, since a carry may have moved the point: 9.996 under "0.00E+00"
        // rounds to 10.0, so the exponent is 1 and the text 1.00E+01.
        out.exponent = number.pointAt - leading;
        number.pointAt = leading;
    } else {
        roundDigits(number, number.pointAt + layout.fractionPlaces);
    }
    out.zero = number.digits.isEmpty();
    const int count = number.digits.size();
    // Places past the last digit are zeros: 1200 is held as "12" with pointAt 4.
    for (int i = 0; i < number.pointAt; ++i)
        out.integer.append(i < count ? number.digits[i] : '0');
    // A negative pointAt yields the zeros after the point: 0.05 starts at -1 and gives "05".
    for (int i = number.pointAt; i < count; ++i)
        out.fraction.append(i < 0 ? '0' : number.digits[i]);
    if (out.integer.size() < layout.integerMinimum)
        out.integer.insert(out.integer.cbegin(), layout.integerMinimum - out.integer.size(), '0');
    while (out.fraction.size() < layout.fractionMinimum)
        out.fraction.append('0');
    return out;
}

// autoSign: a negative number whose section places no sign gets one in front.
QString formatSection(QStringView section, double value, bool autoSign)
{
    const SectionLayout layout = measureSection(section);
    const Laidout number = layOut(std::fabs(value), layout);
    // Tested after rounding, so -0.001 under "0.00" shows 0.00 without a sign.
    const bool negative = value < 0 && !number.zero;
    const QString& point = separators().point;
    const QString& group = separators().group;

    QString text;
    text.reserve(section.size() + number.integer.size() * 2 + number.fraction.size() + 8);
    if (negative && autoSign && !layout.signPlaced && layout.hasDigits())
        text += QLatin1Char('-');

    const int integerCount = number.integer.size();
    auto appendIntegerDigits = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            text += QLatin1Char(number.integer[k]);
            // Groups are counted from the right end of the number, wherever the comma stands in
            // the mask: in 1234567 a separator follows the 1 and the 4.
            const int after = integerCount - 1 - k;
            if (layout.grouped && after > 0 && after % 3 == 0)
                text += group;
        }
    };
    int integerPlace = 0, fractionPlace = 0;
    bool afterPoint = false, inExponent = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'\\') {
            if (i + 1 < section.size())
                text += section[++i];
        } else if (inExponent) {
            if (!isPlaceholder(c))
                text += c;
        } else if (isPlaceholder(c) && !afterPoint) {
            // Placeholders are matched to digits from the right, and the first one also takes the
            // surplus. Under "#,##0", 1234567 puts 1234 on the first #; 42 leaves the first two #
            // empty, their negative positions being clamped to 0.
            const int first = integerPlace == 0 ? 0 : integerCount - layout.integerPlaces + integerPlace;
            const int last = integerCount - layout.integerPlaces + integerPlace + 1;
            appendIntegerDigits(std::max(first, 0), std::max(last, 0));
            ++integerPlace;
        } else if (isPlaceholder(c)) {
            // Rounding left no more digits than places, and fractionMinimum added the zeros owed,
            // so a place without a digit here is a # and shows nothing.
            if (fractionPlace < number.fraction.size())
                text += QLatin1Char(number.fraction[fractionPlace]);
            ++fractionPlace;
        } else if (c == u'.') {
            // With no integer placeholder to carry them, the integer digits go right before the
            // separator: 12.5 under ".00" shows 12.50.
            if (layout.integerPlaces == 0)
                appendIntegerDigits(0, integerCount);
            text += point;
            afterPoint = true;
        } else if (c == u',') {
            continue;
        } else if (c == u'+') {
            text += negative ? QLatin1Char('-') : QLatin1Char('+');
        } else if (c == u'-') {
            if (negative)
                text += QLatin1Char('-');
        } else if (startsExponent(section, i)) {
            text += c;
            // The mask's sign is only an instruction; the sign written is the exponent's own.
            if (i + 1 < section.size() && (section[i + 1] == u'+' || section[i + 1] == u'-'))
                ++i;
            if (number.exponent < 0)
                text += QLatin1Char('-');
            else if (layout.exponentSignAlways)
                text += QLatin1Char('+');
            const QString digits = QString::number(std::abs(number.exponent));
            // Pads only: exponent 4 under "E+00" shows 04, while a longer exponent is written in
            // full.
            text += QString(std::max<qsizetype>(0, layout.exponentMinimum - digits.size()), QLatin1Char('0'));
            text += digits;
            inExponent = true;
        } else {
            text += c;
        }
    }
    return text;
}

// The sections of a mask; a ';' after a backslash belongs to its section.
QVarLengthArray<QStringView, 3> splitSections(QStringView mask)
{
    // The sections are views into the mask, whose text must outlive them. There is at least one,
    // even for an empty mask, so Format can read the first without a check.
    QVarLengthArray<QStringView, 3> sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\') {
            ++i;
        } else if (mask[i] == u';') {
            sections.append(mask.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.append(mask.mid(start));
    return sections;
}
} // namespace

QString Format(double value, const QString& mask)
{
    if (!std::isfinite(value))
        throw InvalidArgumentException(QStringLiteral("Format cannot show %1").arg(value));
    const auto sections = splitSections(mask);
    // The choice goes by the value before rounding: -0.01 under "0.0;(0.0)" shows (0.0). An empty
    // section counts as missing, so -5 under "0;;" falls back to the first and shows -5.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(sections[1], value, false);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(sections[2], value, false);
    return formatSection(sections[0], value, true);
}

QString SQLDate(const QDate& date)
{
    // An invalid date gives an empty text.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString localizedDateText(const QDate& date, int dateStyle)
{
    // The four date formats of the default locale, worked out again only when that locale changes.
    struct DateFormats {
        QLocale locale { QLocale::C };
        QString styles[4];
    };
    thread_local DateFormats cached;
    const QLocale current;
    // The cache starts with the C locale and no formats, so the empty check is what fills it when
    // the default locale is C too.
    if (!(cached.locale == current) || cached.styles[0].isEmpty()) {
        // Matches exactly two y, so "dd.MM.yy" gets a four-digit year and "yyyy" is left alone.
        static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
        // The weekday of the long form, with the separator that joins it to the date.
        static const QRegularExpression weekday(QStringLiteral("\\s*dddd[\\s,.]*"));
        // Trims what the weekday leaves behind: "d MMMM yyyy, dddd" loses its last comma as well.
        // A period at the end stays, as in "d. MMMM yyyy."
        static const QRegularExpression loose(QStringLiteral("^[\\s,.]+|[\\s,]+$"));
        cached.locale = current;
        cached.styles[0] = current.dateFormat(QLocale::ShortFormat);
        cached.styles[1] = QString(cached.styles[0]).replace(twoDigitYear, QStringLiteral("yyyy"));
        cached.styles[3] = current.dateFormat(QLocale::LongFormat);
        cached.styles[2] = QString(cached.styles[3]).remove(weekday).remove(loose);
    }
    const int style = dateStyle >= 0 && dateStyle <= 3 ? dateStyle : 0;
    return current.toString(date, cached.styles[style]);
}
