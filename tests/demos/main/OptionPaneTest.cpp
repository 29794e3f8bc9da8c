// The options panel of the main demonstration: its scrolling host, the column list, the view settings,
// the painting switches, the on-demand data source, the column editor and the column type option.
#include "CustomData.h"
#include "DemoFixture.h"
#include "DesktopGroupBox.h"
#include "DesktopLabel.h"
#include "DesktopScrollbar.h"
#include "DesktopSlider.h"
#include "DesktopTextField.h"
#include "EventLog.h"
#include "ListColumn.h"
#include "MessageBox.h"
#include "OptionList.h"
#include "Picture.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QWheelEvent>

using TarvoTabulon::ListColumn;
using TarvoTabulon::OptionList;

namespace {
// Exercises the options panel of the main demonstration through its own controls and checks what
// reaches the grid. A test sets a slider, check box, text field or popup, the panel's handler
// writes the setting to the grid or to a column's record, and the test reads it back from there.
// The opposite direction is covered too: choosing a column loads its settings into the controls
// without changing the column. Each TEST_F body runs on a fresh fixture, so changes to the grid
// don't carry over between tests. Checks that depend on new heights, on layout or on a mouse click
// call pass() first.
struct PanelTest : DemoTest {
    OptionScroller& host() { return *window->OptionWindow; }
    OptionPane& pane() { return *window->OptionWindow->OptionPane1(); }
    // Positive lines scroll down: the angle delta is negative, so wheel(1) carries -120 and
    // wheel(-5) carries +600. The whole distance goes in one event, and sendEvent delivers it
    // before returning, so the scrollbar can be read straight afterwards.
    void wheel(int lines)
    {
        const QPoint at(50, 50);
        QWheelEvent event(QPointF(at), host().mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120 * lines),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&host(), &event);
    }
    QStringList rowsOf(DesktopPopupMenu& popup)
    {
        QStringList texts;
        for (int i = 0; i < popup.RowCount(); ++i)
            texts << popup.RowValueAt(i);
        return texts;
    }
};
} // namespace

TEST_F(PanelTest, TheWheelScrollsThePanelWithinItsRange)
{
    DesktopScrollbar& bar = *host().ScrollBar1();
    // At the window's designed size (opening fits it to the screen).
    window->Height(822);
    pass();
    ASSERT_EQ(host().Height(), 520);
    // The range is the part of the panel that does not fit above a 20-pixel strip at the bottom of
    // the host: 829 - (520 - 20) = 329.
    EXPECT_EQ(bar.MaximumValue(), 329);
    wheel(1);
    // One wheel line moves the panel by 3, and its top is the negated scrollbar value.
    EXPECT_EQ(bar.Value(), 3);
    EXPECT_EQ(pane().Top(), -3);
    bar.Value(10);
    // Five lines up would lead from 10 to -5, so the value has to stop at 0.
    wheel(-5);
    EXPECT_EQ(bar.Value(), 0);
    wheel(200);
    EXPECT_EQ(bar.Value(), 329);
    // At the end of the range the panel's bottom edge meets the strip: -329 + 829 = 500 = 520 -
    // 20.
    EXPECT_EQ(pane().Top() + pane().Height(), host().Height() - 20);
    // Small steps must reach the same end as one big jump. After 109 steps the value is 327, and
    // the 110th would give 330, so it is cut to 329.
    bar.Value(0);
    for (int step = 0; step < 110; ++step)
        wheel(1);
    EXPECT_EQ(bar.Value(), 329);

    window->Height(window->Height() + 100);
    pass();
    EXPECT_EQ(host().Height(), 620);
    // The host takes up the 100 extra pixels and the panel keeps its height, so the range shrinks
    // by the same amount: 829 - 600 = 229.
    EXPECT_EQ(bar.MaximumValue(), 229);
    EXPECT_EQ(pane().Height(), 829);
}

TEST_F(PanelTest, BuildingThePanelChangesNothingOnTheGrid)
{
    Tabulon& g = grid();
    EXPECT_EQ(g.ColumnCount(), 6);
    EXPECT_EQ(g.Zoom(), 1.0);
    EXPECT_EQ(g.iLockedColumnCount(), 2);
    EXPECT_EQ(pane().ColumnCountMenu->Value(), 6);
    EXPECT_EQ(pane().ZoomSlider->Value(), 100);
    // A change of the slider rewrites this caption with the number, as in "ColumnCount: 7". The
    // bare text shows that setting the slider to the grid's 6 columns did not do so.
    EXPECT_EQ(pane().Label25->Text(), "ColumnCount");
    // The lock menus are filled when the mouse enters them, so this one is still empty here.
    EXPECT_EQ(pane().LockMenu->RowCount(), 0);
    // Group-box controls are placed in the panel's coordinates.
    EXPECT_EQ(pane().colSelect->Left(), 224);
    EXPECT_EQ(pane().colSelect->Top(), 113);
    EXPECT_FALSE(pane().ColumnBold->Enabled());
    EXPECT_TRUE(pane().ColFormat->Enabled());
    EXPECT_EQ(rowsOf(*pane().ColumnAlign), QStringList({ "Default", "Left", "Center", "Right", "Decimal" }));
    EXPECT_EQ(pane().ColType->RowCount(), 11);
    EXPECT_EQ(pane().ColType->SelectedRowIndex(), -1);
}

TEST_F(PanelTest, TheColumnListNamesTheFirstTwentyColumnsByHeading)
{
    DesktopPopupMenu& list = *pane().colSelect;
    // Until the first update the rows are plain column indexes. UpdateColumnList replaces them
    // with the headings.
    EXPECT_EQ(rowsOf(list), QStringList({ "0", "1", "2", "3", "4", "5" }));
    pane().UpdateColumnList();
    EXPECT_EQ(rowsOf(list), QStringList({ "Check", "Progress", "Popup", "Doubles", "DateTime", "Color" }));
    list.SelectedRowIndex(2);
    pane().UpdateColumnList();
    EXPECT_EQ(list.SelectedRowIndex(), 2); // unchanged: kept
    grid().HeaderAt(2, "Choice");
    pane().UpdateColumnList();
    EXPECT_EQ(list.RowValueAt(2), "Choice");
    // A changed heading changes the list, and the selection is dropped with the old rows even
    // though column 2 still exists.
    EXPECT_EQ(list.SelectedRowIndex(), -1);
    grid().ColumnCount(25);
    pane().UpdateColumnList();
    // The list stops at 20 rows, so columns 20 to 24 can't be chosen in the panel.
    EXPECT_EQ(list.RowCount(), 20);
}

TEST_F(PanelTest, LockMenusOfferCountsAndApplyOnlyAChange)
{
    Tabulon& g = grid();
    g.ColumnCount(3);
    pane().LockMenu_MouseEnter();
    // The highest offer is one less than the column count, so at least one column stays unlocked:
    // 3 columns give 0 to 2.
    EXPECT_EQ(rowsOf(*pane().LockMenu), QStringList({ "0", "1", "2" }));
    pane().LockMenu1_MouseEnter();
    EXPECT_EQ(rowsOf(*pane().LockMenu1), QStringList({ "0", "1", "2", "3", "4" }));
    pane().LockMenu1->SelectedRowIndex(3);
    EXPECT_EQ(g.LockedRowCount(), 3);
    pane().LockMenu2->SelectedRowIndex(-1);
    EXPECT_EQ(g.FooterRowCount(), 2); // no selection passes nothing
    pane().LockMenu->SelectedRowIndex(1);
    EXPECT_EQ(g.LockedColumnCount(), 1);

    // A rebuild keeps the selection it still has, and drops one it no longer has.
    g.RemoveAllRows();
    g.AddRow(QVariantList { 1 });
    pane().LockMenu1_MouseEnter();
    // Unlike the column menu, the row menu includes the full count: one row gives 0 and 1. Index
    // 3, selected above, has no row any more.
    EXPECT_EQ(rowsOf(*pane().LockMenu1), QStringList({ "0", "1" }));
    EXPECT_EQ(pane().LockMenu1->SelectedRowIndex(), -1);
    g.ColumnCount(0);
    pane().LockMenu_MouseEnter();
    // With no columns the menu is empty; it does not even offer "0".
    EXPECT_EQ(pane().LockMenu->RowCount(), 0);
}

TEST_F(PanelTest, SlidersSetColumnsZoomAndRowHeights)
{
    Tabulon& g = grid();
    pane().ColumnCountMenu->Value(7);
    EXPECT_EQ(pane().Label25->Text(), "ColumnCount: 7");
    ASSERT_EQ(g.ColumnCount(), 7);
    // The slider's handler gives every column the width 150, the six existing ones as well as the
    // new one.
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(g.ColumnAttributesAt(c)->WidthExpression, "150") << c;
    // Only the added column gets a generated heading, built from its zero-based index. The
    // existing headings stay.
    EXPECT_EQ(g.HeaderAt(6), "Col6");
    EXPECT_EQ(g.HeaderAt(0), "Check");

    pane().ZoomSlider->Value(0);
    // The slider counts in percent, but the grid's zoom does not go below 0.5. The limit applies
    // to the grid alone, so the slider stays at 0.
    EXPECT_EQ(g.Zoom(), 0.5);
    EXPECT_EQ(pane().ZoomSlider->Value(), 0);
    pane().ZoomSlider->Value(200);
    EXPECT_EQ(g.Zoom(), 2.0);
    EXPECT_EQ(pane().Label3->Text(), "200%");

    g.SelectedRowIndex(4);
    pane().SelectedRowsHeight->Value(40);
    EXPECT_EQ(g.RowHeightAt(4), 40);
    // Row 5 is not selected and keeps its height, which shows that the slider reaches only the
    // selected rows.
    EXPECT_EQ(g.RowHeightAt(5), 18);
    EXPECT_EQ(pane().Label26->Text(), "Selected Rows Height: 40");

    pane().customScrollersCheck->Value(true);
    EXPECT_FALSE(g.UseNativeScrollers());
    EXPECT_EQ(g.ScrollBarSize(), 13 + 2); // with its borders
}

TEST_F(PanelTest, PaintingSwitchesChangeTheGrid)
{
    Tabulon& g = grid();
    pane().backdropimgcheck->Value(true);
    EXPECT_TRUE(g.BackdropImage());
    pane().backdropimgcheck->Value(false);
    EXPECT_FALSE(g.BackdropImage());
    pane().BackgroundPatternCheck->Value(true);
    // Fatal on failure, because the next line dereferences the pattern.
    ASSERT_TRUE(g.BackgroundPattern());
    EXPECT_EQ(g.BackgroundPattern()->Width(), 4);
    pane().GridlinePaintCheckBox->Value(true);
    pane().GridlinePaintCheckBox->Value(false);
    // Clearing the check box leaves the grid's flag set, so the expected value is true although
    // the switch ends up off.
    EXPECT_TRUE(g.GridlinePaintEnabled());

    // A picture in every cell, and none afterwards.
    g.RemoveAllRows();
    g.AddRow(QVariantList { 1 });
    g.AddRow(QVariantList { 2 });
    pane().CellPictures->Value(true);
    // Row 1 is the last of the two rows, so the check also shows that the fill goes beyond the
    // first row.
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(g.CellPictureAt(1, c)) << c;
    pane().CellPictures->Value(false);
    for (int c = 0; c < 6; ++c)
        EXPECT_FALSE(g.CellPictureAt(1, c)) << c;

    // Past the bound the switch is refused with a message.
    QStringList messages;
    // The sink captures the local list by reference, so the previous one has to be put back before
    // the test returns. The checks in between are EXPECTs for that reason too: an ASSERT would
    // return early and skip the restoring call.
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& m) { messages << m; });
    window->AddRows(20000, false);
    pane().CellPictures->Value(true);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(g.CellPictureAt(0, 0));
    setMessageBoxSink(previous);
}

TEST_F(PanelTest, TheOnDemandSourceAnswersCellsFromTheirPositions)
{
    CustomData data;
    EXPECT_EQ(data.CellText(0, 0), "0:0");
    EXPECT_EQ(data.CellText(99999, 499), "99999:499");
    // The text is made from the two positions without a range check, so a negative row is answered
    // like any other.
    EXPECT_EQ(data.CellText(-1, 3), "-1:3");
    EXPECT_EQ(data.Count(), 100000);
    EXPECT_EQ(data.ColumnCount(), 500);
    const std::shared_ptr<ListColumn> first = data.Column(0);
    EXPECT_EQ(first->Heading, "col0");
    EXPECT_EQ(first->MinWidthExpression, "100");
    EXPECT_EQ(data.Column(0), first); // the stored record itself
    // Positions outside 0 to 499 still get a record with a matching heading, but asking for one
    // does not add a column: the count stays 500.
    EXPECT_EQ(data.Column(-1)->Heading, "col-1");
    EXPECT_EQ(data.Column(500)->Heading, "col500");
    EXPECT_EQ(data.ColumnCount(), 500);

    Tabulon& g = grid();
    pane().onDemandCheckbox->Value(true);
    pass();
    EXPECT_EQ(g.RowCount(), 100000);
    EXPECT_EQ(g.ColumnCount(), 500);
    EXPECT_EQ(g.CellTextAt(12, 7), "12:7");
    EXPECT_EQ(g.HeaderAt(499), "col499");
    // Switching to the on-demand source clears the locked rows and the footer rows, while the two
    // locked columns remain.
    EXPECT_EQ(g.LockedRowCount(), 0);
    EXPECT_EQ(g.FooterRowCount(), 0);
    EXPECT_EQ(g.LockedColumnCount(), 2);
    g.HeaderAt(5, "Other");
    EXPECT_EQ(g.ColumnAttributesAt(5)->Heading, "col5"); // the next read sets it back
    pane().onDemandCheckbox->Value(false);
    EXPECT_EQ(g.RowCount(), 0);
    // Switching off does not bring back the former content: the grid is left with no rows and 7
    // columns, not the 6 it opened with.
    EXPECT_EQ(g.ColumnCount(), 7);
}

// The loading pass and the applying handlers: choosing a column shows its settings and writes nothing
// back; the controls then apply what the user sets.
TEST_F(PanelTest, ChoosingAColumnLoadsItsSettingsAndTheControlsApplyTheirs)
{
    Tabulon& g = grid();
    OptionPane& p = pane();
    p.UpdateColumnList();
    // Typing before a column is chosen changes nothing.
    const QString minimum = g.ColumnAttributesAt(3)->MinWidthExpression;
    p.ColMinWidth->Text("77");
    EXPECT_EQ(g.ColumnAttributesAt(3)->MinWidthExpression, minimum);

    // The record is shared with the grid. Settings made through this pointer show up in the panel,
    // and what the handlers write can be read here without fetching the record again.
    const std::shared_ptr<ListColumn> column = g.ColumnAttributesAt(3);
    // Heading and cells differ on purpose. The bold check box shows the heading's state but writes
    // to both when used, so a load that set off its handler would turn the cells bold.
    column->HeadingTextBold = true;
    column->TextBold = false;
    column->TextWrapMode = Tabulon::TextWrapModes::Default;
    column->DefaultColumnSpan = 9; // outside the popup's rows
    p.colSelect->SelectedRowIndex(3);
    for (DesktopUIControl* control :
        std::initializer_list<DesktopUIControl*> { p.ColumnBold, p.ColType, p.ColAlignOffset, p.ColumnSpan })
        EXPECT_TRUE(control->Enabled());
    EXPECT_EQ(p.ColFormat->Text(), "######.######");
    EXPECT_EQ(p.ColType->SelectedRowIndex(), 3);
    EXPECT_EQ(p.ColWrap->SelectedRowValue(), "Default");
    EXPECT_EQ(p.ColumnSpan->SelectedRowIndex(), -1);
    EXPECT_TRUE(p.ColumnBold->Value());
    EXPECT_FALSE(g.ColumnAttributesAt(3)->TextBold); // shown, not written to the cells
    // An empty font name is shown as "System". The column must keep the empty name rather than
    // receive the shown text.
    EXPECT_EQ(p.ColHeadingFont->SelectedRowValue(), "System");
    EXPECT_EQ(g.ColumnAttributesAt(3)->TextFont, "");
    EXPECT_EQ(g.ColumnTypeAt(3), Tabulon::CellTypes::Editable); // the type's own selection changed nothing

    // The handlers apply; texts are stored as typed.
    const struct {
        // Drives one control; its partner below reads the result. Popup rows are not always the
        // stored value: row 3 of the wrap popup stores mode 2, and row 2 of the span popup stores
        // a span of 3.
        std::function<void()> act;
        std::function<bool()> applied;
    } cases[] = {
        { [&] { p.ColMinWidth->Text("abc"); }, [&] { return column->MinWidthExpression == "abc"; } },
        { [&] { p.ColMaxWidth->Text("1e12"); }, [&] { return column->MaxWidthExpression == "1e12"; } },
        { [&] { p.ColHelpTag->Text("-20"); }, [&] { return column->HeadingHelpTag == "-20"; } },
        { [&] { p.ColFormat->Text("0.0"); }, [&] { return g.ColumnFormatStringAt(3) == "0.0"; } },
        { [&] { p.ColWrap->SelectedRowIndex(3); },
            [&] { return column->TextWrapMode == Tabulon::TextWrapModes(2); } },
        { [&] { p.ColumnSpan->SelectedRowIndex(2); }, [&] { return column->DefaultColumnSpan == 3; } },
        { [&] { p.ColumnAlign->SelectedRowIndex(2); },
            [&] { return column->HeadingAlignment == Tabulon::Alignments::Center; } },
        { [&] { p.ColumnAlign1->SelectedRowIndex(3); },
            [&] { return column->HeadingVerticalAlignment == Tabulon::Alignments(3); } },
        { [&] { p.ColumnItalic->Value(true); },
            [&] { return column->HeadingTextItalic && column->TextItalic; } },
        { [&] { p.ColumnSortable->Value(false); },
            [&] { return g.ColumnSortTypeAt(3) == Tabulon::SortTypes::NotSortable; } },
        { [&] { p.ColumnAutoWidth->Value(true); }, [&] { return column->AutoExpandWidth.get(); } },
        { [&] { p.ColAlignOffset->Value(30); }, [&] { return g.ColumnAlignmentOffsetAt(3) == 30; } },
        { [&] { p.ColumnCheckAll->Value(true); }, [&] { return g.ColumnHasCheckAllCheckBoxAt(3); } },
    };
    for (const auto& c : cases) {
        // The cases run in order on the same column and their settings pile up. The layout check
        // after the loop therefore meets both "abc" as minimum width and "1e12" as maximum width.
        c.act();
        EXPECT_TRUE(c.applied());
    }
    // The grid lays out no negative or absurd width from such texts.
    g.Refresh(true);
    pass();
    for (int c = 0; c < g.ColumnCount(); ++c) {
        EXPECT_GE(g.CalculateViewRectForCellAt(0, c).Width(), 0);
        EXPECT_LT(g.CalculateViewRectForCellAt(0, c).Width(), 1e7);
    }

    // No row: the controls go disabled and keep their values; a stale index changes nothing.
    p.colSelect->SelectedRowIndex(-1);
    EXPECT_FALSE(p.ColFormat->Enabled());
    EXPECT_EQ(p.ColFormat->Text(), "0.0");
    p.colSelect->SelectedRowIndex(5);
    // Column 5 is still selected in the panel but no longer exists. The two controls below are
    // then changed, and their handlers must neither fail nor bring the column back.
    g.ColumnCount(4);
    p.ColumnBold->Value(!p.ColumnBold->Value());
    p.ColType->SelectedRowIndex(9);
    EXPECT_EQ(g.ColumnCount(), 4);
}

namespace {
// What the column editor's controls could write into a column, as text.
std::string editableColumnSettings(Tabulon& g, int c)
{
    const std::shared_ptr<ListColumn> column = g.ColumnAttributesAt(c);
    // QString::arg fills the lowest-numbered marker that is left, so the calls must follow the
    // numbering. The format string goes in last, so a percent sign with a digit inside it can't be
    // taken for a marker.
    return QStringLiteral("align %1/%2 valign %3 bold %4/%5 italic %6/%7 font '%8'/'%9' wrap %10 span %11 "
                          "resizable %12 sortable %13 auto %14 check-all %15 offset %16 type %17 format '%18'")
        .arg(int(column->Alignment))
        .arg(int(column->HeadingAlignment))
        .arg(int(column->HeadingVerticalAlignment))
        .arg(column->HeadingTextBold)
        .arg(column->TextBold)
        .arg(column->HeadingTextItalic)
        .arg(column->TextItalic)
        .arg(column->HeadingTextFont, column->TextFont)
        .arg(int(column->TextWrapMode))
        .arg(column->DefaultColumnSpan)
        .arg(g.ColumnIsResizableAt(c))
        .arg(int(g.ColumnSortTypeAt(c)))
        .arg(column->AutoExpandWidth)
        .arg(g.ColumnHasCheckAllCheckBoxAt(c))
        .arg(g.ColumnAlignmentOffsetAt(c))
        .arg(int(g.ColumnTypeAt(c)))
        .arg(g.ColumnFormatStringAt(c))
        .toStdString();
}
} // namespace

// A click on a heading sorts by that column and shows it in the panel; showing it changes none of its
// settings: "Popup" keeps its centred heading, a bold heading leaves the cells as they are, and a
// column without a font of its own keeps none after one with a font was shown.
TEST_F(PanelTest, ClickingAHeadingShowsTheColumnAndChangesNoneOfItsSettings)
{
    Tabulon& g = grid();
    OptionPane& p = pane();
    ASSERT_GT(p.ColHeadingFont->RowCount(), 1);
    const QString family = p.ColHeadingFont->RowValueAt(1);
    // Columns 3 and 4 get settings that the others lack, so a control that keeps the state of the
    // column shown before gives itself away.
    g.ColumnAttributesAt(3)->HeadingTextBold = true;
    g.ColumnAttributesAt(3)->HeadingTextFont = family;
    g.ColumnAttributesAt(3)->TextFont = QString();
    g.ColumnAttributesAt(4)->HeadingTextItalic = true;
    g.LockColumns(0);
    pass();
    std::vector<std::string> before;
    // The snapshot is taken before the first click and compared after each one, so a change made
    // by an early click can't become the new reference.
    for (int c = 0; c < g.ColumnCount(); ++c)
        before.push_back(editableColumnSettings(g, c));

    // Column 2 comes round again after the bold, italic and font settings of 3 and 4 were shown,
    // which tests that the controls are reset as well as set.
    for (const int c : { 2, 3, 4, 2 }) {
        const Rect cell = g.CalculateViewRectForCellAt(0, c);
        // The headings lie above row 0, so half of that row's top is a point inside the heading
        // band; 10 pixels from the left edge is inside the column.
        QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(int(cell.Left()) + 10, int(cell.Top()) / 2));
        pass(50);
        ASSERT_EQ(p.colSelect->SelectedRowIndex(), c);
        EXPECT_EQ(g.SortingColumn(), c);
        EXPECT_EQ(p.ColumnBold->Value(), c == 3) << c;
        EXPECT_EQ(p.ColumnItalic->Value(), c == 4) << c;
        EXPECT_EQ(p.ColHeadingFont->SelectedRowValue(), c == 3 ? family : QString("System")) << c;
        // All columns are compared, not just the clicked one, since a late handler could write to
        // the column chosen before.
        for (int other = 0; other < g.ColumnCount(); ++other)
            EXPECT_EQ(editableColumnSettings(g, other), before[other]) << "column " << other << " after a click on " << c;
    }
    EXPECT_EQ(g.ColumnAttributesAt(2)->HeadingAlignment, Tabulon::Alignments::Center);

    // The controls still apply what the user sets afterwards.
    p.ColumnBold->Value(true);
    EXPECT_TRUE(g.ColumnAttributesAt(2)->TextBold);
    EXPECT_TRUE(g.ColumnAttributesAt(2)->HeadingTextBold);
}

// Every one-line caption of the panel shows whole in its label ("Column" was clipped to "Columr").
TEST_F(PanelTest, EveryOneLineCaptionFitsItsLabel)
{
    for (DesktopLabel* label : pane().findChildren<DesktopLabel*>()) {
        // The text is drawn by an inner QLabel, whose own font and contents rectangle decide what
        // fits. Labels without one, with several lines or without text are skipped.
        const QLabel* shown = label->findChild<QLabel*>();
        if (!shown || label->Multiline() || label->Text().isEmpty())
            continue;
        EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(label->Text()), shown->contentsRect().width())
            << label->objectName().toStdString() << " \"" << label->Text().toStdString() << "\"";
    }
}

// What each item of the type popup does to a column of each type: the item applies only while its
// index differs from the column's type value.
TEST_F(PanelTest, TheTypeItemsApplyOnlyWhereTheirIndexDiffersFromTheType)
{
    Tabulon& g = grid();
    OptionPane& p = pane();
    p.UpdateColumnList();
    p.colSelect->SelectedRowIndex(5);
    // The type each item sets, indexed by item. From item 6 on, index and type value part: items 5
    // and 6 both give type 5, item 7 gives 6, item 8 gives 9, item 9 gives 7 and item 10 gives 8.
    const Tabulon::CellTypes typeOfItem[]
        = { Tabulon::CellTypes(0), Tabulon::CellTypes(1), Tabulon::CellTypes(2), Tabulon::CellTypes(3),
              Tabulon::CellTypes(4), Tabulon::CellTypes(5), Tabulon::CellTypes(5), Tabulon::CellTypes(6),
              Tabulon::CellTypes(9), Tabulon::CellTypes(7), Tabulon::CellTypes(8) };
    for (int type = 0; type <= 9; ++type) {
        for (int item = 0; item <= 10; ++item) {
            // Type and tag are set anew for each pair, and the popup goes through -1, so no result
            // depends on the item tried before.
            g.ColumnTypeAt(5, Tabulon::CellTypes(type));
            g.ColumnTagAt(5, QVariant());
            p.ColType->SelectedRowIndex(-1);
            p.ColType->SelectedRowIndex(item);
            // Where index and type value are equal the item does nothing, which matters from 6 on:
            // item 6 turns a column of type 0 into type 5 but leaves one of type 6 as it is.
            const Tabulon::CellTypes expected = item == type ? Tabulon::CellTypes(type) : typeOfItem[item];
            EXPECT_EQ(g.ColumnTypeAt(5), expected) << "type " << type << " item " << item;
        }
    }
    // The sample data of the popup and date items.
    g.ColumnTypeAt(5, Tabulon::CellTypes(0));
    p.ColType->SelectedRowIndex(6);
    for (int row = 0; row < g.RowCount(); ++row) {
        const std::shared_ptr<OptionList> list = g.CellOptionListAt(row, 5);
        ASSERT_TRUE(list);
        const qsizetype count = list->Options->size();
        ASSERT_GE(count, 6);
        ASSERT_LE(count, 15);
        // The chosen index lies below the last option, so with 6 options it is at most 4.
        EXPECT_LT(list->Index, count - 1);
        for (const QVariant& option : *list->Options) {
            const QString letter = option.toString();
            EXPECT_TRUE(letter.size() == 1 && letter >= "A" && letter <= "Z") << letter.toStdString();
        }
    }
    // The column now has type 5, which differs from index 7, so this item applies as well.
    p.ColType->SelectedRowIndex(7);
    // Read after the dates were filled in, so none may be later. The lower bound is 1000000000
    // seconds back, plus one second in case the clock moved on in between.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int row = 0; row < g.RowCount(); ++row) {
        const qint64 at = g.CellValueAt(row, 5, {}).toDateTime().toSecsSinceEpoch();
        EXPECT_TRUE(at <= now && at >= now - 1000000001) << row;
    }
}

TEST_F(PanelTest, TheButtonsOpenTheToolWindows)
{
    pane().PushButton25_Pressed();
    EventLog* first = window->myEventLog();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    pane().PushButton25_Pressed();
    EventLog* second = window->myEventLog();
    // Each press opens a new log, and the window then refers to the newest. The older one stays
    // open and is reachable only through the pointer kept here.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    // One grid event reaches only the newest log: one row there, none in the first.
    grid().MouseEnter();
    EXPECT_EQ(second->Tabulon1->RowCount(), 1);
    EXPECT_EQ(first->Tabulon1->RowCount(), 0);
    first->Close();
    second->Close();
    pass();
}

// The panel drives the grid of the main demonstration window it sits in, and of no other window.
TEST(OptionPaneView, OutsideTheDemoWindowIsAFailureOfItsKind)
{
    // A plain window instead of the demonstration's, so the panel finds no grid to drive.
    DesktopWindow other;
    auto* pane = new OptionPane(&other);
    try {
        pane->TheView();
        // Reached only if TheView returns normally, so a missing exception fails the test instead
        // of passing unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const IllegalCastException& failure) {
        EXPECT_STREQ(failure.typeName(), "IllegalCastException");
    }
}
