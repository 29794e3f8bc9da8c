// The demonstrations' cell containers: their controls centred at the heights a cell gives them, each
// value read from its cell and written back when the live container leaves it (also untouched), the
// pair of the combo container, the details and label texts in the selection look, the buttons'
// messages, the text area's print height, and containers drawn into a row.
#include "ContainerGrid.h"

#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopComboBox.h"
#include "DesktopDisclosureTriangle.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopRadioButton.h"
#include "DesktopSlider.h"
#include "DesktopTextArea.h"
#include "DesktopTextField.h"
#include "Graphics.h"
#include "Picture.h"
#include "VariantConversions.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <tuple>
#include <vector>

using namespace ContainerColumns;

namespace {

// A container opened in a shown window, so that the framework's Resized reaches it.
template <typename C> struct Opened {
    Opened()
    {
        window.Width(600);
        window.Height(200);
        container->EmbedWithin(&window, 0, 0);
        window.Show();
        processEventsUntil([this] { return container->isVisible(); });
    }
    DesktopWindow window;
    C* container = new C;
};

int top(DesktopUIControl* control) { return control->Top(); }

TEST(Containers, CentreTheirControlsVerticallyInTheHeightTheyAreGiven)
{
    {
        Opened<ButtonContainer> b;
        for (auto [height, expected] : std::vector<std::pair<int, int>> { { 21, 0 }, { 40, 10 }, { 15, -2 } }) {
            b.container->Height(height);
            EXPECT_EQ(top(b.container->PushButton1()), expected) << height;
            EXPECT_EQ(top(b.container->PushButton2()), expected) << height;
        }
    }
    {
        Opened<ComboContainer> c;
        for (auto [height, box, combo] : std::vector<std::tuple<int, int, int>> { { 30, 5, 2 }, { 25, 2, 0 } }) {
            c.container->Height(height);
            EXPECT_EQ(top(c.container->CheckBox1()), box) << height;
            EXPECT_EQ(top(c.container->ComboBox1()), combo) << height;
        }
        // A cell 120 wide: the combo box narrows with its locks, the check box keeps its right margin.
        c.container->Width(120);
        c.container->Height(35);
        EXPECT_EQ(c.container->ComboBox1()->geometry(), QRect(10, 5, 53, 25));
        EXPECT_EQ(c.container->CheckBox1()->geometry().topLeft(), QPoint(66, 7));
    }
    {
        Opened<SliderContainer> s;
        for (auto [height, expected] : std::vector<std::pair<int, int>> { { 35, 2 }, { 31, 0 }, { 20, -5 } }) {
            s.container->Height(height);
            EXPECT_EQ(top(s.container->Slider1()), expected) << height;
        }
    }
    {
        Opened<PopupContainer> p;
        for (auto [height, expected] : std::vector<std::pair<int, int>> { { 35, 5 }, { 27, 1 } }) {
            p.container->Height(height);
            EXPECT_EQ(top(p.container->PopupMenu1()), expected) << height;
        }
    }
    {
        // Nothing narrows the buttons: "Cancel" reaches past a cell 120 wide.
        Opened<ButtonContainer> b;
        b.container->Width(120);
        b.container->Height(35);
        EXPECT_EQ(b.container->PushButton2()->geometry(), QRect(2, 7, 57, 20));
        EXPECT_EQ(b.container->PushButton1()->geometry(), QRect(63, 7, 69, 20));
    }
}

struct LiveContainers : ::testing::Test, ContainerGrid {};

// Each container reads its cell when it goes live and writes its controls back when a click lands on
// another cell: untouched, a number is stored as the Integer or the text it showed, and CellTextChanged follows.
TEST_F(LiveContainers, WriteTheirValuesBackWhenThePointerLeavesTheirCellEvenUntouched)
{
    struct Case {
        int column;
        QVariant stored;
        QVariant written;
    };
    const Case cases[] = {
        { Slider, QVariant(), 0 },
        { Slider, 42.7, 42 },
        { Slider, QStringLiteral("17"), 17 },
        { Popup, QVariant(), -1 },
        { Popup, 3.0, 3 },
        { Popup, 9, -1 }, // no such item: none selected
        { Radio, QVariant(), 0 },
        { Radio, 2, 2 },
        { TextField, 3.5, QStringLiteral("3.5") },
        { TextField, QVariant(), QString() },
        { TextArea, QStringLiteral("some text"), QStringLiteral("some text") },
        { Combo, 1.25, makePair(QString(), false) },
        { Combo, makePair(QStringLiteral("x"), true), makePair(QStringLiteral("x"), true) },
    };
    int row = 1;
    for (const Case& c : cases) {
        grid->Cell(row, c.column, c.stored);
        changes.clear();
        activate(row, c.column);
        EXPECT_EQ(templates[size_t(c.column)] ? live<TarvoTabulon::CellContainer>(c.column)->Row : -1, row);
        leave(row);
        const QVariant after = grid->CellValueAt(row, c.column, QStringLiteral("none"));
        EXPECT_EQ(after, c.written) << c.column << " " << c.stored.toString().toStdString();
        EXPECT_EQ(after.metaType(), c.written.metaType()) << c.column;
        EXPECT_EQ(changes, QStringList { QStringLiteral("%1,%2").arg(row).arg(c.column) }) << c.column;
        ++row;
    }
}

TEST_F(LiveContainers, ShowWhatTheirCellHoldsAndStoreWhatTheUserChanged)
{
    // The slider and popup of empty cells: 0 and none; a radio cell without a value: "A".
    activate(4, Slider);
    EXPECT_EQ(live<SliderContainer>(Slider)->Slider1()->Value(), 0);
    activate(4, Popup);
    EXPECT_EQ(live<PopupContainer>(Popup)->PopupMenu1()->SelectedRowIndex(), -1);
    activate(4, Radio);
    RadioContainer* radio = live<RadioContainer>(Radio);
    EXPECT_TRUE(radio->RadioButton1()->Value());

    // Choosing "3" in the popup of row 4 stores the Integer 2 once another cell is clicked.
    activate(4, Popup);
    live<PopupContainer>(Popup)->PopupMenu1()->SelectedRowIndex(2);
    changes.clear();
    leave(4);
    EXPECT_EQ(grid->CellValueAt(4, Popup, QVariant()), QVariant(2));
    EXPECT_EQ(changes, QStringList { QStringLiteral("4,%1").arg(Popup) });

    // "c" and a checked box in row 4's combo cell: the pair, and the next population shows it.
    grid->Cell(4, Combo, 2.5);
    activate(4, Combo);
    ComboContainer* combo = live<ComboContainer>(Combo);
    EXPECT_EQ(combo->CheckBox1()->Caption(), QStringLiteral("4:%1").arg(Combo));
    EXPECT_EQ(combo->ComboBox1()->Text(), QString());
    EXPECT_FALSE(combo->CheckBox1()->Value());
    EXPECT_EQ(grid->CellValueAt(4, Combo, QVariant()), QVariant(2.5)) << "a population never writes";
    combo->ComboBox1()->SelectedRowIndex(2);
    QTest::mouseClick(combo->CheckBox1()->findChild<QCheckBox*>(), Qt::LeftButton);
    EXPECT_TRUE(combo->CheckBox1()->Value());
    changes.clear();
    leave(4);
    EXPECT_EQ(grid->CellValueAt(4, Combo, QVariant()), makePair(QStringLiteral("c"), true));
    EXPECT_EQ(changes, QStringList { QStringLiteral("4,%1").arg(Combo) });
    grid->Cell(5, Combo, makePair(QStringLiteral("typed"), false));
    activate(5, Combo);
    EXPECT_EQ(combo->ComboBox1()->Text(), QStringLiteral("typed"));
    EXPECT_FALSE(combo->CheckBox1()->Value());
    activate(4, Combo);
    EXPECT_EQ(combo->ComboBox1()->Text(), QStringLiteral("c"));
    EXPECT_TRUE(combo->CheckBox1()->Value());

    // A radio cell holding 2 shows "C"; one holding 7 keeps the buttons as they were. A click on "B" in
    // that cell selects it alone, and the next click elsewhere writes its index over the 7.
    grid->Cell(6, Radio, 2);
    grid->Cell(7, Radio, 7);
    activate(6, Radio);
    EXPECT_TRUE(radio->RadioButton3()->Value());
    activate(7, Radio);
    EXPECT_TRUE(radio->RadioButton3()->Value());
    clickAt(7, Radio, 78 + 8, 12 + 8);
    EXPECT_TRUE(radio->RadioButton2()->Value());
    EXPECT_FALSE(radio->RadioButton3()->Value());
    leave(7);
    EXPECT_EQ(grid->CellValueAt(7, Radio, QVariant()), QVariant(1));

    // A click on a slider cell moves the slider a page; text typed into the text field goes to the cell
    // as a String.
    grid->Cell(9, Slider, 10);
    clickAt(9, Slider, 75, 17);
    leave(9);
    EXPECT_EQ(grid->CellValueAt(9, Slider, QVariant()), QVariant(30));
    grid->Cell(8, TextField, 12);
    activate(8, TextField);
    auto* field = live<TextFieldContainer>(TextField)->TextArea1()->findChild<QLineEdit*>();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 5, field->height() / 2));
    QTest::keyClicks(field, QStringLiteral("34"));
    leave(8);
    EXPECT_EQ(grid->CellValueAt(8, TextField, QVariant()), QVariant(QStringLiteral("1234")));
}

// The slider, drawn into a row without a live container: its controls' pixels, centred in the 35-pixel
// row, over the cell's own colour (the container paints no background of its own).
TEST_F(LiveContainers, AreDrawnIntoTheirCellsOverTheCellsColour)
{
    grid->CellBackgroundColorAt(1, Slider, Color(0x0000FF00u));
    grid->Cell(1, Slider, 100);
    grid->Cell(1, Buttons, 0);
    grid->InvalidateRowAt(1);
    leave(10);
    const QImage shot = keepTestImage(grid->grab().toImage());
    const QRect cell = grid->CalculateViewRectForCellAt(1, Slider).toQRectF().toRect();
    // The cell's green shows at its top and bottom edges, where the 31-pixel slider leaves room.
    EXPECT_EQ(shot.pixelColor(cell.left() + 5, cell.top() + 1), QColor(0, 255, 0));
    int nonGreen = 0;
    for (int x = cell.left(); x < cell.right(); ++x)
        nonGreen += shot.pixelColor(x, cell.center().y()) != QColor(0, 255, 0);
    EXPECT_GT(nonGreen, 20) << "the slider's groove and handle";
    // The buttons' captions are drawn in the button cell.
    const QRect buttons = grid->CalculateViewRectForCellAt(1, Buttons).toQRectF().toRect();
    int dark = 0;
    for (int x = buttons.left(); x < buttons.left() + 130; ++x) {
        for (int y = buttons.top(); y < buttons.bottom(); ++y)
            dark += shot.pixelColor(x, y).lightness() < 100;
    }
    EXPECT_GT(dark, 10);
}

TEST_F(LiveContainers, ButtonsReportTheRowTheyStandIn)
{
    // A click on "OK" in row 0's cell places the container and presses the button; the same on
    // "Cancel" in row 57.
    clickAt(0, Buttons, 2 + 28, 17);
    grid->ScrollPositionY(35 * 50);
    settle();
    clickAt(57, Buttons, 63 + 34, 17);
    EXPECT_EQ(live<ButtonContainer>(Buttons)->Row, 57);
    EXPECT_EQ(messages, (QStringList { "OK Row:0", "Cancel Row:57" }));
    EXPECT_TRUE(changes.isEmpty()) << "the buttons store nothing";
}

TEST_F(LiveContainers, LabelsShowTheCellAndTheSelectionLook)
{
    grid->Cell(3, Text, 3.5);
    grid->RowSelected(3, true);
    activate(3, Text);
    TextContainer* text = live<TextContainer>(Text);
    EXPECT_EQ(text->Label1()->Text(), QStringLiteral("3.5"));
    EXPECT_EQ(text->Label1()->TextColor(), grid->ListHighlightedTextColor());
    grid->Cell(4, Text, QStringLiteral("four"));
    activate(4, Text);
    EXPECT_EQ(text->Label1()->Text(), QStringLiteral("four"));
    EXPECT_EQ(text->Label1()->TextColor(), grid->TextColor());

    // The triangle turns alone: no row expands, no cell changes.
    clickAt(4, Text, 17, 16);
    EXPECT_TRUE(text->DisclosureTriangle1()->Value());
    leave(4);
    EXPECT_FALSE(grid->RowExpandedAt(4));
    EXPECT_TRUE(changes.isEmpty());

    // A details container of its own in row 5: the row and column named, the note in the highlight
    // colour, and never live.
    auto* details = new DetailsContainer;
    grid->CellContainerAt(5, Plain, details);
    settle();
    auto* drawn = static_cast<DetailsContainer*>(grid->liveContainerOf(grid->CellContainerAt(5, Plain)).data());
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->WantsEvents);
    activate(5, Plain);
    EXPECT_EQ(drawn->Row, -1) << "it is never made live";
    drawn->Row = 5;
    drawn->Column = 0;
    drawn->Populate();
    EXPECT_EQ(drawn->Label1()->Text(), QStringLiteral("Details: Row 5, Column 0"));
    EXPECT_EQ(drawn->Label2()->TextColor(), grid->ListHighlightColor());
    grid->RowSelected(5, true);
    drawn->Populate();
    EXPECT_EQ(drawn->Label2()->TextColor(), grid->ListHighlightedTextColor());
    EXPECT_EQ(drawn->Label1()->TextColor(), grid->ListHighlightedTextColor());
}

// The lines of a text area's text that its bottom edge cuts (by more than a pixel's edge on either side),
// and the lines it shows whole.
std::pair<int, int> cutAndWholeLines(DesktopTextArea& area)
{
    QTextEdit* edit = area.findChild<QTextEdit*>();
    QTextDocument* document = edit->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    layout->documentSize();
    const double bottom = edit->viewport()->height() + edit->verticalScrollBar()->value();
    int cut = 0, whole = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const double blockTop = layout->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const double top = blockTop + line.y(), lineBottom = top + line.height();
            if (lineBottom <= bottom + 1)
                ++whole;
            else if (top < bottom - 1)
                ++cut;
        }
    }
    return { cut, whole };
}

// In a cell lower than its text, the text area shows the lines that fit whole and no half line below
// them; in a cell high enough it shows them all at its designed size.
TEST(Containers, ATextAreaShowsNoLineCutInHalf)
{
    Opened<TextAreaContainer> a;
    a.container->Width(110);
    a.container->TextArea1()->Text(QStringLiteral("Row 0 TextArea test"));
    for (const int height : { 35, 50, 71, 200 }) {
        a.container->Height(height);
        QCoreApplication::processEvents();
        const auto [cut, whole] = cutAndWholeLines(*a.container->TextArea1());
        EXPECT_EQ(cut, 0) << height;
        EXPECT_GE(whole, 1) << height;
        if (height == 200) {
            EXPECT_EQ(a.container->TextArea1()->Height(), height - 6);
        }
    }
}

// So does the live container that a grid of 35-pixel rows places over a text-area cell.
TEST_F(LiveContainers, ATextAreaCellShowsNoLineCutInHalf)
{
    grid->Cell(2, TextArea, QStringLiteral("Row 2 TextArea test"));
    activate(2, TextArea);
    const auto [cut, whole] = cutAndWholeLines(*live<TextAreaContainer>(TextArea)->TextArea1());
    EXPECT_EQ(cut, 0);
    EXPECT_GE(whole, 1);
}

TEST(TextAreaContainerHeight, IsTheTextWrappedToTheCellWidthLessTheLabelsMarginPlusTen)
{
    TextAreaContainer container;
    const QString text = QStringLiteral("A text long enough to wrap over several lines in a narrow column of the grid");
    container.TextArea1()->Text(text);
    for (int width : { 172, 300 }) {
        Picture reference(1, 1);
        const int expected = int(reference.Graphics().TextHeight(text, width - 6) + 10);
        for (int before : { 0, 500 }) {
            int height = before;
            container.getPrintHeight(height, width);
            EXPECT_EQ(height, expected) << width << " " << before;
        }
    }
    int narrow = 0, wide = 0;
    container.getPrintHeight(narrow, 172);
    container.getPrintHeight(wide, 600);
    EXPECT_GT(narrow, wide);
}

TEST(VariantConversions, ConvertAsTheFrameworkDoes)
{
    EXPECT_EQ(VariantToInteger(3.99, -1), 3);
    EXPECT_EQ(VariantToInteger(-3.99, -1), -3);
    EXPECT_EQ(VariantToInteger(QStringLiteral(" 12abc"), -1), 12);
    EXPECT_EQ(VariantToInteger(QStringLiteral("abc"), -1), 0);
    EXPECT_EQ(VariantToInteger(true, -1), 1);
    EXPECT_EQ(VariantToInteger(QVariant(), -1), 0);
    EXPECT_EQ(VariantToInteger(makePair(1, 2), -1), -1);
    EXPECT_TRUE(VariantToBoolean(QStringLiteral("true")));
    EXPECT_FALSE(VariantToBoolean(QStringLiteral("no")));
    EXPECT_TRUE(VariantToBoolean(2));
    EXPECT_FALSE(VariantToBoolean(QVariant()));
    EXPECT_FALSE(pairIn(QStringLiteral("x")));
    EXPECT_EQ(pairIn(makePair(QStringLiteral("x"), true))->Left, QVariant(QStringLiteral("x")));
}

} // namespace
