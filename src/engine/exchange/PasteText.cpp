// Pasted text: the reader of lines and fields, and the conversions of a field (PasteText.h).
#include "exchange/PasteText.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace pastetext {

namespace {
bool endsField(QChar ch)
{
    return ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r');
}

// Optional sign, then digits only.
bool integralText(QStringView s)
{
    qsizetype i = (!s.isEmpty() && (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+'))) ? 1 : 0;
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i) {
        if (!s[i].isDigit())
            return false;
    }
    return true;
}

// Currency written exactly: optional sign, digits, and up to four decimals after a ".".
std::optional<Currency> exactCurrency(QStringView s)
{
    const bool negative = !s.isEmpty() && s[0] == QLatin1Char('-');
    qsizetype i = (!s.isEmpty() && (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+'))) ? 1 : 0;
    const qint64 limit = std::numeric_limits<qint64>::max() / 10;
    qint64 units = 0;
    int digits = 0, decimals = -1;
    for (; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (ch == QLatin1Char('.') && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9') || decimals == 4)
            return std::nullopt;
        const int digit = ch.unicode() - '0';
        if (units > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        units = units * 10 + digit;
        ++digits;
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0 || decimals == 0)
        return std::nullopt;
    for (int d = std::max(decimals, 0); d < 4; ++d) {
        if (units > limit)
            return std::nullopt;
        units *= 10;
    }
    return Currency { negative ? -units : units };
}

// A number as written whatever the locale: an optional sign, digits, a "." fraction, an exponent; no
// grouping. Read without QLocale, which costs most of a large paste otherwise.
template <typename Number> std::optional<Number> plainNumber(QStringView s)
{
    char text[64];
    qsizetype n = 0;
    for (qsizetype i = (!s.isEmpty() && s[0] == QLatin1Char('+')) ? 1 : 0; i < s.size(); ++i) {
        const char16_t ch = s[i].unicode();
        const bool allowed = (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' || ch == 'E';
        if (!allowed || n == qsizetype(sizeof text))
            return std::nullopt;
        text[n++] = char(ch);
    }
    Number value {};
    const auto [end, error] = std::from_chars(text, text + n, value);
    if (n == 0 || error != std::errc() || end != text + n)
        return std::nullopt;
    return value;
}
} // namespace

qsizetype Reader::closingQuote(qsizetype open)
{
    qsizetype k = open + 1;
    for (;;) {
        k = mText.indexOf(QLatin1Char('"'), k);
        if (k < 0)
            return -1;
        if (k + 1 < mText.size() && mText[k + 1] == QLatin1Char('"')) {
            k += 2;
            continue;
        }
        return k;
    }
}

bool Reader::field(QString* out)
{
    const qsizetype n = mText.size();
    if (mPos < n && mText[mPos] == QLatin1Char('"') && mUnclosedFrom < 0) {
        const qsizetype close = closingQuote(mPos);
        if (close >= 0) {
            if (out) {
                const QStringView inside = mText.sliced(mPos + 1, close - mPos - 1);
                out->reserve(inside.size());
                for (qsizetype k = 0; k < inside.size(); ++k) {
                    out->append(inside[k]);
                    if (inside[k] == QLatin1Char('"'))
                        ++k; // the second of a doubled quote
                }
            }
            mPos = close + 1;
        } else {
            mUnclosedFrom = mPos;
        }
    }
    const qsizetype start = mPos;
    while (mPos < n && !endsField(mText[mPos]))
        ++mPos;
    if (out)
        out->append(mText.sliced(start, mPos - start));
    if (mPos >= n)
        return true;
    const QChar end = mText[mPos++];
    if (end == QLatin1Char('\t'))
        return false;
    if (end == QLatin1Char('\r') && mPos < n && (mText[mPos] == QLatin1Char('\r') || mText[mPos] == QLatin1Char('\n')))
        ++mPos;
    return true;
}

bool Reader::next(std::vector<QString>& fields)
{
    fields.clear();
    if (mPos >= mText.size())
        return false;
    for (;;) {
        fields.emplace_back();
        if (field(&fields.back()))
            return true;
    }
}

std::optional<qsizetype> Reader::skip()
{
    if (mPos >= mText.size())
        return std::nullopt;
    qsizetype count = 1;
    while (!field(nullptr))
        ++count;
    return count;
}

Shape measure(QStringView text)
{
    Shape shape;
    Reader reader(text);
    while (const std::optional<qsizetype> fields = reader.skip()) {
        shape.narrowest = shape.lines == 0 ? *fields : std::min(shape.narrowest, *fields);
        shape.widest = std::max(shape.widest, *fields);
        ++shape.lines;
    }
    return shape;
}

std::optional<QVariant> readNumber(const QString& text, ValueKind kind)
{
    QString s = text;
    s.remove(QLatin1Char('$'));
    s.remove(QLatin1Char('%'));
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    const QLocale local;
    bool ok = false;
    if (kind == ValueKind::Integer || kind == ValueKind::Int64) {
        std::optional<qint64> plain = plainNumber<qint64>(s);
        qlonglong value = plain ? *plain : local.toLongLong(s, &ok);
        if (plain || ok) {
            if (kind == ValueKind::Integer && value >= std::numeric_limits<int>::min()
                && value <= std::numeric_limits<int>::max())
                return QVariant(int(value));
            return QVariant(qint64(value));
        }
        // An integer of more digits than 64 bits hold would lose them as a Double.
        if (integralText(s))
            return std::nullopt;
    }
    if (kind == ValueKind::Currency) {
        if (const std::optional<Currency> exact = exactCurrency(s))
            return QVariant::fromValue(*exact);
    }
    const std::optional<double> plain = plainNumber<double>(s);
    ok = false;
    const double value = plain ? *plain : local.toDouble(s, &ok);
    if ((!plain && !ok) || !std::isfinite(value))
        return std::nullopt;
    switch (kind) {
    case ValueKind::Single:
        if (std::fabs(value) > FLT_MAX)
            return std::nullopt;
        return QVariant(float(value));
    case ValueKind::Currency:
        if (std::fabs(value) >= 9.2e14)
            return std::nullopt;
        return QVariant::fromValue(Currency::fromDouble(value));
    default:
        return QVariant(value);
    }
}

std::optional<QDateTime> readDateTime(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (s.size() == 10) {
        if (const QDate date = QDate::fromString(s, Qt::ISODate); date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    QString iso = s;
    if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    if (const QDateTime dateTime = QDateTime::fromString(iso, Qt::ISODateWithMs); dateTime.isValid())
        return dateTime;
    const QLocale local;
    for (const QLocale::FormatType format : { QLocale::ShortFormat, QLocale::LongFormat }) {
        if (const QDateTime dateTime = local.toDateTime(s, format); dateTime.isValid())
            return dateTime;
        if (const QDate date = local.toDate(s, format); date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    return std::nullopt;
}

CheckBoxField readCheckBox(const QString& field)
{
    using States = TarvoTabulon::TabulonEnumerations::CheckboxStates;
    const qsizetype colon = field.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return { field, std::nullopt };
    const QString state = field.mid(colon + 1).trimmed();
    if (state.size() != 1 || state[0] < QLatin1Char('0') || state[0] > QLatin1Char('2'))
        return { field, std::nullopt };
    return { field.left(colon), States(state[0].unicode() - '0') };
}

bool readBoolean(const QString& field)
{
    const QString s = field.trimmed();
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
}

} // namespace pastetext
