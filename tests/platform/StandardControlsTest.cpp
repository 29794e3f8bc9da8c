// The smaller standard controls, and a window holding one of each, rendered to a picture.
#include "ControlFixture.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopComboBox.h"
#include "DesktopDisclosureTriangle.h"
#include "DesktopGroupBox.h"
#include "DesktopLabel.h"
#include "DesktopListBox.h"
#include "DesktopPopupMenu.h"
#include "DesktopProgressWheel.h"
#include "DesktopRadioButton.h"
#include "DesktopScrollbar.h"
#include "DesktopSlider.h"
#include "DesktopTabPanel.h"
#include "DesktopTextArea.h"
#include "DesktopTextField.h"
#include "Exceptions.h"

#include <QLabel>

namespace {
// Positions are counted from the window even when the parent is a nested control, as the window
// test below relies on. No caller deletes the result.
template <typename C> C* place(QWidget* parent, int left, int top, int width, int height)
{
    auto* c = new C(parent);
    c->Left(left);
    c->Top(top);
    c->Width(width);
    c->Height(height);
    return c;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class StandardControlsTest : public ControlFixture { };

TEST_F(StandardControlsTest, ALabelShowsLinesAndHearsPresses)
{
    auto* label = place<DesktopLabel>(window, 10, 10, 200, 40);
    label->Text(QStringLiteral("first\rsecond"));
    label->Multiline(true);
    label->TextAlignment(3);
    label->MouseDown = [this](int x, int y) {
        log << QStringLiteral("%1,%2").arg(x).arg(y);
        return false;
    };
    settle();
    // The text was set with a carriage return; line breaks are read back as newlines.
    EXPECT_EQ(label->Text(), QStringLiteral("first\nsecond"));
    // Alignment 3 has to reach the inner QLabel. The flag is masked out because alignment() also
    // carries the vertical alignment.
    EXPECT_TRUE(label->findChild<QLabel*>()->alignment() & Qt::AlignRight);
    // The point is in the label's own coordinates, so the handler must get 3,4 although the label
    // sits at 10,10 in the window.
    click(label, QPoint(3, 4));
    EXPECT_EQ(log, QStringList { QStringLiteral("3,4") });
}

TEST_F(StandardControlsTest, ATextAreaHoldsLinesAndMeasuresThem)
{
    auto* area = place<DesktopTextArea>(window, 10, 10, 200, 100);
    // Connected before the first text is set, so that setting "one" already counts as a change.
    area->TextChanged = [this] { log << QStringLiteral("changed"); };
    settle();
    area->Text(QStringLiteral("one"));
    const double oneLine = area->textHeight();
    area->Text(QStringLiteral("one\rtwo\r\nthree"));
    // The mixed line breaks set just before are stored as newlines, so this text equals the one
    // held and must not raise TextChanged. That leaves two entries in the log: "one" and the three
    // lines.
    area->Text(QStringLiteral("one\ntwo\nthree"));
    area->TextAlignment(2);
    EXPECT_EQ(area->Text(), QStringLiteral("one\ntwo\nthree"));
    EXPECT_GT(area->textHeight(), 2 * oneLine);
    EXPECT_EQ(log.size(), 2) << "a text set again, or a new alignment, changes no text";
    // Offsets are zero-based and a line break counts as one character: "one" and its newline fill
    // 0 to 3, so "two" starts at 4.
    area->SelectionStart(4);
    area->SelectionLength(3);
    EXPECT_EQ(area->SelectedText(), QStringLiteral("two"));
}

TEST_F(StandardControlsTest, AComboBoxTakesAnyTextAndItsRows)
{
    auto* combo = place<DesktopComboBox>(window, 10, -3, 105, 25);
    combo->InitialValue(QStringLiteral("a\rb\rc"));
    // Rows are separated by carriage returns and numbered from 0, so this picks "a".
    combo->SelectedRowIndex(0);
    settle();
    EXPECT_EQ(combo->Text(), QStringLiteral("a"));
    combo->SetFocus();
    // Selects the "a" already in the box, so that the typing replaces it instead of adding to it.
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("cz"));
    EXPECT_EQ(combo->Text(), QStringLiteral("cz")) << "typing completes nothing";
    // The typed text begins like row "c" but equals no row, so the selection has to drop to -1
    // rather than stay at the old row 0.
    EXPECT_EQ(combo->SelectedRowIndex(), -1);
    combo->SelectedRowIndex(2);
    EXPECT_EQ(combo->Text(), QStringLiteral("c"));
}

// ValueChanged has to fire for a click and for a value set by code alike: the click opens the
// triangle and logs 1, the call closes it and logs 0.
TEST_F(StandardControlsTest, ADisclosureTriangleTurnsOnAClick)
{
    auto* triangle = place<DesktopDisclosureTriangle>(window, 0, 0, 34, 68);
    triangle->ValueChanged = [this, triangle] { log << QString::number(triangle->Value()); };
    settle();
    click(triangle);
    triangle->Value(false);
    EXPECT_EQ(log, QStringList({ QStringLiteral("1"), QStringLiteral("0") }));
}

TEST_F(StandardControlsTest, ATabPanelShowsTheSelectedPanel)
{
    auto* tabs = place<DesktopTabPanel>(window, 0, 0, 300, 200);
    tabs->AddPanel(QStringLiteral("One"));
    tabs->AddPanel(QStringLiteral("Two"));
    settle();
    // No panel was selected by hand: adding panels leaves the first one selected.
    EXPECT_EQ(tabs->SelectedPanelIndex(), 0);
    EXPECT_TRUE(tabs->panel(0)->isVisible());
    EXPECT_FALSE(tabs->panel(1)->isVisible());
    tabs->SelectedPanelIndex(1);
    EXPECT_TRUE(tabs->panel(1)->isVisible());
    EXPECT_FALSE(tabs->panel(0)->isVisible());
    // With two panels, 2 is the first index past the end; it must throw instead of yielding a
    // panel.
    EXPECT_THROW(tabs->panel(2), OutOfBoundsException);
}

// One of each control, as a window shows it.
TEST_F(StandardControlsTest, AWindowOfEveryControlRenders)
{
    // Large enough for the outermost controls: the scroll bar ends at 625 across and 420 down.
    window->resize(640, 420);
    auto* button = place<DesktopButton>(window, 20, 20, 100, 24);
    button->Caption(QStringLiteral("Push"));
    button->Default(true);
    auto* check = place<DesktopCheckBox>(window, 20, 54, 120, 20);
    check->Caption(QStringLiteral("Check box"));
    check->Value(true);
    auto* mixed = place<DesktopCheckBox>(window, 20, 76, 120, 20);
    mixed->Caption(QStringLiteral("Mixed"));
    mixed->VisualState(DesktopCheckBox::VisualStates::Indeterminate);
    auto* label = place<DesktopLabel>(window, 20, 100, 200, 20);
    label->Text(QStringLiteral("A bold red label"));
    label->Bold(true);
    label->TextColor(Color::RGB(200, 0, 0));
    auto* field = place<DesktopTextField>(window, 20, 126, 180, 22);
    field->Hint(QStringLiteral("Hint"));
    auto* secret = place<DesktopTextField>(window, 20, 154, 180, 22);
    secret->Text(QStringLiteral("secret"));
    secret->Password(true);
    auto* area = place<DesktopTextArea>(window, 20, 182, 180, 60);
    area->Text(QStringLiteral("A text area\rwith two lines"));
    auto* popup = place<DesktopPopupMenu>(window, 20, 250, 120, 24);
    popup->InitialValue(QStringLiteral("Popup\rTwo"));
    popup->SelectedRowIndex(0);
    auto* combo = place<DesktopComboBox>(window, 20, 280, 120, 24);
    combo->InitialValue(QStringLiteral("Combo\rTwo"));
    combo->SelectedRowIndex(0);
    auto* slider = place<DesktopSlider>(window, 20, 312, 180, 23);
    slider->MaximumValue(100);
    slider->Value(30);
    auto* progress = place<DesktopProgressWheel>(window, 210, 20, 16, 16);
    auto* scrollbar = place<DesktopScrollbar>(window, 610, 0, 15, 420);
    scrollbar->MaximumValue(100);
    scrollbar->PageStep(50);
    auto* group = place<DesktopGroupBox>(window, 240, 20, 150, 90);
    group->Caption(QStringLiteral("Group"));
    // The second button is the one switched on. Their left edge of 256 is 16 to the right of the
    // group box's at 240; counted from the box itself it would lie beyond its width of 150.
    for (int i = 0; i < 2; ++i) {
        auto* radio = place<DesktopRadioButton>(group, 256, 44 + 24 * i, 120, 20);
        radio->Caption(QStringLiteral("Radio %1").arg(i + 1));
        radio->Value(i == 1);
    }
    auto* triangle = place<DesktopDisclosureTriangle>(window, 240, 116, 20, 20);
    triangle->Value(true);
    // Left at its initial value, to show the closed shape beside the open one.
    place<DesktopDisclosureTriangle>(window, 262, 116, 20, 20);
    auto* tabs = place<DesktopTabPanel>(window, 240, 140, 360, 110);
    tabs->AddPanel(QStringLiteral("Embedded Controls"));
    tabs->AddPanel(QStringLiteral("Other"));
    // The panel must have been added before it can be a parent. The label's top of 180 again
    // counts from the window, 40 below the tab panel's top.
    auto* onPanel = place<DesktopLabel>(tabs->panel(0), 250, 180, 200, 20);
    onPanel->Text(QStringLiteral("On the first panel"));
    auto* list = place<DesktopListBox>(window, 240, 260, 360, 140);
    list->ColumnCount(3);
    list->HasHeader(true);
    // Tabs separate the cells and carriage returns the rows.
    list->InitialValue(QStringLiteral("ColA\tColB\tColC\rtest1\ttest2\ttest3"));
    list->ColumnTypeAt(0, DesktopListBox::CellTypes::CheckBox);
    for (int i = 0; i < 5; ++i)
        list->AddRow({ QStringLiteral("Row%1").arg(i + 1), QString::number(i * 0.25), QStringLiteral("x") });
    list->CellCheckBoxValueAt(2, 0, true);
    list->SelectedRowIndex(1);
    settle();
    EXPECT_TRUE(progress->isVisible());

    // The picture is held by value on purpose: keepTestImage() returns a reference to its
    // argument, here a temporary that is gone after this statement.
    const QImage picture = keepTestImage(window->grab().toImage());
    // The red label's text and the window's background: the controls drew themselves in their places.
    bool red = false;
    // Scans just the label's rectangle, 20 to 199 across and 100 to 119 down. The text colour 200,
    // 0, 0 passes with room for smoothed edges, while a grey never can, its equal channels being
    // unable to lie above 150 and below 80 at once.
    for (int x = 20; x < 200 && !red; ++x) {
        for (int y = 100; y < 120 && !red; ++y) {
            const QColor c = picture.pixelColor(x, y);
            red = c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    }
    EXPECT_TRUE(red);
    // Every control starts at 20 or further right, so the pixel at 5, 400 shows bare window.
    EXPECT_EQ(picture.pixelColor(5, 400), window->palette().color(QPalette::Window));
}
} // namespace
