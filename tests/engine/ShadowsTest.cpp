// Drop shadows: the margins AddShadow adds by its flags, the picture copied unchanged into the result
// (a translucent one included), and a soft dark shadow outside it that fades away from it.
#include "EngineFixture.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "Picture.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<Picture> filled(int width, int height, Color color)
{
    auto p = std::make_shared<Picture>(width, height);
    p->Graphics().DrawingColor(color);
    p->Graphics().FillRectangle(0, 0, width, height);
    return p;
}

struct Shadows : ::testing::Test {
    WindowedGrid view; // a window, for the bitmaps the grid makes
    tbTabulonInternals& grid = *view.grid;
};
} // namespace

TEST_F(Shadows, MarginsByFlagAndSize)
{
    const auto source = filled(100, 40, Color(0x00FF0000u));
    struct Case {
        int size;
        bool top, bottom, left, right;
        int width, height, left0, top0;
    } cases[] = {
        { 10, true, true, true, true, 115, 50, 5, 3 }, { 10, false, false, false, false, 100, 40, 0, 0 },
        { 7, true, true, true, true, 110, 46, 3, 2 },
        { 10, false, false, true, true, 115, 40, 5, 0 }, // the dragged column's
        { 10, true, true, false, false, 100, 50, 0, 3 }, // dragged rows without side margins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << c.top << c.bottom << c.left << c.right);
        const auto result = grid.AddShadow(source, c.size, c.top, c.bottom, c.left, c.right);
        ASSERT_EQ(result->Width(), c.width);
        ASSERT_EQ(result->Height(), c.height);
        const QImage image = result->image();
        // The picture lies at its margins, whole and unchanged, its corners included.
        for (auto [x, y] : { std::pair { 0, 0 }, { 99, 0 }, { 0, 39 }, { 99, 39 }, { 50, 20 } })
            EXPECT_EQ(image.pixel(c.left0 + x, c.top0 + y), qRgb(0xFF, 0, 0)) << x << "," << y;
    }
}

TEST_F(Shadows, ASoftShadowOutsideATranslucentPictureNotThroughIt)
{
    const auto source = filled(100, 40, Color(0x80FF0000u));
    const auto result = grid.AddShadow(source, 10, true, true, true, true);
    const QImage image = result->image();
    const QImage original = source->image();

    // Inside: the picture's own pixels, no shadow under them.
    for (auto [x, y] : { std::pair { 0, 0 }, { 50, 20 }, { 99, 39 } })
        EXPECT_EQ(image.pixel(5 + x, 3 + y), original.pixel(x, y)) << x << "," << y;

    // Below and right of it: black, at most the shadow's 0.6 of the picture's own half opacity, fading
    // outwards; the top margin, away from a shadow that falls down, gets less than the bottom one.
    auto alphaAt = [&](int x, int y) { return qAlpha(image.pixel(x, y)); };
    const QRgb below = image.pixel(55, 44);
    EXPECT_GT(qAlpha(below), 10);
    EXPECT_LE(qAlpha(below), 77);
    EXPECT_EQ(qRed(below), 0);
    EXPECT_EQ(qGreen(below), 0);
    EXPECT_GT(alphaAt(55, 44), alphaAt(55, 49));
    EXPECT_GT(alphaAt(106, 25), 10);
    EXPECT_GT(alphaAt(106, 25), alphaAt(114, 25));
    EXPECT_GT(alphaAt(55, 44), alphaAt(55, 1));
}

TEST_F(Shadows, APictureIsRequired)
{
    EXPECT_THROW(grid.AddShadow(nullptr, 10, true, true, true, true), NilObjectException);
}
