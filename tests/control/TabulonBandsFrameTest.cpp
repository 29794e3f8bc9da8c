// What the screen shows beside the bands that stay in place (locked rows, a locked column, footer rows, an
// inset): random sequences of real gestures (wheel, trackpad, keys, clicks, pinches, heading clicks, folder
// triangles, edits, resizes) on a shown grid, each frame as the window's backing store holds it compared
// pixel for pixel with a whole repaint of the same state. A failing sequence is cut down to the shortest
// that still fails before it is reported.
//
// Run at a device pixel ratio of 2 as well (QT_SCALE_FACTOR=2, ctest's control_dpr2_*). TABULON_FRAME_STEPS
// sets the steps of each sequence and TABULON_FRAME_SEEDS the sequences of each band and zoom, for a
// longer hunt than ctest affords.
#include "ControlFixture.h"
#include "SequenceSteps.h"
#include "SequenceWatchdog.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QRandomGenerator>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace bandsframe {

struct Bands {
    const char* name;
    int lockedRows;
    int lockedColumns;
    int footerRows;
    int inset;
};

// One gesture, described by where it lands as a fraction of the grid's size, so that it replays the same
// on a fresh grid.
struct Gesture {
    enum Kind {
        Wheel, // notches down (value), or sideways to the right (across)
        Trackpad, // pixels down (value), or sideways (across)
        Click, // with the modifiers in value (0 none, 1 Shift, 2 Ctrl)
        Key, // the Qt key in value, Shift held when across
        Pinch, // to the zoom value / 100
        HeadingClick,
        FolderTriangle, // of the value-th folder in view
        Edit, // a click into the editable column's cell under y, a letter typed, Return
        Resize, // to the value-th size
        // On the cell of row value (-1: the first wholly in the body, -2: the last, -3: the one before ...)
        // and column, with Ctrl when across.
        CellClick,
    } kind;
    double x = 0.5;
    double y = 0.5;
    int value = 0;
    bool across = false;
    int column = 0;
    // The next gesture follows before the frame: the timers this one armed have run, their paints not.
    bool quick = false;
};

std::string describe(const Gesture& s)
{
    std::ostringstream o;
    o.precision(3);
    const auto at = [&] { o << " at " << s.x << "," << s.y; };
    switch (s.kind) {
    case Gesture::Wheel:
        o << "wheel " << s.value << (s.across ? " notches sideways" : " notches down");
        at();
        break;
    case Gesture::Trackpad:
        o << "trackpad " << s.value << (s.across ? " px sideways" : " px down");
        at();
        break;
    case Gesture::Click:
        o << (s.value == 1 ? "Shift-click" : s.value == 2 ? "Ctrl-click" : "click");
        at();
        break;
    case Gesture::Key:
        o << (s.across ? "Shift-" : "") << QKeySequence(s.value).toString().toStdString();
        break;
    case Gesture::Pinch:
        o << "pinch to zoom " << s.value / 100.0;
        at();
        break;
    case Gesture::HeadingClick:
        o << "heading click at " << s.x;
        break;
    case Gesture::FolderTriangle:
        o << "triangle of folder " << s.value << " in view";
        break;
    case Gesture::Edit:
        o << "edit the cell at " << s.y;
        break;
    case Gesture::Resize:
        o << "resize to size " << s.value;
        break;
    case Gesture::CellClick:
        o << (s.across ? "Ctrl-click" : "click") << " the cell at row " << s.value << ", column " << s.column;
        break;
    }
    return o.str();
}

std::string describe(const std::vector<Gesture>& steps)
{
    if (steps.empty())
        return "  (none: the grid as set up)\n";
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i)
        text += "  " + std::to_string(i + 1) + ". " + describe(steps[i])
            + (steps[i].quick ? ", then at once\n" : "\n");
    return text;
}

const QSize kSizes[] = { { 760, 480 }, { 700, 430 }, { 760, 520 } };
const double kZooms[] = { 0.75, 1, 1.5, 2 };

// A grid with a heading, grid lines, folders, group rows, an editable column and ten columns 90 wide in a
// 760 x 480 window, with the bands asked for, at a zoom, scrolled down to row 40.
struct BandsGrid {
    BandsGrid(const Bands& bands, double zoom)
        : w(kSizes[0].width(), kSizes[0].height())
    {
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(20);
        g.DefaultColumnWidth(QStringLiteral("90"));
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        fillGrid(g, 160, 10);
        for (int row = 150; row > 0; row -= 9) {
            g.AddChildRow(row, QStringList { QStringLiteral("child a of %1").arg(row) });
            g.AddChildRow(row, QStringList { QStringLiteral("child b of %1").arg(row) });
        }
        for (const int row : { 33, 71, 120 })
            g.RowIsGroupAt(row, true);
        g.ColumnTypeAt(3, Tabulon::CellTypes::Editable);
        g.CellTextAt(44, 2, QStringLiteral("a longer text of several words that runs past its cell"));
        g.LockedRowCount(bands.lockedRows);
        g.LockedColumnCount(bands.lockedColumns);
        g.FooterRowCount(bands.footerRows);
        g.Inset(bands.inset);
        w.settle();
        // The pointer outside the window, wherever the grid before left it: the bars' hover follows it.
        QTest::mouseMove(w.window.windowHandle(), QPoint(-10, -10));
        g.Zoom(zoom);
        settle();
        g.ScrollPositionY(40 * 20 * zoom);
        settle();
    }

    // Lets every timer the gesture armed run out (animations included) and the paints they ask for land.
    void settle()
    {
        QCoreApplication::processEvents();
        for (int i = 0; i < 300 && w.clock.pendingTimers() > 0; ++i)
            w.pass(20);
        w.pass(20);
    }

    QPoint pointAt(double fx, double fy) const
    {
        return QPoint(int(fx * (g.width() - 1)), int(fy * (g.height() - 1)));
    }
    QPoint inWindow(QPoint p) const { return g.mapTo(&w.window, p); }
    void click(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, keys, inWindow(p));
    }
    void wheel(QPoint at, QPoint pixels, QPoint angle)
    {
        QWheelEvent event(at, g.mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
            pixels.isNull() ? Qt::NoScrollPhase : Qt::ScrollUpdate, false);
        QCoreApplication::sendEvent(&g, &event);
    }
    void gesture(Qt::NativeGestureType type, QPointF at, double value = 0)
    {
        QNativeGestureEvent event(
            type, QPointingDevice::primaryPointingDevice(), 2, at, at, g.mapToGlobal(at), value, QPointF());
        QCoreApplication::sendEvent(&g, &event);
    }

    void apply(const Gesture& s)
    {
        const QPoint at = pointAt(s.x, s.y);
        switch (s.kind) {
        case Gesture::Wheel:
            wheel(at, {}, s.across ? QPoint(-120 * s.value, 0) : QPoint(0, -120 * s.value));
            break;
        case Gesture::Trackpad:
            wheel(at, s.across ? QPoint(-s.value, 0) : QPoint(0, -s.value), {});
            break;
        case Gesture::Click:
            click(at, s.value == 1 ? Qt::ShiftModifier : s.value == 2 ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case Gesture::Key:
            QTest::keyClick(
                w.window.windowHandle(), Qt::Key(s.value), s.across ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case Gesture::Pinch:
            gesture(Qt::BeginNativeGesture, at);
            gesture(Qt::ZoomNativeGesture, at, s.value / 100.0 / g.Zoom() - 1);
            gesture(Qt::EndNativeGesture, at);
            break;
        case Gesture::HeadingClick:
            click(QPoint(at.x(), int(g.Calculate_HeadingSpace(true) / 2)));
            break;
        case Gesture::FolderTriangle:
            clickFolderTriangle(s.value);
            break;
        case Gesture::Edit: {
            const int row = g.RowFromY(qint64((g.ScrollPositionY() + at.y()) / g.Zoom()), false);
            const Rect cell = g.Calculate_RectFromCell(row, 3, false, true).Operator_Convert();
            const QPoint in(int(cell.Left() + cell.Width() / 2), int(cell.Top() + cell.Height() / 2));
            if (!g.rect().contains(in))
                break;
            click(in);
            settle();
            click(in);
            settle();
            QTest::keyClick(w.window.windowHandle(), Qt::Key_X);
            QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
            break;
        }
        case Gesture::Resize: {
            const QSize size = kSizes[s.value];
            w.window.resize(size);
            g.setGeometry(QRect(QPoint(0, 0), size));
            break;
        }
        case Gesture::CellClick: {
            int row = s.value <= -2 ? g.RowCount() + 1 + s.value : s.value;
            if (row == -1) {
                const double bodyTop = g.Calculate_HeadingSpace(true) + g.Calculate_LockedRowSpace(true);
                row = g.RowFromY(qint64((g.ScrollPositionY() + bodyTop) / g.Zoom()), false);
                if (g.Calculate_RectFromCell(row, s.column, false, true).top() < bodyTop)
                    ++row;
            }
            const Rect cell = g.Calculate_RectFromCell(row, s.column, false, true).Operator_Convert();
            click(QPoint(int(cell.Left() + cell.Width() / 2), int(cell.Top() + cell.Height() / 2)),
                s.across ? Qt::ControlModifier : Qt::NoModifier);
            break;
        }
        }
        if (s.quick)
            w.clock.advance(20);
        else
            settle();
    }

    void clickFolderTriangle(int nth)
    {
        // The triangle's centre in its cell, in points: after the padding, half its hit width in.
        const auto triangle = [&](int row) {
            const Rect cell = g.Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
            return QPoint(int(cell.Left() + (4 + 5) * g.Zoom()), int(cell.Top() + cell.Height() / 2));
        };
        std::vector<QPoint> inView;
        for (int row = 0; row < g.RowCount(); ++row) {
            if (g.iDataSource->isFolder(row) && !g.iDataSource->RowHidden(row, false)
                && g.rect().contains(triangle(row)))
                inView.push_back(triangle(row));
        }
        if (!inView.empty())
            click(inView[std::size_t(nth) % inView.size()]);
    }

    QImage onScreen() { return gridOnScreen(w); }
    QImage repainted() { return gridRepainted(w); }

    // An editor's caret blinks on Qt's own clock, not the test's: it stays shown, so that the screen and
    // the whole repaint agree on it whenever they are read.
    struct SteadyCaret {
        SteadyCaret() { QApplication::setCursorFlashTime(0); }
        ~SteadyCaret() { QApplication::setCursorFlashTime(flashTime); }
        const int flashTime = QApplication::cursorFlashTime();
    } caret;
    GridWindow w;
    Tabulon& g = *w.grid;
};

// The pixels where the two pictures differ: how many, their bounds, and the first few with their colours.
std::string differences(const QImage& shown, const QImage& whole)
{
    if (shown.size() != whole.size())
        return "sizes differ: " + std::to_string(shown.width()) + "x" + std::to_string(shown.height())
            + " vs " + std::to_string(whole.width()) + "x" + std::to_string(whole.height());
    int count = 0;
    QRect bounds;
    std::ostringstream first;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (a[x] == b[x])
                continue;
            if (++count <= 6)
                first << " (" << x << "," << y << ") #" << std::hex << (a[x] & 0xffffff) << " vs #"
                      << (b[x] & 0xffffff) << std::dec;
            bounds |= QRect(x, y, 1, 1);
        }
    }
    std::ostringstream o;
    o << count << " device pixels differ in " << bounds.x() << "," << bounds.y() << " " << bounds.width()
      << "x" << bounds.height() << ", on screen vs whole repaint:" << first.str();
    return o.str();
}

// Replays the gestures on a fresh grid: whether the last frame differs from a whole repaint.
bool lastFrameDiffers(const Bands& bands, double zoom, const std::vector<Gesture>& steps)
{
    BandsGrid t(bands, zoom);
    for (const Gesture& s : steps)
        t.apply(s);
    t.settle();
    return t.onScreen() != t.repainted();
}

// The shortest sequence found that still ends in a differing frame: chunks of the sequence are dropped
// while it still fails, halving the chunk down to single gestures.
std::vector<Gesture> minimise(const Bands& bands, double zoom, std::vector<Gesture> steps)
{
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);; chunk /= 2) {
        for (std::size_t at = 0; at < steps.size();) {
            std::vector<Gesture> fewer = steps;
            fewer.erase(fewer.begin() + std::ptrdiff_t(at),
                fewer.begin() + std::ptrdiff_t(std::min(steps.size(), at + chunk)));
            if (lastFrameDiffers(bands, zoom, fewer))
                steps = std::move(fewer);
            else
                at += chunk;
        }
        if (chunk <= 1 || steps.empty())
            return steps;
    }
}

// A random gesture, landing anywhere on the grid.
Gesture randomGesture(QRandomGenerator& random)
{
    const auto fraction = [&] { return random.bounded(1000) / 1000.0; };
    const auto signedCount = [&](int most) {
        const int n = random.bounded(1, most + 1);
        return random.bounded(2) ? n : -n;
    };
    static const int keys[] = { Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageDown,
        Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab };
    Gesture s { Gesture::Kind(random.bounded(int(Gesture::Resize) + 1)) };
    s.x = fraction();
    s.y = fraction();
    s.quick = random.bounded(5) == 0;
    switch (s.kind) {
    case Gesture::Wheel:
        s.across = random.bounded(4) == 0;
        s.value = signedCount(2);
        break;
    case Gesture::Trackpad:
        s.across = random.bounded(2) == 0;
        s.value = signedCount(random.bounded(2) ? 3 : 60);
        break;
    case Gesture::Click:
        s.value = random.bounded(4) == 0 ? random.bounded(1, 3) : 0;
        break;
    case Gesture::Key:
        s.value = keys[random.bounded(int(std::size(keys)))];
        s.across = random.bounded(5) == 0;
        break;
    case Gesture::Pinch:
        s.value = int(kZooms[random.bounded(int(std::size(kZooms)))] * 100);
        break;
    case Gesture::FolderTriangle:
        s.value = random.bounded(3);
        break;
    case Gesture::Resize:
        s.value = random.bounded(int(std::size(kSizes)));
        break;
    default:
        break;
    }
    return s;
}

int fromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

const Bands kBands[] = {
    { "two locked rows", 2, 0, 0, 0 },
    { "a locked column", 0, 1, 0, 0 },
    { "two footer rows", 0, 0, 2, 0 },
    { "an inset of 12", 0, 0, 0, 12 },
    { "locked rows and a locked column", 2, 1, 0, 0 },
    { "every band and an inset of 4", 2, 1, 2, 4 },
};

// Replays the gestures on a fresh grid, comparing the frame after each: the first difference, or nothing.
std::string firstDifferingFrame(const Bands& bands, double zoom, const std::vector<Gesture>& steps)
{
    BandsGrid t(bands, zoom);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        t.apply(steps[i]);
        if (steps[i].quick)
            continue;
        const QImage shown = t.onScreen(), whole = t.repainted();
        if (shown != whole) {
            keepTestImage(shown);
            keepTestImage(whole);
            return "after " + describe(steps[i]) + ": " + differences(shown, whole);
        }
    }
    return {};
}

// The frames that differed from a whole repaint, each after the gestures that showed it.
TEST(TabulonBandsFrame, TheCasesFoundShowWhatAWholeRepaintDraws)
{
    const Bands lockedRows { "two locked rows", 2, 0, 0, 0 };
    const Bands lockedColumn { "a locked column", 0, 1, 0, 0 };
    const Bands footers { "two footer rows", 0, 0, 2, 0 };
    const Bands lockedRowsAndColumn { "locked rows and a locked column", 2, 1, 0, 0 };
    const Bands insetOverLocked { "locked rows and a locked column in an inset of 12", 2, 1, 0, 12 };
    const Bands none { "no band", 0, 0, 0, 0 };
    using G = Gesture;
    struct Case {
        const char* name;
        const Bands& bands;
        double zoom;
        std::vector<Gesture> steps;
    };
    const Case cases[] = {
        // The focus rectangle lies 2 pixels outside its cell, across the edge of the scrolling body.
        { "a locked row's focus, a row down and back", lockedRows, 1,
            { { G::CellClick, 0, 0, 1, false, 2 }, { G::Trackpad, 0.5, 0.5, 20 },
                { G::Trackpad, 0.5, 0.5, -20 } } },
        { "the first footer row's focus, a row down", footers, 1,
            { { G::CellClick, 0, 0, -3, false, 2 }, { G::Trackpad, 0.5, 0.5, 20 } } },
        { "a locked column's focus scrolled under the locked rows", lockedRowsAndColumn, 1,
            { { G::CellClick, 0, 0, -1, false, 0 }, { G::Trackpad, 0.5, 0.5, 20 } } },
        // The focus rectangle's pen is not the locked column separator's.
        { "a click after a sideways scroll, then a Ctrl-click", lockedColumn, 1,
            { { G::Trackpad, 0.5, 0.5, 30, true, 0, true }, { G::Click, 0.5, 0.5 },
                { G::Click, 0.5, 0.6, 2 } } },
        // The rows under the vertical bar, past content narrower than the view.
        { "a wheel notch at zoom 0.75", lockedColumn, 0.75, { { G::Wheel, 0.5, 0.5, 1 } } },
        // The margin above the locked rows shows no line of the rows scrolled under them.
        { "a page down in an inset", insetOverLocked, 1, { { G::Trackpad, 0.5, 0.5, 400 } } },
        // The free area right of the columns reaches the view's right edge however far it is scrolled.
        { "sideways to the end, a pixel back and a pixel on", lockedColumn, 1.5,
            { { G::Trackpad, 0.5, 0.5, 3000, true }, { G::Trackpad, 0.5, 0.5, -1, true },
                { G::Trackpad, 0.5, 0.5, 1, true } } },
        // Row pictures cover the rows scrolled under the locked column wholly, to their last pixel row.
        { "a few pixels sideways at zoom 1.5", lockedColumn, 1.5,
            { { G::Trackpad, 0.5, 0.5, 40, true }, { G::Trackpad, 0.5, 0.5, -4, true } } },
        // A group row spans the view wherever it is scrolled.
        { "a group row in view, sideways", none, 1,
            { { G::Trackpad, 0.5, 0.5, -200 }, { G::Trackpad, 0.5, 0.5, 10, true } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " (" << c.bands.name << ", zoom " << c.zoom << ")");
        EXPECT_EQ(firstDifferingFrame(c.bands, c.zoom, c.steps), "") << describe(c.steps);
    }
}

// Random gestures on grids with each band, at each zoom: after every gesture the window shows what a
// whole repaint draws. The seeds are fixed, so a failure repeats.
TEST(TabulonBandsFrame, RandomGesturesShowWhatAWholeRepaintDraws)
{
    const int steps = fromEnvironment("TABULON_FRAME_STEPS", sequenceSteps(10));
    const int seeds = fromEnvironment("TABULON_FRAME_SEEDS", 1);
    for (std::size_t b = 0; b < std::size(kBands); ++b) {
        for (std::size_t z = 0; z < std::size(kZooms); ++z) {
            for (int seed = 0; seed < seeds; ++seed) {
                const Bands& bands = kBands[b];
                const double zoom = kZooms[z];
                const quint32 seedValue = quint32(1000 * b + 100 * z + seed);
                QRandomGenerator random(seedValue);
                std::vector<Gesture> done;
                std::string found;
                double ratio = 1;
                {
                    // Not over the search for the shortest failing sequence, which replays many.
                    SequenceWatchdog watchdog(seedValue);
                    BandsGrid t(bands, zoom);
                    ratio = t.g.devicePixelRatioF();
                    if (const QImage shown = t.onScreen(), whole = t.repainted(); shown != whole)
                        found = differences(shown, whole);
                    for (int step = 0; step < steps && found.empty(); ++step) {
                        watchdog.tick(step);
                        done.push_back(randomGesture(random));
                        t.apply(done.back());
                        if (done.back().quick)
                            continue;
                        const QImage shown = t.onScreen(), whole = t.repainted();
                        if (shown != whole)
                            found = differences(shown, whole);
                    }
                }
                if (found.empty())
                    continue;
                // One grid at a time: each owns the clock.
                const std::vector<Gesture> shortest = minimise(bands, zoom, done);
                BandsGrid again(bands, zoom);
                for (const Gesture& s : shortest)
                    again.apply(s);
                again.settle();
                const QImage shown = keepTestImage(again.onScreen());
                const QImage whole = keepTestImage(again.repainted());
                ADD_FAILURE() << bands.name << " at zoom " << zoom << ", ratio " << ratio << ", seed "
                              << seedValue << ", step " << done.size() << ": " << found
                              << "\nshortest failing sequence:\n"
                              << describe(shortest) << "  " << differences(shown, whole);
            }
        }
    }
}

} // namespace bandsframe
