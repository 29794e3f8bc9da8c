/*
 * Pins down the rectangle, point and min/max arithmetic of TarvoGeometry by worked values,
 * including results a caller might not expect, such as intersections one unit larger than the
 * overlap. Tables carry inputs with their expected edges; small helpers bring both sides into
 * comparable form and make failures readable. The region operators are checked twice, against
 * listed pieces and then by area for random pairs. The tests share only constants and helpers, so
 * they may run in any order.
 */
#include "TarvoGeometry.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace TarvoGeometry;

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double pi = 3.141592653589793;

struct Edges {
    double l, t, w, h;
};

// Right and bottom are checked as sums, so an edge out of step with its extent shows. A call that
// leaves rotation out also demands that the result has none.
void expectEdges(const DoubleRect& r, Edges e, double rotation = 0)
{
    EXPECT_DOUBLE_EQ(r.left(), e.l);
    EXPECT_DOUBLE_EQ(r.top(), e.t);
    EXPECT_DOUBLE_EQ(r.width(), e.w);
    EXPECT_DOUBLE_EQ(r.height(), e.h);
    EXPECT_DOUBLE_EQ(r.right(), e.l + e.w);
    EXPECT_DOUBLE_EQ(r.bottom(), e.t + e.h);
    EXPECT_DOUBLE_EQ(r.Rotation(), rotation);
}

std::vector<DoubleRect> listOf(const DoubleRectArray& pieces)
{
    return { pieces.begin(), pieces.end() };
}

std::vector<DoubleRect> listOf(std::initializer_list<Edges> edges)
{
    std::vector<DoubleRect> out;
    for (auto e : edges)
        out.emplace_back(e.l, e.t, e.w, e.h);
    return out;
}
} // namespace

namespace TarvoGeometry {
// Has to stand in the rectangle's own namespace: GoogleTest finds it there by argument-dependent
// lookup, also for PrintToString.
void PrintTo(const DoubleRect& r, std::ostream* os)
{
    *os << "(" << r.left() << ", " << r.top() << ", " << r.width() << ", " << r.height() << " @"
        << r.Rotation() << ")";
}
} // namespace TarvoGeometry

TEST(TarvoGeometry, MinAndMaxGiveWayToTheSecondArgumentOnNaN)
{
    // A comparison with NaN is false, so the choice falls to the second argument: 1 after a
    // leading NaN, NaN itself when it comes second.
    EXPECT_EQ(MaxD(NaN, 1), 1);
    EXPECT_TRUE(std::isnan(MaxD(1, NaN)));
    EXPECT_EQ(MinD(NaN, 1), 1);
    EXPECT_TRUE(std::isnan(MinD(1, NaN)));
    EXPECT_EQ(MaxD(2, 3), 3);
    EXPECT_EQ(MinD(2, 3), 2);
    EXPECT_EQ(MaxInt(-5, 7), 7);
    EXPECT_EQ(MinInt(-5, 7), -5);
    EXPECT_EQ(MaxInt(qint64(1) << 40, 1), qint64(1) << 40);
}

TEST(DoubleRect, PairsOfRectanglesCompare)
{
    // The intersection is one unit larger than the overlap; the union is the bounding box.
    struct Case {
        Edges a, b;
        bool contains, overlaps, intersects;
        Edges intersection, unionBox;
    };
    // Contains is strict, so a shared edge line denies it; Intersects is false for containment
    // either way round; Overlaps accepts a mere touch. The intersection is not clamped: in the
    // third case its width is 10 - 20 + 1 = -9.
    const Case cases[] = {
        { { 0, 0, 10, 10 }, { 0, 0, 10, 10 }, false, true, true, { 0, 0, 11, 11 }, { 0, 0, 10, 10 } },
        { { 0, 0, 10, 10 }, { 10, 0, 10, 10 }, false, true, false, { 10, 0, 1, 11 }, { 0, 0, 20, 10 } },
        { { 0, 0, 10, 10 }, { 20, 0, 10, 10 }, false, false, false, { 20, 0, -9, 11 }, { 0, 0, 30, 10 } },
        { { 0, 0, 10, 10 }, { 2, 2, 5, 5 }, true, true, false, { 2, 2, 6, 6 }, { 0, 0, 10, 10 } },
        { { 2, 2, 5, 5 }, { 0, 0, 10, 10 }, false, true, false, { 2, 2, 6, 6 }, { 0, 0, 10, 10 } },
        { { 0, 0, 10, 10 }, { 5, 5, 10, 10 }, false, true, true, { 5, 5, 6, 6 }, { 0, 0, 15, 15 } },
        { { 0, 0, 10, 10 }, { 5, 5, 0, 0 }, true, true, false, { 5, 5, 1, 1 }, { 0, 0, 10, 10 } },
        { { 0, 0, 10, 10 }, { 0, 5, 0, 0 }, false, true, false, { 0, 5, 1, 1 }, { 0, 0, 10, 10 } },
        // Inside, sharing an edge line: not contained, so it intersects.
        { { 0, 0, 10, 10 }, { 0, 2, 5, 5 }, false, true, true, { 0, 2, 6, 6 }, { 0, 0, 10, 10 } },
    };
    for (const auto& c : cases) {
        // Only a is rotated, so the checks show where the angle goes: the intersection keeps a's
        // 0.5, the union has none.
        const DoubleRect a(c.a.l, c.a.t, c.a.w, c.a.h, 0.5), b(c.b.l, c.b.t, c.b.w, c.b.h);
        SCOPED_TRACE(::testing::PrintToString(a) + " vs " + ::testing::PrintToString(b));
        EXPECT_EQ(a.Contains(b), c.contains);
        EXPECT_EQ(a.Overlaps(b), c.overlaps);
        EXPECT_EQ(a.Intersects(b), c.intersects);
        expectEdges(a.Intersection(b), c.intersection, 0.5);
        expectEdges(a.Union(b), c.unionBox);
        // The Rect forms agree with the DoubleRect forms but for Intersects.
        const Rect rb(c.b.l, c.b.t, c.b.w, c.b.h);
        EXPECT_EQ(a.Contains(rb), c.contains);
        EXPECT_EQ(a.Overlaps(rb), c.overlaps);
        EXPECT_EQ(a.Intersection(rb), a.Intersection(b));
        EXPECT_EQ(a.Union(rb), a.Union(b));
    }
}

TEST(DoubleRect, IntersectsARectCountingTouchButNotCover)
{
    const DoubleRect a(0, 0, 10, 10);
    // The right edge at 10 meets the Rect's left edge at 10, which counts here though the
    // DoubleRect form answers false for the same pair; at 11 the two are apart.
    EXPECT_TRUE(a.Intersects(Rect(10, 0, 10, 10)));
    EXPECT_FALSE(a.Intersects(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(a.Intersects(Rect(2, 2, 5, 5)));
    EXPECT_FALSE(a.Intersects(Rect(11, 0, 10, 10)));
    EXPECT_TRUE(a.Intersects(Rect(5, 5, 10, 10)));
    // (0.5, 0.5, 9, 9) converts to (0, 0, 10, 10), which the Rect covers with shared edges.
    EXPECT_FALSE(DoubleRect(0.5, 0.5, 9, 9).Intersects(Rect(0, 0, 10, 10)));
}

TEST(DoubleRect, PointsOnTheEdgeAreOutside)
{
    const DoubleRect a(0, 0, 10, 10);
    EXPECT_FALSE(a.Contains(DoublePoint(0, 5)));
    EXPECT_TRUE(a.Contains(DoublePoint(5, 5)));
    EXPECT_FALSE(a.Contains(Point(10, 5)));
    // The point keeps its fractions: rounded to (10, 0) or cut to (9, 0) it would lie on an edge
    // and be outside.
    EXPECT_TRUE(a.Contains(Point(9.99, 0.01)));
    EXPECT_FALSE(DoubleRect(0, 0, -10, 10).Contains(DoublePoint(-5, 5)));
}

TEST(DoubleRect, RotationMovesOnceIntoRange)
{
    // At most one full turn is added or taken off: 13 becomes 13 - 2 pi = 6.717, still above a
    // turn, and -7 becomes -0.717, still negative. Exactly 2 pi stays as it is.
    const std::pair<double, double> cases[] = {
        { 2 * pi, 6.283185307179586 },
        { 7, 0.7168146928204138 },
        { -1, 5.283185307179586 },
        { 13, 6.716814692820414 },
        { -7, -0.7168146928204138 },
        { 1, 1 },
    };
    for (auto [in, out] : cases) {
        DoubleRect r;
        r.Rotation(in);
        EXPECT_DOUBLE_EQ(r.Rotation(), out) << in;
    }
    EXPECT_EQ(DoubleRect(1, 2, 3, 4, NaN).Rotation(), 0);
    DoubleRect thirteen(0, 0, 1, 1, 13);
    EXPECT_DOUBLE_EQ(thirteen.Rotation(), 6.716814692820414);
    // Clone puts the angle through the same step again: 6.717 - 2 pi = 0.434, so this copy differs
    // from its source.
    EXPECT_DOUBLE_EQ(thirteen.Clone().Rotation(), 0.43362938564082754);
}

TEST(DoubleRect, ConvertsToTheCoveringWholeNumberRect)
{
    // Left and top round down, right and bottom round up: from -0.5 with width 1 the right edge
    // 0.5 becomes 1, so the Rect starts at -1 with width 2.
    const std::pair<Edges, Rect> cases[] = {
        { { 0.5, 0.5, 10, 10 }, Rect(0, 0, 11, 11) },
        { { -0.5, 2, 1, 1 }, Rect(-1, 2, 2, 1) },
        { { 1.25, 1.25, 0, 0 }, Rect(1, 1, 1, 1) },
        { { 3, 4, 5, 6 }, Rect(3, 4, 5, 6) },
    };
    for (auto [e, expected] : cases) {
        DoubleRect r(e.l, e.t, e.w, e.h, 1);
        EXPECT_EQ(r.Operator_Convert(), expected);
        EXPECT_EQ(Rect(r), expected);
        expectEdges(r.Normalized(), { expected.Left(), expected.Top(), expected.Width(), expected.Height() });
    }
}

TEST(DoubleRect, EqualityComparesEdgesAndRotation)
{
    const DoubleRect a(0, 0, 10, 10);
    EXPECT_EQ(a.Operator_Compare(DoubleRect(0, 0, 10, 10)), 0);
    // The answer is 0 for equal and 1 for different, not an order, and -1 for an empty optional. A
    // full turn is not reduced to 0, so it counts as different.
    EXPECT_EQ(a.Operator_Compare(DoubleRect(0, 0, 10, 10, 2 * pi)), 1);
    EXPECT_EQ(a.Operator_Compare(DoubleRect(0, 0, 10, 11)), 1);
    EXPECT_EQ(a.Operator_Compare(std::optional<DoubleRect>()), -1);
    EXPECT_EQ(a.Operator_Compare(std::optional<DoubleRect>(a)), 0);
    EXPECT_FALSE(DoubleRect(NaN, 0, 1, 1) == DoubleRect(NaN, 0, 1, 1));
}

TEST(DoubleRect, AssigningEdgesKeepsRightAndBottomInStep)
{
    DoubleRect r(10, 0, 10, 10);
    // Setting right or bottom changes the extent, setting left or top moves the rectangle: after
    // right(5) the width is 5 - 10 = -5, and left(20) keeps it, which puts right at 15.
    r.right(5);
    EXPECT_EQ(r.width(), -5);
    EXPECT_EQ(r.right(), 5);
    r.left(20);
    EXPECT_EQ(r.right(), 15);
    r.bottom(4);
    EXPECT_EQ(r.height(), 4);
    r.top(-1);
    EXPECT_EQ(r.bottom(), 3);

    DoubleRect centred(0, 0, 10, 20, 1);
    centred.Center(DoublePoint(50, 50));
    expectEdges(centred, { 45, 40, 10, 20 }, 1);
    EXPECT_EQ(centred.Center().x, 50);
    EXPECT_EQ(centred.HorizontalCenter(), 50);
    EXPECT_EQ(centred.VerticalCenter(), 50);
}

TEST(DoubleRect, ScalingAndArithmetic)
{
    const DoubleRect r(1, 2, 3, 4, 1);
    // The operators give a result without rotation, while Scaled and Scale keep it. A negative
    // factor is taken as it is, leaving a width of -3.
    expectEdges(r * 2, { 2, 4, 6, 8 });
    expectEdges(r / 2, { 0.5, 1, 1.5, 2 });
    expectEdges(r.Scaled(2), { 2, 4, 6, 8 }, 1);
    expectEdges(r.Scaled(2, 3), { 2, 6, 6, 12 }, 1);
    DoubleRect inPlace = r;
    inPlace.Scale(-1, 0.5);
    expectEdges(inPlace, { -1, 1, -3, 2 }, 1);
    const DoubleRect inf = r / 0;
    EXPECT_TRUE(std::isinf(inf.left()));
}

TEST(DoublePoint, ConvertsByRoundingAndScales)
{
    EXPECT_EQ(DoublePoint(2.4, -2.6).Operator_Convert(), Point(2, -3));
    // Halves round away from zero: 2.5 to 3, -0.5 to -1.
    EXPECT_EQ(Point(DoublePoint(2.5, -0.5)), Point(3, -1));
    const DoublePoint p = DoublePoint(3, -4) * 2;
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, -8);
    const DoublePoint q = p / 4;
    EXPECT_EQ(q.x, 1.5);
    EXPECT_EQ(q.y, -2);
}

TEST(DoubleRect, RegionOperators)
{
    const DoubleRect A(0, 0, 10, 10), B(5, 5, 10, 10), C(2, 2, 5, 5);
    struct Case {
        const char* name;
        DoubleRectArray pieces;
        std::vector<DoubleRect> expected;
    };
    // The edge lines of both rectangles cut their bounding box into at most nine cells, listed row
    // by row. For a partial overlap, split keeps each cell, + those in either rectangle, - those
    // in the left one alone, / those in the left one, % those in neither. Containment breaks the
    // symmetry: A + C is A whole, while C + A is nine cells. Shared edge lines give fewer cells,
    // as in the lower cases.
    const Case cases[] = {
        { "A split B", A.split(B),
            listOf({ { 0, 0, 5, 5 }, { 5, 0, 5, 5 }, { 10, 0, 5, 5 }, { 0, 5, 5, 5 }, { 5, 5, 5, 5 },
                { 10, 5, 5, 5 }, { 0, 10, 5, 5 }, { 5, 10, 5, 5 }, { 10, 10, 5, 5 } }) },
        { "A + B", A + B,
            listOf({ { 0, 0, 5, 5 }, { 5, 0, 5, 5 }, { 0, 5, 5, 5 }, { 5, 5, 5, 5 }, { 10, 5, 5, 5 },
                { 5, 10, 5, 5 }, { 10, 10, 5, 5 } }) },
        { "A - B", A - B, listOf({ { 0, 0, 5, 5 }, { 5, 0, 5, 5 }, { 0, 5, 5, 5 } }) },
        { "A / B", A / B, listOf({ { 0, 0, 5, 5 }, { 5, 0, 5, 5 }, { 0, 5, 5, 5 }, { 5, 5, 5, 5 } }) },
        { "A % B", A % B, listOf({ { 10, 0, 5, 5 }, { 0, 10, 5, 5 } }) },
        { "A + C", A + C, { A } },
        { "C + A", C + A,
            listOf({ { 0, 0, 2, 2 }, { 2, 0, 5, 2 }, { 7, 0, 3, 2 }, { 0, 2, 2, 5 }, { 2, 2, 5, 5 },
                { 7, 2, 3, 5 }, { 0, 7, 2, 3 }, { 2, 7, 5, 3 }, { 7, 7, 3, 3 } }) },
        { "A - C", A - C,
            listOf({ { 0, 0, 2, 2 }, { 2, 0, 5, 2 }, { 7, 0, 3, 2 }, { 0, 2, 2, 5 }, { 7, 2, 3, 5 },
                { 0, 7, 2, 3 }, { 2, 7, 5, 3 }, { 7, 7, 3, 3 } }) },
        { "C - A", C - A, {} },
        { "A / C", A / C, listOf(A.split(C)) },
        { "C / A", C / A, { C } },
        { "A % C", A % C, { A } },
        { "C % A", C % A, { C } },
        { "A equal split", A.split(A), { A } },
        { "A equal +", A + A, { A } },
        { "A equal /", A / A, { A } },
        { "A equal -", A - A, {} },
        { "A equal %", A % A, {} },
        { "A split lower", A.split(DoubleRect(0, 5, 10, 10)),
            listOf({ { 0, 0, 10, 5 }, { 0, 5, 10, 5 }, { 0, 10, 10, 5 } }) },
        { "A - lower", A - DoubleRect(0, 5, 10, 10), listOf({ { 0, 0, 10, 5 } }) },
        { "A / lower", A / DoubleRect(0, 5, 10, 10), listOf({ { 0, 0, 10, 5 }, { 0, 5, 10, 5 } }) },
        { "bar % bar", DoubleRect(0, 5, 30, 10) % DoubleRect(10, 0, 10, 30),
            listOf({ { 0, 0, 10, 5 }, { 20, 0, 10, 5 }, { 0, 15, 10, 15 }, { 20, 15, 10, 15 } }) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(listOf(c.pieces), c.expected) << c.name;
    EXPECT_EQ(A.split(C).size(), 9);

    // Disjoint or touching: every operator answers this rectangle alone, with its rotation.
    const DoubleRect rotated(0, 0, 10, 10, 0.25);
    for (const DoubleRect& other : { DoubleRect(20, 0, 10, 10), DoubleRect(10, 0, 10, 10) }) {
        for (const auto& pieces : { rotated + other, rotated - other, rotated / other, rotated % other }) {
            ASSERT_EQ(pieces.size(), 1);
            EXPECT_EQ(pieces[0], rotated);
        }
    }
}

namespace {
double area(const DoubleRect& r)
{
    return r.width() * r.height();
}

double areaOf(const DoubleRectArray& pieces)
{
    double sum = 0;
    for (const DoubleRect& p : pieces)
        sum += area(p);
    return sum;
}

bool oneOf(double v, const double (&lines)[4])
{
    // Compared exactly: an edge has to be the very number of one of the four lines, not one
    // recomputed near it.
    return v == lines[0] || v == lines[1] || v == lines[2] || v == lines[3];
}
} // namespace

TEST(DoubleRect, RegionPiecesLieOnTheEdgeLinesAtFractionalCoordinates)
{
    // Built from widths, a cell's right edge missed the edge line by a rounding error and the piece
    // counted as intersecting B.
    const DoubleRect a(-0.1, 0, 10, 10), b(0.2, 2, 20, 5);
    EXPECT_EQ((a - b).size(), 5);

    // Random partial overlaps on a tenth grid, against the areas the pieces must cover.
    std::mt19937 random(21);
    std::uniform_int_distribution<int> coordinate(-200, 200), extent(1, 300);
    auto next = [&] {
        return DoubleRect(coordinate(random) / 10.0, coordinate(random) / 10.0, extent(random) / 10.0,
            extent(random) / 10.0);
    };
    int checked = 0;
    for (int i = 0; i < 4000; ++i) {
        const DoubleRect a = next(), b = next();
        // Disjoint and contained pairs are left out, since an operator may then answer a whole
        // rectangle that the area sums below do not fit.
        if (!a.Intersects(b))
            continue;
        ++checked;
        // Taken from the edges, because Intersection would be one unit too large each way.
        const double overlap = (std::min(a.right(), b.right()) - std::max(a.left(), b.left()))
            * (std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()));
        const DoubleRect box = a.Union(b);
        const double tolerance = 1e-9 * area(box);
        SCOPED_TRACE(testing::PrintToString(a) + " and " + testing::PrintToString(b));
        EXPECT_NEAR(areaOf(a - b), area(a) - overlap, tolerance);
        EXPECT_NEAR(areaOf(a / b), area(a), tolerance);
        EXPECT_NEAR(areaOf(a + b), area(a) + area(b) - overlap, tolerance);
        EXPECT_NEAR(areaOf(a % b), area(box) - (area(a) + area(b) - overlap), tolerance);
        const double xs[4] = { a.left(), a.right(), b.left(), b.right() };
        const double ys[4] = { a.top(), a.bottom(), b.top(), b.bottom() };
        for (const DoubleRect& piece : a.split(b)) {
            EXPECT_TRUE(oneOf(piece.left(), xs) && oneOf(piece.right(), xs)) << testing::PrintToString(piece);
            EXPECT_TRUE(oneOf(piece.top(), ys) && oneOf(piece.bottom(), ys)) << testing::PrintToString(piece);
        }
    }
    EXPECT_GT(checked, 500);
}

TEST(DoubleRect, SplittingShrinksTheRectangle)
{
    DoubleRect r(0, 0, 10, 10, 1);
    // The rectangle itself keeps the left part and its rotation; the returned right part has none.
    const auto right = r.SplitHorizontal(5);
    ASSERT_TRUE(right);
    expectEdges(*right, { 5, 0, 5, 10 });
    expectEdges(r, { 0, 0, 5, 10 }, 1);
    // A cut at 0 or at the full extent would leave an empty part, so the answer is empty and the
    // rectangle stays unchanged.
    EXPECT_FALSE(r.SplitHorizontal(0));
    EXPECT_FALSE(r.SplitHorizontal(5));
    expectEdges(r, { 0, 0, 5, 10 }, 1);

    const auto below = r.SplitVertical(4);
    ASSERT_TRUE(below);
    expectEdges(*below, { 0, 4, 5, 6 });
    expectEdges(r, { 0, 0, 5, 4 }, 1);
    EXPECT_FALSE(r.SplitVertical(-1));
    EXPECT_FALSE(r.SplitVertical(4));
}

TEST(DoubleRect, RotatedBoundingBox)
{
    DoubleRect r(0, 0, 20, 10);
    EXPECT_EQ(r.RotatedRect(), r);
    r.Rotation(pi);
    expectEdges(r.RotatedRect(), { 0, 0, 21, 11 });
    // A quarter turn about the centre (10, 5) swaps the extents: the box starts at 10 - 5 = 5 and
    // 5 - 10 = -5 and, with the added unit, measures 11 by 21. The tolerances take up the rounding
    // of pi / 2.
    r.Rotation(pi / 2);
    const DoubleRect box = r.RotatedRect();
    EXPECT_NEAR(box.left(), 5, 1e-9);
    EXPECT_NEAR(box.top(), -5, 1e-9);
    EXPECT_NEAR(box.width(), 11, 1e-9);
    EXPECT_NEAR(box.height(), 21, 1e-9);
    r.left(100);
    EXPECT_NEAR(r.RotatedRect().left(), 105, 1e-9);

    const DoubleRect a(0, 0, 10, 10), b(20, 5, 5, 20);
    EXPECT_EQ(a.UnionWithRotation(b), a.Union(b));
    const DoubleRect tilted(0, 0, 20, 10, pi / 2);
    // The tilted box reaches from (5, -5) to (16, 16); joined with the square from (0, 0) to (10,
    // 10) it gives (0, -5) to (16, 16).
    const DoubleRect both = tilted.UnionWithRotation(a);
    EXPECT_NEAR(both.left(), 0, 1e-9);
    EXPECT_NEAR(both.top(), -5, 1e-9);
    EXPECT_NEAR(both.right(), 16, 1e-9);
    EXPECT_NEAR(both.bottom(), 16, 1e-9);
    EXPECT_EQ(both.Rotation(), 0);
}
