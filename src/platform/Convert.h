// The framework's numeric and text conventions, one helper each.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

// Rounds halves away from zero.
double Round(double value);

// A Double assigned to an Integer: truncated toward zero; NaN gives 0 and out-of-range values saturate.
qint64 truncateToInteger(double value);
// The same into an int, for geometry that Qt takes in ints (a coordinate, a scroll bar's range).
int truncateToInt(double value);

// The leading number of a text (after blanks, optional sign, digits, a '.' fraction, an exponent, or
// &h / &o / &b prefixes), 0 when there is none. Independent of the locale.
double Val(const QString& text);

// The framework's text equality, which ignores case.
bool textEquals(const QString& a, const QString& b);

// Variant equality as the framework has it: texts compare ignoring case, numbers by value.
bool variantEquals(const QVariant& a, const QVariant& b);

// Text with the framework's line breaks (a carriage return, alone or before a line feed) as line feeds.
QString withLineFeeds(QString text);
// The lines of a text whose lines end in a carriage return, a line feed or both; none for an empty text.
QStringList splitLines(const QString& text);
