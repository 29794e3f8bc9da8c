#include "ShadowBlur.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
// The widths of three box blurs whose sum approximates a Gaussian of standard deviation sigma.
std::array<int, 3> boxWidthsFor(double sigma)
{
    const double ideal = std::sqrt(4 * sigma * sigma + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m
        = std::round((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> widths {};
    for (int i = 0; i < 3; ++i)
        widths[std::size_t(i)] = i < m ? lower : upper;
    return widths;
}

// One box blur of odd width along lines of `count` values `step` apart, from `in` into `out`; values
// beyond the ends count as 0.
void boxBlurLine(const int* in, int* out, int count, int step, int width)
{
    const int radius = width / 2;
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i)
        sum += in[i * step];
    for (int i = 0; i < count; ++i) {
        if (i + radius < count)
            sum += in[(i + radius) * step];
        if (i - radius - 1 >= 0)
            sum -= in[(i - radius - 1) * step];
        out[i * step] = sum / width;
    }
}

// The same with the values past the ends repeating the end values, rounded to the nearest.
void boxBlurLineHeld(const int* in, int* out, int count, int step, int width)
{
    const int radius = width / 2;
    const auto at = [&](int i) { return in[std::clamp(i, 0, count - 1) * step]; };
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        out[i * step] = (sum + radius) / width;
        sum += at(i + radius + 1) - at(i - radius);
    }
}

// alpha: width x height values 0-255, blurred in place.
void blurAlpha(std::vector<int>& alpha, int width, int height, double sigma)
{
    std::vector<int> scratch(alpha.size());
    for (int box : boxWidthsFor(sigma)) {
        if (box <= 1)
            continue;
        for (int y = 0; y < height; ++y)
            boxBlurLine(&alpha[std::size_t(y) * width], &scratch[std::size_t(y) * width], width, 1, box);
        for (int x = 0; x < width; ++x)
            boxBlurLine(&scratch[std::size_t(x)], &alpha[std::size_t(x)], height, width, box);
    }
}
} // namespace

QImage castShadow(const QImage& image, double sigma, Color color, int& pad)
{
    sigma = std::max(0.0, sigma);
    pad = int(std::ceil(3 * sigma));
    const QImage source = image.convertToFormat(QImage::Format_Alpha8);
    const int width = source.width() + 2 * pad, height = source.height() + 2 * pad;
    std::vector<int> alpha(std::size_t(width) * height, 0);
    for (int y = 0; y < source.height(); ++y) {
        const uchar* line = source.constScanLine(y);
        std::copy(line, line + source.width(), &alpha[std::size_t(y + pad) * width + pad]);
    }
    blurAlpha(alpha, width, height, sigma);

    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    const int opacity = 255 - color.Alpha();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = alpha[std::size_t(y) * width + x] * opacity / 255;
            line[x] = qRgba(color.Red() * a / 255, color.Green() * a / 255, color.Blue() * a / 255, a);
        }
    }
    return shadow;
}

void blurPixels(QImage& image, double sigma)
{
    const QImage::Format format = image.format();
    if (sigma <= 0 || image.isNull()
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return;
    // The four bytes of each pixel blurred side by side, each a channel of its own.
    const int width = image.width(), height = image.height();
    const int rowValues = 4 * width;
    std::vector<int> values(std::size_t(rowValues) * height), scratch(values.size());
    for (int y = 0; y < height; ++y) {
        const uchar* line = image.constScanLine(y);
        std::copy(line, line + rowValues, &values[std::size_t(y) * rowValues]);
    }
    for (const int box : boxWidthsFor(sigma)) {
        if (box <= 1)
            continue;
        for (int y = 0; y < height; ++y) {
            for (int c = 0; c < 4; ++c) {
                const std::size_t at = std::size_t(y) * rowValues + c;
                boxBlurLineHeld(&values[at], &scratch[at], width, 4, box);
            }
        }
        for (int x = 0; x < rowValues; ++x)
            boxBlurLineHeld(&scratch[std::size_t(x)], &values[std::size_t(x)], height, rowValues, box);
    }
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        const int* blurred = &values[std::size_t(y) * rowValues];
        for (int i = 0; i < rowValues; ++i)
            line[i] = uchar(blurred[i]);
    }
}
