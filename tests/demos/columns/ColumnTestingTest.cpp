// The column-width window: its warning as a table of the four inputs, then the window used as a person
// uses it, by mouse and keys: the opening state, the check-box rows, the width and minimum-width lists
// with their presets and bad input, the popups and boxes, the zoom slider, "Zoom with resize", heading
// clicks and the wheel.
#include "ColumnTesting.h"
#include "TestSupport.h"

#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopSlider.h"
#include "DesktopTextField.h"
#include "ListColumn.h"
#include "Tabulon.h"
#include "Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using TarvoTabulon::Tabulon;

namespace {
const QString kNone;
const QString kPush = QStringLiteral("Using an automatic resizing mode with push mode is not supported");
const QString kUnderflow = QStringLiteral("Using Push resizing mode without AllowsUnderflow is not supported");
const QString kShares = QStringLiteral("Using an automatic resizing mode with % or * widths is not supported");

// User resizing 0 Share, 1 Push; resizing 0 None, 1-3 the automatic modes. The last warning that holds
// wins: underflow over push, shares over both.
TEST(ColumnSettingsWarning, TheLastOfThreeThatHolds)
{
    const struct {
        int user, resizing;
        bool underflow;
        const char* widths;
        const QString& warning;
    } cases[] = {
        { 0, 0, false, "100,150,200,250,300", kNone },
        { 0, 0, false, "*,*,*,*,*", kNone },
        { 0, 0, true, "10%,15%", kNone },
        { 0, 1, false, "100,150", kNone },
        { 0, 1, false, "10%,15%,20%,25%,30%", kShares },
        { 0, 2, true, "100,*", kShares },
        { 0, 3, false, "abc", kNone },
        { 1, 0, false, "100,150", kUnderflow },
        { 1, 0, false, "*,*", kUnderflow },
        { 1, 0, true, "100,150", kNone },
        { 1, 0, true, "*,10%", kNone },
        { 1, 1, false, "100,150", kUnderflow },
        { 1, 3, true, "100,150", kPush },
        { 1, 2, true, "20,30%", kShares },
        { 1, 2, false, "*", kShares },
        { 1, 1, true, "", kPush },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColumnTesting::settingsWarning(c.user, c.resizing, c.underflow, QString::fromLatin1(c.widths)),
            c.warning)
            << c.user << " " << c.resizing << " " << c.underflow << " " << c.widths;
    }
}

QStringList widthExpressions(Tabulon& grid)
{
    QStringList expressions;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        expressions << grid.ColumnAttributesAt(c)->WidthExpression;
    return expressions;
}

QStringList minimumExpressions(Tabulon& grid)
{
    QStringList expressions;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        expressions << grid.ColumnAttributesAt(c)->MinWidthExpression;
    return expressions;
}

QList<bool> hiddenColumns(Tabulon& grid)
{
    QList<bool> hidden;
    for (int c = 0; c < 5; ++c)
        hidden << grid.ColumnAttributesAt(c)->Hidden;
    return hidden;
}

// Counts the pixels of a picture darker than mid-grey inside a rectangle: text drawn there.
int inkIn(const QImage& picture, QRect area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(picture.pixel(x, y)) < 100;
    }
    return ink;
}

struct ColumnTestingWindow : ::testing::Test {
    ColumnTestingWindow()
    {
        window = new ColumnTesting;
        window->Show();
        processEventsUntil([this] { return grid().isOpen && !window->TextField2->Text().isEmpty(); });
        settle();
    }
    ~ColumnTestingWindow() override { delete window.data(); }

    Tabulon& grid() { return *window->Tabulon1; }
    void settle(int milliseconds = 30)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
        clock.advance(5);
        QCoreApplication::processEvents();
    }
    // The middle of the check box drawn in a cell, in the grid's coordinates.
    QPoint box(int row, int column)
    {
        const auto bounds = grid().iCellCheckboxBoundsAt(row, column);
        EXPECT_TRUE(bounds) << "no box in " << row << "," << column;
        if (!bounds)
            return {};
        const auto cell = grid().Calculate_RectFromCell(row, column, false, true);
        const double zoom = grid().Zoom();
        return QPoint(int(cell.left() + (bounds->Left() + 4) * zoom),
            int(cell.top() + (bounds->Top() + bounds->Height() / 2) * zoom));
    }
    void click(QWidget* widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        settle();
    }
    void clickBox(int row, int column) { click(&grid(), box(row, column)); }
    void press(DesktopButton* button) { click(button->findChild<QPushButton*>()); }
    void tick(DesktopCheckBox* box) { click(box->findChild<QCheckBox*>()); }
    // Moves a popup to the next item with the Down key, as a person does with the popup focused.
    void nextItem(DesktopPopupMenu* popup)
    {
        QComboBox* combo = popup->findChild<QComboBox*>();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        settle();
    }
    // Replaces a field's text keystroke by keystroke.
    void type(DesktopTextField* field, const QString& text)
    {
        QLineEdit* edit = field->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }
    void resizeWindow(int width, int height = 652)
    {
        window->Width(width);
        window->Height(height);
        settle();
    }

    FakeClock clock;
    QPointer<ColumnTesting> window;
    ExceptionReports reports;
};
} // namespace

TEST_F(ColumnTestingWindow, OpensWithFiveRowsOfTheColumnsSettings)
{
    Tabulon& g = grid();
    QStringList headings;
    for (int c = 0; c < g.ColumnCount(); ++c)
        headings << g.HeaderAt(c);
    EXPECT_EQ(headings, QStringList({ "colA", "colB", "colC", "colD", "ColE" }));
    ASSERT_EQ(g.RowCount(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(g.CellCheckBoxValueAt(0, c));
        EXPECT_TRUE(g.CellCheckBoxValueAt(1, c));
        EXPECT_FALSE(g.CellCheckBoxValueAt(2, c));
        EXPECT_EQ(g.CellTypeAt(2, c), Tabulon::CellTypes::CheckBox);
        EXPECT_EQ(g.CellTextAt(4, c), QStringLiteral(" "));
    }
    EXPECT_EQ(g.CellTextAt(1, 3), QStringLiteral("UserResizable"));
    EXPECT_EQ(g.ColumnWidths(), QStringLiteral("100,150,200,250,300"));
    EXPECT_EQ(g.ColumnAttributesAt(2)->WidthActual, 200);
    EXPECT_EQ(window->TextField2->Text(), QStringLiteral("50,50,50,50,50"));
    EXPECT_EQ(window->TextField1->Text(), QString());
    EXPECT_EQ(window->Label5->Text(), QString());
    EXPECT_EQ(window->Label7->Text(), QStringLiteral("100%"));
    EXPECT_EQ(window->Slider1->Value(), 100);
    EXPECT_DOUBLE_EQ(g.Zoom(), 1);
    EXPECT_EQ(window->ResizingStylePopupMenu->SelectedRowIndex(), 0);
    EXPECT_EQ(window->UserResizingStylePopupMenu->SelectedRowIndex(), 0);
    EXPECT_FALSE(window->OverflowCheckBox->Value());
    EXPECT_TRUE(g.AllowsOverflow()) << "the overflow box opens out of step with the grid";
    EXPECT_FALSE(g.AllowsUnderflow());

    // Rows 3 and 4 are drawn by the window: a width and an expression in each cell, where the grid alone
    // would draw a space.
    const QImage picture = keepTestImage(g.grab().toImage());
    const qreal ratio = picture.devicePixelRatio();
    for (int row : { 3, 4 }) {
        for (int c = 0; c < 3; ++c) {
            const auto r = g.Calculate_RectFromCell(row, c, false, true);
            const QRect cell(int(r.left() * ratio) + 2, int(r.top() * ratio) + 2, int(r.width() * ratio) - 4,
                int(r.height() * ratio) - 4);
            EXPECT_GT(inkIn(picture, cell), 10) << row << "," << c;
        }
    }
    keepTestImage(window->grab().toImage());
}

// Rows 0 and 1 follow their boxes both ways; a box of row 2 hides its column whichever way it turns,
// until "Set Widths" shows every column again and leaves the boxes as they are.
TEST_F(ColumnTestingWindow, TheBoxRowsSwitchTheColumnsSettings)
{
    Tabulon& g = grid();
    clickBox(0, 1);
    EXPECT_FALSE(g.ColumnAttributesAt(1)->AutoResizable);
    clickBox(0, 1);
    EXPECT_TRUE(g.ColumnAttributesAt(1)->AutoResizable);
    clickBox(1, 3);
    EXPECT_FALSE(g.ColumnAttributesAt(3)->UserResizable);
    EXPECT_TRUE(g.ColumnAttributesAt(1)->UserResizable);

    const int headingHeight = g.iHeadingHeight();
    clickBox(2, 2);
    EXPECT_TRUE(g.CellCheckBoxValueAt(2, 2));
    EXPECT_EQ(g.iHeadingHeight(), headingHeight) << "the hidden column's heading is not measured";
    EXPECT_EQ(hiddenColumns(g), QList<bool>({ false, false, true, false, false }));
    keepTestImage(window->grab().toImage());

    type(window->TextField1, QStringLiteral("100,100,100,100,100"));
    press(window->PushButton6);
    EXPECT_EQ(hiddenColumns(g), QList<bool>({ false, false, false, false, false }));
    EXPECT_TRUE(g.CellCheckBoxValueAt(2, 2)) << "the box stays on while its column shows";
    EXPECT_EQ(g.ColumnWidths(), QStringLiteral("100,100,100,100,100"));

    clickBox(2, 2);
    EXPECT_FALSE(g.CellCheckBoxValueAt(2, 2));
    EXPECT_EQ(hiddenColumns(g), QList<bool>({ false, false, true, false, false })) << "turned off, it hides too";
}

// The same boxes at zoom 2, reached by "Zoom with resize" on a window widened to a grid of 1360 points.
TEST_F(ColumnTestingWindow, ZoomFollowsTheGridsWidthWhileItsBoxIsOn)
{
    Tabulon& g = grid();
    resizeWindow(1060);
    EXPECT_EQ(g.Width(), 1020);
    EXPECT_DOUBLE_EQ(g.Zoom(), 1) << "the box is off";

    resizeWindow(720);
    tick(window->ZoomResizeCheckbox);
    EXPECT_DOUBLE_EQ(g.Zoom(), 1) << "turning it on changes nothing until the next resize";
    resizeWindow(1060);
    EXPECT_DOUBLE_EQ(g.Zoom(), 1.5);
    resizeWindow(720);
    EXPECT_DOUBLE_EQ(g.Zoom(), 1);
    resizeWindow(1400);
    EXPECT_DOUBLE_EQ(g.Zoom(), 2);
    EXPECT_EQ(window->Label7->Text(), QStringLiteral("100%")) << "the slider does not follow";

    clickBox(0, 2);
    EXPECT_FALSE(g.ColumnAttributesAt(2)->AutoResizable);
    clickBox(2, 0);
    EXPECT_TRUE(g.ColumnAttributesAt(0)->Hidden);
    keepTestImage(window->grab().toImage());

    tick(window->ZoomResizeCheckbox);
    resizeWindow(720);
    EXPECT_DOUBLE_EQ(g.Zoom(), 2) << "off again, the zoom stays";
}

// Keys on the slider: Home straight to 0 (the grid's floor), then page and line steps up to 50.
TEST_F(ColumnTestingWindow, TheSliderSetsTheZoom)
{
    QSlider* slider = window->Slider1->findChild<QSlider*>();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    settle();
    EXPECT_EQ(window->Label7->Text(), QStringLiteral("0%"));
    EXPECT_DOUBLE_EQ(grid().Zoom(), 0.001);

    QTest::keyClick(slider, Qt::Key_PageUp);
    QTest::keyClick(slider, Qt::Key_PageUp);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(slider, Qt::Key_Right);
    settle();
    EXPECT_EQ(window->Label7->Text(), QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(grid().Zoom(), 0.5);
    keepTestImage(window->grab().toImage());

    QTest::keyClick(slider, Qt::Key_Home);
    settle();
    EXPECT_DOUBLE_EQ(grid().Zoom(), 0.001);
    EXPECT_TRUE(reports.reports().isEmpty()) << reports.reports().join('\n').toStdString();
}

// The presets and Return apply the width list as "Set Widths" does; other keys only edit it. A share
// or percentage entry below a column's minimum becomes that minimum too, while the minimum field keeps
// the list it showed.
TEST_F(ColumnTestingWindow, WidthListsArrivePressedTypedOrPreset)
{
    Tabulon& g = grid();
    type(window->TextField1, QStringLiteral("60,70,80,90,95"));
    EXPECT_EQ(g.ColumnWidths(), QStringLiteral("100,150,200,250,300")) << "typing alone applies nothing";
    QTest::keyClick(window->TextField1->findChild<QLineEdit*>(), Qt::Key_Return);
    settle();
    EXPECT_EQ(widthExpressions(g), QStringList({ "60", "70", "80", "90", "95" }));

    press(window->PushButton2);
    EXPECT_EQ(window->TextField1->Text(), QStringLiteral("*,*,*,*,*"));
    EXPECT_EQ(widthExpressions(g), QStringList(5, QStringLiteral("*")));
    EXPECT_EQ(minimumExpressions(g), QStringList(5, QStringLiteral("*")));
    EXPECT_EQ(window->TextField2->Text(), QStringLiteral("50,50,50,50,50"));
    EXPECT_EQ(window->Label5->Text(), kNone) << "no automatic mode";

    nextItem(window->ResizingStylePopupMenu);
    EXPECT_EQ(g.ColumnResizingMode(), Tabulon::ColumnResizingModes::Distributed);
    EXPECT_EQ(window->Label5->Text(), kShares);
    press(window->PushButton3);
    EXPECT_EQ(window->Label5->Text(), kNone);
    int total = 0;
    for (int c = 0; c < 5; ++c)
        total += int(g.ColumnAttributesAt(c)->WidthActual);
    EXPECT_LE(total, g.Width()) << "Distributed fits the columns in";
    press(window->PushButton1);
    EXPECT_EQ(g.ColumnWidths(), QStringLiteral("10%,15%,20%,25%,30%"));
    EXPECT_EQ(window->Label5->Text(), kShares);
    keepTestImage(window->grab().toImage());
}

// The popups and the underflow box tell of the combination they make at once; the overflow box only
// sets the grid.
TEST_F(ColumnTestingWindow, TheWarningFollowsThePopupsAndTheUnderflowBox)
{
    Tabulon& g = grid();
    nextItem(window->UserResizingStylePopupMenu);
    EXPECT_EQ(g.ColumnUserResizingMode(), Tabulon::ColumnUserResizingModes::Push);
    EXPECT_EQ(window->Label5->Text(), kUnderflow);
    nextItem(window->ResizingStylePopupMenu);
    EXPECT_EQ(window->Label5->Text(), kUnderflow) << "underflow wins over push";
    tick(window->UnderflowCheckBox);
    EXPECT_TRUE(g.AllowsUnderflow());
    EXPECT_EQ(window->Label5->Text(), kPush);
    keepTestImage(window->grab().toImage());

    tick(window->OverflowCheckBox);
    EXPECT_TRUE(g.AllowsOverflow());
    tick(window->OverflowCheckBox);
    EXPECT_FALSE(g.AllowsOverflow());
    EXPECT_EQ(window->Label5->Text(), kPush);
    tick(window->mZoomScalesColumnWidthsCheckBox1);
    EXPECT_TRUE(g.ZoomScalesColumnWidths());
}

// Presets and typing in the minimum field apply its list at every keystroke; entries past the fifth
// column have no column and are left out, the first five still applied.
TEST_F(ColumnTestingWindow, TheMinimumListAppliesAsItIsTyped)
{
    Tabulon& g = grid();
    press(window->PushButton5);
    EXPECT_EQ(window->TextField2->Text(), QStringLiteral("20,30,40,20%,20%"));
    EXPECT_EQ(minimumExpressions(g), QStringList({ "20", "30", "40", "20%", "20%" }));
    press(window->PushButton4);
    EXPECT_EQ(minimumExpressions(g), QStringList(5, QStringLiteral("50")));
    EXPECT_EQ(window->TextField1->Text(), QString());
    EXPECT_EQ(window->Label5->Text(), kNone);

    type(window->TextField2, QStringLiteral("60,61,62,63,64,65,"));
    EXPECT_EQ(minimumExpressions(g), QStringList({ "60", "61", "62", "63", "64" }));
    EXPECT_EQ(g.ColumnCount(), 5);
    type(window->TextField2, QStringLiteral("70,,"));
    EXPECT_EQ(minimumExpressions(g), QStringList({ "70", "", "", "63", "64" }));
    EXPECT_TRUE(reports.reports().isEmpty()) << reports.reports().join('\n').toStdString();
}

// Whatever is typed goes to the grid as it stands, and the window goes on working.
TEST_F(ColumnTestingWindow, AnyWidthTextIsTakenAsTyped)
{
    Tabulon& g = grid();
    for (const QString& text : { QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("10%,,*") }) {
        type(window->TextField1, text);
        press(window->PushButton6);
        EXPECT_EQ(g.ColumnCount(), 5) << text.toStdString();
        g.grab();
    }
    EXPECT_EQ(widthExpressions(g), QStringList({ "10%", "*", "*", "*", "*" }));

    type(window->TextField1, QStringLiteral("40,40,40,40,40,40,40,40"));
    QTest::keyClick(window->TextField1->findChild<QLineEdit*>(), Qt::Key_Return);
    settle();
    EXPECT_EQ(g.ColumnCount(), 8) << "the list adds columns";
    EXPECT_NE(g.CellTypeAt(0, 6), Tabulon::CellTypes::CheckBox);
    clickBox(2, 1);
    EXPECT_TRUE(g.ColumnAttributesAt(1)->Hidden);
    press(window->PushButton3);
    EXPECT_FALSE(g.ColumnAttributesAt(1)->Hidden);
    keepTestImage(window->grab().toImage());
    EXPECT_TRUE(reports.reports().isEmpty()) << reports.reports().join('\n').toStdString();
}

// A heading click sorts nothing; the wheel scrolls up and down but never sideways, while the content,
// wider than the grid, can be scrolled sideways by its scroll bar.
TEST_F(ColumnTestingWindow, HeadingClicksAndTheWheel)
{
    Tabulon& g = grid();
    click(&g, QPoint(50, 6));
    EXPECT_EQ(g.SortingColumn(), -1);
    EXPECT_EQ(g.CellTextAt(0, 0), QStringLiteral("AutoResizable"));
    EXPECT_EQ(g.CellTextAt(4, 0), QStringLiteral(" "));

    resizeWindow(720, 500);
    const QPointF at(300, 60);
    auto wheel = [&](QPoint delta) {
        QWheelEvent event(at, g.mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
            false);
        QCoreApplication::sendEvent(&g, &event);
        settle(400);
    };
    wheel(QPoint(-120, 0));
    EXPECT_EQ(g.ScrollPositionX(), 0);
    wheel(QPoint(0, -120));
    EXPECT_GT(g.ScrollPositionY(), 0);
    // A slanting motion moves the grid by its vertical part only.
    const int top = g.ScrollPositionY();
    wheel(QPoint(-60, -120));
    EXPECT_EQ(g.ScrollPositionX(), 0);
    EXPECT_GT(g.ScrollPositionY(), top);
    g.ScrollPositionX(80);
    EXPECT_EQ(g.ScrollPositionX(), 80);
}
