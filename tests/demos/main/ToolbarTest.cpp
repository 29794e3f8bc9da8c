/*
 * Exercises the toolbar from the outside: a test sets the window's fields, presses a button and
 * compares the grid's cells, sizes, columns or pictures with what the button should leave. Tables
 * of cases cover filling cells and parsing the widths text. Other tests follow a value through two
 * steps, such as widths read after a reorder and written back, or a grid saved as XML and
 * reloaded. The last ones look at windows and pixels, so they let time pass before they grab an
 * image.
 */
#include "DemoFixture.h"
#include "DesktopTextField.h"
#include "ListColumn.h"
#include "MessageBox.h"
#include "PDF_Save_Example_Window.h"
#include "Picture.h"
#include "SharedWindow.h"
#include "printDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>

namespace {
// These are the expressions as stored, such as "50%" or "2*", not the laid-out pixel widths.
QStringList widthExpressions(Tabulon& g)
{
    QStringList widths;
    for (int c = 0; c < g.ColumnCount(); ++c)
        widths << g.ColumnAttributesAt(c)->WidthExpression;
    return widths;
}
} // namespace

TEST_F(DemoTest, SetCellsFillsTheTableAColumnOrARow)
{
    // Method 0 writes the whole table and sets its size to the count plus one row, so 1000 rows
    // shrink to 101 and a count of 0 leaves 1. Methods 1 and 2 write only column 0 or row 0 and
    // keep the number of rows, even when there are none.
    struct Case {
        int method, rowsBefore, count, rowsAfter;
        bool rowZeroOnly, columnZeroOnly;
    } cases[] = {
        { 0, 100, 100, 101, false, false },
        { 0, 1000, 100, 101, false, false },
        { 0, 100, 0, 1, false, false },
        { 1, 50, 100, 50, false, true },
        { 2, 100, 100, 100, true, false },
        { 2, 0, 100, 0, true, false },
    };
    for (const Case& c : cases) {
        window->PushButton4->Press();
        window->AddRows(c.rowsBefore, false);
        window->AddRowMethod->SelectedRowIndex(c.method);
        window->mCount = c.count;
        click(window->PushButton22);
        ASSERT_EQ(rows(), c.rowsAfter) << c.method;
        EXPECT_EQ(grid().ColumnCount(), 6);
        EXPECT_EQ(window->Label8->Text(), "done");
        for (int row = 0; row < rows(); ++row) {
            for (int column = 0; column < 6; ++column) {
                const QVariant value = grid().CellValueAt(row, column, {});
                // A restriction applies only when its flag is set: with both off each cell counts
                // as written, with columnZeroOnly just the cells of column 0.
                const bool written = (!c.rowZeroOnly || row == 0) && (!c.columnZeroOnly || column == 0);
                // The rows were added without data, so a text value marks exactly the cells the
                // button wrote.
                EXPECT_EQ(value.metaType() == QMetaType::fromType<QString>(), written)
                    << c.method << row << column;
                if (written) {
                    EXPECT_LT(value.toString().toDouble(), 1000);
                }
            }
        }
    }
}

TEST_F(DemoTest, CellAttributeButtonsDrawFromTheirRanges)
{
    Tabulon& g = grid();
    click(window->PushButton13); // Set Cell Formats
    click(window->PushButton27); // Random RowHeights
    click(window->PushButton19); // Set Cell Border Sides
    const int last = rows() - 1;
    for (int row = 0; row <= last; ++row) {
        // Together the two checks allow only 20, 26, 32, 38, 44 and 50.
        EXPECT_EQ((g.RowHeightAt(row) - 20) % 6, 0);
        EXPECT_TRUE(g.RowHeightAt(row) >= 20 && g.RowHeightAt(row) <= 50);
        for (int column = 0; column < 6; ++column) {
            const int size = g.CellFontSizeAt(row, column);
            EXPECT_TRUE(size >= 5 && size <= 14) << size;
            EXPECT_TRUE(g.CellBoldAt(row, column) && g.CellItalicAt(row, column));
            for (auto style : { g.CellBorderBottomAt(row, column), g.CellBorderRightAt(row, column) })
                EXPECT_TRUE(qint64(style) >= 2 && qint64(style) <= 6);
            // Bottom and right borders are set throughout, top and left ones only in the last row.
            // Above it those two must still be Default.
            const bool closing = row == last;
            EXPECT_EQ(g.CellBorderTopAt(row, column) != Tabulon::BorderStyles::Default, closing);
            EXPECT_EQ(g.CellBorderLeftAt(row, column) != Tabulon::BorderStyles::Default, closing);
        }
    }
    // Random cell heights never make a cell lower than its row.
    click(window->PushButton8);
    for (int row = 0; row <= last; ++row) {
        for (int column = 0; column < 6; ++column)
            EXPECT_GE(g.CellHeightAt(row, column), g.RowHeightAt(row));
    }
    click(window->PushButton12); // help tags repeat the texts
    EXPECT_EQ(g.CellHelpTagAt(3, 3), g.Cell(3, 3));
}

TEST_F(DemoTest, FittingCopesWithEmptyGridsAndHiddenRows)
{
    Tabulon& g = grid();
    // Rows without columns take the default height.
    g.RowHeightAt(3, 40);
    // Removing index 0 repeatedly works because the remaining columns move down by one each time.
    while (g.ColumnCount() > 0)
        g.RemoveColumnAt(0);
    window->FitCellTextHeights();
    // The height was set to 40 beforehand, so 18 shows that fitting really reset the row.
    EXPECT_EQ(g.RowHeightAt(3), 18);
    // There is nothing to compare here; the call only has to return with no columns to fit.
    window->FitCellTextWidths();

    // Columns without rows, or with every row hidden, take their minimum width.
    for (bool hideAll : { false, true }) {
        window->PushButton4->Press();
        // The columns were removed before each pass, so the grid has just these three.
        for (int c = 0; c < 3; ++c)
            g.AddColumn(QStringLiteral("C%1").arg(c), QString());
        // The first pass leaves the grid without rows. The second adds 20 rows with data, which
        // the next loop hides, so their text must not widen a column.
        window->AddRows(hideAll ? 20 : 0, true);
        for (int row = 0; row < rows(); ++row)
            g.RowHiddenAt(row, true);
        window->FitCellTextWidths();
        for (int c = 0; c < g.ColumnCount(); ++c)
            EXPECT_EQ(g.ColumnAttributesAt(c)->WidthExpression,
                QString::number(g.ColumnAttributesAt(c)->MinWidthActual));
        while (g.ColumnCount() > 0)
            g.RemoveColumnAt(0);
    }
}

TEST_F(DemoTest, FittingWidthsTwiceChangesNothingTheSecondTime)
{
    window->FitCellTextWidths();
    const QStringList first = widthExpressions(grid());
    // The first fit must change the opening widths, or the comparison after the second fit would
    // hold trivially. The second fit then shows that the result does not depend on the widths
    // already set.
    EXPECT_NE(first, QStringList(6, "150"));
    window->FitCellTextWidths();
    EXPECT_EQ(widthExpressions(grid()), first);
    // Every row at least its default height, wrapped text taller.
    window->FitCellTextHeights();
    for (int row = 0; row < rows(); ++row)
        EXPECT_GE(grid().RowHeightAt(row), 18);
}

// "Fit CellTextWidths" leaves every heading room for its name on one line (the progress bars have no
// text to measure), and the widths field shows the widths the fit gave.
TEST_F(DemoTest, FittingWidthsKeepsEveryHeadingOnOneLineAndTheWidthsFieldFollows)
{
    Tabulon& g = grid();
    click(window->fitcelltextwidthcheckbox);
    pass(100);
    const QFontMetrics metrics(QApplication::font());
    for (int c = 0; c < g.ColumnCount(); ++c) {
        const std::shared_ptr<TarvoTabulon::ListColumn> column = g.ColumnAttributesAt(c);
        // The width must be strictly greater than the heading plus the padding on both sides; an
        // exact fit is not accepted.
        EXPECT_GT(column->WidthActual, metrics.horizontalAdvance(column->Heading) + 2 * g.CellPadding())
            << column->Heading->toStdString();
    }
    EXPECT_EQ(window->tfWidths->Text(), g.ColumnWidths());
    EXPECT_EQ(window->tfWidths->Text().split(',').value(1), g.ColumnAttributesAt(1)->WidthExpression);
}

TEST_F(DemoTest, RowPicturesAreTenBlueDiscsMadeOnce)
{
    window->PopulateRowPictures(false);
    ASSERT_EQ(window->rowPics.size(), 10u);
    // With false the pictures are made but not given to the rows; with true, below, they are.
    EXPECT_EQ(grid().RowPictureAt(0), nullptr);
    const std::vector<std::shared_ptr<Picture>> made = window->rowPics;
    window->PopulateRowPictures(true);
    // The vectors hold shared pointers, so equality means the very same pictures, not new ones
    // that look alike.
    EXPECT_EQ(window->rowPics, made);
    for (const auto& disc : made) {
        const QImage image = disc->image();
        const double scale = image.devicePixelRatio();
        // Positions are in points and must be scaled to pixels: at a ratio of 2, point (27, 27) is
        // pixel (54, 54).
        const QColor centre = image.pixelColor(QPoint(27, 27) * scale);
        EXPECT_EQ(centre.alpha(), 255);
        EXPECT_EQ(centre.red(), 0);
        EXPECT_GE(centre.blue(), centre.green());
        EXPECT_EQ(image.pixelColor(QPoint(2, 2) * scale).alpha(), 0); // the margin left and above
    }
    for (int row = 0; row < rows(); ++row)
        EXPECT_NE(grid().RowPictureAt(row), nullptr);
}

TEST_F(DemoTest, TheWidthsTextIsStoredAsThePartsOfTheTextSay)
{
    // Spaces around a part are dropped, and an empty or absent part becomes "*". Parts that make
    // no sensible width, such as "abc" or "-40", are stored as typed.
    struct Case {
        const char* text;
        QStringList widths;
    } cases[] = {
        { "100, 50%,,2*", { "100", "50%", "*", "2*", "*", "*" } },
        { "", { "*", "*", "*", "*", "*", "*" } },
        { "-40,abc,1e12,0,5,6,7", { "-40", "abc", "1e12", "0", "5", "6", "7" } },
    };
    // The order matters: the last case has seven parts and adds a seventh column, which would
    // spoil the six-part expectations if it ran earlier.
    for (const Case& c : cases) {
        window->tfWidths->Text(QString::fromUtf8(c.text));
        window->pbWidths->Press();
        pass();
        EXPECT_EQ(widthExpressions(grid()), c.widths) << c.text;
        // Whatever text is stored, "-40" included, the layout must not turn it into a negative
        // width.
        for (int width : grid().Calculate_ColumnWidths()) // the laid-out pixel widths
            EXPECT_GE(width, 0) << c.text;
    }
    EXPECT_EQ(grid().ColumnCount(), 7);
    EXPECT_EQ(grid().HeaderAt(6), QString());
}

TEST_F(DemoTest, SetWidthsShowsHiddenColumnsAndLowersMinimums)
{
    Tabulon& g = grid();
    g.ColumnAttributesAt(1)->Hidden = true;
    g.ColumnAttributesAt(0)->MinWidthExpression = QStringLiteral("50");
    g.ColumnAttributesAt(1)->MinWidthExpression = QStringLiteral("50");
    g.ColumnAttributesAt(2)->MinWidthExpression = QStringLiteral("5");
    window->tfWidths->Text(QStringLiteral("20,*,50%,*,*,*"));
    window->pbWidths->Press();
    EXPECT_FALSE(g.ColumnAttributesAt(1)->Hidden);
    // The minimum of 50 would have kept the column from becoming 20 wide, so it is lowered to the
    // new width. The minimum of 5 in column 2 is left alone.
    EXPECT_EQ(g.ColumnAttributesAt(0)->MinWidthExpression, "20");
    EXPECT_EQ(g.ColumnAttributesAt(1)->MinWidthExpression, "*");
    EXPECT_EQ(g.ColumnAttributesAt(2)->MinWidthExpression, "5");
}

TEST_F(DemoTest, WidthsReadAfterAReorderGoBackToTheirColumns)
{
    Tabulon& g = grid();
    // Six different widths, so that a width ending up under the wrong heading shows.
    window->tfWidths->Text(QStringLiteral("60,70,80,90,100,110"));
    window->pbWidths->Press();
    QStringList byHeading;
    for (int c = 0; c < 6; ++c)
        byHeading << g.HeaderAt(c) + "=" + g.ColumnAttributesAt(c)->WidthExpression;
    window->tfIndexes->Text(QStringLiteral("1,2,0,3,4,5"));
    window->pbIndexes->Press();
    // The widths are read into the field and then written back unchanged. If reading and writing
    // used different column orders, the pairs of heading and width would no longer match.
    click(window->pbWidthsGet);
    click(window->pbWidths);
    QStringList after;
    for (int c = 0; c < 6; ++c)
        after << g.HeaderAt(c) + "=" + g.ColumnAttributesAt(c)->WidthExpression;
    // Sorting compares the pairs alone, whatever position the columns now have.
    after.sort();
    byHeading.sort();
    EXPECT_EQ(after, byHeading);
}

TEST_F(DemoTest, TheIndexesTextReordersOnlyWhenItNamesEveryColumnOnce)
{
    const QString start = grid().ColumnIndexes();
    // In turn: too few indexes, too many, one repeated so that 5 is absent, and no numbers at all.
    // Each must leave the order as it was.
    for (const char* text : { "0,1,2", "0,1,2,3,4,5,6", "0,0,1,2,3,4", "a,b,c,d,e,f" }) {
        window->tfIndexes->Text(QString::fromUtf8(text));
        window->pbIndexes->Press();
        EXPECT_EQ(grid().ColumnIndexes(), start) << text;
    }
    // Return applies the field; Enter on the keypad does not.
    window->tfIndexes->Text(QStringLiteral("5,4,3,2,1,0"));
    window->tfIndexes->SetFocus();
    // The key goes to the inner line edit, which is the widget that takes the typing.
    QTest::keyClick(window->tfIndexes->findChild<QLineEdit*>(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(grid().ColumnIndexes(), start);
    QTest::keyClick(window->tfIndexes->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_EQ(grid().ColumnIndexes(), "5,4,3,2,1,0");
}

TEST_F(DemoTest, ColumnButtonsAddHeadedColumns)
{
    click(window->PushButton11);
    ASSERT_EQ(grid().ColumnCount(), 106);
    // The heading numbers the added columns from 1, while the field name counts the six that were
    // there before: the hundredth new column is "Col 106".
    EXPECT_EQ(grid().HeaderAt(105), "100");
    EXPECT_EQ(grid().ColumnAttributesAt(105)->FieldName, "Col 106");
    click(window->PushButton21);
    EXPECT_EQ(grid().ColumnCount(), 107);
}

TEST_F(DemoTest, TheXmlRoundTripKeepsHiddenRowsAndTheHierarchy)
{
    Tabulon& g = grid();
    g.RowExpandedAt(5, true);
    // Taken from the row count, since the number of children is not fixed in advance.
    const int children = rows() - 100;
    g.RowHiddenAt(20, true);
    QString shown;
    // Replaces the display of the text, so the generated XML can be examined here.
    window->showLongText = [&](const QString& text) { shown = text; };
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& m) { messages << m; });
    click(window->PushButton6);
    // The sink refers to a local list, so it must be put back before the test ends; a later
    // message would otherwise write to a destroyed object.
    setMessageBoxSink(previous);
    EXPECT_TRUE(shown.contains("TableData"));
    EXPECT_EQ(messages, QStringList { "Reloading from generated XML" });
    EXPECT_EQ(rows(), 100 + children);
    EXPECT_TRUE(g.RowHiddenAt(20));
    EXPECT_EQ(rows() - 100, children);
    // The folder's first child follows it directly, so the reloaded row 6 must name row 5 as its
    // parent.
    EXPECT_EQ(g.RowParentAt(6), 5);
    EXPECT_TRUE(g.RowExpandableAt(5));
}

TEST_F(DemoTest, PrintAndPdfOpenTheirWindowsOnTheGrid)
{
    click(window->PushButton15);
    QPointer<printDialog> print = &sharedWindow<printDialog>();
    EXPECT_TRUE(print->isVisible());
    // Being non-modal, it leaves the toolbar usable, which the second press below relies on.
    EXPECT_FALSE(print->isModal());
    EXPECT_EQ(print->theView(), &grid());
    EXPECT_EQ(print->columnList().size(), 6u);
    // A second press while it is open lists the grid's columns anew.
    click(window->PushButton21);
    click(window->PushButton15);
    // The same window is used again, with seven columns after the one just added.
    EXPECT_EQ(print, &sharedWindow<printDialog>());
    EXPECT_EQ(print->columnList().size(), 7u);
    print->Close();

    // The PDF window blocks the demo until it closes.
    bool seen = false;
    // Queued before the click, because the click does not return until the PDF window closes. The
    // timer fires inside that wait, records what it sees and closes the window; without the close
    // the test would hang.
    QTimer::singleShot(0, [&] {
        auto& pdf = sharedWindow<PDF_Save_Example_Window>();
        seen = pdf.isVisible() && pdf.isModal() && pdf.theView() == &grid();
        pdf.Close();
    });
    click(window->PushButton24);
    EXPECT_TRUE(seen);
}

TEST_F(DemoTest, TheToolbarLooksRightAfterItsButtons)
{
    // A fixed size keeps the sampled point at height 700 inside the window.
    window->Width(1233);
    window->Height(822);
    click(window->PushButton13);
    click(window->PushButton19);
    window->PopulateRowPictures(true);
    click(window->fitcelltextwidthcheckbox);
    pass(1000);
    const QImage image = keepTestImage(window->grab().toImage());
    // The frame of the toolbar: grey, 2 pixels wide, along its left edge.
    const QColor frame = image.pixelColor(QPoint(0, 700) * image.devicePixelRatio());
    EXPECT_LT(std::abs(frame.red() - frame.blue()), 8);
}

// After "Enable Vibracy" the rows are translucent: the rows a wheel scrolls under the locked and the
// footer rows must not show through them, which look as they did before the scroll.
TEST_F(DemoTest, RowsScrolledUnderTheFixedRowsDoNotShowThroughThemWithVibrancy)
{
    Tabulon& g = grid();
    // The comparison takes rows 0 and 1 and the last two as the fixed ones, so it holds only with
    // two of each.
    ASSERT_EQ(g.LockedRowCount(), 2);
    ASSERT_EQ(g.FooterRowCount(), 2);
    click(window->PushButton10);
    pass(500);
    const auto bands = [&] {
        const QImage shot = g.grab().toImage();
        // The strip ends at the last column's right edge or 20 points short of the grid's,
        // whichever comes first, so changes beyond that do not count.
        const int right = int(g.CalculateViewRectForCellAt(0, g.ColumnCount() - 1).Right()) - 1;
        QList<QImage> parts;
        for (const int row : { 0, 1, rows() - 2, rows() - 1 }) {
            const Rect r = g.CalculateViewRectForCellAt(row, 0);
            const qreal ratio = shot.devicePixelRatio();
            parts << shot.copy(QRect(0, int(r.Top() * ratio), int(std::min(right, g.width() - 20) * ratio),
                int(r.Height() * ratio)));
        }
        return std::pair { keepTestImage(shot), parts };
    };
    const auto [before, fixedBefore] = bands();
    // The middle of the grid lies over the scrolling rows, away from the fixed ones.
    const QPoint at(g.width() / 2, g.height() / 2);
    // An angle delta of 120 is one notch of a common mouse wheel; negative values scroll down.
    for (int step = 0; step < 3; ++step) {
        QWheelEvent wheel(QPointF(at), g.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&g, &wheel);
        pass(500);
    }
    pass(1000);
    // Without a real scroll the images would match for no reason, so the test stops here if the
    // grid has not moved.
    ASSERT_GT(g.ScrollPositionY(), 30);
    const auto [after, fixedAfter] = bands();
    keepTestImage(window->grab().toImage());
    // The strips are compared pixel by pixel, so even a faint trace of a row beneath fails.
    for (int i = 0; i < fixedBefore.size(); ++i)
        EXPECT_TRUE(fixedBefore[i] == fixedAfter[i]) << "fixed row " << i;
}
