/*
 * Checks the main demonstration window as a user meets it: the grid's columns and data, the
 * inspector beside it, the layout on resizing, the status labels and the place of the footer rows.
 * The fixture has already shown the window, waited for the grid to open and run 200 ms of fake
 * time before a test body starts. From there time moves only through pass(), which advances the
 * clock and delivers pending events, so a change that depends on a timer or a layout is checked
 * after it. The grid's data is partly random, so those cells are checked against ranges and not
 * exact values.
 */
#include "DemoFixture.h"
#include "DesktopCanvas.h"
#include "ListColumn.h"
#include "PropertyGrid.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QScrollBar>

using Types = Tabulon::CellTypes;

TEST_F(DemoTest, TheGridOpensWithTypedColumnsAndAHundredRows)
{
    Tabulon& g = grid();
    ASSERT_EQ(g.ColumnCount(), 6);
    const QStringList headings { "Check", "Progress", "Popup", "Doubles", "DateTime", "Color" };
    const Types types[] { Types::CheckBox, Types::Progress, Types::PopupMenu, Types::Editable,
        Types::DateChooser, Types::Editable };
    // The two arrays run in parallel, indexed by column.
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g.HeaderAt(c), headings[c]);
        EXPECT_EQ(g.ColumnTypeAt(c), types[c]) << c;
    }
    EXPECT_EQ(g.ColumnAttributesAt(3)->CueText, "Enter Decimal Value");
    EXPECT_EQ(g.ColumnAttributesAt(2)->HeadingAlignment, Tabulon::Alignments::Center);
    EXPECT_EQ(g.ColumnAttributesAt(0)->MaxWidthExpression, "200");
    EXPECT_EQ(rows(), 100);
    EXPECT_EQ(g.LockedRowCount(), 2);
    EXPECT_EQ(g.LockedColumnCount(), 2);
    EXPECT_EQ(g.FooterRowCount(), 2);
    EXPECT_EQ(g.SortColumn(), -1);
    EXPECT_TRUE(g.AllowResizableColumns()) << "the user may drag the column edges";
    EXPECT_EQ(g.DefaultRowHeight(), 18);
    EXPECT_EQ(g.RowHeightAt(50), 18);
    for (int row = 0; row < 100; ++row)
        EXPECT_EQ(g.RowExpandableAt(row), row >= 5 && row <= 10) << row;
    // The popup column holds 0, 1 or 2 though it offers four options.
    for (int row = 0; row < 100; ++row) {
        // Column 0 holds the row's own number, which ties a value to the row it was created in.
        EXPECT_EQ(g.CellValueAt(row, 0, {}), row);
        const int choice = g.CellValueAt(row, 2, {}).toInt();
        EXPECT_TRUE(choice >= 0 && choice <= 2);
        const double progress = g.CellValueAt(row, 1, {}).toDouble();
        EXPECT_TRUE(progress >= 0 && progress < 1);
        const QDateTime date = g.CellValueAt(row, 4, {}).toDateTime();
        // secsTo is positive for a date in the past, so this limits how far back a date may lie,
        // to about eleven and a half days.
        EXPECT_LE(date.secsTo(QDateTime::currentDateTime()), 1000001);
        EXPECT_TRUE(g.CellValueAt(row, 5, {}).canConvert<Color>());
    }
    EXPECT_FALSE(window->PushButton9->Enabled());
    EXPECT_TRUE(window->PushButton10->Enabled()); // made usable by its Opening
    EXPECT_EQ(window->RowCountPopup->RowCount(), 6);
    EXPECT_EQ(window->RowCountPopup->RowValueAt(4), QString());
    // The inspector at the right lists the grid's properties in its twelve groups.
    EXPECT_EQ(window->TabulonInspectorSubclass1->target(), &g);
    EXPECT_EQ(window->TabulonInspectorSubclass1->PropDict().size(), 12);
}

// The inspector takes the grid's designer settings but for those it names; its own set-up then gives it
// its columns.
TEST_F(DemoTest, TheInspectorSharesTheGridsSettingsButForItsOwn)
{
    Tabulon& g = grid();
    // The inspector is itself a Tabulon, so its settings are read through the same getters as the
    // grid's.
    Tabulon& inspector = *window->TabulonInspectorSubclass1;
    EXPECT_EQ(inspector.LockedRowCount(), 0);
    EXPECT_EQ(inspector.FooterRowCount(), 0);
    EXPECT_EQ(inspector.RowSelectionType(), Tabulon::RowSelectionTypes::Multiple);
    EXPECT_FALSE(inspector.RequiresSelection());
    EXPECT_EQ(inspector.CellPadding(), 5);
    EXPECT_TRUE(inspector.GroupHeadingBold());
    // The grid is read as well, to show that the bold headings are the inspector's own and not a
    // shared setting.
    EXPECT_FALSE(g.GroupHeadingBold());
    EXPECT_EQ(inspector.MinZoom, 0.25);
    // Shared.
    for (Tabulon* t : { &g, &inspector }) {
        EXPECT_EQ(t->MaxZoom, 2.0);
        EXPECT_TRUE(t->AllowsOverflow());
        EXPECT_TRUE(t->AccessColumnsByInsertionOrder());
        EXPECT_EQ(t->AnimationDuration(), 0.5);
    }
}

TEST_F(DemoTest, ResizingTheWindowStretchesTheGridAndMovesTheToolbar)
{
    // The places are taken before the resize and compared by difference, so the test does not
    // depend on the window's initial size.
    const QRect grid0 = grid().geometry();
    const QRect options0 = window->OptionWindow->geometry();
    const QRect inspector0 = window->TabulonInspectorSubclass1->geometry();
    const QRect bar0 = window->Rectangle1->geometry();
    window->Width(window->Width() + 100);
    window->Height(window->Height() + 50);
    pass();
    // adjusted() adds to the left, top, right and bottom edges in that order. The grid grows by
    // 100 and 50; the inspector, with 100 on both its left and right edges, moves right at the
    // same width and only grows taller.
    EXPECT_EQ(grid().geometry(), grid0.adjusted(0, 0, 100, 50));
    EXPECT_EQ(window->OptionWindow->geometry(), options0.adjusted(0, 0, 0, 50));
    EXPECT_EQ(window->TabulonInspectorSubclass1->geometry(), inspector0.adjusted(100, 0, 100, 50));
    EXPECT_EQ(window->Rectangle1->geometry(), bar0.translated(0, 50));
}

TEST_F(DemoTest, TheStatusLabelsShowTheLastPaintEverySecond)
{
    grid().LastFrameDuration = 12345;
    grid().FPS = 42;
    // A full second of fake time makes the labels' update due. The duration is in microseconds:
    // 12345 is 0.012345 seconds, shown to four decimals as ".0123".
    pass(1000);
    EXPECT_EQ(window->Label1->Text(), ".0123 sec render"); // the mask shows no insignificant zero
    EXPECT_EQ(window->FPS->Text(), "42fps to screen");
    // Before a frame is measured the mask would show a lone "."; a frame too short for it shows 0.
    for (const auto& [duration, text] :
        { std::pair { 0.0, "\u2013 sec render" }, std::pair { 20.0, "0 sec render" } }) {
        // 20 microseconds are 0.00002 seconds, which four decimals cannot show, hence "0"; a
        // duration of exactly 0 means no frame has been measured and shows a dash.
        grid().LastFrameDuration = duration;
        pass(1000);
        EXPECT_EQ(window->Label1->Text(), QString::fromUtf8(text));
    }
}

TEST_F(DemoTest, TheWindowLooksRightAtItsDesignedSize)
{
    window->Width(1233);
    window->Height(822);
    pass(1000);
    const QImage image = keepTestImage(window->grab().toImage());
    // The picture is in device pixels while the window's width is in logical ones: at a ratio of 2
    // it is 2466 wide.
    EXPECT_EQ(image.width(), 1233 * image.devicePixelRatio());
}

// The native horizontal bar lies over the grid's bottom edge: the footer rows stand above it, whole.
TEST_F(DemoTest, TheFooterRowsStandAboveTheHorizontalScrollBar)
{
    // At this size the columns do not fit the grid's width, which is what makes the horizontal bar
    // appear.
    window->Width(1233);
    window->Height(822);
    pass(1000);
    const QScrollBar* bar = nullptr;
    // The search takes in every scroll bar below the grid, so orientation and visibility pick out
    // the one that matters.
    for (const QScrollBar* child : grid().findChildren<QScrollBar*>()) {
        if (child->orientation() == Qt::Horizontal && child->isVisible())
            bar = child;
    }
    ASSERT_TRUE(bar) << "the columns are wider than the grid";
    ASSERT_EQ(grid().FooterRowCount(), 2);
    // Footer rows are the last of the grid's ordinary rows: with 100 rows and two footers they are
    // rows 98 and 99, and the bottom edge of 99 may not pass the top of the bar.
    const Rect last = grid().ViewRectFromCell(rows() - 1, 0);
    EXPECT_LE(last.Top() + last.Height(), bar->geometry().top());
    // And the last body row, scrolled to the end, above the footer rows.
    grid().ScrollPositionY(1e9);
    pass();
    // Row 97 is the last one that scrolls. Its bottom edge may touch the top of row 98, the first
    // footer row, but not run beneath it.
    const Rect body = grid().ViewRectFromCell(rows() - 3, 0);
    EXPECT_LE(body.Top() + body.Height(), grid().ViewRectFromCell(rows() - 2, 0).Top());
}
