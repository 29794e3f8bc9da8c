// The platform's table view in its wrapper: what it shows is what the window's handlers answer, asked as
// the view needs it; edits and check-box clicks go back through CellAction.
#include "NSTableView.h"
#include "TarvoTableView.h"
#include "TestSupport.h"

#include "DesktopWindow.h"
#include "Exceptions.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A shown window holding one wrapper; columns "a" and "b" are added when it opens unless bare.
struct Table : ::testing::Test {
    // Opening must be set before the window is shown, as the columns are added while the view
    // comes up. A bare table leaves it unset and so has no columns.
    explicit Table(bool bare = false)
    {
        window.resize(400, 300);
        table = new NSTableView(&window);
        table->setGeometry(0, 0, 400, 300);
        if (!bare) {
            table->Opening = [this] {
                // The heading and the identifier are separate: the header shows "A", while the
                // handlers are given "a".
                table->addColumnAttributesAt("A", "a", 100, 3);
                table->addColumnAttributesAt("B", "b", -1, 1);
            };
        }
    }
    // Handlers that should answer the first questions are set before this call. It returns nothing
    // because gtest's ASSERT macros need a void function.
    void open()
    {
        window.show();
        processEventsUntil([this] { return table->tView() != nullptr; });
        ASSERT_NE(table->tView(), nullptr);
        // Paints at once instead of waiting for the event loop, so the visible cells have been
        // asked for when a test goes on.
        table->tView()->viewport()->repaint();
    }
    // These helpers dereference the view and so work only after open(). The column given to at()
    // is the model's, which stays the same when the user moves a column.
    QTableView& view() { return *table->tView(); }
    QAbstractItemModel& model() { return *view().model(); }
    QVariant at(int row, int column, int role = Qt::DisplayRole) { return model().index(row, column).data(role); }

    // The window is the wrapper's parent and deletes it, so the pointer below owns nothing.
    DesktopWindow window;
    NSTableView* table = nullptr;
};

// TEST_F constructs its fixture without arguments, so the bare variant needs a type of its own.
struct BareTable : Table {
    BareTable()
        : Table(true)
    {
    }
};
} // namespace

TEST_F(BareTable, WithoutHandlersItIsEmpty)
{
    open();
    EXPECT_EQ(model().columnCount(), 0);
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_EQ(table->RowCount(), 0);
}

TEST_F(Table, RowCountAloneGivesEmptyLabelsInTheControlFont)
{
    table->RowCountEvent = [] { return qint64(3); };
    open();
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(model().columnCount(), 2);
    EXPECT_EQ(model().headerData(1, Qt::Horizontal).toString(), "B");
    // Without a type or text handler a cell is a label with an empty string, and a label cannot be
    // edited.
    EXPECT_EQ(at(1, 0).toString(), "");
    EXPECT_FALSE(model().flags(model().index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(at(1, 0, Qt::FontRole).value<QFont>().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(view().horizontalHeader()->sectionSize(0), 100);
    EXPECT_EQ(view().horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(view().horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(view().rowHeight(2), view().verticalHeader()->defaultSectionSize());
}

TEST_F(Table, RowHeights)
{
    table->RowCountEvent = [] { return qint64(4); };
    // Zero asks for the default height; other answers are raised to at least 1, so 30 stays 30
    // while -5 and 0.4 both become 1.
    table->RowHeightEvent = [](qint64 row) { return std::array<double, 4> { 0, 30, -5, 0.4 }[row]; };
    open();
    EXPECT_EQ(view().rowHeight(0), view().verticalHeader()->defaultSectionSize());
    EXPECT_EQ(view().rowHeight(1), 30);
    EXPECT_EQ(view().rowHeight(2), 1) << "a height below a point";
    EXPECT_EQ(view().rowHeight(3), 1);
    // The lower limit is applied in the view only, so callers of the wrapper still see -5.
    EXPECT_EQ(table->RowHeight(2), -5) << "the wrapper passes the answer on";
}

// The handler's true means "refuse", whereas CellAction's true means "accepted". With no handler
// every change is accepted.
TEST_F(Table, CellActionAnswersTheOpposite)
{
    open();
    EXPECT_TRUE(table->CellAction(0, 0, "a", "x")) << "no handler";
    table->CellActionEvent = [](qint64, qint64, const QString&, const QVariant&) { return true; };
    EXPECT_FALSE(table->CellAction(0, 0, "a", "x"));
    table->CellActionEvent = [](qint64, qint64, const QString&, const QVariant&) { return false; };
    EXPECT_TRUE(table->CellAction(0, 0, "a", "x"));
}

TEST_F(Table, KindsAndFonts)
{
    // Captured by reference below, so the test can change the handler's answer while the view is
    // open.
    NSTableView::cellTypes kind = NSTableView::cellTypes::Label;
    table->RowCountEvent = [] { return qint64(2); };
    table->CellTypeEvent = [&](qint64 row, qint64, const QString&) {
        return row == 1 ? NSTableView::cellTypes(3) : kind;
    };
    table->CellTextEvent = [](qint64 row, qint64 column, const QString& id) {
        return QString("%1:%2:%3").arg(row).arg(column).arg(id);
    };
    // An empty name or a size of 0 keeps the control font; only column 1 gets a font of its own.
    table->CellFontEvent = [](qint64, qint64 column, const QString&) { return column ? "DejaVu Serif" : ""; };
    table->CellFontSize = [](qint64, qint64 column, const QString&) { return column ? 15 : 0; };
    open();
    EXPECT_EQ(at(0, 1).toString(), "0:1:b");
    EXPECT_EQ(at(0, 1, Qt::FontRole).value<QFont>().family(), "DejaVu Serif");
    EXPECT_EQ(at(0, 1, Qt::FontRole).value<QFont>().pointSizeF(), 15);
    // The text handler would answer "1:0:a" here, but an unknown kind yields an invalid value
    // instead.
    EXPECT_FALSE(at(1, 0).isValid()) << "a kind of its own shows nothing";
    EXPECT_FALSE(model().flags(model().index(0, 0)) & Qt::ItemIsEditable);

    kind = NSTableView::cellTypes::TextField;
    EXPECT_FALSE(model().flags(model().index(0, 0)) & Qt::ItemIsEditable) << "kept while in view";
    // The kind of a cell is remembered once asked, so a changed answer takes effect only after
    // Reload.
    table->Reload();
    EXPECT_TRUE(model().flags(model().index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(Table, ARefusedEditStaysOpenAndNothingIsStored)
{
    table->RowCountEvent = [] { return qint64(2); };
    table->CellTypeEvent = [](qint64, qint64, const QString&) { return NSTableView::cellTypes::TextField; };
    table->CellTextEvent = [](qint64, qint64, const QString&) { return QString("old"); };
    QStringList heard;
    bool refuse = true;
    table->CellActionEvent = [&](qint64 row, qint64 column, const QString& id, const QVariant& value) {
        heard << QString("%1,%2,%3,%4").arg(row).arg(column).arg(id, value.toString());
        return refuse;
    };
    open();
    window.activateWindow();
    view().edit(model().index(1, 0));
    // The view may delete the editor when editing ends; QPointer then turns null instead of
    // dangling.
    QPointer<QLineEdit> editor = view().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("new");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(heard, QStringList { "1,0,a,new" });
    EXPECT_TRUE(editor && editor->isVisible()) << "refused: the editor stays open";

    refuse = false;
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Either outcome counts as closed: the editor is already deleted, or still there but hidden.
    EXPECT_TRUE(!editor || !editor->isVisible());
    EXPECT_EQ(heard.size(), 2);
    // The accepted text went to the handler and nowhere else. The cell shows what CellTextEvent
    // answers, which is still "old".
    EXPECT_EQ(at(1, 0).toString(), "old");
}

TEST_F(Table, ACheckClickReportsTheNewStateAndAskedAnswersHold)
{
    table->RowCountEvent = [] { return qint64(3); };
    table->CellTypeEvent = [](qint64, qint64, const QString&) { return NSTableView::cellTypes::CheckBox; };
    int asked = 0;
    // Alternates between off and on, so asking again for a cell already answered could flip its
    // box.
    table->CellCheckEvent = [&](qint64, qint64, const QString&) { return ++asked % 2 == 0; };
    QVariantList reported;
    table->CellActionEvent = [&](qint64, qint64, const QString&, const QVariant& value) {
        reported << value;
        return false;
    };
    open();
    const QVariant first = at(0, 0, Qt::CheckStateRole);
    for (int i = 0; i < 5; ++i)
        view().viewport()->repaint();
    EXPECT_EQ(at(0, 0, Qt::CheckStateRole), first) << "a random answer must not flicker";

    const bool was = first.toInt() == Qt::Checked;
    // Writes the opposite state through the model, so the test does not depend on where the box is
    // drawn.
    model().setData(model().index(0, 0), was ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    ASSERT_EQ(reported.size(), 1);
    // The handler gets a plain bool, not the Qt::CheckState number that was written.
    EXPECT_EQ(reported[0].typeId(), QMetaType::Bool);
    EXPECT_EQ(reported[0].toBool(), !was);
    // The accepted state replaces the remembered answer without another call to CellCheckEvent,
    // whose next answer might differ.
    EXPECT_EQ(at(0, 0, Qt::CheckStateRole).toInt() == Qt::Checked, !was);
}

TEST_F(Table, AMovedColumnIsAskedAtItsNewPlaceWithItsIdentifier)
{
    table->RowCountEvent = [] { return qint64(1); };
    table->CellTextEvent = [](qint64, qint64 column, const QString& id) { return QString("%1%2").arg(id).arg(column); };
    open();
    // Swaps only the places on screen: model column 0 keeps the identifier "a" but now stands at
    // place 1, hence "a1" below. Reload is needed because the texts were already asked for at the
    // old places.
    view().horizontalHeader()->moveSection(0, 1);
    table->Reload();
    EXPECT_EQ(at(0, 0).toString(), "a1");
    EXPECT_EQ(at(0, 1).toString(), "b0");
}

TEST_F(Table, AlternatingRowColorsBeforeAndAfterOpening)
{
    // No view exists yet, so the wrapper has to keep the setting and apply it on opening.
    table->UseAlternatingRowColors(true);
    open();
    EXPECT_TRUE(view().alternatingRowColors());
    table->UseAlternatingRowColors(false);
    EXPECT_FALSE(view().alternatingRowColors());
    EXPECT_FALSE(table->UseAlternatingRowColors());
}

TEST_F(Table, AFailingHandlerLeavesTheCellEmpty)
{
    // Set up before open(), because the handler already throws while the cells are first asked
    // for.
    ExceptionReports reports;
    table->RowCountEvent = [] { return qint64(1); };
    table->CellTextEvent = [](qint64, qint64, const QString&) -> QString { throw NilObjectException("gone"); };
    open();
    // A failed answer gives an invalid value, unlike the empty string of a cell without a text
    // handler.
    EXPECT_FALSE(at(0, 0).isValid());
    EXPECT_FALSE(reports.reports().isEmpty());
}

TEST(NSTableViewRefs, EveryOpenedViewMapsToItsWrapperWeakly)
{
    // Kept as a bare key for the lookup after the view is gone; it is never dereferenced.
    const void* viewKey = nullptr;
    {
        DesktopWindow window;
        auto* table = new NSTableView(&window);
        window.show();
        processEventsUntil([&] { return table->tView() != nullptr; });
        viewKey = table->tView();
        EXPECT_EQ(NSTableView::RefsTable().value(viewKey), table);
        // The wrapper is entered under its own address as well as under its view's.
        EXPECT_EQ(NSTableView::RefsTable().value(table), table);
    }
    // Must come before the null check, since value() gives a null pointer for an absent key too.
    // The entry outlives the window, but its weak pointer has been cleared.
    ASSERT_TRUE(NSTableView::RefsTable().contains(viewKey));
    EXPECT_TRUE(NSTableView::RefsTable().value(viewKey).isNull());
}
