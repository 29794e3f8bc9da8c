// The pictures the launcher shows are its windows: each shipped picture (src/app/pictures, made by
// scripts/demo-pictures) is compared with a fresh render of its window. Renders repeat exactly (the
// sample data's fixed state), so what may differ is the machine: text hinted or antialiased otherwise
// moves a few pixels of a glyph here and there. A control moved, missing or added, or a grid laid out
// anew, changes a whole region. So the pictures are compared as grids of blocks of about 10 window
// pixels, each by its average colour: the blocks that differ must not form a region, nor on average
// differ by much.
#include "App.h"
#include "AppWindows.h"
#include "ColumnTesting.h"
#include "DemoImages.h"
#include "DemoMenuWindow.h"
#include "DemoWindows.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "StartUp.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "WindowRender.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Window pixels a block stands for.
constexpr double windowPixelsPerBlock = 10;
// A block differs when one of its channels' averages moved further than this (of 255).
constexpr int farLevels = 32;
// Glyphs drawn otherwise leave at most pairs of neighbouring blocks apart; a moved or missing control a
// run of four or more.
constexpr int largestTextRegion = 3;
constexpr double mostMeanLevels = 2.5;

struct PictureDifference {
    double meanLevels = 0; // the average over blocks of the largest channel difference, 0 ... 255
    int largestRegion = 0; // the most far blocks that touch one another, diagonals included
};

std::ostream& operator<<(std::ostream& out, const PictureDifference& difference)
{
    return out << "mean " << difference.meanLevels << " levels, a region of " << difference.largestRegion
               << " far blocks";
}

bool demoPicturesAgree(const PictureDifference& difference)
{
    return difference.meanLevels < mostMeanLevels && difference.largestRegion <= largestTextRegion;
}

// The largest set of true cells connected through their eight neighbours.
int largestRegionOf(const std::vector<std::vector<bool>>& far)
{
    const int h = int(far.size()), w = h ? int(far[0].size()) : 0;
    std::vector<std::vector<bool>> seen(h, std::vector<bool>(w));
    int largest = 0;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (!far[j][i] || seen[j][i])
                continue;
            int size = 0;
            std::vector<QPoint> open { QPoint(i, j) };
            seen[j][i] = true;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x >= 0 && y >= 0 && x < w && y < h && far[y][x] && !seen[y][x]) {
                            seen[y][x] = true;
                            open.emplace_back(x, y);
                        }
                    }
                }
            }
            largest = std::max(largest, size);
        }
    }
    return largest;
}

// Both pictures over white (their margins are transparent), in blocks of block pixels.
PictureDifference compareDemoPictures(const QImage& a, const QImage& b, int block)
{
    if (a.size() != b.size())
        return { 255, a.width() * a.height() };
    const auto flat = [](const QImage& picture) {
        QImage over(picture.size(), QImage::Format_RGB32);
        over.fill(Qt::white);
        QPainter(&over).drawImage(0, 0, picture);
        return over;
    };
    const QImage x = flat(a), y = flat(b);
    const int columns = (a.width() + block - 1) / block, rows = (a.height() + block - 1) / block;
    std::vector<std::vector<bool>> far(rows, std::vector<bool>(columns));
    double total = 0;
    for (int by = 0; by < rows; ++by) {
        for (int bx = 0; bx < columns; ++bx) {
            int sums[2][3] = {}, count = 0;
            for (int py = by * block; py < std::min(a.height(), (by + 1) * block); ++py) {
                for (int px = bx * block; px < std::min(a.width(), (bx + 1) * block); ++px) {
                    const QRgb p = x.pixel(px, py), q = y.pixel(px, py);
                    sums[0][0] += qRed(p);
                    sums[0][1] += qGreen(p);
                    sums[0][2] += qBlue(p);
                    sums[1][0] += qRed(q);
                    sums[1][1] += qGreen(q);
                    sums[1][2] += qBlue(q);
                    ++count;
                }
            }
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(sums[0][c] - sums[1][c]) / count);
            total += d;
            far[by][bx] = d > farLevels;
        }
    }
    return { total / (double(rows) * columns), largestRegionOf(far) };
}

// The pixels of a block for a window drawn at scale into its picture.
int blockForScale(double scale)
{
    return std::max(2, int(std::lround(windowPixelsPerBlock * scale)));
}

struct LauncherPicture {
    QImage picture;
    int block = 0;
};

// The window's picture fitted into the launcher picture's size, with the block that suits its scale.
LauncherPicture launcherPictureOf(const QImage& window, QSize size)
{
    if (window.isNull())
        return {};
    const double scale
        = std::min(double(size.width()) / window.width(), double(size.height()) / window.height());
    return { fitDemonstrationPicture(window, size), blockForScale(scale) };
}

constexpr int resizingDemo = 3;

QSize launcherPictureSize(int k)
{
    return DemoImages::descriptions()[int(DemoMenuWindow::kScreenshots[k])].pixels;
}

// The resizing demonstration's launcher picture, with change applied to the window before it settles.
LauncherPicture resizingPictureWith(const std::function<void(ColumnTesting&)>& change)
{
    const RenderableWindow window { QString(), [&change] {
                                       DesktopWindow* shown = showDemonstration(resizingDemo);
                                       if (auto* columns = qobject_cast<ColumnTesting*>(shown))
                                           change(*columns);
                                       return shown;
                                   } };
    return launcherPictureOf(renderedPicture(window, 300), launcherPictureSize(resizingDemo));
}

// The windows as the program shows them: the application started (the menu bar on every window), the
// demonstrations installed.
class DemoPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        installDemoWindows();
        app = startApplication();
    }
    static void TearDownTestSuite() { app.reset(); }

    static inline std::unique_ptr<class App> app;
};
} // namespace

TEST_F(DemoPictures, EachLauncherPictureMatchesARenderOfItsWindow)
{
    for (int k = 0; k < int(DemoMenuWindow::kScreenshots.size()); ++k) {
        const DemoImages::Id id = DemoMenuWindow::kScreenshots[k];
        SCOPED_TRACE(DemoImages::descriptions()[int(id)].name);
        const QImage shipped(DemoImages::resourcePath(id));
        ASSERT_EQ(shipped.size(), launcherPictureSize(k));
        const LauncherPicture rendered
            = launcherPictureOf(demonstrationWindowPicture(k), launcherPictureSize(k));
        ASSERT_FALSE(rendered.picture.isNull()) << "the demonstration has no window";
        keepTestImage(rendered.picture);
        const PictureDifference difference = compareDemoPictures(shipped, rendered.picture, rendered.block);
        EXPECT_TRUE(demoPicturesAgree(difference))
            << difference << ": run scripts/demo-pictures and look at the pictures";
    }
}

// A window drawn with no time to settle is drawn as one given a second: what comes after the window
// shows (the database window's rows from its thread, the file browser's thumbnails, a grid's deferred
// completion or repaint) the picture waits for, as a machine too slow to bring it in within the second
// would need. The statistics window shows this process's own load, different from one moment to the next.
TEST_F(DemoPictures, EveryWindowIsPicturedOnceItsContentIsIn)
{
    for (const RenderableWindow& window : renderableWindows()) {
        if (window.name == QLatin1String("StatsDisplay"))
            continue;
        SCOPED_TRACE(window.name.toStdString());
        const QImage atOnce = renderedPicture(window, 0);
        const QImage settled = renderedPicture(window);
        ASSERT_FALSE(settled.isNull());
        keepTestImage(atOnce);
        EXPECT_TRUE(atOnce == settled) << "drawn before all its content was in";
    }
}

// Text hinted or antialiased otherwise passes; a button moved, a check box or the grid gone fails.
TEST_F(DemoPictures, TheComparisonSeesRegionsNotPixels)
{
    const LauncherPicture reference = resizingPictureWith([](ColumnTesting&) {});
    ASSERT_FALSE(reference.picture.isNull());
    const auto differenceFrom = [&reference](const LauncherPicture& other) {
        return compareDemoPictures(reference.picture, other.picture, reference.block);
    };

    const QFont font = QApplication::font();
    const struct {
        const char* change;
        std::function<void(QFont&)> apply;
    } texts[] = {
        { "no hinting", [](QFont& f) { f.setHintingPreference(QFont::PreferNoHinting); } },
        { "full hinting", [](QFont& f) { f.setHintingPreference(QFont::PreferFullHinting); } },
        { "no antialiasing", [](QFont& f) { f.setStyleStrategy(QFont::NoAntialias); } },
    };
    for (const auto& text : texts) {
        QFont other = font;
        text.apply(other);
        QApplication::setFont(other);
        const PictureDifference difference = differenceFrom(resizingPictureWith([](ColumnTesting&) {}));
        QApplication::setFont(font);
        EXPECT_TRUE(demoPicturesAgree(difference)) << text.change << ": " << difference;
    }

    const struct {
        const char* change;
        std::function<void(ColumnTesting&)> apply;
    } layouts[] = {
        { "Set Widths moved", [](ColumnTesting& w) { w.PushButton6->Top(w.PushButton6->Top() + 30); } },
        { "a check box gone", [](ColumnTesting& w) { w.UnderflowCheckBox->Visible(false); } },
        { "the grid gone", [](ColumnTesting& w) { w.Tabulon1->hide(); } },
    };
    for (const auto& layout : layouts) {
        const PictureDifference difference = differenceFrom(resizingPictureWith(layout.apply));
        EXPECT_FALSE(demoPicturesAgree(difference)) << layout.change << ": " << difference;
    }
}
