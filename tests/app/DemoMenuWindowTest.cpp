#include "App.h"
#include "AppTestSupport.h"
#include "DemoImages.h"
#include "DemoMenuWindow.h"
#include "DesktopCheckBox.h"
#include "ListColumn.h"
#include "Picture.h"
#include "SharedWindow.h"
#include "Tabulon.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

namespace {
using TarvoTabulon::Tabulon;

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        launcher = &sharedWindow<DemoMenuWindow>();
        launcher->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(launcher, patienceMilliseconds));
        grid = launcher->Tabulon1;
    }
    void TearDown() override { closeAllWindows(); }

    DemoMenuWindow* launcher = nullptr;
    Tabulon* grid = nullptr;
};

TEST_F(LauncherTest, TwoRowsPerDemonstrationWithTheScreenshotSpanningBoth)
{
    const QStringList lines = DemoMenuWindow::kDemonstrations.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 20);
    ASSERT_EQ(grid->RowCount(), 20);
    for (int k = 0; k < 10; ++k) {
        const int t = 2 * k, d = t + 1;
        EXPECT_EQ(grid->RowHeightAt(t), 45) << k;
        EXPECT_EQ(grid->RowHeightAt(d), 150) << k;
        EXPECT_EQ(grid->CellRowSpanAt(t, 0), 2) << k;
        EXPECT_EQ(grid->CellTextAt(t, 1), lines[t]) << k;
        EXPECT_EQ(grid->CellTextAt(d, 1), lines[d]) << k;
        EXPECT_EQ(grid->CellFontSizeAt(t, 1), 20) << k;
        EXPECT_EQ(grid->CellVerticalAlignmentAt(t, 0), Tabulon::Alignments::Top) << k;
        EXPECT_EQ(grid->CellVerticalAlignmentAt(d, 1), Tabulon::Alignments::Top) << k;
        if (k < 9) {
            // The cell keeps a copy of its own.
            const std::shared_ptr<Picture> picture = grid->CellPictureAt(t, 0);
            ASSERT_NE(picture, nullptr) << k;
            EXPECT_EQ(picture->image(), DemoImages::picture(DemoMenuWindow::kScreenshots[k])->image()) << k;
        } else
            EXPECT_EQ(grid->CellPictureAt(t, 0), nullptr) << "the tenth has no screenshot";
    }
    EXPECT_EQ(lines[0], QStringLiteral("Main Demo."));
    EXPECT_EQ(lines[19], QStringLiteral("An example showing the use of Tabulon as a dropdown menu"));
    EXPECT_EQ(grid->ColumnAttributesAt(0)->WidthExpression, QStringLiteral("200"));
    EXPECT_EQ(grid->ColumnAttributesAt(1)->Alignment, Tabulon::Alignments::Center);
}

// The pointer entering any cell of a demonstration lights its four cells; moving between the two rows of
// one keeps it lit, and moving on gives them back the grid's colours.
TEST_F(LauncherTest, HoverLightsTheWholeDemonstration)
{
    const Color highlight = grid->ListHighlightColor();
    const auto lit = [this, highlight](int first) {
        for (int r = first; r <= first + 1; ++r) {
            for (int c = 0; c <= 1; ++c) {
                if (grid->CellBackgroundColorAt(r, c) != highlight)
                    return false;
            }
        }
        return true;
    };
    hoverCell(*grid, 3, 1);
    EXPECT_TRUE(lit(2));
    EXPECT_EQ(grid->CellTextColorAt(2, 1), grid->ListHighlightedTextColor());
    hoverCell(*grid, 2, 1);
    EXPECT_TRUE(lit(2)) << "the title row of the same demonstration";
    hoverCell(*grid, 2, 0);
    EXPECT_TRUE(lit(2)) << "its screenshot";
    hoverCell(*grid, 4, 1);
    EXPECT_FALSE(lit(2));
    EXPECT_EQ(grid->CellBackgroundColorAt(2, 0), Colors::Unset);
    EXPECT_NE(grid->CellTextColorAt(3, 1), grid->ListHighlightedTextColor());
    EXPECT_TRUE(lit(4));
}

// A click anywhere on demonstration k shows window k alone, and selects nothing; a click below the last
// demonstration opens nothing.
TEST_F(LauncherTest, ClickShowsThatDemonstrationOnly)
{
    InjectedWindows injected;
    const struct {
        int row, column;
        const char* shown;
    } cases[] = {
        { 0, 0, "DemoWindow" },
        { 1, 1, "DemoWindow" },
        { 4, 1, "ContainerDemoWindow" },
        { 5, 0, "ContainerDemoWindow" },
        { 19, 1, "FilteredTextField_Demo" },
    };
    for (const auto& c : cases) {
        injected.shown.clear();
        // The row's top at the view's top: the rows below the first few lie out of view.
        grid->ScrollPositionY(0);
        grid->ScrollPositionY(grid->CalculateRectForCellAt(c.row, 1).Top());
        clickCell(*grid, c.row, c.column);
        EXPECT_EQ(injected.shown, QStringList { c.shown }) << c.row;
    }
    EXPECT_EQ(injected.made, 3) << "a second click brings the same window forward";
    EXPECT_EQ(grid->SelectedRowIndex(), -1);

    // Below the last row, in a window tall enough to leave room there.
    injected.shown.clear();
    grid->ScrollPositionY(0);
    launcher->Height(10 * 195 + 100);
    QCoreApplication::processEvents();
    const Rect last = grid->CalculateRectForCellAt(19, 1);
    ASSERT_LT(last.Bottom() + 10, grid->Height()) << "room below the last row";
    QTest::mouseClick(launcher->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        grid->mapTo(launcher, QPoint(int(last.HorizontalCenter()), int(last.Bottom()) + 5)));
    EXPECT_TRUE(injected.shown.isEmpty());
    EXPECT_EQ(grid->SelectedRowIndex(), -1);
}

TEST_F(LauncherTest, ThemeChangeKeepsTheRowsAndLeavesThemClear)
{
    launcher->Tabulon1_ThemeChanged();
    EXPECT_EQ(grid->RowHeightAt(0), 45);
    EXPECT_EQ(grid->RowHeightAt(1), 150);
    EXPECT_FALSE(grid->UsesAlternatingBackgroundColors());
    EXPECT_EQ(grid->ListBackgroundColorA(), Colors::Unset);
}

TEST_F(LauncherTest, DarkModeBoxSwitchesTheApplication)
{
    launcher->CheckBox1->Value(true);
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
    launcher->CheckBox1->Value(false);
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);
}

// Closing the launcher quits: every other window hears the quit in its CancelClosing and closes.
TEST_F(LauncherTest, ClosingTheLauncherQuits)
{
    auto* other = new DesktopWindow;
    QList<bool> heard;
    other->CancelClosing = [&heard](bool quitting) {
        heard << quitting;
        return false;
    };
    other->Show();
    launcher->Close();
    EXPECT_TRUE(launcher->closed());
    ASSERT_TRUE(processEventsUntil([other] { return other->closed(); }));
    EXPECT_EQ(heard, QList<bool> { true });
    delete other;
}

QScrollBar* launcherVerticalBar(Tabulon& grid)
{
    for (QScrollBar* bar : grid.findChildren<QScrollBar*>()) {
        if (bar->orientation() == Qt::Vertical)
            return bar;
    }
    return nullptr;
}

int launcherPixelsThatDiffer(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// Four demonstrations fill the window: the list's scroll bar shows at its place, in a picture of the
// window as on screen, and a wheel turned over it or its knob dragged brings the later ones into view.
TEST_F(LauncherTest, TheScrollBarShowsAndScrollsTheList)
{
    QScrollBar* bar = launcherVerticalBar(*grid);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([bar] { return bar->isVisible() && bar->maximum() > 0; }, patienceMilliseconds));
    const QRect place(bar->mapTo(launcher, QPoint(0, 0)), bar->size());
    ASSERT_TRUE(launcher->rect().contains(place));
    const auto barPicture = [this, place] { return launcher->grab(place).toImage(); };
    const QImage atTop = barPicture();
    bar->hide();
    const QImage without = barPicture();
    bar->show();
    // The knob's outline and face, a sizeable part of the bar's pixels.
    EXPECT_GT(launcherPixelsThatDiffer(atTop, without), place.height()) << "the bar draws nothing";
    keepTestImage(launcher->grab().toImage());

    QWheelEvent wheel(QPointF(bar->width() / 2.0, bar->height() / 2.0),
        QPointF(bar->mapToGlobal(bar->rect().center())), QPoint(), QPoint(0, -4 * 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // Four notches: past the first title row.
    QApplication::sendEvent(bar, &wheel);
    ASSERT_TRUE(QTest::qWaitFor([this] { return grid->ScrollPosition() > 0; }, patienceMilliseconds))
        << "the wheel over the bar";
    EXPECT_NE(launcherPixelsThatDiffer(barPicture(), atTop), 0) << "the knob moved";

    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    option.sliderPosition = option.sliderValue = bar->value();
    const QPoint knob = bar->style()
                            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
                            .center();
    const QPoint end(knob.x(), bar->height() - 1);
    QTest::mousePress(bar, Qt::LeftButton, {}, knob);
    QTest::mouseMove(bar, end);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The list is 1950 points tall, 1165 of them below the first screen: the sixth demonstration's
    // description row or a later one is at the top.
    EXPECT_TRUE(QTest::qWaitFor([this] { return grid->ScrollPosition() >= 10; }, patienceMilliseconds))
        << grid->ScrollPosition();
}
} // namespace
