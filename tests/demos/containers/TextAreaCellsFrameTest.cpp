// The demonstration's text-area container drawn into rows lower than its designed height, on a shown grid
// scrolled by the wheel at zooms 1 to 3: each cell's text stands where a whole repaint puts it, whichever
// cell (one line, three lines, a wider spanned cell) was drawn before it.
//
// Run at a device pixel ratio of 2 as well (ctest's demos_containers_dpr2_*).
#include "ControlFixture.h"
#include "ValueContainers.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

enum Columns { Name, Notes, Kind };

// Rows of one line, of a line that wraps and of three lines in turn, every seventh row's note spanning the
// last column too, all of them text-area cells.
struct TextAreaGrid {
    TextAreaGrid(int rowHeight, double zoom)
        : w(360, 220)
    {
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(rowHeight);
        for (const char* heading : { "Name", "Notes", "Kind" })
            g.AddColumn(QString::fromLatin1(heading), QString());
        g.ColumnWidths(QStringLiteral("70,150,90"));
        auto* notes = new TextAreaContainer;
        notes->setParent(&w.window);
        notes->hide();
        g.ColumnAttributesAt(Notes)->CellContainer = notes;
        for (int r = 0; r < 60; ++r) {
            const QString note = r % 3 == 0 ? QStringLiteral("%1").arg(r)
                : r % 3 == 1               ? QStringLiteral("Row %1 TextArea test that wraps").arg(r)
                                           : QStringLiteral("Row %1\nsecond line\nthird line").arg(r);
            g.AddRow(QStringList { QStringLiteral("row %1").arg(r), note, QStringLiteral("kind") });
            if (r % 7 == 3)
                g.CellColumnSpanAt(r, Notes, 2);
        }
        w.settle();
        QTest::mouseMove(w.window.windowHandle(), QPoint(-10, -10));
        g.Zoom(zoom);
        w.passAll();
    }
    // Wheel notches down over the Name column, until the view is scrolled at least by pixels.
    void wheelDown(double pixels)
    {
        const QPointF at(20, g.height() / 2.0);
        const double from = g.ScrollPositionY();
        for (int i = 0; i < 100 && g.ScrollPositionY() < from + pixels; ++i) {
            QWheelEvent event(at, g.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&g, &event);
            w.passAll();
        }
    }

    GridWindow w;
    Tabulon& g = *w.grid;
};

// Rows of 11 to 23 points at zooms 1, 2 and 3, scrolled down by the wheel: the screen shows what a whole
// repaint draws, after each notch.
TEST(TextAreaCellsFrame, LowRowsDrawTheirTextAsAWholeRepaint)
{
    const struct {
        int rowHeight;
        double zoom;
    } cases[] = { { 23, 1 }, { 20, 1 }, { 17, 1 }, { 14, 1 }, { 11, 1 }, { 20, 2 }, { 11, 2 }, { 16, 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.rowHeight << " high at zoom " << c.zoom);
        TextAreaGrid t(c.rowHeight, c.zoom);
        EXPECT_EQ(pixelsDiffer(keepTestImage(gridOnScreen(t.w)), gridRepainted(t.w)), "") << "as opened";
        for (int step = 1; step <= 3; ++step) {
            t.wheelDown(100);
            EXPECT_EQ(pixelsDiffer(keepTestImage(gridOnScreen(t.w)), gridRepainted(t.w)), "")
                << "scrolled to " << t.g.ScrollPositionY();
        }
    }
}

} // namespace
