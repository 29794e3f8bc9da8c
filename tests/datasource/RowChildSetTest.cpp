/*
 * Checks that a set of row IDs lists its members in the order they were linked, at several sizes,
 * and that a copy keeps its members when the original is emptied.
 */
#include "RowChildSet.h"

#include <gtest/gtest.h>

// Small and large sets alike keep the order of linking through removals and re-links.
TEST(RowChildSet, KeepsTheOrderOfLinking)
{
    for (quint32 n : { 5u, 40u, 1000u }) {
        RowChildSet set;
        QList<quint32> expected;
        for (quint32 id = n; id >= 1; --id) {
            set.insert(id);
            expected << id;
        }
        set.insert(n); // already there: stays in place
        for (quint32 id = 2; id <= n; id += 2) {
            set.erase(id);
            expected.removeOne(id);
        }
        // A re-linked ID goes to the end, not to its old place: for n = 5 the order is 5 4 3 2 1,
        // then 5 3 1, then 5 3 1 2.
        set.insert(2);
        expected << 2;
        set.erase(12345); // not there
        EXPECT_EQ(set.ids(), expected) << n;
        EXPECT_EQ(set.size(), expected.size());
        EXPECT_TRUE(set.contains(2));
        EXPECT_FALSE(set.contains(4));
    }
}

TEST(RowChildSet, EmptiedSetIsEmpty)
{
    RowChildSet set;
    for (quint32 id = 1; id <= 50; ++id)
        set.insert(id);
    const RowChildSet copy = set;
    for (quint32 id = 1; id <= 50; ++id)
        set.erase(id);
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.begin(), set.end());
    EXPECT_EQ(copy.size(), 50);
    EXPECT_TRUE(copy.contains(50));
}
