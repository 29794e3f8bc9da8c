// Pasted text: the reader of lines and fields, and the conversions of a field (PasteText.h).
#include "exchange/PasteText.h"

#include <QCalendar>
#include <QDate>
#include <QLocale>
#include <QTime>
#include <QVarLengthArray>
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
    QVarLengthArray<char, 64> text;
    for (qsizetype i = (!s.isEmpty() && s[0] == QLatin1Char('+')) ? 1 : 0; i < s.size(); ++i) {
        const char16_t ch = s[i].unicode();
        const bool allowed = (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' || ch == 'E';
        if (!allowed)
            return std::nullopt;
        text.append(char(ch));
    }
    if (text.isEmpty())
        return std::nullopt;
    Number value {};
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last)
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

namespace {
// What readLocalNumber's callers strip from a number's text.
QString strippedNumberText(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('$'));
    s.remove(QLatin1Char('%'));
    return s.trimmed();
}

// The default locale and the separators a number's text uses in it, looked up again only when the
// default changes: a paste reads one number per field.
struct LocaleNumbers {
    QLocale locale { QLocale::C };
    QString decimal { QStringLiteral(".") };
    QString group { QStringLiteral(",") };
    QString minus { QStringLiteral("-") };
    QString plus { QStringLiteral("+") };
    QString exponent { QStringLiteral("e") };
    char16_t zero = u'0';
};

const LocaleNumbers& localeNumbers()
{
    thread_local LocaleNumbers cached;
    const QLocale current;
    if (current != cached.locale) {
        const QString zero = current.zeroDigit();
        cached = { current, current.decimalPoint(), current.groupSeparator(), current.negativeSign(),
            current.positiveSign(), current.exponential(), zero.size() == 1 ? zero[0].unicode() : u'0' };
    }
    return cached;
}

// The number s (stripped) as a column of kind holds it, s written whatever the locale.
std::optional<QVariant> numberAsWritten(const QString& s, ValueKind kind)
{
    if (s.isEmpty())
        return std::nullopt;
    if (kind == ValueKind::Integer || kind == ValueKind::Int64) {
        if (const std::optional<qint64> value = plainNumber<qint64>(s)) {
            if (kind == ValueKind::Integer && *value >= std::numeric_limits<int>::min()
                && *value <= std::numeric_limits<int>::max())
                return QVariant(int(*value));
            return QVariant(qint64(*value));
        }
        // An integer of more digits than 64 bits hold would lose them as a Double.
        if (integralText(s))
            return std::nullopt;
    }
    if (kind == ValueKind::Currency) {
        if (const std::optional<Currency> exact = exactCurrency(s))
            return QVariant::fromValue(*exact);
    }
    const std::optional<double> value = plainNumber<double>(s);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    switch (kind) {
    case ValueKind::Single:
        if (std::fabs(*value) > FLT_MAX)
            return std::nullopt;
        return QVariant(float(*value));
    case ValueKind::Currency:
        if (std::fabs(*value) >= 9.2e14)
            return std::nullopt;
        return QVariant::fromValue(Currency::fromDouble(*value));
    default:
        return QVariant(*value);
    }
}

// s (stripped) rewritten as written when it is a number in the default locale: its group separators
// taken out, its decimal separator, signs, exponent and digits made the plain ones. None when the
// locale reads no number in it.
std::optional<QString> localNumberAsWritten(const QString& s)
{
    const LocaleNumbers& local = localeNumbers();
    bool ok = false;
    local.locale.toDouble(s, &ok);
    if (!ok)
        return std::nullopt;
    QString written = s;
    if (!local.group.isEmpty())
        written.remove(local.group);
    written.replace(local.decimal, QStringLiteral("."));
    written.replace(local.minus, QStringLiteral("-"));
    written.replace(local.plus, QStringLiteral("+"));
    written.replace(local.exponent, QStringLiteral("e"), Qt::CaseInsensitive);
    if (local.zero != u'0') {
        for (QChar& ch : written) {
            if (ch.unicode() >= local.zero && ch.unicode() <= local.zero + 9)
                ch = QChar(u'0' + (ch.unicode() - local.zero));
        }
    }
    return written;
}

// Whether the default locale would read s as written does: s holds no grouping and no separator
// that the locale reads otherwise. Spares most fields of a large paste the locale's reading.
bool readsAlikeInLocale(const QString& s)
{
    bool point = false;
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == u'.')
            point = true;
        else if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return false;
    }
    const LocaleNumbers& local = localeNumbers();
    return local.zero == u'0' && (!point || local.decimal == QLatin1String("."));
}
} // namespace

std::optional<QVariant> readLocalNumber(const QString& text, ValueKind kind)
{
    const QString s = strippedNumberText(text);
    if (!readsAlikeInLocale(s)) {
        if (const std::optional<QString> written = localNumberAsWritten(s)) {
            if (std::optional<QVariant> value = numberAsWritten(*written, kind))
                return value;
        }
    }
    return numberAsWritten(s, kind);
}

QString localNumberText(const QVariant& value)
{
    const ValueKind kind = valueKind(value);
    const QString text = valueText(value);
    if (kind != ValueKind::Single && kind != ValueKind::Double && kind != ValueKind::Currency)
        return text;
    const LocaleNumbers& local = localeNumbers();
    if (local.decimal == QLatin1String(".") || !text.contains(QLatin1Char('.')))
        return text;
    QString localText = text;
    localText.replace(QLatin1Char('.'), local.decimal);
    // A locale whose own reading would not give the number back keeps the plain text.
    const std::optional<QVariant> back = readLocalNumber(localText, kind);
    return back && *back == value ? localText : text;
}

namespace {
// A date, with its time when withTime, read in local by format. Qt reads a two-digit year as
// 1900-1999; such a format is read under the Julian calendar, in which 1900 is a leap year as 2000 is,
// and the year is moved into 1930-2029.
std::optional<QDateTime> localDateTime(
    const QLocale& local, const QString& s, const QString& format, bool withTime)
{
    const bool twoDigitYear
        = format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
    if (!twoDigitYear) {
        if (withTime) {
            if (const QDateTime dateTime = local.toDateTime(s, format); dateTime.isValid())
                return dateTime;
        } else if (const QDate date = local.toDate(s, format); date.isValid()) {
            return QDateTime(date, QTime(0, 0));
        }
        return std::nullopt;
    }
    const QCalendar julian(QCalendar::System::Julian);
    const QDateTime read = withTime ? local.toDateTime(s, format, julian)
                                    : QDateTime(local.toDate(s, format, julian), QTime(0, 0));
    if (!read.isValid())
        return std::nullopt;
    const QCalendar::YearMonthDay parts = julian.partsFromDate(read.date());
    const int year = parts.year < 1930 ? parts.year + 100 : parts.year;
    const QDate date(year, parts.month, parts.day);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, read.time());
}

// The format as people write it out: day and month with one digit or two, and a year the format gives
// two digits written with four ("7/4/1976" for M/d/yy, "4.7.1976" for dd.MM.yy). Quoted text stays.
QString writtenOutFormat(const QString& format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        QString token(run, c);
        if (!quoted && run == 2 && (c == QLatin1Char('d') || c == QLatin1Char('M')))
            token = c;
        else if (!quoted && run == 2 && c == QLatin1Char('y'))
            token = QStringLiteral("yyyy");
        out += token;
        i += run;
    }
    return out;
}
} // namespace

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
        if (const auto dateTime = localDateTime(local, s, local.dateTimeFormat(format), true))
            return dateTime;
        if (const auto date = localDateTime(local, s, local.dateFormat(format), false))
            return date;
    }
    for (const QLocale::FormatType format : { QLocale::ShortFormat, QLocale::LongFormat }) {
        if (const auto dateTime
            = localDateTime(local, s, writtenOutFormat(local.dateTimeFormat(format)), true))
            return dateTime;
        if (const auto date = localDateTime(local, s, writtenOutFormat(local.dateFormat(format)), false))
            return date;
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

CheckBoxField readShownCheckBox(const QString& field)
{
    using States = TarvoTabulon::TabulonEnumerations::CheckboxStates;
    const QString s = field.trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return { QString(), States::Checked };
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return { QString(), States::Unchecked };
    return { field, std::nullopt };
}

bool readBoolean(const QString& field)
{
    const QString s = field.trimmed();
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
}

QString quotedField(const QString& field, const QString& delimiter, const QString& lineBreak)
{
    const bool quote = field.startsWith(QLatin1Char('"')) || field.contains(QLatin1Char('\t'))
        || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))
        || (!delimiter.isEmpty() && field.contains(delimiter))
        || (!lineBreak.isEmpty() && field.contains(lineBreak));
    if (!quote)
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace pastetext
