// Shared by the control's tests: a Tabulon in a shown window with time driven by a FakeClock, filled
// through its public members only.
#pragma once

#include "DataSource.h"
#include "DesktopWindow.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "Timer.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using TarvoTabulon::Tabulon;

// A window holding one grid; time is the clock's, which exists before the grid so that every timer the
// grid arms waits for advance().
struct GridWindow {
    explicit GridWindow(int width = 400, int height = 300)
    {
        window.resize(width, height);
        grid = new Tabulon(&window);
        grid->setGeometry(0, 0, width, height);
    }
    // Shown, opened, with what opening armed run.
    void settle()
    {
        window.show();
        processEventsUntil([this] { return grid->isOpen; });
        pass(200);
    }
    // Runs the timers due within milliseconds and delivers the paints they asked for.
    void pass(double milliseconds = 20)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
    }
    // Lets every timer run out (animations included) and the paints they ask for land.
    void passAll()
    {
        QCoreApplication::processEvents();
        for (int i = 0; i < 300 && clock.pendingTimers() > 0; ++i)
            pass(20);
        pass(20);
    }

    FakeClock clock;
    DesktopWindow window;
    Tabulon* grid = nullptr;
};

// Gathers the areas a widget is asked to paint.
class RepaintRecorder : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// A picture of that many device pixels in memory kept for the next one: the memory of the last one when
// nothing holds that any more and it is large enough, else memory made afresh (a quarter larger, for the
// next sizes of a window that grows). Kept for the process, not for a window: most tests make many.
inline QImage pictureInKeptMemory(std::shared_ptr<std::vector<uchar>>& memory, QSize size, qreal ratio)
{
    using Memory = std::shared_ptr<std::vector<uchar>>;
    const std::size_t bytes = 4 * std::size_t(size.width()) * std::size_t(size.height());
    if (!memory || memory.use_count() > 1 || memory->size() < bytes)
        memory = std::make_shared<std::vector<uchar>>(bytes + bytes / 4);
    QImage picture(
        memory->data(), size.width(), size.height(), 4 * size.width(), QImage::Format_RGB32,
        [](void* held) { delete static_cast<Memory*>(held); }, new Memory(memory));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// The grid as the window's pixels show it, and as a whole repaint draws it. The pixels are the window's
// backing store itself, in device pixels (the offscreen platform's screen grab cuts a scaled window to
// its size in points). The repaint is the grid's alone, over its palette's colour: where the grid is
// not opaque (a translucent heading with no rows under it) the window shows what lies behind the grid
// instead, so the two agree only over a window of that colour, as GridWindow's is.
//
// Each draws into the memory of the picture it answered last, unless the caller still holds that one: a
// sweep compares the frames of thousands of window sizes, and under the sanitizers each picture made
// afresh was memory mapped, cleared and unmapped again.
inline QImage gridOnScreen(QWidget& window, QWidget& grid)
{
    const QPoint at = grid.mapTo(&window, QPoint(0, 0));
    QBackingStore* store = window.backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image) {
        const QImage& pixels = *static_cast<const QImage*>(device);
        const qreal ratio = pixels.devicePixelRatio();
        const QRect area((QPointF(at) * ratio).toPoint(), (QSizeF(grid.size()) * ratio).toSize());
        if (pixels.format() == QImage::Format_RGB32 && pixels.rect().contains(area)) {
            static std::shared_ptr<std::vector<uchar>> memory;
            QImage shown = pictureInKeptMemory(memory, area.size(), ratio);
            for (int y = 0; y < area.height(); ++y)
                std::memcpy(shown.scanLine(y), pixels.constScanLine(area.y() + y) + 4 * area.x(),
                    std::size_t(4 * area.width()));
            return shown;
        }
        QImage shown = pixels.copy(area);
        shown.setDevicePixelRatio(ratio);
        return shown.convertToFormat(QImage::Format_RGB32);
    }
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.winId(), at.x(), at.y(), grid.width(), grid.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
inline QImage gridOnScreen(GridWindow& w)
{
    return gridOnScreen(w.window, *w.grid);
}
// As QWidget::grab draws a widget that is not opaque: its background, then it and its children.
inline QImage gridRepainted(QWidget& grid)
{
    const qreal ratio = grid.devicePixelRatio();
    static std::shared_ptr<std::vector<uchar>> memory;
    QImage whole = pictureInKeptMemory(memory, (QSizeF(grid.size()) * ratio).toSize(), ratio);
    whole.fill(Qt::black);
    grid.render(&whole, QPoint(), QRegion(grid.rect()),
        QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    return whole;
}
inline QImage gridRepainted(GridWindow& w)
{
    return gridRepainted(*w.grid);
}

// How many device pixels differ outside the ignored ones, and the first one, or nothing when the pictures
// agree.
inline std::string pixelsDiffer(const QImage& a, const QImage& b, const QRegion& ignored = QRegion())
{
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    std::ostringstream first;
    // Rows of the same bytes are passed over whole: most of two frames agree.
    const bool sameLayout = a.format() == b.format() && a.depth() == 32;
    for (int y = 0; y < a.height(); ++y) {
        if (sameLayout
            && std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(4 * a.width())) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && !ignored.contains(QPoint(x, y)) && ++count == 1)
                first << " first at " << x << "," << y;
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " device pixels differ," + first.str();
}

// Columns headed "A", "B" ... and rows whose cells hold "r,c", through the public members.
inline void fillGrid(Tabulon& grid, int rows, int columns)
{
    for (int c = 0; c < columns; ++c)
        grid.AddColumn(QString(QChar('A' + c)), QString());
    for (int r = 0; r < rows; ++r) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << QStringLiteral("%1,%2").arg(r).arg(c);
        grid.AddRow(texts);
    }
}

// A shown grid of rows x columns filled so.
template <int rows, int columns> struct FilledGrid : ::testing::Test {
    FilledGrid()
    {
        fillGrid(g, rows, columns);
        w.settle();
    }
    GridWindow w;
    Tabulon& g = *w.grid;
};
