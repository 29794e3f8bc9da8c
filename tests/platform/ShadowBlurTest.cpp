#include "ShadowBlur.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <gtest/gtest.h>

namespace {
// The largest step of any channel between two pixels side by side or one above the other.
int largestStep(const QImage& image)
{
    int step = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            for (const QRgb q : { x + 1 < image.width() ? image.pixel(x + 1, y) : p,
                     y + 1 < image.height() ? image.pixel(x, y + 1) : p }) {
                step = std::max({ step, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
            }
        }
    }
    return step;
}
} // namespace

// A glyph's worth of sharp pixels (a black square on red, a band 24 pixels high) comes out smooth, its
// colour spread around it and the far pixels as they were; a plain image keeps its colour up to its
// edges, and a premultiplied pixel never gets more colour than alpha. The coarse blur holds to the same
// and strays from the fine one by a few levels at most.
TEST(ShadowBlur, BlurPixelsSpreadsSharpPixelsAndKeepsPlainOnesPlain)
{
    QImage sharp(200, 24, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(qRgb(255, 0, 0));
    for (int y = 8; y < 16; ++y)
        for (int x = 96; x < 104; ++x)
            sharp.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_EQ(largestStep(sharp), 255);
    QImage fine = sharp;
    blurPixels(fine, 3);

    for (const auto& [name, blur, sigma] : { std::tuple { "fine", &blurPixels, 3.0 },
             std::tuple { "coarse", &blurPixelsCoarsely, 3.0 }, std::tuple { "coarse, ratio 2", &blurPixelsCoarsely, 6.0 } }) {
        SCOPED_TRACE(name);
        const int scale = sigma > 3 ? 2 : 1;
        QImage band = sharp.scaled(sharp.size() * scale);
        blur(band, sigma);
        EXPECT_LT(largestStep(band), 40);
        const QRgb middle = band.pixel(100 * scale, 12 * scale);
        EXPECT_GT(qRed(middle), 60); // the red around reaches the square's middle
        EXPECT_LT(qRed(middle), 200);
        EXPECT_EQ(band.pixel(10, 0), qRgb(255, 0, 0));
        EXPECT_EQ(band.pixel(band.width() - 10, band.height() - 1), qRgb(255, 0, 0));
        if (scale == 1) {
            int stray = 0;
            for (int y = 0; y < band.height(); ++y)
                for (int x = 0; x < band.width(); ++x)
                    stray = std::max(stray, std::abs(qRed(band.pixel(x, y)) - qRed(fine.pixel(x, y))));
            EXPECT_LT(stray, 24);
        }

        QImage plain(31, 5, QImage::Format_ARGB32_Premultiplied);
        plain.fill(qPremultiply(qRgba(40, 120, 200, 128)));
        const QImage before = plain;
        blur(plain, sigma);
        EXPECT_EQ(plain, before);

        // Half clear, half opaque white: the edge fades in alpha and colour alike.
        QImage edge(40, 6, QImage::Format_ARGB32_Premultiplied);
        edge.fill(Qt::transparent);
        for (int y = 0; y < 6; ++y)
            for (int x = 20; x < 40; ++x)
                edge.setPixel(x, y, qRgba(255, 255, 255, 255));
        blur(edge, sigma);
        for (int x = 0; x < 40; ++x) {
            const QRgb p = edge.pixel(x, 1);
            EXPECT_LE(qRed(p), qAlpha(p)) << x;
        }
        EXPECT_GT(qAlpha(edge.pixel(19, 1)), 0);
        EXPECT_LT(qAlpha(edge.pixel(20, 1)), 255);
    }
}

// No blur at a deviation of 0, and none of a format whose channels do not blend linearly.
TEST(ShadowBlur, BlurPixelsLeavesWhatItCannotBlur)
{
    QImage sharp(8, 8, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(Qt::white);
    sharp.setPixel(4, 4, qRgb(0, 0, 0));
    QImage indexed = sharp.convertToFormat(QImage::Format_Indexed8);
    const QImage before = sharp, indexedBefore = indexed;
    blurPixels(sharp, 0);
    blurPixels(indexed, 3);
    EXPECT_EQ(sharp, before);
    EXPECT_EQ(indexed, indexedBefore);
}

// The coarse blur keeps what it works in from call to call (the heading's band is blurred every frame):
// an image comes out the same whatever was blurred before it, of another size or deviation.
TEST(ShadowBlur, CoarseBlurOfAnImageDoesNotDependOnTheOnesBefore)
{
    const auto stripes = [](int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, (x / 5 + y / 4) % 2 ? qRgb(20, 200, 90) : qPremultiply(qRgba(250, 30, 60, 160)));
        return image;
    };
    const auto blurred = [&](int width, int height, double sigma) {
        QImage image = stripes(width, height);
        blurPixelsCoarsely(image, sigma);
        return image;
    };
    const QImage band = blurred(200, 24, 3);
    for (const auto& [width, height, sigma] : { std::tuple { 37, 11, 6.0 }, std::tuple { 200, 12, 3.0 },
             std::tuple { 500, 24, 3.0 }, std::tuple { 200, 24, 4.0 } }) {
        const QImage other = blurred(width, height, sigma);
        EXPECT_EQ(blurred(width, height, sigma), other) << width << " x " << height;
        EXPECT_EQ(blurred(200, 24, 3), band) << "after " << width << " x " << height;
    }
}

// The blurs' passes run in the machine's wider vectors wherever the processor has them: chosen as the
// library first blurs, with no function left for the dynamic loader to choose.
TEST(ShadowBlur, PassesRunInTheWiderVectorsTheProcessorHas)
{
#if defined(__x86_64__) && defined(__GNUC__)
    EXPECT_EQ(blurUsesWideVectors(), bool(__builtin_cpu_supports("avx2")));
#else
    EXPECT_FALSE(blurUsesWideVectors());
#endif
}
