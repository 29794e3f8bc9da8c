// Shared by the input tests: a shown grid (offscreen) that real key and mouse events reach, with a
// heading 20 high over five columns 60 wide and rows 20 high, its time driven by a FakeClock. The window
// is 40 pixels wider and higher than the grid, so that the pointer can leave the grid. Mouse events go
// to the window as the platform delivers them: Qt finds the grid under the pointer and sends it the
// enter, leave and double-click events it makes of them.
#pragma once

#include "EngineFixture.h"
#include "ListColumn.h"

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWindow>
#include <cmath>

struct InputGrid {
    explicit InputGrid(int rows = 40, int width = 400, int height = 240)
        : w(width, height)
        , g(*w.grid)
    {
        g.iDefaultRowHeight(20);
        g.iHasHeading(true);
        g.iHeadingHeight(20);
        g.settings.mAllowsUnderflow = true;
        g.settings.mAllowsOverflow = true;
        tbDataSource& ds = *g.iDataSource;
        ds.ColumnCount(5);
        for (int c = 0; c < 5; ++c) {
            ds.Column(c)->MinWidthExpression = QStringLiteral("0");
            ds.Column(c)->WidthExpression = QStringLiteral("60");
            ds.Column(c)->Heading = QString(QChar(u'A' + c));
        }
        for (int r = 0; r < rows; ++r)
            ds.AddRow(QStringLiteral("r%1").arg(r));
        w.view.window.resize(width + 40, height + 40);
        // Keys the grid leaves travel on to the window.
        w.view.window.KeyDown = [this](const QString&) {
            ++travelled;
            return false;
        };
    }
    // Shown and laid out, with the keyboard focus.
    void show()
    {
        w.settle();
        g.AdjustScrollingLayerSize();
        g.setFocus();
        finish();
    }
    // Runs what the clock holds (scroll animations, the deferred Change, repaints) to its end.
    void finish()
    {
        for (int i = 0; i < 5; ++i) {
            w.clock.advance(1000);
            QCoreApplication::processEvents();
        }
    }
    // A key as the keyboard sends it; True when the grid consumed it (it did not travel on).
    bool key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const int before = travelled;
        QTest::keyClick(&g, k, modifiers);
        return travelled == before;
    }
    // The pointer moves with no button held to a point of the grid (view pixels).
    void hover(QPoint at) { QTest::mouseMove(window(), inWindow(at)); }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window(), button, Qt::NoModifier, inWindow(at));
    }
    void doubleClick(QPoint at) { QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, inWindow(at)); }
    QWindow* window() { return w.view.window.windowHandle(); }
    QPoint inWindow(QPoint at) { return g.mapTo(&w.view.window, at); }
    // The middle of a cell (display column) in view pixels.
    QPoint cellCenter(int row, int column)
    {
        const TarvoGeometry::DoubleRect r = g.Calculate_RectFromCell(row, column, false, true);
        return QPoint(int(std::floor(r.left() + r.width() / 2)), int(std::floor(r.top() + r.height() / 2)));
    }

    GridWindow w;
    ProbeGrid& g;
    int travelled = 0;
};
