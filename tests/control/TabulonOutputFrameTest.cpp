// What the screen shows of a grid while its PDF is written: at every turn of the event loop that the output
// lets go by, the grid keeps the picture it showed when the output started (locked rows, a footer row, an
// inset, zoomed and scrolled, in a dark palette that the paper's light look would change), never the window's
// background and never the paper's look, also once the window was resized meanwhile; once the output ends,
// the grid as a whole repaint draws it.
//
// Run at a device pixel ratio of 2 as well (QT_SCALE_FACTOR=2, ctest's control_dpr2_*).
#include "ControlFixture.h"
#include "exchange/PDF_Info_TVK.h"

#include <QPalette>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// A namespace of its own: the control's tests are built as one unit.
namespace outputframe {

TEST(TabulonOutputFrame, TheGridKeepsItsPictureAtEveryTurnOfTheOutput)
{
    GridWindow w(420, 320);
    // A window colour that the grid never draws, where a grid that did not draw would show it.
    w.window.BackgroundColor(Color(0x00FF00FFu));
    w.window.HasBackgroundColor(true);
    Tabulon& g = *w.grid;
    QPalette dark = g.palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 40));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 55));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(35, 35, 35));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    g.setPalette(dark);
    fillGrid(g, 60, 4);
    g.HasHeader(true);
    g.LockedRowCount(2);
    g.FooterRowCount(1);
    g.Inset(6);
    w.settle();
    g.Zoom(1.5);
    w.pass(1000);
    g.ScrollPositionY(400);
    w.pass(200);
    const QImage before = gridOnScreen(w);
    ASSERT_EQ(pixelsDiffer(before, gridRepainted(w)), "") << "the screen before the output";

    const ProgressTurnsEveryStep everyStep;
    int turns = 0, changed = 0;
    std::string first;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        // Halfway, the user makes the window larger: its pixels are made anew.
        if (++turns == 60)
            w.window.resize(w.window.width() + 60, w.window.height() + 40);
        if (const QImage shown = gridOnScreen(w); shown != before && ++changed == 1) {
            first = "turn " + std::to_string(turns) + ": " + pixelsDiffer(shown, before);
            keepTestImage(shown);
        }
    });
    QTemporaryDir folder;
    auto info = std::make_shared<PDF_Info_TVK>();
    info->SinglePage = false;
    turn.start(0);
    ASSERT_TRUE(g.SaveAsPDF(folder.filePath(QStringLiteral("grid.pdf")), info));
    turn.stop();
    ASSERT_GT(turns, 120);
    EXPECT_EQ(changed, 0) << "of " << turns << " turns; " << first;

    w.pass(200);
    EXPECT_EQ(pixelsDiffer(gridOnScreen(w), gridRepainted(w)), "") << "the screen after the output";
}

} // namespace outputframe
