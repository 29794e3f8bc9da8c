// What the screen shows beside the bands that stay in place (locked rows, a locked column, footer rows, an
// inset, the translucent heading, a heading wrapped to three lines) and with open folders: random
// sequences of real gestures (wheel, trackpad, keys, clicks, pinches, heading clicks, folder triangles,
// edits, resizes, drags that select rows, lift rows, move column edges and headings, right clicks, pop-up
// and date cells, column orders set in code, also under a drag held, presses held still on a heading's
// edge) on a shown grid, each frame as the window's backing store holds it compared pixel for pixel with
// a whole repaint of the same state, and at the end the scroll ranges and the heading compared with a grid
// set up afresh on the same rows (its column order given through ColumnIndexes). A failing sequence is cut
// down to the shortest that still fails before it is reported.
//
// Run at a device pixel ratio of 2 as well (QT_SCALE_FACTOR=2, ctest's control_dpr2_*). TABULON_FRAME_STEPS
// sets the steps of each sequence, TABULON_FRAME_SEEDS the sequences of each band and zoom and
// TABULON_FRAME_FIRST_SEED the first of them, for a longer hunt than ctest affords.
#include "ChooserWindowKeptActive.h"
#include "ControlFixture.h"
#include "DesktopMenuItem.h"
#include "HorizontalBarRoom.h"
#include "NativePopupMenu.h"
#include "OptionList.h"
#include "SequenceSteps.h"
#include "SequenceWatchdog.h"
#include "TarvoScrollerClass.h"
#include "editing/TarvoDatePicker.h"
#include "editing/tbCellEdit.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QRandomGenerator>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace bandsframe {

struct Bands {
    const char* name;
    int lockedRows;
    int lockedColumns;
    int footerRows;
    int inset;
    bool translucentHeading = false;
    // Headings that wrap to three lines in their columns.
    bool tallHeading = false;
    // Every folder open, its children kept while it is folded (ChildrenPersist); else the folders show
    // the children added to them without being open, and opening one drops them.
    bool openFolders = false;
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
        // Pressed at x,y and moved in four steps to toX,toY: a drag selection, or the selected rows lifted
        // when the press lands in the selection.
        Drag,
        // The heading of the column-th column pressed on its right edge (across) or in its middle and
        // moved value points sideways in four steps.
        HeadingDrag,
        // The right button at x,y; the menu the grid shows is closed without a choice.
        RightClick,
        // The value-th group or folder row in view clicked where the row folds (its triangle, or for a
        // group row anywhere when it shows no link).
        FoldClick,
        // The column shown at place column moved to place value, in code (ColumnIndexes), a held drag
        // still held.
        ColumnOrder,
        // The heading of the column-th column pressed on its right edge and held there without moving: the
        // frame is the hold's.
        EdgeHold,
        // The random gestures are drawn from the kinds up to here.
        // The value-th group or folder row in view folded by CollapseRowAt.
        CollapseByCode,
    } kind;
    double x = 0.5;
    double y = 0.5;
    int value = 0;
    bool across = false;
    int column = 0;
    // The next gesture follows before the frame: the timers this one armed have run, their paints not.
    bool quick = false;
    // Where a drag ends.
    double toX = 0.5;
    double toY = 0.5;
    // A drag's button stays down for the frame; the next gesture lets it go where it is first.
    bool held = false;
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
    case Gesture::Drag:
        o << "drag from " << s.x << "," << s.y << " to " << s.toX << "," << s.toY;
        break;
    case Gesture::HeadingDrag:
        o << "drag the " << (s.across ? "right edge" : "heading") << " of column " << s.column << " by "
          << s.value << " pt";
        break;
    case Gesture::RightClick:
        o << "right click";
        at();
        break;
    case Gesture::FoldClick:
        o << "fold the group or folder row " << s.value << " in view by a click";
        break;
    case Gesture::CollapseByCode:
        o << "fold the group or folder row " << s.value << " in view by CollapseRowAt";
        break;
    case Gesture::ColumnOrder:
        o << "move the column at place " << s.column << " to place " << s.value << " by ColumnIndexes";
        break;
    case Gesture::EdgeHold:
        o << "press the right edge of column " << s.column << "'s heading and hold it still";
        break;
    }
    if (s.held)
        o << ", held";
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

// What a grid built afresh needs to show what another shows: its rows, columns and bands (all held by
// the data source), the window's size, the zoom, where it is scrolled and the column its heading shows
// sorted (the rows are sorted already).
struct GridState {
    std::shared_ptr<tbDataSource> source;
    QSize size;
    double zoom = 1;
    double scrollX = 0;
    double scrollY = 0;
    int sortColumn = -1;
    QString columnOrder;
};

// A grid with a heading, grid lines, folders, group rows (one that shows no link), an editable, a pop-up
// menu and a date column among ten columns 90 wide in a 760 x 480 window, with the bands asked for, at a
// zoom, scrolled down to row 40. Column edges and headings may be dragged, rows lifted; the contextual
// menus have an item, and every menu closes without a choice. Or the grid set up the same on the rows,
// window size, zoom and scroll of another (its twin).
struct BandsGrid {
    BandsGrid(const Bands& bands, double zoom, const GridState* twinOf = nullptr)
        : w(kSizes[0].width(), kSizes[0].height())
    {
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(20);
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        g.AllowResizableColumns(true);
        g.AllowColumnReorder(true);
        g.AllowRowReordering(true);
        if (twinOf) {
            g.DataSource(twinOf->source);
            g.ColumnIndexes(twinOf->columnOrder);
            g.iSortColumn(twinOf->sortColumn);
        } else {
            g.DefaultColumnWidth(QStringLiteral("90"));
            fillGrid(g, 160, 10);
            for (int row = 150; row > 0; row -= 9) {
                g.AddChildRow(row, QStringList { QStringLiteral("child a of %1").arg(row) });
                g.AddChildRow(row, QStringList { QStringLiteral("child b of %1").arg(row) });
            }
            for (const int row : { 33, 71, 120 })
                g.RowIsGroupAt(row, true);
            g.GroupSuppressShowHideText(71, true);
            g.ColumnTypeAt(3, Tabulon::CellTypes::Editable);
            g.ColumnTypeAt(4, Tabulon::CellTypes::PopupMenu);
            g.ColumnOptionListAt(4, std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "red", "green", "blue" }));
            g.ColumnTypeAt(5, Tabulon::CellTypes::DateChooser);
            for (int row = 0; row < g.RowCount(); row += 4)
                g.CellTextAt(row, 5, QStringLiteral("2024-03-%1").arg(1 + row % 28, 2, 10, QLatin1Char('0')));
            g.CellTextAt(44, 2, QStringLiteral("a longer text of several words that runs past its cell"));
            if (bands.openFolders) {
                g.ChildrenPersist(true);
                for (int row = g.RowCount() - 1; row >= 0; --row) {
                    if (g.iDataSource->isFolder(row))
                        g.RowExpandedAt(row, true);
                }
            }
            if (bands.tallHeading) {
                for (const int column : { 1, 4, 6 })
                    g.Heading(column, QStringLiteral("A heading that wraps to three lines"));
            }
            g.LockedRowCount(bands.lockedRows);
            g.FooterRowCount(bands.footerRows);
        }
        g.LockedColumnCount(bands.lockedColumns);
        g.Inset(bands.inset);
        if (bands.translucentHeading)
            g.EnableVibrantHeader();
        const auto oneItem = [](const std::shared_ptr<DesktopMenuItem>& base) {
            base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Copy")));
            return true;
        };
        g.ConstructContextualMenu = [=](const std::shared_ptr<DesktopMenuItem>& base, int, int) {
            return oneItem(base);
        };
        g.CellConstructContextualMenu
            = [=](const std::shared_ptr<DesktopMenuItem>& base, int, int, int, int) { return oneItem(base); };
        g.HeaderConstructContextualMenu
            = [=](const std::shared_ptr<DesktopMenuItem>& base, int, int, int) { return oneItem(base); };
        if (twinOf) {
            w.window.resize(twinOf->size);
            g.setGeometry(QRect(QPoint(0, 0), twinOf->size));
        }
        w.settle();
        // The pointer outside the window, wherever the grid before left it: the bars' hover follows it.
        QTest::mouseMove(w.window.windowHandle(), QPoint(-10, -10));
        g.Zoom(twinOf ? twinOf->zoom : zoom);
        settle();
        if (twinOf) {
            g.ScrollPositionX(twinOf->scrollX);
            g.ScrollPositionY(twinOf->scrollY);
        } else {
            g.ScrollPositionY(40 * 20 * zoom);
        }
        settle();
    }
    ~BandsGrid()
    {
        TarvoDatePicker::Cancel();
        setMenuPresenter(previousMenus);
        setPopupMenuPresenter(nullptr);
    }

    GridState state()
    {
        return { g.DataSource(), g.size(), g.Zoom(), g.ScrollPositionX(), g.ScrollPositionY(),
            g.iSortColumn(), g.ColumnIndexes() };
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

    // The button a held drag keeps down, let go where the drag left it.
    void letGo()
    {
        if (!heldAt)
            return;
        QTest::mouseRelease(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(*heldAt));
        heldAt.reset();
        w.clock.advance(20);
    }

    void apply(const Gesture& s)
    {
        // A column order set in code comes while a held drag's button is still down.
        if (s.kind != Gesture::ColumnOrder)
            letGo();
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
            const QPoint middle(int(cell.Left() + cell.Width() / 2), int(cell.Top() + cell.Height() / 2));
            if (g.rect().contains(middle))
                click(middle, s.across ? Qt::ControlModifier : Qt::NoModifier);
            break;
        }
        case Gesture::Drag:
            drag(at, pointAt(s.toX, s.toY), s.held);
            break;
        case Gesture::HeadingDrag:
            if (const QPoint from = onHeading(s.column, s.across); g.rect().contains(from))
                drag(from, from + QPoint(s.value, 0), s.held);
            break;
        case Gesture::ColumnOrder: {
            QStringList order = g.ColumnIndexes().split(QLatin1Char(','));
            order.move(s.column % order.size(), s.value % order.size());
            g.ColumnIndexes(order.join(QLatin1Char(',')));
            break;
        }
        case Gesture::EdgeHold:
            if (const QPoint edge = onHeading(s.column, true); g.rect().contains(edge)) {
                QTest::mousePress(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(edge));
                heldAt = edge;
            }
            break;
        case Gesture::RightClick:
            QTest::mouseClick(w.window.windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow(at));
            break;
        case Gesture::FoldClick:
            clickFoldingRow(s.value, s.x);
            break;
        case Gesture::CollapseByCode:
            if (const std::vector<int> rows = foldingRowsInView(); !rows.empty())
                g.CollapseRowAt(rows[std::size_t(s.value) % rows.size()]);
            break;
        }
        if (s.quick)
            w.clock.advance(20);
        else
            settle();
    }

    // In the heading band over the column-th column: on its right edge, or in its middle.
    QPoint onHeading(int column, bool edge)
    {
        const int bodyRow = std::max(0, g.RowFromY(qint64(g.ScrollPositionY() / g.Zoom()), false));
        const Rect cell = g.Calculate_RectFromCell(bodyRow, column, false, true).Operator_Convert();
        const int x = int(edge ? cell.Left() + cell.Width() - 1 : cell.Left() + cell.Width() / 2);
        return QPoint(x, int(g.Calculate_HeadingSpace(true) / 2));
    }

    // Pressed at from and moved to to in four steps, each given its frame's time; let go there unless
    // held.
    void drag(QPoint from, QPoint to, bool held)
    {
        QWindow* window = w.window.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
        w.pass(20);
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(window, inWindow(from + (to - from) * i / 4));
            w.pass(20);
        }
        if (held)
            heldAt = to;
        else
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(to));
    }

    // The group and folder rows whose triangle is in view: below the heading (and the locked rows, for a
    // row that scrolls) and above the footer rows.
    std::vector<int> foldingRowsInView()
    {
        const double heading = g.Calculate_HeadingSpace(true);
        const double locked = g.Calculate_LockedRowSpace(true);
        const double footers = g.Calculate_FooterRowSpace(true);
        const int firstFooter = g.RowCount() - g.FooterRowCount();
        std::vector<int> inView;
        for (int row = 0; row < g.RowCount(); ++row) {
            if (!g.iDataSource->isFolder(row) || g.iDataSource->RowHidden(row, false))
                continue;
            const Rect cell = g.Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
            const double y = cell.Top() + cell.Height() / 2;
            const double top = row < g.LockedRowCount() ? heading : heading + locked;
            const double bottom = row >= firstFooter ? g.height() : g.height() - footers;
            if (y >= top && y < bottom && g.rect().contains(QPoint(int(cell.Left() + 9 * g.Zoom()), int(y))))
                inView.push_back(row);
        }
        return inView;
    }

    // A group row folds by a click on its link, or anywhere when it shows none; any folder by its
    // triangle.
    void clickFoldingRow(int nth, double fx)
    {
        const std::vector<int> inView = foldingRowsInView();
        if (inView.empty())
            return;
        const int row = inView[std::size_t(nth) % inView.size()];
        const Rect cell = g.Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
        const int y = int(cell.Top() + cell.Height() / 2);
        const auto& link = g.layoutCache;
        if (!g.iDataSource->isGroup(row)) {
            click(QPoint(int(cell.Left() + (4 + 5) * g.Zoom()), y));
        } else if (g.GroupSuppressShowHideText(row)) {
            click(QPoint(int(fx * (g.width() - 1)), y));
        } else if (link.GroupHideShowWidth > 0 && link.GroupHideShowRowID == g.cacheKeyOfRow(row)) {
            click(QPoint(int(cell.Left() + (link.GroupHideShowLeft + link.GroupHideShowWidth / 2) * g.Zoom()), y));
        } else {
            click(QPoint(int(cell.Left() + (4 + 5) * g.Zoom()), y));
        }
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

    GridWindow w;
    Tabulon& g = *w.grid;
    // Closed at once: no menu runs an event loop of its own in a test.
    const MenuPresenter previousMenus
        = setMenuPresenter([](const std::shared_ptr<DesktopMenuItem>&, QWidget*, QPoint) { return nullptr; });
    const bool noPopups = [] {
        setPopupMenuPresenter([](const PopupMenuRequest&) { return -1; });
        return true;
    }();
    std::optional<QPoint> heldAt;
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

// What differs between a grid after the gestures and a twin set up afresh to the same state: the scroll
// ranges and the heading's height. Nothing when they agree.
std::string twinDiffers(const Bands& bands, double zoom, const std::vector<Gesture>& steps)
{
    GridState state;
    double rangeX = 0, rangeY = 0;
    int heading = 0;
    {
        BandsGrid t(bands, zoom);
        for (const Gesture& s : steps)
            t.apply(s);
        t.letGo();
        t.settle();
        state = t.state();
        rangeX = t.g.ScrollH->Maximum();
        rangeY = t.g.ScrollV->Maximum();
        heading = t.g.Calculate_HeadingSpace(true);
    }
    // One grid at a time: each owns the clock.
    BandsGrid twin(bands, zoom, &state);
    std::ostringstream o;
    if (twin.g.ScrollH->Maximum() != rangeX)
        o << " horizontal range " << rangeX << " vs " << twin.g.ScrollH->Maximum() << ";";
    if (twin.g.ScrollV->Maximum() != rangeY)
        o << " vertical range " << rangeY << " vs " << twin.g.ScrollV->Maximum() << ";";
    if (twin.g.Calculate_HeadingSpace(true) != heading)
        o << " heading " << heading << " vs " << twin.g.Calculate_HeadingSpace(true) << " px;";
    return o.str().empty() ? std::string() : "after the gestures vs set up afresh:" + o.str();
}

// The shortest sequence found that still fails: chunks of the sequence are dropped while it still fails,
// halving the chunk down to single gestures.
std::vector<Gesture> minimise(
    std::vector<Gesture> steps, const std::function<bool(const std::vector<Gesture>&)>& fails)
{
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);; chunk /= 2) {
        for (std::size_t at = 0; at < steps.size();) {
            std::vector<Gesture> fewer = steps;
            fewer.erase(fewer.begin() + std::ptrdiff_t(at),
                fewer.begin() + std::ptrdiff_t(std::min(steps.size(), at + chunk)));
            if (fails(fewer))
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
        Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Escape };
    Gesture s { Gesture::Kind(random.bounded(int(Gesture::EdgeHold) + 1)) };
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
    case Gesture::CellClick:
        // In view: the first and last rows of the body, or a footer row.
        s.value = -random.bounded(1, 4);
        s.column = random.bounded(10);
        s.across = random.bounded(5) == 0;
        break;
    case Gesture::Drag:
        // A held drag stays clear of the edges, where it would scroll on and on.
        s.held = random.bounded(3) == 0;
        s.toX = std::clamp(s.x + (random.bounded(400) - 200) / 1000.0, 0.0, 1.0);
        s.toY = std::clamp(s.y + (random.bounded(600) - 300) / 1000.0, 0.0, 1.0);
        if (s.held) {
            s.toX = std::clamp(s.toX, 0.15, 0.85);
            s.toY = std::clamp(s.toY, 0.15, 0.85);
        }
        break;
    case Gesture::HeadingDrag:
        s.column = random.bounded(10);
        s.across = random.bounded(2) == 0;
        s.value = signedCount(120);
        s.held = random.bounded(3) == 0;
        break;
    case Gesture::FoldClick:
        s.value = random.bounded(3);
        break;
    case Gesture::ColumnOrder:
        s.column = random.bounded(10);
        s.value = random.bounded(10);
        break;
    case Gesture::EdgeHold:
        s.column = random.bounded(10);
        s.held = true;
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
    { "the translucent heading", 0, 0, 0, 0, true },
    { "the translucent heading over every band and an inset of 4", 2, 1, 2, 4, true },
    { "a three-line heading over a locked column", 0, 1, 0, 0, false, true },
    { "a three-line heading over two footer rows", 0, 0, 2, 0, false, true },
    { "a three-line heading over every band and an inset of 4", 2, 1, 2, 4, false, true },
    { "open folders over every band and an inset of 4", 2, 1, 2, 4, false, false, true },
    { "open folders under a three-line heading over two footer rows", 0, 0, 2, 0, false, true, true },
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

// A description as a test's name: its words in capitals, run together (an apostrophe's s goes with its
// word), e.g. "a row's focus, a row down" as ARowsFocusARowDown.
std::string camelName(const char* description)
{
    std::string name;
    bool capital = true;
    for (const char* c = description; *c; ++c) {
        if (*c == '\'')
            continue;
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            capital = true;
            continue;
        }
        name += capital ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        capital = false;
    }
    return name;
}

// The frames that differed from a whole repaint, each after the gestures that showed it: a case each.
struct FoundCase {
    const char* name;
    Bands bands;
    double zoom;
    std::vector<Gesture> steps;
};

const std::vector<FoundCase>& foundCases()
{
    const Bands lockedRows { "two locked rows", 2, 0, 0, 0 };
    const Bands lockedColumn { "a locked column", 0, 1, 0, 0 };
    const Bands footers { "two footer rows", 0, 0, 2, 0 };
    const Bands lockedRowsAndColumn { "locked rows and a locked column", 2, 1, 0, 0 };
    const Bands insetOverLocked { "locked rows and a locked column in an inset of 12", 2, 1, 0, 12 };
    const Bands none { "no band", 0, 0, 0, 0 };
    const Bands openInBands { "open folders over every band and an inset of 4", 2, 1, 2, 4, false, false, true };
    const Bands translucentHeading { "the translucent heading", 0, 0, 0, 0, true };
    const Bands inset { "an inset of 12", 0, 0, 0, 12 };
    using G = Gesture;
    static const std::vector<FoundCase> cases = {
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
        // The focus ring leaves the pressed cell once a drag selects a second row, and all of it goes.
        { "a drag selection, held", none, 1,
            { { G::Drag, 0.39, 0.42, 0, false, 0, false, 0.59, 0.75, true } } },
        { "a drag selection, let go", lockedRowsAndColumn, 1.5,
            { { G::Drag, 0.39, 0.42, 0, false, 0, false, 0.45, 0.55 } } },
        // A group row spans the view wherever it is scrolled.
        { "a group row in view, sideways", none, 1,
            { { G::Trackpad, 0.5, 0.5, -200 }, { G::Trackpad, 0.5, 0.5, 10, true } } },
        // The free area right of the columns is painted anew whole by a sideways scroll: its border, which
        // a zoom rounds to another place, leaves no line behind.
        { "pinches to zoom 0.75 and 1.5, two wheel notches sideways", none, 1.5,
            { { G::Pinch, 0.881, 0.185, 75 }, { G::Pinch, 0.783, 0.063, 150 }, { G::Wheel, 0.154, 0.66, 2, true } } },
        // A date chooser closed by a press elsewhere (here a right click, its menu closed) gives back the
        // focus ring it hid.
        { "a right click after a date chooser", footers, 1,
            { { G::Pinch, 0.524, 0.375, 150 }, { G::Click, 0.027, 0.243 }, { G::Click, 0.73, 0.262 },
                { G::Click, 0.761, 0.837 }, { G::RightClick, 0.902, 0.608 } } },
        // A group row's grid lines end where it does, short of the view's right edge by the inset: none
        // is drawn on into the inset, at the row's place or at any other.
        { "a group row in view after a column edge drag and pinches", openInBands, 1.5,
            { { G::FoldClick, 0.5, 0.5, 0 }, { G::Pinch, 0.687, 0.915, 75 }, { G::FolderTriangle, 0.04, 0.487, 1 },
                { G::HeadingDrag, 0.162, 0.352, 7, true, 1, false, 0.5, 0.5, true }, { G::Pinch, 0.284, 0.517, 150 },
                { G::Drag, 0.62, 0.73, 0, false, 0, false, 0.612, 0.787 } } },
        // An editor a scroll into view slides in from the left edge is drawn whole where it stops, its
        // frame's rounded corners as a whole repaint draws them.
        { "an edit begun in a column partly scrolled out on the left", lockedRows, 1.5,
            { { G::Pinch, 0.207, 0.797, 100 }, { G::Drag, 0.677, 0.27, 0, false, 0, false, 0.71, 0.217, true },
                { G::Key, 0.5, 0.5, Qt::Key_Left }, { G::Pinch, 0.613, 0.956, 150, false, 0, true },
                { G::CellClick, 0.5, 0.5, -1, false, 3 } } },
        // An editor over a column a few pixels wide paints the same each time: a line edit with no room
        // for text would scroll it to and fro at every paint.
        { "an edit in a column dragged nearly shut, then pinches", translucentHeading, 0.75,
            { { G::Pinch, 0.227, 0.084, 100 }, { G::HeadingDrag, 0.5, 0.5, 54, false, 2, true },
                { G::Trackpad, 0.811, 0.854, -24, true }, { G::HeadingDrag, 0.5, 0.5, -89, true, 2 },
                { G::CellClick, 0.5, 0.5, -1, false, 0, true }, { G::Click, 0.554, 0.561 }, { G::Click, 0.378, 0.696 },
                { G::Key, 0.5, 0.5, Qt::Key_Tab, true }, { G::Click, 0.288, 0.463 }, { G::Key, 0.5, 0.5, Qt::Key_PageDown },
                { G::Key, 0.5, 0.5, Qt::Key_Left }, { G::Key, 0.5, 0.5, Qt::Key_Tab }, { G::Key, 0.5, 0.5, Qt::Key_Home },
                { G::Pinch, 0.352, 0.062, 150 }, { G::Pinch, 0.194, 0.791, 75 } } },
        // Two columns' rectangles share the pixel of the line between them at zoom 1.5: the line stays
        // where it is as the left one scrolls out of view, so a one-pixel scroll moves it one pixel.
        { "a pixel sideways as a column's right edge leaves the view", inset, 1,
            { { G::HeadingDrag, 0.5, 0.5, -42, true, 3, false, 0.5, 0.5, true }, { G::Key, 0.5, 0.5, Qt::Key_Down },
                { G::HeadingDrag, 0.5, 0.5, -109, false, 3 }, { G::HeadingDrag, 0.5, 0.5, -50, false, 2, false, 0.5, 0.5, true },
                { G::Pinch, 0.393, 0.483, 200 }, { G::Pinch, 0.025, 0.36, 100 }, { G::Pinch, 0.452, 0.019, 150 },
                { G::HeadingClick, 0.007 }, { G::Trackpad, 0.682, 0.943, -1, true } } },
        // The columns reordered in code under a heading dragged, and under an edge dragged, both held: the
        // dragged column and the others slide and are drawn where they stand now.
        { "the columns reordered under a dragged heading and a dragged edge", lockedColumn, 1,
            { { G::HeadingDrag, 0.5, 0.5, 120, false, 2, false, 0.5, 0.5, true },
                { G::ColumnOrder, 0.5, 0.5, 9, false, 0 },
                { G::HeadingDrag, 0.5, 0.5, 40, true, 3, false, 0.5, 0.5, true },
                { G::ColumnOrder, 0.5, 0.5, 0, false, 8 }, { G::Wheel, 0.5, 0.5, 1 } } },
    };
    return cases;
}

class TabulonBandsFrameFound : public testing::TestWithParam<int> { };

TEST_P(TabulonBandsFrameFound, TheCasesFoundShowWhatAWholeRepaintDraws)
{
    const FoundCase& c = foundCases()[std::size_t(GetParam())];
    SCOPED_TRACE(testing::Message() << c.name << " (" << c.bands.name << ", zoom " << c.zoom << ")");
    EXPECT_EQ(firstDifferingFrame(c.bands, c.zoom, c.steps), "") << describe(c.steps);
}

std::string foundCaseName(const testing::TestParamInfo<int>& info)
{
    return camelName(foundCases()[std::size_t(info.param)].name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabulonBandsFrameFound, testing::Range(0, int(foundCases().size())), foundCaseName);

// A footer row's focused cell scrolled sideways under the locked column: its ring goes under the column,
// as a body row's does, on screen and in a whole repaint.
TEST(TabulonBandsFrame, AFooterRowsFocusScrolledUnderTheLockedColumnIsCoveredByIt)
{
    GridWindow w(760, 480);
    Tabulon& g = *w.grid;
    g.HasHeading(true);
    g.DefaultColumnWidth(QStringLiteral("90"));
    fillGrid(g, 30, 10);
    g.LockedColumnCount(1);
    g.FooterRowCount(2);
    w.settle();
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    w.pass(200);
    ASSERT_TRUE(g.hasFocus());
    g.FocusedCell(Pair { 29, 1 });
    g.ScrollPositionX(200);
    w.pass(200);
    const QImage shown = gridOnScreen(w), whole = gridRepainted(w);
    EXPECT_EQ(shown, whole) << differences(shown, whole);
    // The locked column as a grid with no focus draws it.
    g.FocusedCell(std::nullopt);
    w.pass(200);
    const double ratio = shown.devicePixelRatio();
    const QRect locked(QPoint(0, 0), (QSizeF(88, g.height()) * ratio).toSize());
    const QImage unfocused = gridOnScreen(w);
    EXPECT_EQ(shown.copy(locked), unfocused.copy(locked))
        << differences(shown.copy(locked), unfocused.copy(locked));
}

// A view shorter than its locked and footer bands: the footer rows scroll after the others. Scrolled into
// view, a footer row's editable cell clicked opens its editor over the cell, and what is typed there goes
// into that cell.
TEST(TabulonBandsFrame, AFooterRowInAViewTooShortForBothBandsIsEditedInView)
{
    const Bands bands { "two locked and two footer rows", 2, 0, 2, 0 };
    const struct {
        double zoom;
        int height;
    } cases[] = { { 2, 200 }, { 2, 180 }, { 1.5, 150 }, { 1.5, 130 } };
    constexpr int editable = 3;
    for (const auto& c : cases) {
        BandsGrid t(bands, c.zoom);
        t.w.window.resize(kSizes[0].width(), c.height);
        t.g.setGeometry(0, 0, kSizes[0].width(), c.height);
        t.settle();
        EXPECT_EQ(t.g.footerRowsInUse(), 0) << "zoom " << c.zoom << ", height " << c.height;
        const int count = t.g.RowCount();
        for (int row = count - 2; row < count; ++row) {
            SCOPED_TRACE(
                testing::Message() << "zoom " << c.zoom << ", height " << c.height << ", row " << row);
            t.g.ScrollRowIntoView(row);
            t.settle();
            const Rect cell = t.g.Calculate_RectFromCell(row, editable, false, true).Operator_Convert();
            const quint32 id = t.g.iDataSource->RowID(row);
            t.click(QPoint(int(cell.Left() + cell.Width() / 2), int(cell.Top() + cell.Height() / 2)));
            t.settle();
            ASSERT_TRUE(t.g.editingCell());
            EXPECT_EQ(t.g.editingCell()->Left, row);
            const tbCellEdit* editor = t.g.editing.Edit;
            ASSERT_TRUE(editor);
            const auto text = [](QRect r) {
                return QStringLiteral("%1 x %2 at %3, %4")
                    .arg(r.width())
                    .arg(r.height())
                    .arg(r.x())
                    .arg(r.y());
            };
            // Where the cell stands once the click has brought it into view.
            const Rect edited = t.g.Calculate_RectFromCell(row, editable, false, true).Operator_Convert();
            EXPECT_EQ(text(QRect(editor->mapTo(&t.g, QPoint(0, 0)), editor->size())),
                text(
                    QRect(int(edited.Left()), int(edited.Top()), int(edited.Width()), int(edited.Height()))));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed %1").arg(row));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            t.settle();
            EXPECT_FALSE(t.g.editingCell());
            EXPECT_EQ(
                t.g.CellTextAt(t.g.iDataSource->RowByID(id), editable), QStringLiteral("typed %1").arg(row));
            const QImage shown = t.onScreen(), whole = t.repainted();
            EXPECT_EQ(shown, whole) << differences(keepTestImage(shown), keepTestImage(whole));
        }
    }
}

// A locked column's edge dragged wider or narrower, with the button held or let go: the columns right of
// it scroll in the room left to them, so the scroll range is that of a grid set up afresh with the new
// widths, and scrolled to the end the last column meets the view's right edge.
TEST(TabulonBandsFrame, ALockedColumnsEdgeDraggedLeavesTheScrollRangeOfAGridSetUpAfresh)
{
    const Bands lockedColumn { "a locked column", 0, 1, 0, 0 };
    using G = Gesture;
    for (const double zoom : { 1.0, 1.5 }) {
        for (const int by : { 50, -30 }) {
            for (const bool held : { false, true }) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", by " << by << (held ? ", held" : ""));
                G edge { G::HeadingDrag, 0.5, 0.5, by, true, 0 };
                edge.held = held;
                EXPECT_EQ(twinDiffers(lockedColumn, zoom, { edge }), "");
            }
        }
    }
}

// A heading that wraps to three lines, sorted by a click (the sort mark takes room from its text) and
// zoomed by a pinch (its text wraps anew at each zoom): its height is that of a grid set up afresh to show
// the same, whatever came before.
TEST(TabulonBandsFrame, AWrappedHeadingsHeightFollowsWhatItShowsNotHowItGotThere)
{
    const Bands tall { "a three-line heading over every band and an inset of 4", 2, 1, 2, 4, false, true };
    using G = Gesture;
    G quickPinch { G::Pinch, 0.375, 0.5, 75 };
    quickPinch.quick = true;
    const struct {
        const char* name;
        double zoom;
        std::vector<Gesture> steps;
    } cases[] = {
        { "a heading click", 1, { { G::HeadingClick, 0.559 } } },
        { "a pinch, then a heading click", 1, { { G::Pinch, 0.01, 0.341, 200 }, { G::HeadingClick, 0.43 } } },
        { "a heading click, then a pinch", 0.75, { { G::HeadingClick, 0.542 }, { G::Pinch, 0.441, 0.385, 150 } } },
        { "two heading clicks on other columns", 1.5, { { G::HeadingClick, 0.141 }, { G::HeadingClick, 0.559 } } },
        // The heading measured anew while the layer takes another width: the layer's height follows.
        { "pinches to zoom 2, 0.75 and 1", 0.75,
            { { G::Pinch, 0.273, 0.539, 200 }, quickPinch, { G::Pinch, 0.605, 0.203, 100 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at zoom " << c.zoom);
        EXPECT_EQ(twinDiffers(tall, c.zoom, c.steps), "") << describe(c.steps);
        EXPECT_EQ(firstDifferingFrame(tall, c.zoom, c.steps), "") << describe(c.steps);
    }
}

// Open folders (and groups) folded by a click on them or by CollapseRowAt, at each zoom, as set up and
// scrolled to the end, among locked and footer rows: the screen shows what a whole repaint draws, and the
// scroll range is that of a grid set up afresh with the folder folded. A case for each bands and zoom.
const Bands kOpenFolders[] = {
    { "open folders", 0, 0, 0, 0, false, false, true },
    { "open folders over every band and an inset of 4", 2, 1, 2, 4, false, false, true },
};

class TabulonBandsFrameFolds : public testing::TestWithParam<std::tuple<int, int>> { };

TEST_P(TabulonBandsFrameFolds, AFolderFoldedByAClickOrByCodeLeavesTheScrollRangeOfAGridSetUpAfresh)
{
    const auto [b, z] = GetParam();
    const Bands& bands = kOpenFolders[b];
    const double zoom = kZooms[z];
    using G = Gesture;
    for (const bool toTheEnd : { false, true }) {
        for (const G::Kind fold : { G::FoldClick, G::CollapseByCode }) {
            std::vector<Gesture> steps;
            if (toTheEnd)
                steps.push_back({ G::Trackpad, 0.5, 0.5, 100000 });
            steps.push_back({ fold, 0.5, 0.5, 0 });
            SCOPED_TRACE(testing::Message() << bands.name << ", zoom " << zoom << "\n" << describe(steps));
            EXPECT_EQ(firstDifferingFrame(bands, zoom, steps), "");
            EXPECT_EQ(twinDiffers(bands, zoom, steps), "");
        }
    }
}

// A case's name: its bands' run together and its zoom in hundredths, e.g. OpenFoldersAtZoom75.
std::string caseName(const Bands& bands, double zoom)
{
    return camelName(bands.name) + "AtZoom" + std::to_string(int(zoom * 100));
}

std::string foldsCaseName(const testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return caseName(kOpenFolders[std::get<0>(info.param)], kZooms[std::get<1>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(Cases,
    TabulonBandsFrameFolds,
    testing::Combine(
        testing::Range(0, int(std::size(kOpenFolders))), testing::Range(0, int(std::size(kZooms)))),
    foldsCaseName);

// A date cell opened from the keyboard (the focus moved onto it by arrow keys, then Space) and ended by a
// key, or closed by itself before a key: once it is over the focus ring is back, on screen as in a whole
// repaint.
TEST(TabulonBandsFrame, ADateCellOpenedByAKeyGivesBackTheFocusRingHoweverItEnds)
{
    const Bands none { "no band", 0, 0, 0, 0 };
    const Bands footers { "two footer rows", 0, 0, 2, 0 };
    using G = Gesture;
    struct Case {
        const char* name;
        std::function<void(BandsGrid&)> end;
    };
    const auto key = [](Qt::Key k) {
        return [k](BandsGrid& t) { QTest::keyClick(t.w.window.windowHandle(), k); };
    };
    const Case cases[] = {
        { "Escape", key(Qt::Key_Escape) },
        { "closed by itself, then a letter",
            [](BandsGrid& t) {
                TarvoDatePicker::Cancel();
                t.settle();
                QTest::keyClick(t.w.window.windowHandle(), Qt::Key_X);
            } },
    };
    for (const Bands* bands : { &none, &footers }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " (" << bands->name << ")");
            BandsGrid t(*bands, 1.5);
            const ChooserWindowKeptActive keep(&t.w.window);
            t.apply({ G::CellClick, 0.5, 0.5, -1, false, 2 });
            for (int i = 0; i < 3; ++i)
                t.apply({ G::Key, 0.5, 0.5, Qt::Key_Right });
            QTest::keyClick(t.w.window.windowHandle(), Qt::Key_Space);
            t.w.pass(20);
            ASSERT_TRUE(TarvoDatePicker::CurrentPicker());
            c.end(t);
            t.settle();
            EXPECT_FALSE(TarvoDatePicker::CurrentPicker());
            const QImage shown = t.onScreen(), whole = t.repainted();
            EXPECT_EQ(shown, whole) << differences(keepTestImage(shown), keepTestImage(whole));
        }
    }
}

// One locked row and three footer rows 60 high in views 150 to 300 high. Where the footer band does not
// fit below the locked row with a row's room, the footer rows scroll after the others: every row,
// scrolled into view, shows below the heading and the locked row whole (or as much of it as the view
// holds), a click on it selects it, a click on the locked row selects that row, and the window shows what
// a whole repaint draws.
TEST(TabulonBandsFrame, FooterRowsThatDoNotFitBesideTheLockedRowScrollAfterTheOthers)
{
    for (const int height : { 150, 200, 250, 300 }) {
        SCOPED_TRACE(testing::Message() << "a view " << height << " high");
        GridWindow w(300, height);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        fillGrid(g, 12, 3);
        g.LockedRowCount(1);
        g.FooterRowCount(3);
        for (int row = 9; row < 12; ++row)
            g.RowHeightAt(row, 60);
        w.settle();
        QWindow* window = w.window.windowHandle();
        const int heading = g.Calculate_HeadingSpace(true);
        const int lockedBottom = heading + g.Calculate_LockedRowSpace(true);
        const int viewBottom = g.height() - horizontalBarRoom(g);
        const auto clickRow = [&](int y) {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, g.mapTo(&w.window, QPoint(150, y)));
            w.passAll();
            return g.SelectedRowIndex();
        };
        EXPECT_EQ(clickRow((heading + lockedBottom) / 2), 0);
        for (int row = 1; row < 12; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            g.ScrollRowIntoView(row);
            w.passAll();
            const TarvoGeometry::DoubleRect cell = g.Calculate_RectFromCell(row, 1, false, true);
            const double top = std::max(cell.top(), double(lockedBottom));
            const double bottom = std::min(cell.bottom(), double(viewBottom));
            EXPECT_GE(bottom - top, std::min(cell.height(), double(viewBottom - lockedBottom)) - 1)
                << "shown from " << top << " to " << bottom << " of " << cell.top() << " to "
                << cell.bottom();
            if (bottom - top >= 2)
                EXPECT_EQ(clickRow(int((top + bottom) / 2)), row);
            EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
        }
    }
}

// Random gestures on a grid with each band, at each zoom, a case each: after every gesture the window
// shows what a whole repaint draws, and after the last the scroll ranges and the heading are those of a
// grid set up afresh to the same state. The seeds are fixed, so a failure repeats.
class TabulonBandsFrameGestures : public testing::TestWithParam<std::tuple<int, int>> { };

TEST_P(TabulonBandsFrameGestures, RandomGesturesShowWhatAWholeRepaintDraws)
{
    const int steps = fromEnvironment("TABULON_FRAME_STEPS", sequenceSteps(10));
    const int seeds = fromEnvironment("TABULON_FRAME_SEEDS", 1);
    const int firstSeed = fromEnvironment("TABULON_FRAME_FIRST_SEED", 0);
    const auto [b, z] = GetParam();
    const Bands& bands = kBands[b];
    const double zoom = kZooms[z];
    int frames = 0;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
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
                ++frames;
                const QImage shown = t.onScreen(), whole = t.repainted();
                if (shown != whole)
                    found = differences(shown, whole);
            }
        }
        const auto where = [&] {
            return testing::Message() << bands.name << " at zoom " << zoom << ", ratio " << ratio << ", seed "
                                      << seedValue << ", step " << done.size() << ": ";
        };
        if (found.empty()) {
            if (const std::string twin = twinDiffers(bands, zoom, done); !twin.empty()) {
                const std::vector<Gesture> shortest = minimise(done,
                    [&](const std::vector<Gesture>& fewer) { return !twinDiffers(bands, zoom, fewer).empty(); });
                ADD_FAILURE() << where() << twin << "\nshortest failing sequence:\n"
                              << describe(shortest) << "  " << twinDiffers(bands, zoom, shortest);
            }
            continue;
        }
        // One grid at a time: each owns the clock.
        const std::vector<Gesture> shortest = minimise(
            done, [&](const std::vector<Gesture>& fewer) { return lastFrameDiffers(bands, zoom, fewer); });
        BandsGrid again(bands, zoom);
        for (const Gesture& s : shortest)
            again.apply(s);
        again.settle();
        const QImage shown = keepTestImage(again.onScreen());
        const QImage whole = keepTestImage(again.repainted());
        ADD_FAILURE() << where() << found << "\nshortest failing sequence:\n"
                      << describe(shortest) << "  " << differences(shown, whole);
    }
    std::printf("%d frames compared\n", frames);
}

std::string gesturesCaseName(const testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return caseName(kBands[std::get<0>(info.param)], kZooms[std::get<1>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(Cases,
    TabulonBandsFrameGestures,
    testing::Combine(testing::Range(0, int(std::size(kBands))), testing::Range(0, int(std::size(kZooms)))),
    gesturesCaseName);

} // namespace bandsframe
