// Shared by the tests of the grid's mouse input: a shown grid that gets real Qt mouse events (QTest) on
// the offscreen platform, time driven by a FakeClock, a log of the events a host sees, the view point
// of a cell, and a grid whose popup, date and editor openings are recorded.
#pragma once

#include "DataSource.h"
#include "DesktopWindow.h"
#include "EngineFixture.h"
#include "ListColumn.h"
#include "TimerTVK.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Records what the release opens instead of opening it; onPopup runs where the menu's own event loop
// would.
class MouseGrid : public ProbeGrid {
public:
    using ProbeGrid::ProbeGrid;

    QStringList opened;
    std::function<void(int row, int column)> onPopup;

    void iShowPopupMenu(int row, int column) override
    {
        opened << QStringLiteral("popup %1 %2").arg(row).arg(column);
        // A copy: the hook may close the grid, and itself with it.
        if (const auto hook = onPopup)
            hook(row, column);
    }
    void iShowDatePicker(int row, int column) override
    {
        opened << QStringLiteral("date %1 %2").arg(row).arg(column);
        tbTabulonInternals::iShowDatePicker(row, column);
    }
    void iEditCell(int row, int column) override
    {
        opened << QStringLiteral("edit %1 %2").arg(row).arg(column);
    }
};

struct MouseInput : ::testing::Test {
    // rows of 20 pixels, columns of `width` pixels each, in a view of 300 x 200. The cells hold "r,c",
    // or nothing without texts.
    explicit MouseInput(int rows = 8, int columns = 3, int width = 70, bool texts = true)
    {
        window.resize(300, 200);
        grid = new MouseGrid(&window);
        grid->setGeometry(0, 0, 300, 200);
        grid->settings.mAllowsUnderflow = true;
        grid->settings.mAllowsOverflow = true;
        tbDataSource& source = ds();
        for (int c = 0; c < columns; ++c) {
            source.AddColumn(QString(QChar('A' + c)));
            source.Column(c)->MinWidthExpression = QStringLiteral("0");
            source.Column(c)->WidthExpression = QString::number(width);
        }
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << (texts ? QStringLiteral("%1,%2").arg(r).arg(c) : QString());
            source.AddRow(cells);
        }
        listen();
    }
    ~MouseInput() override { delete grid.data(); }

    tbDataSource& ds() { return *grid->iDataSource; }
    MouseGrid& g() { return *grid; }

    // Shown, everything that showing armed run, painted; the log starts afresh.
    void show()
    {
        window.show();
        processEventsUntil([this] { return grid->isOpen && grid->lastWidth > 0; });
        settle();
        log.clear();
    }
    // Time passes: the deferred Change, the refresh pass and its paint.
    void settle(int milliseconds = 20)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
        clock.advance(5);
        QCoreApplication::processEvents();
    }
    // A point of the cell in view pixels: its centre, or (dx, dy) from its top-left corner.
    QPoint at(int row, int column, int dx = -1, int dy = -1)
    {
        const TarvoGeometry::DoubleRect r = grid->Calculate_RectFromCell(row, column, false, true);
        return QPoint(int(r.left()) + (dx < 0 ? int(r.width()) / 2 : dx),
            int(r.top()) + (dy < 0 ? int(r.height()) / 2 : dy));
    }

    void press(QPoint p, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(grid, Qt::LeftButton, keys, p);
    }
    void drag(QPoint p) { QTest::mouseMove(grid, p); }
    void release(QPoint p, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseRelease(grid, Qt::LeftButton, keys, p);
    }
    void click(QPoint p, Qt::KeyboardModifiers keys = {})
    {
        press(p, keys);
        release(p, keys);
    }
    // Whether the last press was claimed by the scrolling layer (its drags and release come to it).
    bool claimed() { return grid->routingState.MouseDownScrolling; }

    // The selected rows, or in cell-selection mode the selected cells as "row:column", ascending.
    std::string selection()
    {
        QStringList items;
        if (grid->settings.mCellSelectionMode) {
            QList<Pair> cells = ds().SelectedCells();
            std::sort(cells.begin(), cells.end(), [](const Pair& a, const Pair& b) {
                return std::tie(a.Left, a.Right) < std::tie(b.Left, b.Right);
            });
            for (const Pair& c : cells)
                items << QStringLiteral("%1:%2").arg(c.Left).arg(c.Right);
        } else {
            for (const int row : ds().SelectedRows(false))
                items << QString::number(row);
        }
        return items.join(QLatin1Char(' ')).toStdString();
    }
    std::string focus()
    {
        const std::optional<Pair> f = grid->FocusedCell();
        return f ? QStringLiteral("%1:%2").arg(f->Left).arg(f->Right).toStdString() : "none";
    }
    // The log as one line, entries apart by ", ".
    std::string events() const { return log.join(QStringLiteral(", ")).toStdString(); }

    FakeClock clock;
    DesktopWindow window;
    QPointer<MouseGrid> grid;
    QStringList log;

private:
    // The host's view of the input: every event the engine raises on the way, in order.
    void listen()
    {
        MouseGrid& e = *grid;
        const auto note = [this](const QString& entry) { log << entry; };
        e.CellGotFocus = [note](int r, int c) { note(QStringLiteral("CellGotFocus %1 %2").arg(r).arg(c)); };
        e.CellLostFocus = [note](int r, int c) { note(QStringLiteral("CellLostFocus %1 %2").arg(r).arg(c)); };
        e.SelectionChanged = [note] { note(QStringLiteral("SelectionChanged")); };
        e.Change = [note] { note(QStringLiteral("Change")); };
        e.CellCheckboxAction = [note](int r, int c, bool v) {
            note(QStringLiteral("CellCheckboxAction %1 %2 %3").arg(r).arg(c).arg(v));
        };
        e.CellAction = [note](int r, int c) { note(QStringLiteral("CellAction %1 %2").arg(r).arg(c)); };
        e.ExpandRow = [note](int r) { note(QStringLiteral("ExpandRow %1").arg(r)); };
        e.CollapseRow = [note](int r) { note(QStringLiteral("CollapseRow %1").arg(r)); };
        e.CellMouseDrag = [note](int r, int c, int x, int y) {
            note(QStringLiteral("CellMouseDrag %1 %2 %3 %4").arg(r).arg(c).arg(x).arg(y));
        };
    }
};
