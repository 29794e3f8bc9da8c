// The container demo window: 101 expandable rows whose first two open with their details, radio and
// embedded rows (107 rows), a container template per column and Nil overrides on the child rows,
// collapsing and expanding anew, "Set BGColors" over every row present, the explanation's paragraphs,
// the print path drawing the containers onto the page, the dark appearance, and a user's pointer and
// clicks on the shown window at zoom 1 and 2.
#include "ContainerDemoWindow.h"
#include "CompoundContainers.h"
#include "TabulonContainer.h"
#include "ValueContainers.h"

#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopTextArea.h"
#include "Convert.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "Timer.h"
#include "VariantConversions.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QPalette>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>
#include <typeinfo>

using TarvoTabulon::Tabulon;

namespace {

struct ContainerDemo : ::testing::Test {
    ContainerDemo()
    {
        window = new ContainerDemoWindow;
        window->random = [this] {
            const double r = generator.generateDouble();
            draws << r;
            return r;
        };
        window->Show();
        processEventsUntil([this] { return grid().isOpen; });
        settle();
    }
    ~ContainerDemo() override { delete window.data(); }
    Tabulon& grid() { return *window->Tabulon2; }
    void settle(int milliseconds = 30)
    {
        for (int i = 0; i < 3; ++i) {
            clock.advance(milliseconds);
            QCoreApplication::processEvents();
        }
    }
    QPoint centre(int row, int column)
    {
        return grid().CalculateViewRectForCellAt(row, column).toQRectF().center().toPoint();
    }
    // A click at (x, y) inside the cell.
    void clickAt(int row, int column, int x, int y)
    {
        const QRect cell = grid().CalculateViewRectForCellAt(row, column).toQRectF().toRect();
        QTest::mouseClick(&grid(), Qt::LeftButton, {}, cell.topLeft() + QPoint(x, y));
        settle();
    }
    template <typename T> bool shows(int row, int column)
    {
        TarvoTabulon::CellContainer* c = grid().CellContainerAt(row, column);
        return c && typeid(*c) == typeid(T);
    }
    QStringList firstCells()
    {
        QStringList texts;
        for (int r = 0; r < grid().RowCount(); ++r)
            texts << grid().Cell(r, 0);
        return texts;
    }

    FakeClock clock;
    QRandomGenerator generator { 76 };
    QList<double> draws;
    QPointer<ContainerDemoWindow> window;
};

TEST_F(ContainerDemo, OpensWithTheFirstTwoRowsExpandedOverATemplatePerColumn)
{
    Tabulon& g = grid();
    EXPECT_EQ(window->Title(), QStringLiteral("More Examples"));
    EXPECT_FALSE(g.LazyRendering());
    ASSERT_EQ(g.RowCount(), 107);
    const QStringList headings { "Label Test", "ComboBox", "Slider", "Buttons", "TextArea", "Popup", "TextField" };
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(g.HeaderAt(c), headings[c]);
    EXPECT_TRUE(g.RowExpandedAt(0));
    EXPECT_TRUE(g.RowExpandedAt(4));
    EXPECT_FALSE(g.RowExpandedAt(3));
    EXPECT_FALSE(g.RowExpandedAt(7));
    EXPECT_EQ(g.Cell(4, 0), QStringLiteral("Row 1 Label test"));
    EXPECT_EQ(g.Cell(8, 0), QStringLiteral("Row 2 Label test"));
    EXPECT_EQ(g.Cell(106, 4), QStringLiteral("Row 100 TextArea test"));

    // Every top-level row: two fresh draws, stored unrounded; nothing in columns 3, 5 and 6.
    ASSERT_GE(draws.size(), 202);
    EXPECT_EQ(g.CellValueAt(8, 1, QVariant()), QVariant(draws[4] * 5));
    EXPECT_EQ(g.CellValueAt(8, 2, QVariant()), QVariant(draws[5] * 100));
    for (int row : { 0, 4, 8, 50, 106 }) {
        for (int column : { 3, 5, 6 })
            EXPECT_FALSE(g.CellValueAt(row, column, QVariant()).isValid()) << row << "," << column;
        EXPECT_TRUE(g.RowExpandableAt(row));
    }

    // The column templates, and the child rows' own containers, spans, heights and Nil overrides.
    EXPECT_TRUE(shows<TextContainer>(0, 0));
    EXPECT_TRUE(shows<ComboContainer>(0, 1));
    EXPECT_TRUE(shows<SliderContainer>(0, 2));
    EXPECT_TRUE(shows<ButtonContainer>(0, 3));
    EXPECT_TRUE(shows<TextAreaContainer>(0, 4));
    EXPECT_TRUE(shows<PopupContainer>(0, 5));
    EXPECT_TRUE(shows<TextFieldContainer>(0, 6));
    EXPECT_TRUE(shows<DetailsContainer>(1, 0));
    EXPECT_EQ(g.CellColumnSpanAt(1, 0), 4);
    EXPECT_EQ(g.CellColumnSpanAt(1, 4), 3);
    EXPECT_TRUE(shows<TextAreaContainer>(1, 4)) << "the details row keeps column 4's template";
    EXPECT_EQ(g.Cell(1, 4), QStringLiteral("<-- That's a 'DetailsContainer'"));
    EXPECT_EQ(g.RowHeightAt(1), 51);
    EXPECT_TRUE(shows<RadioContainer>(2, 0));
    EXPECT_EQ(g.CellContainerAt(2, 2), nullptr) << "Nil hides the column's slider";
    EXPECT_EQ(g.Cell(2, 2), QStringLiteral("<-- That's a 'RadioContainer'"));
    EXPECT_EQ(g.CellColumnSpanAt(2, 0), 2);
    EXPECT_EQ(g.CellColumnSpanAt(2, 2), 5);
    EXPECT_EQ(g.RowHeightAt(2), 40);
    EXPECT_EQ(g.Cell(3, 0), QStringLiteral("Embedded Tabulon"));
    EXPECT_EQ(g.CellColumnSpanAt(3, 0), 7);
    EXPECT_EQ(g.RowHeightAt(3), 35);
    EXPECT_TRUE(g.RowExpandableAt(3));
    EXPECT_FALSE(g.RowExpandableAt(1));
    EXPECT_FALSE(g.RowExpandableAt(2));
    keepTestImage(window->grab().toImage());
}

TEST_F(ContainerDemo, CollapsingDropsTheChildrenAndExpandingMakesThemAnew)
{
    Tabulon& g = grid();
    g.Cell(2, 0, 3); // the radio row's value goes with its row
    g.RowExpandedAt(0, false);
    EXPECT_EQ(g.RowCount(), 104);
    EXPECT_EQ(g.Cell(1, 0), QStringLiteral("Row 1 Label test"));
    g.RowExpandedAt(0, true);
    ASSERT_EQ(g.RowCount(), 107);
    EXPECT_TRUE(shows<DetailsContainer>(1, 0));
    EXPECT_TRUE(shows<RadioContainer>(2, 0));
    EXPECT_FALSE(g.CellValueAt(2, 0, QVariant()).isValid());
    EXPECT_EQ(g.Cell(3, 0), QStringLiteral("Embedded Tabulon"));
    // Expanding every top-level row adds three rows under each.
    for (int r = g.RowCount() - 1; r >= 0; --r) {
        if (g.RowParentAt(r) < 0 && !g.RowExpandedAt(r))
            g.RowExpandedAt(r, true);
    }
    EXPECT_EQ(g.RowCount(), 404);
    EXPECT_EQ(g.RowParentAt(403), 400);
    EXPECT_EQ(g.Cell(403, 0), QStringLiteral("Embedded Tabulon"));
}

TEST_F(ContainerDemo, SetBGColorsGivesEveryCellPresentAHueOfItsOwn)
{
    Tabulon& g = grid();
    const Color uncoloured = g.CellBackgroundColorAt(1, 0);
    const auto coloured = [&] {
        QList<Color> colours;
        for (int i = 0; i < g.RowCount(); ++i) {
            for (int j = 0; j < 7; ++j)
                colours << g.CellBackgroundColorAt(i, j);
        }
        return colours;
    };
    draws.clear();
    QTest::mouseClick(window->PushButton17->findChild<QPushButton*>(), Qt::LeftButton);
    settle();
    const QList<Color> first = coloured();
    ASSERT_EQ(draws.size(), 107 * 7);
    for (int k : { 0, 100, 748 })
        EXPECT_EQ(first[k], Color::HSV(draws[k], 0.5, 1.0)) << k;
    window->PushButton17->Press();
    const QList<Color> second = coloured();
    int changed = 0;
    for (int k = 0; k < first.size(); ++k)
        changed += first[k] != second[k];
    EXPECT_GT(changed, 700);
    keepTestImage(window->grab().toImage());

    // With every row collapsed, the 101 rows alone.
    g.RowExpandedAt(4, false);
    g.RowExpandedAt(0, false);
    ASSERT_EQ(g.RowCount(), 101);
    draws.clear();
    window->PushButton17->Press();
    EXPECT_EQ(draws.size(), 101 * 7);
    // Rows added later have the default background.
    g.RowExpandedAt(0, true);
    EXPECT_EQ(g.CellBackgroundColorAt(1, 0), uncoloured);
}

TEST_F(ContainerDemo, ExplainsCellContainersInTwentyThreeParagraphs)
{
    const QString text = ContainerDemoWindow::helpText();
    EXPECT_TRUE(text.endsWith(QLatin1String("given column width.\r")));
    const QStringList paragraphs = text.chopped(1).split(QStringLiteral("\r\r"));
    // Two empty lines between the 19th and the 20th leave one paragraph starting with a CR.
    ASSERT_EQ(paragraphs.size(), 23);
    EXPECT_EQ(paragraphs[0], QStringLiteral("Using CellContainers with Tabulon"));
    EXPECT_EQ(paragraphs[9].count(QLatin1Char('\r')), 1);
    EXPECT_EQ(paragraphs[11].count(QLatin1Char('\r')), 2);
    EXPECT_TRUE(paragraphs[19].startsWith(QLatin1String("\rYou can set WantsEvents")));
    EXPECT_TRUE(paragraphs[5].contains(QLatin1String("CellContainer.  Next")));
    EXPECT_TRUE(window->TextArea3->ReadOnly());
    EXPECT_EQ(window->TextArea3->Text(), withLineFeeds(text));
}

// A user's clicks on the shown window: a click on the combo cell's check box places the container and
// checks the box, a click on the slider cell's margin passes the slider untouched, and a click on the
// next row's label leaves both. The combo cell then holds the pair, and the slider cell the Integer of
// the Double it showed: a live container writes on leaving, also untouched. The same at zoom 2, where
// the controls keep their size in the larger cells.
TEST_F(ContainerDemo, ClicksWorkTheLiveContainersAtZoomOneAndTwo)
{
    Tabulon& g = grid();
    for (double zoom : { 1.0, 2.0 }) {
        g.Zoom(zoom);
        settle(150);
        const int row = zoom == 1 ? 8 : 9;
        g.ScrollCellIntoView(row, 1);
        settle(400);
        const double slider = g.CellValueAt(row, 2, QVariant()).toDouble();
        QStringList changes;
        g.CellTextChanged = [&](int r, int c) { changes << QStringLiteral("%1,%2").arg(r).arg(c); };
        clickAt(row, 2, 20, 1);
        const int cellWidth = g.CalculateViewRectForCellAt(row, 1).toQRectF().toRect().width();
        const int cellHeight = g.CalculateViewRectForCellAt(row, 1).toQRectF().toRect().height();
        clickAt(row, 1, cellWidth - 4 - 25, cellHeight / 2);
        auto* combo = static_cast<ComboContainer*>(g.liveContainerOf(g.CellContainerAt(row, 1)).data());
        ASSERT_TRUE(combo) << zoom;
        EXPECT_EQ(combo->Row, row);
        EXPECT_NEAR(combo->geometry().height(), 35 * zoom, 1);
        EXPECT_TRUE(combo->CheckBox1()->Value()) << zoom;
        keepTestImage(window->grab().toImage());
        clickAt(row + 1, 0, 100, cellHeight / 2);
        EXPECT_EQ(g.CellValueAt(row, 2, QVariant()), QVariant(int(slider))) << zoom;
        EXPECT_EQ(g.CellValueAt(row, 1, QVariant()), makePair(QString(), true)) << zoom;
        EXPECT_TRUE(changes.contains(QStringLiteral("%1,2").arg(row)));
        EXPECT_TRUE(changes.contains(QStringLiteral("%1,1").arg(row)));
        g.CellTextChanged = [](int, int) {};
    }
}

// The embedded row expands to one row, 150 high, with a nested grid over columns 0 to 2 and the text over
// 3 to 6 (a Nil container hiding the column's buttons); it cannot expand, and collapsing row 0 takes it
// along with the other children.
TEST_F(ContainerDemo, TheEmbeddedRowExpandsToANestedGrid)
{
    Tabulon& g = grid();
    g.RowExpandedAt(3, true);
    ASSERT_EQ(g.RowCount(), 108);
    EXPECT_EQ(g.RowParentAt(4), 3);
    EXPECT_EQ(g.RowHeightAt(4), 150);
    EXPECT_TRUE(shows<TarvoTabulon::TabulonContainer>(4, 0));
    EXPECT_EQ(g.CellColumnSpanAt(4, 0), 3);
    EXPECT_EQ(g.Cell(4, 3), QStringLiteral("<-- That's a 'TabulonContainer'"));
    EXPECT_EQ(g.CellContainerAt(4, 3), nullptr);
    EXPECT_EQ(g.CellColumnSpanAt(4, 3), 4);
    EXPECT_FALSE(g.RowExpandableAt(4));
    EXPECT_EQ(g.Cell(5, 0), QStringLiteral("Row 1 Label test"));
    settle();
    keepTestImage(window->grab().toImage());
    g.RowExpandedAt(0, false);
    EXPECT_EQ(g.RowCount(), 104);
}

// The grid printed through the public control: the containers are drawn onto the page in their cells
// (the slider's groove and handle in the Slider column), and the page shows the details row.
TEST_F(ContainerDemo, PrintsItsContainersOntoThePage)
{
    Tabulon& g = grid();
    Picture page(900, 700);
    page.Graphics().DrawingColor(Colors::White);
    page.Graphics().FillRectangle(0, 0, 900, 700);
    g.Cell(0, 2, 100);
    g.PrintPage(page.Graphics(), 0, {}, {}, true, true, false, 0, 0, 900, 700, 1, 0, 0);
    const QImage printed = keepTestImage(page.image());
    // Rows 0 (35) and the details row (51) under a heading: the slider of row 0 somewhere in its cell.
    int marks = 0;
    for (int x = 375; x < 465; ++x) {
        for (int y = 22; y < 55; ++y)
            marks += printed.pixelColor(x, y).lightness() < 230;
    }
    EXPECT_GT(marks, 30);
}

TEST_F(ContainerDemo, TurnsItsExplanationDarkWithADarkPalette)
{
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    EXPECT_EQ(window->TextArea3->BackgroundColor(), Colors::White);
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_LT(window->TextArea3->BackgroundColor().toQColor().lightness(), 60);
    EXPECT_GT(window->TextArea3->TextColor().toQColor().lightness(), 200);
    keepTestImage(window->grab().toImage());
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->TextArea3->BackgroundColor(), Colors::White);
}

} // namespace
