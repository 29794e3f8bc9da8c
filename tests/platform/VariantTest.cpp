/*
 * Checks how a QVariant is classified, written as text and ordered against values of other kinds,
 * and how a Currency is made from a double. A table pairs values with their expected kind and
 * text. The ordering is first tested as a law, over every triple of a mixed list, and then by
 * single comparisons that pin down which kind comes first.
 */
#include "Variant.h"

#include "Color.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QUrl>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {
// A type that offers no text of its own: a pointer to it is an Object with empty text.
struct Opaque {
    int x = 0;
};

struct KindCase {
    QVariant value;
    ValueKind kind;
    QString text;
};
} // namespace

TEST(Variant, KindsAndTexts)
{
    const QDate date(2024, 1, 5);
    // The kind follows the stored type and not the size of the value: 3u is an Int64 although it
    // is small, and a null QString is a String, not Nil. Currency counts ten-thousandths, so
    // 125000 reads 12.5, and -25 reads -0.0025, keeping its sign although the whole part is zero.
    // The smallest qint64 has no positive counterpart, so its text cannot be made by negating it
    // first. Bytes are read as UTF-8.
    const KindCase cases[] = {
        { QVariant(), ValueKind::Nil, "" },
        { QVariant::fromValue(nullptr), ValueKind::Nil, "" },
        { QVariant(true), ValueKind::Boolean, "True" },
        { QVariant(false), ValueKind::Boolean, "False" },
        { QVariant(-42), ValueKind::Integer, "-42" },
        { QVariant::fromValue(short(7)), ValueKind::Integer, "7" },
        { QVariant(qint64(1) << 40), ValueKind::Int64, "1099511627776" },
        { QVariant(std::numeric_limits<quint64>::max()), ValueKind::Int64, "18446744073709551615" },
        { QVariant(3u), ValueKind::Int64, "3" },
        { QVariant(2.5f), ValueKind::Single, "2.5" },
        { QVariant(0.1f), ValueKind::Single, "0.1" },
        { QVariant(2.0), ValueKind::Double, "2" },
        { QVariant(0.1), ValueKind::Double, "0.1" },
        { QVariant(1e20), ValueKind::Double, "1e+20" },
        { QVariant::fromValue(Currency { 125000 }), ValueKind::Currency, "12.5" },
        { QVariant::fromValue(Currency { -25 }), ValueKind::Currency, "-0.0025" },
        { QVariant::fromValue(Currency { 30000 }), ValueKind::Currency, "3" },
        { QVariant::fromValue(Currency { std::numeric_limits<qint64>::min() }), ValueKind::Currency,
            "-922337203685477.5808" },
        { QVariant(date), ValueKind::Date, "2024-01-05" },
        { QVariant(QDateTime(date, QTime(13, 4, 5))), ValueKind::DateTime, "2024-01-05 13:04:05" },
        { QVariant(QStringLiteral("abc")), ValueKind::String, "abc" },
        { QVariant(QString()), ValueKind::String, "" },
        { QVariant(QByteArray("gr\xc3\xbc\xc3\x9f")), ValueKind::String, QStringLiteral("grüß") },
        { QVariant(QChar(u'x')), ValueKind::String, "x" },
        { QVariant::fromValue(Color(0x00FF8000u)), ValueKind::Color, "&h00FF8000" },
        { QVariant(QColor(1, 2, 3)), ValueKind::Color, "&h00010203" },
        { QVariant(QUrl(QStringLiteral("https://example.org/"))), ValueKind::Object, "https://example.org/" },
        { QVariant::fromValue(std::make_shared<Opaque>()), ValueKind::Object, "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valueKind(c.value), c.kind) << c.value.typeName();
        EXPECT_EQ(valueText(c.value), c.text) << c.value.typeName();
    }
}

TEST(Variant, CurrencyFromDoubleRoundsToTenThousandths)
{
    // 1.23456 is 12345.6 ten-thousandths, which rounds to 12346. The next value is half a unit
    // below zero and rounds away from it, to -1.
    EXPECT_EQ(Currency::fromDouble(1.23456).units, 12346);
    EXPECT_EQ(Currency::fromDouble(-0.00005).units, -1);
    // NaN gives zero, and values beyond the range of qint64 stop at its ends instead of
    // overflowing.
    EXPECT_EQ(Currency::fromDouble(std::nan("")).units, 0);
    EXPECT_EQ(Currency::fromDouble(1e300).units, std::numeric_limits<qint64>::max());
    EXPECT_EQ(Currency::fromDouble(-1e300).units, std::numeric_limits<qint64>::min());
    EXPECT_DOUBLE_EQ(Currency { 125000 }.toDouble(), 12.5);
}

// Every pair of a mixed list compares as a strict weak order: antisymmetric, transitive, and with an
// equivalence that is transitive too, so that sorting by it is well defined.
TEST(Variant, CompareIsAStrictWeakOrderOverEveryKind)
{
    // Chosen for near ties. The qint64 is 2^53 + 1, which rounds to the double beside it when
    // converted. 2.5 appears as a double, a float and a Currency, and "apple" in three spellings,
    // one of them as bytes. NaN is here because the built-in comparison finds it unequal even to
    // itself.
    const QList<QVariant> values { QVariant(), QVariant(false), QVariant(true), QVariant(-7), QVariant(qint64(9007199254740993LL)),
        QVariant(9007199254740992.0), QVariant(quint64(18446744073709551615ULL)), QVariant(2.5), QVariant(2.5f),
        QVariant(std::numeric_limits<double>::quiet_NaN()), QVariant::fromValue(Currency { 25000 }),
        QVariant(QDate(2020, 1, 2)), QVariant(QDateTime(QDate(2020, 1, 2), QTime(0, 0))),
        QVariant(QDateTime(QDate(2019, 5, 5), QTime(1, 2))), QVariant(QStringLiteral("apple")),
        QVariant(QStringLiteral("Apple")), QVariant(QStringLiteral("b")), QVariant(QByteArray("APPLE")),
        QVariant::fromValue(Color::RGB(1, 2, 3)), QVariant(QColor(255, 0, 0)), QVariant(QUrl("x:y")) };
    for (const QVariant& a : values) {
        EXPECT_EQ(VariantCompare(a, a), 0) << valueText(a).toStdString();
        for (const QVariant& b : values) {
            // Compares the results themselves and not just their signs, so swapping the arguments
            // must give exactly the negated number.
            EXPECT_EQ(VariantCompare(a, b), -VariantCompare(b, a));
            for (const QVariant& c : values) {
                // Using <= covers the equivalence too: if a equals b and b equals c, this triple
                // gives a <= c and the reversed one c <= a, so a equals c.
                if (VariantCompare(a, b) <= 0 && VariantCompare(b, c) <= 0) {
                    EXPECT_LE(VariantCompare(a, c), 0)
                        << valueText(a).toStdString() << " " << valueText(b).toStdString() << " "
                        << valueText(c).toStdString();
                }
            }
        }
    }
    // The order between the kinds, and within them.
    EXPECT_LT(VariantCompare(QVariant(), false), 0);
    // The kind decides before the value: booleans come before all numbers, even negative ones.
    EXPECT_LT(VariantCompare(true, -100), 0);
    EXPECT_GT(VariantCompare(qint64(9007199254740993LL), 9007199254740992.0), 0); // exact, not rounded
    // 25000 ten-thousandths are 2.5, so numbers of different kinds compare by value.
    EXPECT_EQ(VariantCompare(2.5, QVariant::fromValue(Currency { 25000 })), 0);
    // NaN has a fixed place below the other numbers, without which sorting would not be well
    // defined.
    EXPECT_LT(VariantCompare(std::numeric_limits<double>::quiet_NaN(), -1e300), 0);
    // Even a huge number comes before an early date.
    EXPECT_LT(VariantCompare(1e300, QDate(1900, 1, 1)), 0);
    // A date and a date with a time share one order, here one second after midnight on the same
    // day.
    EXPECT_LT(VariantCompare(QDate(2020, 1, 2), QDateTime(QDate(2020, 1, 2), QTime(0, 0, 1))), 0);
    EXPECT_EQ(VariantCompare(QStringLiteral("apple"), QStringLiteral("APPLE")), 0);
    EXPECT_LT(VariantCompare(QStringLiteral("apple"), QStringLiteral("b")), 0);
    // The last string in the alphabet still comes before black, as strings precede colours.
    EXPECT_LT(VariantCompare(QStringLiteral("zzz"), QVariant::fromValue(Color::RGB(0, 0, 0))), 0);
}
