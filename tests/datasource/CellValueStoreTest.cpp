#include "CellStateStore.h"
#include "CellValueStore.h"
#include "Color.h"
#include "Variant.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

namespace {
quint64 key(quint32 rowID, quint32 columnID)
{
    return rowID + (quint64(columnID) << 32);
}


// Values of every way the store keeps them: texts in Latin-1 (short and long), texts beyond it, the
// empty and the null text, numbers, dates, colours, currency, and values kept whole.
QList<QVariant> cellValueStoreSamples()
{
    return {
        QVariant(),
        QString(),
        QStringLiteral(""),
        QStringLiteral("Row 12 col 3"),
        QStringLiteral("12345678"),
        QStringLiteral("Straße café, ß and é stay Latin-1 over eight characters"),
        QStringLiteral("Ωμέγα"),
        QString::fromUtf8("\xF0\x9F\x98\x80 emoji"),
        QString(QChar(0)) + QStringLiteral("x"),
        QVariant(true),
        QVariant(-7),
        QVariant(qint64(1) << 40),
        QVariant(quint64(~quint64(0))),
        QVariant(2.5),
        QVariant(0.1f),
        QVariant(QDate(2024, 2, 29)),
        QVariant(QDate()),
        QVariant(QTime(13, 45, 10)),
        QVariant::fromValue(Color(0x80FF0000u)),
        QVariant::fromValue(Currency { -123456 }),
        QVariant(QDateTime(QDate(2001, 9, 9), QTime(1, 46, 40))),
        QVariant(QByteArray("bytes")),
        QVariant(QStringList { QStringLiteral("a"), QStringLiteral("b") }),
        QVariant(QVariantList { 1, QStringLiteral("two") }),
    };
}

void expectSameCellValue(const QVariant& found, const QVariant& stored)
{
    ASSERT_EQ(found.typeId(), stored.typeId()) << stored.typeName();
    EXPECT_EQ(found, stored);
    if (stored.typeId() == QMetaType::QString) {
        EXPECT_EQ(found.toString().isNull(), stored.toString().isNull()) << stored.toString().toStdString();
    }
}
} // namespace

// Random stores and removals of values of every kind, over a few columns: of a spread of row IDs (page
// edges and the top of the range included), and of rows filling whole pages, where replaced and removed
// texts make the pages rebuild their blocks of characters. The store answers what a plain map answers,
// each value read back with its type, and a text's null-ness, as stored.
TEST(CellValueStore, AgreesWithAPlainMapThroughRandomEdits)
{
    const std::vector<quint32> dense = [] {
        std::vector<quint32> ids;
        for (quint32 id = 1; id <= 140; ++id)
            ids.push_back(id);
        return ids;
    }();
    const std::vector<quint32> spread { 1, 2, 62, 63, 64, 65, 127, 128, 129, 300, 4000, 0xFFFFFFFEu,
        0xFFFFFFFFu };
    QList<QVariant> samples = cellValueStoreSamples();
    // Texts of every length around the eight characters kept in place, in Latin-1 and beyond it.
    for (int length = 0; length < 40; length += 3) {
        samples << QString(length, QLatin1Char('a' + length % 26))
                << QString(length, QLatin1Char('x')) + QChar(0x3A9);
    }
    for (const auto* rowIDs : { &spread, &dense }) {
        SCOPED_TRACE(rowIDs == &spread ? "spread" : "dense");
        std::mt19937 random(11);
        CellValueStore store;
        std::map<quint64, QVariant> model;
        for (int step = 0; step < 4000; ++step) {
            const quint64 k = key((*rowIDs)[random() % rowIDs->size()], 1 + random() % 3);
            if (random() % 3 == 0) {
                EXPECT_EQ(store.erase(k), model.erase(k) == 1);
            } else {
                const QVariant value = samples[qsizetype(random() % samples.size())];
                store.set(k, value);
                model[k] = value;
            }
            ASSERT_EQ(store.size(), model.size());
            if (step % 7 != 0 && rowIDs == &dense)
                continue;
            for (const quint32 row : *rowIDs) {
                for (quint32 column = 1; column <= 3; ++column) {
                    const auto it = model.find(key(row, column));
                    const std::optional<QVariant> found = store.find(key(row, column));
                    ASSERT_EQ(found.has_value(), it != model.end());
                    ASSERT_EQ(store.contains(key(row, column)), it != model.end());
                    if (found)
                        expectSameCellValue(*found, it->second);
                }
            }
        }
    }
}

// A text is kept by reference while its QString lives on elsewhere: once its page holds all its rows,
// the texts the host still keeps stay shared and the others move into the page; either way each reads
// back as stored, and changing the host's QString afterwards changes nothing stored.
TEST(CellValueStore, TextsTheHostKeepsStayShared)
{
    CellValueStore store;
    QStringList kept;
    // Row IDs 32 to 63 fill one page; the odd rows' texts are kept, the even rows' dropped at once.
    for (quint32 row = 32; row < 64; ++row) {
        QString text = QStringLiteral("Row %1 of the page").arg(row);
        if (row % 2 == 0)
            text += QChar(0x3A9); // beyond Latin-1
        else
            kept << text;
        store.set(key(row, 1), QVariant(text));
        if (row < 63) {
            EXPECT_EQ(store.sharedTexts(), row - 31) << row;
        }
    }
    EXPECT_EQ(store.sharedTexts(), 16u);
    // A text no longer than eight characters, or raw data, is copied at once.
    store.setText(key(70, 1), QStringLiteral("eight ch"));
    store.setText(key(71, 1), QStringLiteral("a literal of some length"));
    EXPECT_EQ(store.sharedTexts(), 16u);

    kept[0].append(QStringLiteral(" changed"));
    kept[1][0] = QLatin1Char('r');
    for (quint32 row = 32; row < 64; ++row) {
        QString expected = QStringLiteral("Row %1 of the page").arg(row);
        if (row % 2 == 0)
            expected += QChar(0x3A9);
        EXPECT_EQ(store.find(key(row, 1))->toString(), expected) << row;
    }
    kept.clear();
    EXPECT_EQ(store.find(key(33, 1))->toString(), QStringLiteral("Row 33 of the page"));
    EXPECT_EQ(store.find(key(71, 1))->toString(), QStringLiteral("a literal of some length"));
    // Replaced and removed texts let go of their QStrings.
    store.setText(key(35, 1), QStringLiteral("short"));
    EXPECT_TRUE(store.erase(key(37, 1)));
    EXPECT_EQ(store.sharedTexts(), 14u);
    store.clear();
    EXPECT_EQ(store.sharedTexts(), 0u);
}

// Texts a loader held while their pages filled move into the pages once it lets go of them, as later
// pages fill; a page whose texts are still held waits its turn again, and a text the host keeps stays
// shared.
TEST(CellValueStore, TextsALoaderLetsGoOfMoveIntoThePagesAsLaterPagesFill)
{
    CellValueStore store;
    const auto text = [](quint32 row, quint32 column) {
        // Every fifth beyond Latin-1.
        return QStringLiteral("Row %1 column %2").arg(row).arg(column)
            + (row % 5 == 0 ? QString(QChar(0x3A9)) : QString());
    };
    const auto addBatch = [&](quint32 from, quint32 to, QStringList& batch) {
        for (quint32 row = from; row < to; ++row) {
            for (quint32 column = 1; column <= 2; ++column) {
                batch.append(text(row, column));
                store.setText(key(row, column), batch.back());
            }
        }
    };
    auto first = std::make_unique<QStringList>();
    addBatch(0, 64, *first);
    EXPECT_EQ(store.sharedTexts(), 128u);
    const QString kept = first->at(3);
    first.reset();
    // The next batch's pages, filling, look at the first batch's.
    QStringList second;
    addBatch(64, 128, second);
    EXPECT_EQ(store.sharedTexts(), 128u + 1u);
    second.clear();
    QStringList third;
    addBatch(128, 256, third);
    EXPECT_EQ(store.sharedTexts(), 256u + 1u);
    for (quint32 row = 0; row < 256; ++row) {
        for (quint32 column = 1; column <= 2; ++column)
            EXPECT_EQ(store.find(key(row, column))->toString(), text(row, column)) << row;
    }
}

TEST(CellValueStore, StoredNilDiffersFromNoValue)
{
    CellValueStore store;
    store.set(key(5, 1), QVariant());
    ASSERT_TRUE(store.contains(key(5, 1)));
    EXPECT_FALSE(store.find(key(5, 1))->isValid());
    EXPECT_FALSE(store.contains(key(5, 2)));
    EXPECT_FALSE(store.contains(key(6, 1)));
}

TEST(CellValueStore, FillingAndEmptyingAWholeTable)
{
    CellValueStore store;
    for (quint32 row = 1; row <= 1000; ++row) {
        for (quint32 column = 1; column <= 5; ++column)
            store.set(key(row, column), QVariant(int(row * 10 + column)));
    }
    EXPECT_EQ(store.size(), 5000u);
    ASSERT_TRUE(store.find(key(777, 4)));
    EXPECT_EQ(*store.find(key(777, 4)), QVariant(7774));
    for (quint32 row = 1; row <= 1000; row += 2) {
        for (quint32 column = 1; column <= 5; ++column)
            store.erase(key(row, column));
    }
    EXPECT_EQ(store.size(), 2500u);
    EXPECT_FALSE(store.contains(key(777, 4)));
    ASSERT_TRUE(store.find(key(778, 4)));
    EXPECT_EQ(*store.find(key(778, 4)), QVariant(7784));
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_FALSE(store.contains(key(778, 4)));
}

// The check states: random settings over a few columns and a spread of row IDs, the three named states,
// Unchecked (which removes) and a state only a cast makes; the store answers what a plain map answers.
TEST(CellStateStore, AgreesWithAPlainMapThroughRandomEdits)
{
    using State = CellStateStore::State;
    const State states[] = { State::Unchecked, State::Checked, State::Mixed, State(7) };
    std::mt19937 random(5);
    const std::vector<quint32> rowIDs { 1, 2, 63, 64, 4095, 4096, 4097, 70000, 0xFFFFFFFEu };
    CellStateStore store;
    std::map<quint64, State> model;
    for (int step = 0; step < 5000; ++step) {
        const quint64 k = key(rowIDs[random() % rowIDs.size()], 1 + random() % 3);
        if (random() % 4 == 0) {
            EXPECT_EQ(store.erase(k), model.erase(k) == 1);
        } else {
            const State state = states[random() % 4];
            store.set(k, state);
            if (state == State::Unchecked)
                model.erase(k);
            else
                model[k] = state;
        }
        ASSERT_EQ(store.size(), model.size());
        for (const quint32 row : rowIDs) {
            for (quint32 column = 1; column <= 3; ++column) {
                const auto it = model.find(key(row, column));
                ASSERT_EQ(store.find(key(row, column)), it == model.end() ? State::Unchecked : it->second);
                ASSERT_EQ(store.contains(key(row, column)), it != model.end());
            }
        }
    }
}
