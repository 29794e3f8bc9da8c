/*
 * Pins down the edge arithmetic of Rect, which works in fractional coordinates, and how touching
 * edges count.
 */
#include "Geometry.h"

#include <gtest/gtest.h>

TEST(Rect, EdgesHaveNoMinusOne)
{
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.Right(), 40);
    EXPECT_EQ(r.Bottom(), 60);
    // Setting an edge keeps the origin and changes the size: 50 - 10 gives width 40, and 25 - 20
    // gives height 5.
    r.Right(50);
    r.Bottom(25);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 5);
    EXPECT_EQ(r.Center(), Point(30, 22.5));
}

TEST(Rect, ContainmentCountsSharedEdgesAsInside)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains(Point(0, 0)));
    EXPECT_TRUE(r.Contains(Point(10, 10)));
    EXPECT_FALSE(r.Contains(Point(10.01, 5)));
    EXPECT_TRUE(r.Contains(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(r.Contains(Rect(5, 5, 5, 5)));
    EXPECT_FALSE(r.Contains(Rect(5, 5, 6, 5)));
}

TEST(Rect, IntersectionAndUnion)
{
    // Touching edges do not intersect, although Contains counts them as inside: the third pair
    // meets at x = 10 and yields nullopt. A union is the bounding box, gap included.
    struct Case {
        Rect a, b;
        std::optional<Rect> intersection;
        Rect unionRect;
    } cases[] = {
        { { 0, 0, 10, 10 }, { 5, 5, 10, 10 }, Rect(5, 5, 5, 5), { 0, 0, 15, 15 } },
        { { 0, 0, 10, 10 }, { 2, 2, 3, 3 }, Rect(2, 2, 3, 3), { 0, 0, 10, 10 } },
        { { 0, 0, 10, 10 }, { 10, 0, 5, 5 }, std::nullopt, { 0, 0, 15, 10 } },
        { { 0, 0, 10, 10 }, { 20, 20, 5, 5 }, std::nullopt, { 0, 0, 25, 25 } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.intersection.has_value());
        EXPECT_EQ(c.a.Intersection(c.b), c.intersection);
        EXPECT_EQ(c.a.Union(c.b), c.unionRect);
    }
}
