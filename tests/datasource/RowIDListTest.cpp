/*
 * Drives a list of row IDs and a plain vector through the same edits and compares them, since the
 * list must answer look-ups by ID as a scan of the vector would. Two random runs share this
 * scheme: a shorter one checks every ID after most steps, a long one samples positions and IDs in
 * a much larger list. In both, the list and the model have to be edited together in each case, or
 * later comparisons fail for the wrong reason. Small tests with fixed values cover ID 0, positions
 * out of range and copies.
 */
#include "RowIDList.h"

#include "Exceptions.h"
#include "SequenceSteps.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {
// The answer of a plain scan, which the index must always give.
int scan(const std::vector<quint32>& ids, quint32 id)
{
    // The first match counts: 0 and the removal marker can stand in several slots, and the index
    // has to answer the lowest position.
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

// Callers pass the next ID not yet handed out, so the loop covers 0, every ID used so far and a
// few never used, which must give -1. The marker lies outside that run and is looked up
// separately. A failed ASSERT leaves only this helper, so the caller has to check for it.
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
    // The fixed seed repeats the same sequence of edits, so a failure at a given step can be
    // reproduced.
    std::mt19937 random(7);
    RowIDList list;
    std::vector<quint32> model;
    quint32 nextID = 1;
    // The bound must be above zero because of the modulo; hence the size checks in the cases that
    // pick an existing row.
    auto pick = [&](int bound) { return int(random() % quint32(bound)); };
    for (int step = 0, steps = sequenceSteps(3000); step < steps; ++step) {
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
            // Two new IDs and a slot without one, so that a batch can also change where ID 0 is
            // first found.
            std::vector<quint32> ids { nextID, nextID + 1, 0 };
            nextID += 2;
            list.insert(at, ids);
            model.insert(model.begin() + at, ids.begin(), ids.end());
            break;
        }
        case 4:
            if (size > 0) {
                const int at = pick(size);
                // The run never passes the end: with 10 rows and at = 8, min(3, 2) allows a count
                // of 1 or 2.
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
                // Between the two writes idB stands in both slots. The index must come through
                // that and still find each ID once the second write is done.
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
            // Changes the size by -3 to +3, but not below zero; slots gained this way hold 0.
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
        // Every seventh step goes without look-ups, the first included, so that the next edit
        // meets a list not looked up since the last one.
        if (step % 7 != 0)
            expectSameLookUps(list, model, nextID);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// A long run against a plain vector, over sizes that give the tree several levels: single and batch
// inserts, removals of runs and of scattered slots, blocks moved as a drop moves them, writes, swaps and
// whole replacements. After every step sampled positions are read and sampled IDs looked up (removed
// ones too); now and then every ID is.
TEST(RowIDList, AgreesWithAVectorThroughLongRandomEdits)
{
    std::mt19937 random(23);
    // Unlike pick above, this answers 0 for an empty range, so callers need no check merely to
    // draw a number.
    auto below = [&](int bound) { return bound <= 0 ? 0 : int(random() % quint32(bound)); };
    RowIDList list;
    std::vector<quint32> model;
    std::vector<quint32> removed;
    quint32 nextID = 1;
    const auto fresh = [&](int count) {
        std::vector<quint32> ids(static_cast<std::size_t>(count));
        // About one slot in fifty gets no ID.
        for (quint32& id : ids)
            id = below(50) == 0 ? 0 : nextID++;
        return ids;
    };
    // Has to run before the model is changed, as it reads the IDs from it. Zeros are left out
    // because 0 may still be in the list, while a removed ID never returns: nextID only rises. So
    // -1 stays the right answer for everything recorded here.
    const auto noteRemoved = [&](auto first, auto last) {
        for (auto it = first; it != last; ++it) {
            if (*it != 0)
                removed.push_back(*it);
        }
    };
    for (int step = 0; step < 2500; ++step) {
        const int size = int(model.size());
        // Grows to some tens of thousands, then wanders.
        const int kind = size < 20000 && below(3) == 0 ? 0 : below(10);
        switch (kind) {
        case 0: {
            const std::vector<quint32> ids = fresh(1 + below(700));
            list.insert(size, ids);
            model.insert(model.end(), ids.begin(), ids.end());
            break;
        }
        case 1: {
            const int at = below(size + 1);
            const std::vector<quint32> ids = fresh(below(4) == 0 ? 1 + below(400) : 1);
            list.insert(at, ids);
            model.insert(model.begin() + at, ids.begin(), ids.end());
            break;
        }
        case 2:
            if (size > 0) {
                const int at = below(size);
                // Mostly short runs of up to 20, but one time in five up to 3000, so that large
                // stretches of the list vanish at once.
                const int count = 1 + below(std::min(size - at, below(5) == 0 ? 3000 : 20));
                list.remove(at, count);
                noteRemoved(model.begin() + at, model.begin() + at + count);
                model.erase(model.begin() + at, model.begin() + at + count);
            }
            break;
        case 3:
        case 4:
            if (size > 0) {
                // A block of scattered rows, cut out and put back together elsewhere, as a drop does.
                std::vector<int> places;
                for (int k = 1 + below(40); k > 0; --k)
                    places.push_back(below(size));
                // Sorted and without duplicates, so each position is removed once and the binary
                // search below works.
                std::sort(places.begin(), places.end());
                places.erase(std::unique(places.begin(), places.end()), places.end());
                std::vector<quint32> block;
                for (int p : places)
                    block.push_back(model[std::size_t(p)]);
                // The drop position counts the rows before the removal, so the removed places in
                // front of it are subtracted: with places 2, 5 and 9 and a drop at 7, two lie
                // before it and the block goes in at 5.
                const int drop = below(size + 1);
                const int at
                    = drop - int(std::lower_bound(places.begin(), places.end(), drop) - places.begin());
                list.removePositions(places);
                // From the back, so that the positions still to be erased stay valid.
                for (auto it = places.rbegin(); it != places.rend(); ++it)
                    model.erase(model.begin() + *it);
                if (kind == 3) {
                    list.insert(at, block);
                    model.insert(model.begin() + at, block.begin(), block.end());
                } else {
                    noteRemoved(block.begin(), block.end());
                }
            }
            break;
        case 5:
            if (size > 0) {
                // Swaps two rows as SwapRows does, and gives a slot an ID or clears it.
                const int a = below(size), b = below(size);
                const quint32 idA = model[std::size_t(a)], idB = model[std::size_t(b)];
                list.set(a, idB);
                list.set(b, idA);
                std::swap(model[std::size_t(a)], model[std::size_t(b)]);
                const int c = below(size);
                const quint32 id = below(2) ? nextID++ : 0;
                // The swap may have changed slot c, so its ID is taken from the model after the
                // swap and before the overwrite.
                noteRemoved(model.begin() + c, model.begin() + c + 1);
                list.set(c, id);
                model[std::size_t(c)] = id;
            }
            break;
        case 6: {
            // Up to 300 fewer or 299 more slots, never below zero. The tail that is cut off is
            // recorded while the model still has it.
            const int count = std::max(0, size + below(600) - 300);
            list.resize(count);
            if (count < size)
                noteRemoved(model.begin() + count, model.end());
            model.resize(std::size_t(count), 0);
            break;
        }
        case 7:
            if (below(20) == 0) {
                std::shuffle(model.begin(), model.end(), random);
                list.assign(model);
            }
            break;
        // No edit for these kinds: only reads by position, which must work without look-ups by ID
        // in between.
        default:
            for (int k = 0; k < 50 && size > 0; ++k) {
                const int p = below(size);
                ASSERT_EQ(list[p], model[std::size_t(p)]) << "position " << p << " at step " << step;
            }
            break;
        }

        ASSERT_EQ(list.size(), int(model.size())) << "step " << step;
        const int n = int(model.size());
        for (int k = 0; k < 20 && n > 0; ++k) {
            const int p = below(n);
            const quint32 id = model[std::size_t(p)];
            ASSERT_EQ(list[p], id) << "position " << p << " at step " << step;
            // A slot without an ID cannot be found by its position, as ID 0 answers the first such
            // slot. That answer is compared with a scan below.
            if (id != 0) {
                ASSERT_EQ(list.indexOf(id), p) << "id " << id << " at step " << step;
            }
        }
        for (int k = 0; k < 5 && !removed.empty(); ++k)
            ASSERT_EQ(list.indexOf(removed[std::size_t(below(int(removed.size())))]), -1) << "step " << step;
        ASSERT_EQ(list.indexOf(0), scan(model, 0)) << "step " << step;
        if (step % 250 == 0) {
            ASSERT_EQ(list.ids(), model) << "step " << step;
            for (int p = 0; p < n; ++p) {
                if (model[std::size_t(p)] != 0) {
                    ASSERT_EQ(list.indexOf(model[std::size_t(p)]), p) << "step " << step;
                }
            }
        }
    }
    EXPECT_EQ(list.ids(), model);
}

// The answer follows every kind of edit: the slots go from 0 0 0 to 5 6 0, where the first zero is
// at 2, then to 0 5 6 0 and at last to 7 5 6 8, which has none.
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
    // Inserting at 1, the size, would append; 2 is the first position refused.
    EXPECT_THROW(list.insert(2, 2u), OutOfBoundsException);
    EXPECT_THROW(list.remove(-1), OutOfBoundsException);
    // The run starts inside the list but ends past it. It must be refused as a whole, without
    // removing the row that does exist.
    EXPECT_THROW(list.remove(0, 2), OutOfBoundsException);
    EXPECT_EQ(list.ids(), std::vector<quint32> { 1 });
    EXPECT_EQ(list.indexOf(1), 0);
}

TEST(RowIDList, ACopyAnswersFromItsOwnIDs)
{
    RowIDList list;
    for (quint32 id = 1; id <= 5; ++id)
        list.append(id);
    // Looked up before copying, so the copy is made from a list that has already answered.
    // Removing slot 0 then moves ID 5 to 3 in the original only.
    ASSERT_EQ(list.indexOf(5), 4);
    RowIDList copy = list;
    list.remove(0);
    EXPECT_EQ(list.indexOf(5), 3);
    EXPECT_EQ(copy.indexOf(5), 4);
}
