// Native window hooks and tool tips: live resizing taken from the window's bursts of resizes, the
// platform's theme change heard by every open grid once, direct drawing whatever the rendering mode,
// and the control's tool tip changed only when its text does.
#include "EngineFixture.h"
#include "Picture.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace {

TEST(NativeHooks, ABurstOfWindowResizesIsOneLiveResize)
{
    GridWindow w;
    ProbeGrid& g = *w.grid;
    w.settle();
    const auto columnPictures = [&g] { g.columnDrag.DraggingColumnImages = { std::make_shared<Picture>(1, 1) }; };
    columnPictures();
    EXPECT_FALSE(g.IsLiveResizing());

    // Each transition starts the column pictures afresh; the resizes within the burst keep them.
    for (int step = 1; step <= 4; ++step) {
        w.view.window.resize(300 + 10 * step, 200);
        QCoreApplication::processEvents();
        EXPECT_TRUE(g.IsLiveResizing());
        EXPECT_EQ(g.columnDrag.DraggingColumnImages.empty(), step == 1);
        columnPictures();
        w.clock.advance(99);
    }
    EXPECT_TRUE(g.IsLiveResizing());
    g.resetProbes();
    w.clock.advance(1);
    EXPECT_FALSE(g.IsLiveResizing());
    EXPECT_TRUE(g.columnDrag.DraggingColumnImages.empty());
    // The grid is drawn afresh once the resizing is over.
    EXPECT_GT(g.invalidations, 0);

    w.view.window.resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.IsLiveResizing());
}

TEST(NativeHooks, APlatformThemeChangeReachesEveryOpenGridOnce)
{
    FakeClock clock;
    DesktopWindow window;
    window.resize(400, 200);
    auto* left = new ProbeGrid(&window);
    auto* right = new ProbeGrid(&window);
    left->setGeometry(0, 0, 200, 200);
    right->setGeometry(200, 0, 200, 200);
    window.show();
    processEventsUntil([&] { return left->isOpen && right->isOpen; });
    int leftChanges = 0, rightChanges = 0;
    left->ThemeChanged = [&leftChanges] { ++leftChanges; };
    right->ThemeChanged = [&rightChanges] { ++rightChanges; };
    left->colours.SystemColorsDict.clear();
    left->resetProbes();

    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&window, &themeChange);
    EXPECT_EQ(leftChanges, 1);
    EXPECT_EQ(rightChanges, 1);
    // The colours are read again and the grid redrawn.
    EXPECT_FALSE(left->colours.SystemColorsDict.isEmpty());
    EXPECT_GT(left->immediateRefreshes, 0);
}

TEST(NativeHooks, TheGridDrawsDirectlyWhateverTheRenderingMode)
{
    tbTabulonInternals grid;
    grid.RenderingMode(TarvoScrollingCanvas::RenderingModes::Cached);
    EXPECT_TRUE(grid.isVectorMode());
}

TEST(NativeHooks, TheToolTipChangesOnlyWithItsText)
{
    tbTabulonInternals grid;
    struct Step {
        const char* text;
        const char* shown;
    };
    const Step steps[] = {
        { "Total", "Total" },
        { "TOTAL", "Total" }, // differs in case only: kept
        { "Net", "Net" },
        { "", "" },
        { "", "" },
    };
    for (const Step& step : steps) {
        grid.SetHelpTag(QString::fromUtf8(step.text));
        EXPECT_EQ(grid.toolTip(), QString::fromUtf8(step.shown)) << step.text;
    }
}

// A GDK colour record's 16-bit channels become the nearest 8-bit ones, opaque; its pixel value counts
// for nothing.
TEST(NativeHooks, AGdkColourRecordBecomesTheNearestColor)
{
    struct Case {
        quint16 red, green, blue;
        Color expected;
    };
    const Case cases[] = {
        { 0, 0, 0, Color::RGB(0, 0, 0) }, { 65535, 65535, 65535, Color::RGB(255, 255, 255) },
        { 257 * 18, 257 * 52, 257 * 86, Color::RGB(18, 52, 86) },
        { 32767, 128, 65407, Color::RGB(127, 0, 255) }, // 127.498, 0.498 and 254.502 rounded
    };
    FakeClock clock;
    tbTabulonInternals grid;
    for (const Case& c : cases)
        EXPECT_EQ(grid.gdkColorToColor({ 0xFFFFFFu, c.red, c.green, c.blue }).value(), c.expected.value());
}

} // namespace
