// The bit set of row IDs against a std::set: random insertions and erasures of IDs crowded on a few
// pages, at page edges and far apart, with its size, look-ups, iteration and copies after each step.
#include "RowIDBits.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

void expectSame(const RowIDBits& bits, const std::set<quint32>& model)
{
    ASSERT_EQ(bits.size(), model.size());
    ASSERT_EQ(bits.empty(), model.empty());
    std::vector<quint32> listed(bits.begin(), bits.end());
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed, std::vector<quint32>(model.begin(), model.end()));
}

TEST(RowIDBits, AgreesWithASetThroughRandomEdits)
{
    std::mt19937 random(52);
    // Crowded near the start, around a page edge, and far apart up to the largest ID.
    const auto anID = [&random]() -> quint32 {
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0:
            return std::uniform_int_distribution<quint32>(0, 300)(random);
        case 1:
            return std::uniform_int_distribution<quint32>(4090, 4100)(random);
        default:
            return std::uniform_int_distribution<quint32>(0, 0xFFFFFFFEu)(random);
        }
    };
    RowIDBits bits;
    std::set<quint32> model;
    for (int step = 0; step < 4000; ++step) {
        const quint32 id = anID();
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
            ASSERT_EQ(bits.erase(id), model.erase(id)) << "step " << step;
        } else {
            ASSERT_EQ(bits.insert(id).second, model.insert(id).second) << "step " << step;
        }
        ASSERT_EQ(bits.contains(id), model.contains(id));
        if (step % 200 == 0) {
            expectSame(bits, model);
            const RowIDBits copy = bits;
            expectSame(copy, model);
        }
    }
    expectSame(bits, model);
    RowIDBits moved = std::move(bits);
    expectSame(moved, model);
    moved.clear();
    expectSame(moved, {});
    EXPECT_TRUE(moved.insert(4095).second);
    EXPECT_TRUE(moved.contains(4095));
    EXPECT_FALSE(moved.contains(4096));
}

} // namespace
