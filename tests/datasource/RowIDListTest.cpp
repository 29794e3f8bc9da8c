#include "RowIDList.h"

#include "Exceptions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {
// The answer of a plain scan, which the index must always give.
int scan(const std::vector<quint32>& ids, quint32 id)
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

void expectSameLookUps(const RowIDList& list, const std::vector<quint32>& model, quint32 highestID)
{
    ASSERT_EQ(list.ids(), model);
    for (quint32 id = 0; id <= highestID + 2; ++id)
        ASSERT_EQ(list.indexOf(id), scan(model, id)) << "id " << id;
    ASSERT_EQ(list.indexOf(RowIDList::kRemovalMarker), scan(model, RowIDList::kRemovalMarker));
}
} // namespace

// Random edits of every kind, looked up after each: the index answers what a scan answers, whether
// the edit came before the first look-up, between look-ups, or in a long run without one.
TEST(RowIDList, LookUpsAgreeWithAScanThroughRandomEdits)
{
    std::mt19937 random(7);
    RowIDList list;
    std::vector<quint32> model;
    quint32 nextID = 1;
    auto pick = [&](int bound) { return int(random() % quint32(bound)); };
    for (int step = 0; step < 3000; ++step) {
        const int size = int(model.size());
        switch (pick(9)) {
        case 0:
        case 1: {
            const quint32 id = nextID++;
            list.append(id);
            model.push_back(id);
            break;
        }
        case 2: {
            const int at = pick(size + 1);
            const quint32 id = nextID++;
            list.insert(at, id);
            model.insert(model.begin() + at, id);
            break;
        }
        case 3: {
            const int at = pick(size + 1);
            std::vector<quint32> ids { nextID, nextID + 1, 0 };
            nextID += 2;
            list.insert(at, ids);
            model.insert(model.begin() + at, ids.begin(), ids.end());
            break;
        }
        case 4:
            if (size > 0) {
                const int at = pick(size);
                const int count = 1 + pick(std::min(3, size - at));
                list.remove(at, count);
                model.erase(model.begin() + at, model.begin() + at + count);
            }
            break;
        case 5:
            if (size > 0) {
                // Gives a slot an ID, clears one, or swaps two rows as SwapRows does.
                const int a = pick(size), b = pick(size);
                const quint32 idA = model[std::size_t(a)], idB = model[std::size_t(b)];
                list.set(a, idB);
                list.set(b, idA);
                std::swap(model[std::size_t(a)], model[std::size_t(b)]);
                if (pick(4) == 0) {
                    const quint32 id = pick(2) ? nextID++ : 0;
                    list.set(a, id);
                    model[std::size_t(a)] = id;
                }
            }
            break;
        case 6: {
            const int count = std::max(0, size + pick(7) - 3);
            list.resize(count);
            model.resize(std::size_t(count), 0);
            break;
        }
        case 7: {
            std::vector<quint32> shuffled = model;
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            list.assign(shuffled);
            model = shuffled;
            break;
        }
        case 8:
            if (size > 0) {
                const int at = pick(size);
                list.set(at, RowIDList::kRemovalMarker);
                model[std::size_t(at)] = RowIDList::kRemovalMarker;
            }
            break;
        }
        if (step % 7 != 0)
            expectSameLookUps(list, model, nextID);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(RowIDList, ZeroFindsTheFirstSlotWithoutAnID)
{
    RowIDList list;
    EXPECT_EQ(list.indexOf(0), -1);
    list.resize(3);
    EXPECT_EQ(list.indexOf(0), 0);
    list.set(0, 5);
    list.set(1, 6);
    EXPECT_EQ(list.indexOf(0), 2);
    list.insert(0, std::vector<quint32> { 0 });
    EXPECT_EQ(list.indexOf(0), 0);
    list.set(0, 7);
    list.set(3, 8);
    EXPECT_EQ(list.indexOf(0), -1);
}

TEST(RowIDList, PositionsOutsideTheListThrowAndChangeNothing)
{
    RowIDList list;
    list.append(1);
    EXPECT_THROW(list.at(1), OutOfBoundsException);
    EXPECT_THROW(list.set(-1, 2), OutOfBoundsException);
    EXPECT_THROW(list.insert(2, 2u), OutOfBoundsException);
    EXPECT_THROW(list.remove(-1), OutOfBoundsException);
    EXPECT_THROW(list.remove(0, 2), OutOfBoundsException);
    EXPECT_EQ(list.ids(), std::vector<quint32> { 1 });
    EXPECT_EQ(list.indexOf(1), 0);
}

TEST(RowIDList, ACopyAnswersFromItsOwnIDs)
{
    RowIDList list;
    for (quint32 id = 1; id <= 5; ++id)
        list.append(id);
    ASSERT_EQ(list.indexOf(5), 4);
    RowIDList copy = list;
    list.remove(0);
    EXPECT_EQ(list.indexOf(5), 3);
    EXPECT_EQ(copy.indexOf(5), 4);
}
