// The README's guide to the grid: its code (examples/guide) run on a shown grid, checked against what the
// guide says it does, and its fragments found, line for line, in that code.
#include "Guide.h"

#include "Database.h"
#include "Exceptions.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TarvoTabulon::Tabulon;

// Each test gets a fresh grid holding the guide's three people, not yet shown. Tests of values and
// texts alone can run on it like that; those that send clicks call show first, since they need an
// exposed window.
class GuideGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(500, 300);
        Guide::fillPeople(&grid);
        Guide::setHeadings(&grid);
    }
    // Waits until the window system has exposed the window, as showing it only asks for that. It
    // returns void because ASSERT_TRUE can stand only in such a function.
    void show()
    {
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, patienceMilliseconds));
    }
    QStringList column(int c)
    {
        QStringList texts;
        for (int r = 0; r < grid.RowCount(); ++r)
            texts << grid.CellTextAt(r, c);
        return texts;
    }
    // Asks the grid for the rectangle at each call, so the point fits the layout of that moment;
    // it is in the grid's own coordinates, as QTest takes them.
    QPoint cellCentre(int row, int c)
    {
        return grid.CalculateRectForCellAt(row, c).toQRectF().center().toPoint();
    }
    QPoint headingCentre(int c) { return { cellCentre(0, c).x(), grid.HeaderHeight() / 2 }; }
    // QTest stamps each click a double-click interval after the one before, so two never make a double
    // click.
    void click(QPoint at) { QTest::mouseClick(&grid, Qt::LeftButton, {}, at); }

    Tabulon grid;
};

TEST_F(GuideGrid, ShowsEachValueAsTheGuideSays)
{
    EXPECT_EQ(column(0), (QStringList { "Ada", "Charles", "Mary" }));
    EXPECT_EQ(column(1), (QStringList { "1815-12-10", "1791-12-26", "1797-08-30" }));
    EXPECT_EQ(column(2), (QStringList { "1.65 m", "1.80 m", "1.70 m" }));
    // The Booleans became the boxes' states, with no text beside them.
    EXPECT_EQ(column(3), (QStringList { "", "", "" }));
    // Column 1 mixes types: Ada's date is a QDate, Mary's is plain text, yet both show in the same
    // form.
    EXPECT_EQ(grid.CellValueAt(0, 1, QVariant()).typeId(), QMetaType::QDate);
    EXPECT_EQ(grid.CellValueAt(2, 1, QVariant()).typeId(), QMetaType::QString);
    EXPECT_TRUE(grid.CellCheckBoxValueAt(0, 3));
    EXPECT_FALSE(grid.CellCheckBoxValueAt(1, 3));
    EXPECT_TRUE(grid.CellCheckBoxValueAt(2, 3));
    EXPECT_EQ(grid.ColumnByFieldName("born"), 1);
    EXPECT_TRUE(grid.HasHeading());
    EXPECT_EQ(grid.HeaderAt(0), "Name");
    EXPECT_EQ(grid.HeaderAt(2), "Height (m)");
    EXPECT_EQ(grid.HeaderAt(3), "Member");
}

TEST_F(GuideGrid, SelectsSeveralRows)
{
    // The selection made by code, rows 0 and 2, is still there when the first click comes; a plain
    // click replaces it with row 1, and the click with Ctrl adds row 2.
    EXPECT_EQ(Guide::selectRows(&grid), (QList<int> { 0, 2 }));
    show();
    click(cellCentre(1, 0));
    EXPECT_EQ(grid.SelectedRows(), (QList<int> { 1 }));
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::ControlModifier, cellCentre(2, 0));
    EXPECT_EQ(grid.SelectedRows(), (QList<int> { 1, 2 }));
}

TEST_F(GuideGrid, EditsAClickedCellAfterTheDelayAndStoresTheTrimmedText)
{
    Guide::editOnClick(&grid);
    show();
    click(cellCentre(1, 0));
    EXPECT_EQ(grid.ActiveTextControl(), nullptr) << "opened before the delay";
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.ActiveTextControl() != nullptr; }, patienceMilliseconds));
    DesktopTextControl* editor = grid.ActiveTextControl();
    editor->Text("  Charlotte Anne  ");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return grid.CellTextAt(1, 0) == "Charlotte Anne"; }, patienceMilliseconds));

    // An edit that would leave the cell empty stores nothing.
    grid.EditCellAt(1, 0);
    // EditCellAt opens its editor at once, so no wait is needed. The old pointer is only compared
    // here: a different control must be active than in the first edit.
    ASSERT_NE(grid.ActiveTextControl(), editor);
    grid.ActiveTextControl()->Text("   ");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid.CellTextAt(1, 0), "Charlotte Anne");
    EXPECT_EQ(grid.CellValueAt(1, 0, QVariant()), "Charlotte Anne");
}

TEST_F(GuideGrid, EditsAnyCellOnADoubleClick)
{
    Guide::editOnDoubleClick(&grid);
    show();
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, cellCentre(0, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.ActiveTextControl() != nullptr; }, patienceMilliseconds));
    // The stored value is a QDate; the editor opens with the text the cell shows.
    EXPECT_EQ(grid.ActiveTextControl()->Text(), "1815-12-10");
}

TEST_F(GuideGrid, SortsByCodeAndByHeadingClicks)
{
    // Heights 1.80, 1.70 and 1.65 give Charles, Mary, Ada. Each click below starts from the order
    // the one before left, so the steps cannot be swapped.
    Guide::sortByHeadings(&grid);
    EXPECT_EQ(column(0), (QStringList { "Charles", "Mary", "Ada" })) << "by height, descending";

    show();
    click(headingCentre(3));
    EXPECT_EQ(column(0), (QStringList { "Charles", "Mary", "Ada" })) << "column 3 is not sortable";
    click(headingCentre(2));
    EXPECT_EQ(column(0), (QStringList { "Ada", "Mary", "Charles" })) << "the sort column's click turns it";
    click(headingCentre(0));
    EXPECT_EQ(column(0), (QStringList { "Ada", "Charles", "Mary" })) << "another column: ascending";
    click(headingCentre(0));
    EXPECT_EQ(column(0), (QStringList { "Mary", "Charles", "Ada" }));
}

TEST_F(GuideGrid, HandlersHearPressesSelectionsAndSorts)
{
    QStringList seen;
    Guide::handleEvents(&grid, seen);
    show();
    click(cellCentre(2, 1));
    EXPECT_EQ(seen, (QStringList { "pressed 2 1", "selected 2" }));
    seen.clear();
    click(headingCentre(0));
    EXPECT_EQ(seen, (QStringList { "sorted 0" }));

    // A second handler takes the place of the first.
    seen.clear();
    grid.CellPressed = [&seen](int, int, int, int) {
        seen << "the second";
        return false;
    };
    click(cellCentre(0, 0));
    EXPECT_EQ(seen.first(), "the second");
    EXPECT_FALSE(seen.contains("pressed 0 0"));

    // Without a handler the grid does what it does alone.
    seen.clear();
    grid.CellPressed = nullptr;
    // With no press handler, the selection handler set by handleEvents is still in place and adds
    // the single entry.
    click(cellCentre(1, 0));
    EXPECT_EQ(seen, (QStringList { "selected 1" }));
}

TEST_F(GuideGrid, LoadsTheRowsAnSQLiteQueryAnswers)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("people.sqlite");
    {
        // The block ends the writing object's life before the guide's code opens the same file.
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("CREATE TABLE people (name TEXT, born INTEGER)");
        for (const auto& [name, born] : { std::pair { "Ada Lovelace", 1815 },
                 std::pair { "Charles Babbage", 1791 }, std::pair { "Mary Somerville", 1780 } })
            db.ExecuteSQL("INSERT INTO people VALUES (?, ?)", { QString(name), born });
    }
    Tabulon fresh;
    Guide::loadFromSQLite(&fresh, file);
    // Of the three people stored, the one born in 1815 is not in the answer: two rows come back,
    // and the columns are made from the query's fields.
    ASSERT_EQ(fresh.ColumnCount(), 2);
    EXPECT_EQ(fresh.ColumnByFieldName("born"), 1);
    ASSERT_EQ(fresh.RowCount(), 2);
    EXPECT_EQ(fresh.CellTextAt(0, 0), "Charles Babbage");
    EXPECT_EQ(fresh.CellValueAt(1, 1, QVariant()), 1780);

    // A grid whose first columns are those fields keeps its columns.
    Guide::loadFromSQLite(&grid, file);
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.HeaderAt(2), "Height (m)");
    EXPECT_EQ(column(0), (QStringList { "Charles Babbage", "Mary Somerville" }));
    EXPECT_EQ(column(1), (QStringList { "1791", "1780" }));

    EXPECT_THROW(Guide::loadFromSQLite(&grid, folder.filePath("missing.sqlite")), DatabaseException);
}

TEST_F(GuideGrid, ReportsAServerThatCannotBeReached)
{
    QString error;
    // Failure comes back as false with a text in error, not as an exception, and the three rows
    // stay.
    EXPECT_FALSE(Guide::loadFromServer(&grid, "secret", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(grid.RowCount(), 3);
}

// The pages a PDF file holds, as its page objects count them.
int guidePdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so binary parts of the file cannot upset the
    // decoding. The word boundary keeps /Pages, the page tree's type, out of the count. A file
    // that cannot be opened gave -1 above, which fails the lower bounds the test sets.
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page\\b")));
}

TEST_F(GuideGrid, WritesAndPrintsPagesOfRows)
{
    for (int i = 0; i < 100; ++i)
        grid.AddRow(QString("Person %1").arg(i), QDate(1900, 1, 1).addDays(i), 1.5 + i / 100.0, i % 2 == 0);
    show(); // pages are drawn for the grid's screen
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    ASSERT_TRUE(Guide::saveAsPDF(&grid, folder.filePath("people.pdf")));
    EXPECT_GE(guidePdfPages(folder.filePath("people.pdf")), 3) << "103 rows on letter pages";

    {
        // The block destroys the writer, which completes the file, before its pages are counted.
        QPdfWriter writer(folder.filePath("printed.pdf"));
        Guide::print(&grid, writer);
    }
    EXPECT_GE(guidePdfPages(folder.filePath("printed.pdf")), 2);

    EXPECT_FALSE(Guide::saveAsPDF(&grid, folder.filePath("no such folder/people.pdf")));
}

TEST_F(GuideGrid, CopiesRowsThroughXML)
{
    Tabulon other;
    const QByteArray xml = Guide::copyAsXML(&grid, &other);
    EXPECT_FALSE(xml.isEmpty());
    ASSERT_EQ(other.RowCount(), 3);
    EXPECT_EQ(other.CellTextAt(0, 1), "1815-12-10");
    // The other grid already holds the three copied rows, so the count afterwards shows that the
    // failed text neither cleared nor added any.
    EXPECT_THROW(other.fromXMLText("<not a table", -1), XmlException);
    EXPECT_EQ(other.RowCount(), 3);
}

// Every fragment of the guide's section is lines of examples/guide/Guide.cpp, in their order.
TEST(GuideText, EveryFragmentIsCodeTheTestsRun)
{
    QFile readme(QDir(QStringLiteral(TABULON_SOURCE)).filePath("README.md"));
    QFile code(QDir(QStringLiteral(TABULON_SOURCE)).filePath("examples/guide/Guide.cpp"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    ASSERT_TRUE(code.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf("\n## Using the grid");
    ASSERT_GE(start, 0);
    // The space after ## matters: a ### subheading does not end the section. If no further heading
    // follows, end is -1 and mid takes the rest of the text.
    const qsizetype end = text.indexOf("\n## ", start + 1);
    text = text.mid(start, end < 0 ? -1 : end - start);
    const QStringList codeLines = QString::fromUtf8(code.readAll()).split('\n');

    const QRegularExpression block("```cpp\\n(.*?)```", QRegularExpression::DotMatchesEverythingOption);
    int blocks = 0;
    for (const QRegularExpressionMatch& match : block.globalMatch(text)) {
        ++blocks;
        // Starts again at the top for each block, so the blocks may come in any order. Within one,
        // at only moves forward: other code may lie between matched lines, but their order must
        // hold.
        qsizetype at = 0;
        for (const QString& line : match.captured(1).split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            // Trimmed on both sides, since a fragment may be indented otherwise than the function
            // it is taken from.
            while (at < codeLines.size() && codeLines[at].trimmed() != line.trimmed())
                ++at;
            ASSERT_LT(at, codeLines.size())
                << "not in Guide.cpp, or out of its order: " << line.toStdString();
        }
    }
    // Without a lower bound, a section whose blocks the pattern misses would pass with nothing
    // compared.
    EXPECT_GE(blocks, 8);
}

} // namespace
