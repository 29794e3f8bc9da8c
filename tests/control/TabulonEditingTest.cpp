// Editing and pasting on a shown grid with real clicks and keys: the editor's text size where the cell's
// format gives one, and dates written as the locale writes them out, typed or pasted.
#include "ControlFixture.h"
#include "DesktopTextControl.h"
#include "ListColumn.h"
#include "Variant.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The default locale for the length of a test.
struct LocaleForTest {
    explicit LocaleForTest(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleForTest() { QLocale::setDefault(previous); }
    const QLocale previous;
};

// A shown grid with a heading: column 0 editable, column 1 plain text, column 2 of date choosers.
struct EditWindow {
    EditWindow()
    {
        fillGrid(g, 30, 3);
        w.settle();
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("120"));
        g.ColumnTypeAt(0, Tabulon::CellTypes::Editable);
        g.ColumnTypeAt(2, Tabulon::CellTypes::DateChooser);
        w.pass(100);
    }
    QWindow* window() { return w.window.windowHandle(); }
    QPoint inWindow(int row, int column)
    {
        const Rect cell = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        return g.mapTo(&w.window, QPoint(int(cell.Left()) + 30, int(cell.Top() + cell.Height() / 2)));
    }
    void click(int row, int column)
    {
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, inWindow(row, column));
        w.pass(50);
    }
    // Clicks the cell open, types over its text and presses the key.
    void edit(int row, const QString& text, Qt::Key key = Qt::Key_Return)
    {
        click(row, 0);
        ASSERT_TRUE(g.editingCell());
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), key);
        w.pass(50);
    }
    // A press and release on the column's heading.
    void clickHeading(int column)
    {
        const QPoint below = inWindow(0, column);
        const QPoint heading(
            below.x(), g.mapTo(&w.window, QPoint(0, g.Calculate_HeadingSpace(true) / 2)).y());
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, heading);
        w.pass(50);
    }

    GridWindow w;
    Tabulon& g = *w.grid;
};
struct EditGrid : ::testing::Test, EditWindow { };

// The editor opens at the size the cell's format gives, zoomed as the cells are, and keeps it while it
// follows its cell; a cell without a size of its own edits at the grid's.
TEST_F(EditGrid, TheEditorTakesTheSizeOfTheCellsFormat)
{
    g.FontSize(12);
    g.CellFontSizeAt(1, 0, 20);
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        g.Zoom(zoom);
        w.pass(200);
        click(1, 0);
        ASSERT_TRUE(g.editingCell());
        EXPECT_EQ(g.ActiveTextControl()->FontSize(), 20 * zoom);
        // Placed again over its cell as the grid scrolls.
        g.ScrollPositionY(5);
        w.pass(50);
        EXPECT_EQ(g.ActiveTextControl()->FontSize(), 20 * zoom);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        g.ScrollPositionY(0);
        w.pass(50);
        click(2, 0);
        EXPECT_EQ(g.ActiveTextControl()->FontSize(), 12 * zoom);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        w.pass(50);
    }
}

// The locale's short date written out with a four-digit year (and a day or month of one digit) reads
// as that date, typed into a date cell's editor or pasted into a date chooser.
TEST_F(EditGrid, DatesWrittenOutAsTheLocaleWritesThemAreRead)
{
    struct Case {
        const char* locale;
        const char* text;
        QDate date;
    };
    const Case cases[] = {
        { "en_US", "7/4/1976", QDate(1976, 7, 4) },
        { "en_US", "1/2/2030", QDate(2030, 1, 2) },
        { "en_US", "1/2/30", QDate(1930, 1, 2) }, // two digits: 1930-2029
        { "de_DE", "04.07.1976", QDate(1976, 7, 4) },
        { "de_DE", "4.7.1976", QDate(1976, 7, 4) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.text);
        const LocaleForTest locale(c.locale);
        g.CellValueAtAssign(3, 0, QDate(1999, 9, 9));
        edit(3, QString::fromLatin1(c.text));
        EXPECT_FALSE(g.editingCell());
        EXPECT_EQ(g.CellValueAt(3, 0, QVariant()), QVariant(c.date));

        g.CellValueAtAssign(4, 2, QVariant());
        click(4, 1);
        // One selected row takes the line from its first column on.
        QGuiApplication::clipboard()->setText(QStringLiteral("\t\t") + QString::fromLatin1(c.text));
        QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
        w.pass(50);
        const QVariant pasted = g.CellValueAt(4, 2, QVariant());
        EXPECT_TRUE(valueKind(pasted) == ValueKind::Date || valueKind(pasted) == ValueKind::DateTime)
            << valueText(pasted).toStdString();
        EXPECT_EQ(pasted.toDate(), c.date);
    }
}

// Text that reads as no date is never dropped unseen: a column of dates refuses it, the editor staying
// open with it until Escape; a column of texts keeps it as text.
TEST_F(EditGrid, TextThatIsNoDateIsRefusedOrKept)
{
    const LocaleForTest locale("en_US");
    g.CellValueAtAssign(5, 0, QDate(1999, 9, 9));
    edit(5, QStringLiteral("soon"));
    EXPECT_FALSE(g.editingCell());
    EXPECT_EQ(g.CellValueAt(5, 0, QVariant()), QVariant(QStringLiteral("soon")));

    g.ColumnAttributesAt(0)->VarType = qint64(ValueKind::Date);
    g.CellValueAtAssign(6, 0, QDate(1999, 9, 9));
    edit(6, QStringLiteral("soon"));
    ASSERT_TRUE(g.editingCell());
    EXPECT_EQ(g.ActiveTextControl()->Text(), QStringLiteral("soon"));
    EXPECT_EQ(g.CellValueAt(6, 0, QVariant()), QVariant(QDate(1999, 9, 9)));
    // Tab is refused alike; a date then ends the edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    w.pass(50);
    ASSERT_TRUE(g.editingCell());
    EXPECT_EQ(g.editingCell()->Left, 6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12/24/2001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    w.pass(50);
    EXPECT_FALSE(g.editingCell());
    EXPECT_EQ(g.CellValueAt(6, 0, QVariant()), QVariant(QDate(2001, 12, 24)));

    edit(6, QStringLiteral("later"));
    ASSERT_TRUE(g.editingCell());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    w.pass(50);
    EXPECT_FALSE(g.editingCell());
    EXPECT_EQ(g.CellValueAt(6, 0, QVariant()), QVariant(QDate(2001, 12, 24)));
}

// Text the column refuses stays in the editor through the user's clicks elsewhere, a heading's included,
// and through the changes of the rows around it, which move the edit with its row. A change that takes the
// row away ends the edit, the host having heard the text in CellDidEdit; a collapse that hides the row
// while keeping it stores the text as it was typed.
TEST(EditRefusedText, OutlivesClicksAndRowChanges)
{
    const LocaleForTest locale("en_US");
    const QDate stored(2000, 1, 24);
    // The edited row 6 as the child of a folder, row 5, whose children are kept when it collapses.
    const auto inFolder = [](EditWindow& t) {
        t.g.ChildrenPersist(true);
        t.g.RemoveRow(6);
        t.g.AddChildRow(5, QStringLiteral("child"), QStringLiteral("6,1"));
        t.g.RowExpandedAt(5, true);
    };
    struct Case {
        const char* name;
        std::function<void(EditWindow&)> setUp;
        std::function<void(EditWindow&)> act;
        int rowAfter; // where the edit is afterwards, -1 when it ended
        QVariant valueAfter; // of the edited cell, when it ended with its row in place
    };
    const auto none = [](EditWindow&) {};
    const Case cases[] = {
        { "a click on a heading", none, [](EditWindow& t) { t.clickHeading(1); }, 6, {} },
        { "a click on another row", none, [](EditWindow& t) { t.click(12, 1); }, 6, {} },
        { "a click on another editable cell", none, [](EditWindow& t) { t.click(12, 0); }, 6, {} },
        { "a row inserted above", none, [](EditWindow& t) { t.g.InsertRow(0, QStringLiteral("new"), 0); }, 7,
            {} },
        { "a row added at the end", none,
            [](EditWindow& t) {
                t.g.AddRow(QStringList { "new", "new" });
            },
            6, {} },
        { "a row removed above", none, [](EditWindow& t) { t.g.RemoveRow(0); }, 5, {} },
        { "the rows sorted by the host", none,
            [](EditWindow& t) {
                t.g.SortColumn(0);
                t.g.Sort();
            },
            23, {} },
        { "a row above expanded", none, [](EditWindow& t) { t.g.RowExpandedAt(2, true); }, 6, {} },
        { "a row above collapsed", none, [](EditWindow& t) { t.g.RowExpandedAt(2, false); }, 6, {} },
        { "the edited row removed", none, [](EditWindow& t) { t.g.RemoveRow(6); }, -1, {} },
        { "the edited row's folder collapsed", inFolder, [](EditWindow& t) { t.g.RowExpandedAt(5, false); },
            -1, QStringLiteral("soon") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditWindow t;
        c.setUp(t);
        t.w.pass(100);
        t.g.ColumnAttributesAt(0)->VarType = qint64(ValueKind::Date);
        for (int r = 0; r < 30; ++r)
            t.g.CellValueAtAssign(r, 0, QDate(2000, 1, 30 - r));
        QStringList heard;
        t.g.CellDidEdit
            = [&](int, int, Tabulon::EditorActions, const QString& text, QVariant&, bool&, bool&) {
                  heard << text;
                  return false;
              };
        t.edit(6, QStringLiteral("soon"));
        ASSERT_TRUE(t.g.editingCell());
        // Rows are told apart by their column 1, "row,1" as filled.
        const auto nameOf = [&](int row) { return t.g.CellValueAt(row, 1, QVariant()).toString(); };
        const auto rowsNow = [&] { return QStringList { nameOf(0), nameOf(6), nameOf(12) }; };
        const QStringList order = rowsNow();
        c.act(t);
        t.w.pass(100);
        if (c.rowAfter < 0) {
            EXPECT_FALSE(t.g.editingCell());
            EXPECT_EQ(heard.value(heard.size() - 1), QStringLiteral("soon"));
            if (c.valueAfter.isValid()) {
                EXPECT_EQ(t.g.CellValueAt(6, 0, QVariant()), c.valueAfter);
            }
            continue;
        }
        if (!t.g.editingCell()) {
            ADD_FAILURE() << "the edit ended";
            continue;
        }
        EXPECT_EQ(t.g.editingCell()->Left, c.rowAfter);
        EXPECT_EQ(t.g.ActiveTextControl()->Text(), QStringLiteral("soon"));
        EXPECT_EQ(t.g.CellValueAt(c.rowAfter, 0, QVariant()), QVariant(stored));
        if (c.rowAfter == 6) {
            // Nothing else happened: no sort, no row selected by the click.
            EXPECT_EQ(rowsNow(), order);
            EXPECT_FALSE(t.g.RowSelected(12));
        }
        // Typing goes on in the editor, and a date ends the edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12/24/2001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        t.w.pass(50);
        EXPECT_FALSE(t.g.editingCell());
        int row = 0;
        while (row < t.g.RowCount() && nameOf(row) != order[1])
            ++row;
        EXPECT_EQ(t.g.CellValueAt(row, 0, QVariant()), QVariant(QDate(2001, 12, 24)));
    }
}

} // namespace
