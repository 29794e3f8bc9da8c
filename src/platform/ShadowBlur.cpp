#include "ShadowBlur.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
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

// Dividing a sum of values 0-255 by an odd box width, rounded to the nearest, as a multiplication: a box
// of equal values gives the value back (for boxes narrower than 257).
struct BoxDivisor {
    explicit BoxDivisor(int width)
        : multiplier((65536 + width / 2) / width)
    {
    }
    int operator()(int sum) const { return (sum * multiplier + 32768) >> 16; }
    int multiplier;
};

// The passes over whole lines, apart and with nothing aliased, run in vectors: also in the machine's
// wider ones where it has them (the heading's band is blurred every frame). Each is written once and
// inlined into a plain copy and an AVX2 one (LinePasses).
#if defined(__x86_64__) && defined(__GNUC__)
#define AVX2_PASSES 1
#define LINE_PASS [[gnu::always_inline]] inline
#else
#define AVX2_PASSES 0
#define LINE_PASS inline
#endif

LINE_PASS void addValues(const int* __restrict from, int* __restrict to, int count)
{
    for (int k = 0; k < count; ++k)
        to[k] += from[k];
}

LINE_PASS void divideValues(int* values, int count, BoxDivisor divide)
{
    const int multiplier = divide.multiplier;
    for (int k = 0; k < count; ++k)
        values[k] = (values[k] * multiplier + 32768) >> 16;
}

// A line's values each the sum of `box` values 4 apart (a pixel's channel and its neighbours'), divided.
LINE_PASS void sumWindows(
    const int* __restrict from, int* __restrict to, int count, int box, BoxDivisor divide)
{
    std::copy(from, from + count, to);
    for (int j = 1; j < box; ++j) {
        const int* shifted = from + 4 * j;
        for (int k = 0; k < count; ++k)
            to[k] += shifted[k];
    }
    divideValues(to, count, divide);
}

// The widest block the coarse blur averages: a block's channel sums fit in 16 bits.
constexpr int kLargestBlock = 16;

// Four 16-bit channel values as the lanes of one word, added and scaled together.
quint64 laneWord(const quint16* channels)
{
    quint64 word;
    std::memcpy(&word, channels, sizeof word);
    return word;
}

// A line of 8-bit values held in 16 bits, and added to such a line.
LINE_PASS void widenLine(const uchar* __restrict line, quint16* __restrict sums, int count)
{
    for (int i = 0; i < count; ++i)
        sums[i] = line[i];
}

LINE_PASS void addLine(const uchar* __restrict line, quint16* __restrict sums, int count)
{
    for (int i = 0; i < count; ++i)
        sums[i] = quint16(sums[i] + line[i]);
}

// Two lines of 8-bit values held in 16 bits mixed by weights of 256 in all.
LINE_PASS void mixLines(const quint16* __restrict upper,
    const quint16* __restrict lower,
    quint16 keep,
    quint16 take,
    uchar* __restrict line,
    int count)
{
    for (int i = 0; i < count; ++i)
        line[i] = uchar(quint16(upper[i] * keep + lower[i] * take) >> 8);
}

// The passes, plain or for AVX2, chosen once by what the processor has. A pointer set at run time rather
// than the compiler's target_clones: those are chosen by the dynamic loader (IFUNC), and a resolver
// built with a host's instrumentation (coverage for a fuzzer) calls into a program not yet relocated,
// which crashes it before main.
struct LinePasses {
    void (*addValues)(const int*, int*, int);
    void (*divideValues)(int*, int, BoxDivisor);
    void (*sumWindows)(const int*, int*, int, int, BoxDivisor);
    void (*widenLine)(const uchar*, quint16*, int);
    void (*addLine)(const uchar*, quint16*, int);
    void (*mixLines)(const quint16*, const quint16*, quint16, quint16, uchar*, int);
    bool wide;
};

constexpr LinePasses plainPasses { addValues, divideValues, sumWindows, widenLine, addLine, mixLines, false };

#if AVX2_PASSES
// A pass compiled for AVX2: its body inlined into a function of that target.
template <auto pass> struct Avx2;
template <typename... Arguments, void (*pass)(Arguments...)> struct Avx2<pass> {
    [[gnu::target("avx2")]] static void run(Arguments... arguments) { pass(arguments...); }
};

constexpr LinePasses avx2Passes { Avx2<addValues>::run, Avx2<divideValues>::run, Avx2<sumWindows>::run,
    Avx2<widenLine>::run, Avx2<addLine>::run, Avx2<mixLines>::run, true };
#endif

const LinePasses& linePasses()
{
#if AVX2_PASSES
    static const LinePasses& chosen = __builtin_cpu_supports("avx2") ? avx2Passes : plainPasses;
    return chosen;
#else
    return plainPasses;
#endif
}
#undef LINE_PASS
#undef AVX2_PASSES

// One box blur of odd width along the rows of 4-channel pixels (values side by side), the pixels past
// the ends repeating the end pixels.
void boxBlurRowsHeld(const int* in, int* out, int width, int height, int box)
{
    const LinePasses& passes = linePasses();
    const int radius = box / 2;
    const BoxDivisor divide(box);
    // The pixels whose box lies wholly in the line, and those at the ends whose box reaches past them.
    const int innerFirst = std::min(radius, width), innerEnd = std::max(innerFirst, width - radius);
    for (int y = 0; y < height; ++y) {
        const int* line = in + std::size_t(y) * width * 4;
        int* blurred = out + std::size_t(y) * width * 4;
        const auto atEnd = [&](int i) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int j = -radius; j <= radius; ++j)
                    sum += line[std::clamp(i + j, 0, width - 1) * 4 + c];
                blurred[i * 4 + c] = divide(sum);
            }
        };
        for (int i = 0; i < innerFirst; ++i)
            atEnd(i);
        if (innerEnd > innerFirst)
            passes.sumWindows(line + (innerFirst - radius) * 4, blurred + innerFirst * 4,
                (innerEnd - innerFirst) * 4, box, divide);
        for (int i = innerEnd; i < width; ++i)
            atEnd(i);
    }
}

// The same down the columns: every value of a row at once, one row after another.
void boxBlurColumnsHeld(const int* in, int* out, int rowValues, int height, int box)
{
    const LinePasses& passes = linePasses();
    const int radius = box / 2;
    const BoxDivisor divide(box);
    const auto row = [&](int y) { return in + std::size_t(std::clamp(y, 0, height - 1)) * rowValues; };
    for (int y = 0; y < height; ++y) {
        int* blurred = out + std::size_t(y) * rowValues;
        const int* first = row(y - radius);
        std::copy(first, first + rowValues, blurred);
        for (int j = 1 - radius; j <= radius; ++j)
            passes.addValues(row(y + j), blurred, rowValues);
        passes.divideValues(blurred, rowValues, divide);
    }
}

// What the coarse blur works in, kept from call to call.
struct CoarseBlurBuffers {
    // The channels of a row of blocks summed down each column of pixels, then those of each row of
    // blocks spread across the width, 16 bits each.
    std::vector<quint16> lanes;
    std::vector<int> values, scratch; // the blocks' channels, as blurPixels holds them
    std::vector<quint64> blocks; // a row of blocks' channels in lanes, the last one twice
    // Each column's and each line's first block and the next one's weight, for blocks of `step`.
    std::vector<std::pair<int, quint64>> across, down;
    int step = 0;
};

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
        boxBlurRowsHeld(values.data(), scratch.data(), width, height, box);
        boxBlurColumnsHeld(scratch.data(), values.data(), rowValues, height, box);
    }
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        const int* blurred = &values[std::size_t(y) * rowValues];
        for (int i = 0; i < rowValues; ++i)
            line[i] = uchar(blurred[i]);
    }
}

bool blurUsesWideVectors()
{
    return linePasses().wide;
}

void blurPixelsCoarsely(QImage& image, double sigma)
{
    // Blocks of `step` pixels each way averaged, blurred with what is left of sigma, then spread back
    // over the pixels bilinearly. The passes run along whole lines of channels, or work on a pixel's
    // four channels at once in the 16-bit lanes of a word: the heading's band is blurred every frame.
    const int step = std::min(int(sigma), kLargestBlock);
    const QImage::Format format = image.format();
    if (step < 2 || image.isNull()
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)) {
        blurPixels(image, sigma);
        return;
    }
    const int width = image.width(), height = image.height();
    const int rowValues = 4 * width;
    const int smallWidth = (width + step - 1) / step, smallHeight = (height + step - 1) / step;
    const int smallValues = 4 * smallWidth;
    const LinePasses& passes = linePasses();
    thread_local CoarseBlurBuffers buffers;
    CoarseBlurBuffers& b = buffers;
    b.lanes.resize(std::size_t(rowValues) * std::max(1, smallHeight));
    b.values.resize(std::size_t(smallValues) * smallHeight);
    b.scratch.resize(b.values.size());

    // The blocks' averages: each block row's lines summed down, then each block's columns across.
    quint16* sums = b.lanes.data();
    for (int by = 0; by < smallHeight; ++by) {
        const int top = by * step, rows = std::min(step, height - top);
        passes.widenLine(image.constScanLine(top), sums, rowValues);
        for (int y = top + 1; y < top + rows; ++y)
            passes.addLine(image.constScanLine(y), sums, rowValues);
        // The blocks' channel sums in lanes, then divided along the whole line; only the last block may
        // be narrower.
        int* block = &b.values[std::size_t(by) * smallValues];
        for (int bx = 0; bx < smallWidth; ++bx) {
            const int first = bx * step, last = std::min(first + step, width);
            quint64 sum = 0;
            for (int x = first; x < last; ++x)
                sum += laneWord(sums + std::size_t(x) * 4);
            quint16 channels[4];
            std::memcpy(channels, &sum, sizeof sum);
            for (int c = 0; c < 4; ++c)
                block[bx * 4 + c] = channels[c];
        }
        const int wholeBlocks = width / step;
        passes.divideValues(block, wholeBlocks * 4, BoxDivisor(rows * step));
        if (wholeBlocks < smallWidth)
            passes.divideValues(block + wholeBlocks * 4, 4, BoxDivisor(rows * (width - wholeBlocks * step)));
    }
    for (const int box : boxWidthsFor(sigma / step)) {
        if (box <= 1)
            continue;
        boxBlurRowsHeld(b.values.data(), b.scratch.data(), smallWidth, smallHeight, box);
        boxBlurColumnsHeld(b.scratch.data(), b.values.data(), smallValues, smallHeight, box);
    }

    // Each pixel lies between the two blocks whose middles are on either side of it, each way, and takes
    // them by weights of 256 in all: each row of blocks spread across the width, then each line mixed
    // from two of those.
    if (b.across.size() != std::size_t(width) || b.down.size() != std::size_t(height) || b.step != step) {
        const auto spread = [step](int at, int blocks) {
            const double position = (at + 0.5) / step - 0.5;
            const int first = std::clamp(int(std::floor(position)), 0, blocks - 1);
            const int weight
                = first + 1 < blocks ? std::clamp(int(std::lround((position - first) * 256)), 0, 256) : 0;
            return std::pair { first, quint64(weight) };
        };
        b.step = step;
        b.across.resize(std::size_t(width));
        for (int x = 0; x < width; ++x)
            b.across[std::size_t(x)] = spread(x, smallWidth);
        b.down.resize(std::size_t(height));
        for (int y = 0; y < height; ++y)
            b.down[std::size_t(y)] = spread(y, smallHeight);
    }
    b.blocks.resize(std::size_t(smallWidth) + 1);
    for (int by = 0; by < smallHeight; ++by) {
        const int* block = &b.values[std::size_t(by) * smallValues];
        for (int bx = 0; bx < smallWidth; ++bx) {
            const quint16 channels[4] = { quint16(block[bx * 4]), quint16(block[bx * 4 + 1]),
                quint16(block[bx * 4 + 2]), quint16(block[bx * 4 + 3]) };
            std::memcpy(&b.blocks[std::size_t(bx)], channels, sizeof channels);
        }
        b.blocks[std::size_t(smallWidth)] = b.blocks[std::size_t(smallWidth) - 1];
        quint16* wide = &b.lanes[std::size_t(by) * rowValues];
        for (int x = 0; x < width; ++x) {
            const auto [first, weight] = b.across[std::size_t(x)];
            const quint64 mixed
                = ((b.blocks[std::size_t(first)] * (256 - weight) + b.blocks[std::size_t(first) + 1] * weight)
                      >> 8)
                & 0x00ff00ff00ff00ffu;
            std::memcpy(wide + std::size_t(x) * 4, &mixed, sizeof mixed);
        }
    }
    for (int y = 0; y < height; ++y) {
        const auto [first, weight] = b.down[std::size_t(y)];
        const quint16* upper = &b.lanes[std::size_t(first) * rowValues];
        const quint16* lower = weight == 0 ? upper : upper + rowValues;
        passes.mixLines(upper, lower, quint16(256 - weight), quint16(weight), image.scanLine(y), rowValues);
    }
}
