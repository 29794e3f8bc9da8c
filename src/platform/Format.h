// The framework's number formatting with a mask, and its date texts.
//
// A mask has up to three sections separated by ';': for positive numbers, for negative numbers (shown
// without their sign unless the section places one) and for zero; a missing section falls back to the
// first. Within a section:
//   #        a digit, or nothing where the number has none (leading or trailing)
//   0        a digit, or 0 where the number has none
//   .        the decimal separator (always shown)
//   ,        anywhere before the decimal separator: group the integer digits by thousands
//   %        shows %, and the number is shown multiplied by 100
//   +        the number's sign, + or -
//   -        a minus sign when the number is negative
//   E e      right after a digit placeholder or the separator: scientific notation; an optional + or -
//            (show the exponent's sign always, or only when negative; the default is always) and the
//            exponent's own # and 0 follow. Elsewhere a letter like any other.
//   \c       the character c itself
//   other    itself
// Digits the integer placeholders cannot hold go in front of the first of them; the fraction is rounded,
// halves away from zero, on the number's shortest exact decimal form (so 1.005 shows 1.01 with "0.00").
// A negative number shown by the first section, when that section places no sign, gets a minus sign
// in front; a number that rounds to zero is not negative. The separators are those of the default QLocale.
#pragma once

#include <QString>

class QDate;

// Throws InvalidArgumentException for NaN and infinities, which no mask can show.
QString Format(double value, const QString& mask);

// The date's SQL text: four-digit year, month and day joined by hyphens.
QString SQLDate(const QDate& date);

// The date, without a time, in the default QLocale by the framework's date style: 0 short, 1 medium
// (a four-digit year), 2 long (month names), 3 full (long with the weekday); others read as 0.
QString localizedDateText(const QDate& date, int dateStyle);
