/*
 * Converts numbers and text without throwing: input that is no number gives 0, and integers out of
 * range saturate. Val scans the text by hand to find where its leading number ends, then hands
 * only that slice to Qt's parser.
 */
#include "Convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

double Round(double value)
{
    return std::round(value);
}

qint64 truncateToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // As a double this literal rounds up to 2^63, so the >= test also catches 2^63 itself, which
    // the cast below could not represent.
    constexpr double limit = 9223372036854775807.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Both int limits are exact as doubles; clamping comes first because casting a value out of
    // range is undefined.
    return int(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

namespace {
bool isDigit(QChar c, int base)
{
    const int u = c.unicode();
    if (base == 16)
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    return u >= '0' && u < '0' + base;
}

double radixValue(const QString& text, qsizetype i, int base)
{
    quint64 result = 0;
    for (; i < text.size() && isDigit(text[i], base); ++i)
        result = result * base + quint64(QString(text[i]).toUInt(nullptr, 16));
    return double(result);
}
} // namespace

double Val(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i + 1 < n && text[i] == u'&') {
        const QChar p = text[i + 1].toLower();
        if (p == u'h')
            return radixValue(text, i + 2, 16);
        if (p == u'o')
            return radixValue(text, i + 2, 8);
        if (p == u'b')
            return radixValue(text, i + 2, 2);
    }
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && isDigit(text[i], 10))
        ++i;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i], 10))
            ++i;
    }
    // No digit was read, as in "-", "abc" or a lone ".", while "5." and ".5" pass.
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == u'.'))
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && isDigit(text[j], 10)) {
            while (j < n && isDigit(text[j], 10))
                ++j;
            // Only now does the exponent join the number: "2e3x" gives 2000, but "2e+" stops
            // before the e and gives 2.
            i = j;
        }
    }
    bool ok = false;
    const double value = QStringView(text).mid(start, i - start).toDouble(&ok);
    return ok ? value : 0;
}

bool textEquals(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool variantEquals(const QVariant& a, const QVariant& b)
{
    const bool aText = a.typeId() == QMetaType::QString, bText = b.typeId() == QMetaType::QString;
    if (aText && bText)
        return textEquals(a.toString(), b.toString());
    return a == b;
}

QString withLineFeeds(QString text)
{
    // Pairs go first; otherwise "a\r\nb" would become "a\n\nb" and gain an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList splitLines(const QString& text)
{
    // Splitting an empty text would give one empty line, hence the separate case. A closing line
    // break still yields a last empty line: "a\n" gives "a" and "".
    return text.isEmpty() ? QStringList() : withLineFeeds(text).split(QLatin1Char('\n'));
}
