#include "DataBaseWindow.h"

#include "Database.h"
#include "DesktopButton.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopTextField.h"
#include "MessageBox.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "Timer.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using TarvoTabulon::Tabulon;

namespace {

// Two tables: People (Person_ID, "Last Name", City) with four rows, one name holding a quote, and
// Towns (Town, Country).
void writeDatabase(const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    SQLiteDatabase db(file);
    db.CreateDatabase();
    db.ExecuteSQL("create table People (Person_ID integer primary key, \"Last Name\" text, City text)");
    db.ExecuteSQL("create table Towns (Town text, Country text)");
    const char* const people[][2] = { { "O'Brien", "Cork" }, { "Obama", "Chicago" }, { "Brien", "Lyon" },
        { "Nakamura", nullptr } };
    for (const auto& p : people)
        db.ExecuteSQL("insert into People (\"Last Name\", City) values (?, ?)",
            { QString::fromUtf8(p[0]), p[1] ? QVariant(QString::fromUtf8(p[1])) : QVariant() });
    db.ExecuteSQL("insert into Towns values ('Cork', 'Ireland')");
}

int countRows(const QString& file, const QString& table)
{
    SQLiteDatabase db(file);
    db.Connect();
    return int(db.SelectSQL("select count(*) from " + db.QuoteIdentifier(table))->ColumnAt(0).IntegerValue());
}

struct DataBaseWindowTest : ::testing::Test {
    DataBaseWindowTest()
    {
        previousFolder = DataBaseWindow::setDefaultFolder(dir.filePath("a/b/c"));
        QDir().mkpath(dir.filePath("a/b/c"));
        previousWrites = DataBaseWindow::setWritesSampleDatabase(false);
        previousSink = setMessageBoxSink([this](const QString& m) {
            messages << m;
            if (onMessage)
                onMessage();
        });
        previousDialog = DataBaseWindow::setOpenFileDialog([this] { return chosen; });
        previousOpener = DataBaseWindow::setLinkOpener([this](const QString& address) { opened << address; });
    }
    ~DataBaseWindowTest() override
    {
        if (window) {
            window->close();
            delete window.data();
        }
        DataBaseWindow::setDefaultFolder(previousFolder);
        DataBaseWindow::setWritesSampleDatabase(previousWrites);
        setMessageBoxSink(std::move(previousSink));
        DataBaseWindow::setOpenFileDialog(std::move(previousDialog));
        DataBaseWindow::setLinkOpener(std::move(previousOpener));
    }

    DataBaseWindow& open()
    {
        window = new DataBaseWindow;
        window->show();
        EXPECT_TRUE(processEventsUntil([this] { return window->tbRecords->isOpen && window->tbFields->isOpen; }));
        settle(0);
        return *window;
    }
    // Time passes on the fake clock, and Qt delivers what it made due.
    void settle(double milliseconds)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
    }
    DataBaseWindow& w() { return *window; }
    Tabulon& records() { return *window->tbRecords; }
    Tabulon& fields() { return *window->tbFields; }

    QStringList column(Tabulon& grid, int c)
    {
        QStringList texts;
        for (int row = 0; row < grid.RowCount(); ++row)
            texts << grid.Cell(row, c);
        return texts;
    }
    QStringList popupRows(DesktopPopupMenu& popup)
    {
        QStringList rows;
        for (int i = 0; i < popup.RowCount(); ++i)
            rows << popup.RowValueAt(i);
        return rows;
    }
    QList<bool> checks()
    {
        QList<bool> boxes;
        for (int row = 0; row < fields().RowCount(); ++row)
            boxes << fields().CellCheckBoxValueAt(row, 0);
        return boxes;
    }
    // A real click on a button or a label (on the Qt widget inside it).
    void click(QWidget* control)
    {
        QWidget* inner = control->childAt(control->rect().center());
        QTest::mouseClick(inner ? inner : control, Qt::LeftButton);
        settle(0);
    }
    // A real click on the text of a field row, right of its box.
    void pressField(int row)
    {
        const auto r = fields().Calculate_RectFromCell(row, 0, false, true);
        const QPoint p(int(r.left() + r.width() * 0.7), int(r.top() + r.height() / 2));
        QTest::mouseClick(&fields(), Qt::LeftButton, {}, p);
        settle(0);
    }
    // Files dropped on a control through Qt's drag events.
    void drop(QWidget* target, const QStringList& files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &move);
        if (!move.isAccepted())
            return;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &dropped);
        settle(0);
    }

    FakeClock clock;
    QTemporaryDir dir;
    QPointer<DataBaseWindow> window;
    QStringList messages, opened;
    std::function<void()> onMessage;
    QString chosen;
    QString previousFolder;
    bool previousWrites = false;
    MessageBoxSink previousSink;
    DataBaseWindow::OpenFileDialog previousDialog;
    DataBaseWindow::LinkOpener previousOpener;
};

TEST_F(DataBaseWindowTest, TheSampleIsFoundInTheDataFolderOrTwoFoldersAboveIt)
{
    const struct {
        const char* folder;
        bool found;
    } cases[] = { { "a/b/c", true }, { "a/b", true }, { "a", true }, { ".", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString file = QDir(dir.filePath(c.folder)).filePath("sampleData.sqlite");
        writeDatabase(file);
        open();
        if (c.found) {
            EXPECT_EQ(popupRows(*w().popTableNames), (QStringList { "People", "Towns" }));
            EXPECT_EQ(w().popTableNames->SelectedRowIndex(), 0);
            EXPECT_EQ(column(fields(), 0), (QStringList { "Person_ID", "Last Name", "City" }));
            EXPECT_EQ(checks(), (QList<bool> { true, true, true }));
            EXPECT_TRUE(w().Fields.isEmpty());
            EXPECT_EQ(popupRows(*w().popWhereFields), (QStringList { "Person_ID", "Last Name", "City" }));
            settle(300);
            EXPECT_EQ(records().ColumnCount(), 3);
            EXPECT_EQ(column(records(), 1), (QStringList { "O'Brien", "Obama", "Brien", "Nakamura" }));
            EXPECT_EQ(w().QueryLabel->Text(), "select * from `People`");
            EXPECT_TRUE(w().RecordCountLabel->Text().startsWith("4 Records in 0.0")) << w().RecordCountLabel->Text().toStdString();
        } else {
            EXPECT_EQ(w().popTableNames->RowCount(), 0);
            settle(1000);
            EXPECT_EQ(records().RowCount(), 0);
            EXPECT_EQ(w().QueryLabel->Text(), "Query String");
        }
        EXPECT_TRUE(messages.isEmpty());
        window->close();
        delete window.data();
        QFile::remove(file);
    }
}

TEST_F(DataBaseWindowTest, PressingAFieldFlipsItsBoxAndTheQuerySelectsTheCheckedFieldsInGridOrder)
{
    writeDatabase(dir.filePath("a/b/c/sampleData.sqlite"));
    open();
    settle(300);
    pressField(0);
    EXPECT_EQ(checks(), (QList<bool> { false, true, true }));
    EXPECT_EQ(w().Fields, (QStringList { "Last Name", "City" }));
    pressField(2);
    pressField(0);
    EXPECT_EQ(w().Fields, (QStringList { "Person_ID", "Last Name" }));
    // The press is the window's: the grid selects no row.
    EXPECT_EQ(fields().SelectedRowIndex(), -1);
    settle(300);
    EXPECT_EQ(w().QueryLabel->Text(), "select `Person_ID`,`Last Name` from `People`");
    EXPECT_EQ(records().ColumnCount(), 2);

    // Nothing checked selects every field, and Fields then holds "*".
    for (int row : { 0, 1 })
        pressField(row);
    EXPECT_TRUE(w().Fields.isEmpty());
    settle(300);
    EXPECT_EQ(w().Fields, QStringList { "*" });
    EXPECT_EQ(records().ColumnCount(), 3);

    // Another table starts with all its fields checked.
    w().popTableNames->SelectedRowIndex(1);
    EXPECT_EQ(column(fields(), 0), (QStringList { "Town", "Country" }));
    EXPECT_EQ(checks(), (QList<bool> { true, true }));
    EXPECT_TRUE(w().Fields.isEmpty());
    settle(300);
    EXPECT_EQ(column(records(), 0), QStringList { "Cork" });
}

TEST_F(DataBaseWindowTest, ABurstOfChangesRunsOneQueryThreeHundredMillisecondsAfterTheFirst)
{
    writeDatabase(dir.filePath("a/b/c/sampleData.sqlite"));
    open();
    settle(300);
    w().popWhereFields->SelectedRowIndex(1); // the LIKE text is empty: no query
    w().QueryLabel->Text("none");
    settle(1000);
    EXPECT_EQ(w().QueryLabel->Text(), "none");

    for (const char* text : { "b", "br", "bri", "brie", "brien" }) {
        w().tfLike->Text(text);
        settle(50);
    }
    settle(49); // 299 ms after the first change
    EXPECT_EQ(w().QueryLabel->Text(), "none");
    settle(1);
    EXPECT_EQ(w().QueryLabel->Text(), "select * from `People` WHERE `Last Name` LIKE '%brien%'");
    EXPECT_EQ(column(records(), 1), (QStringList { "O'Brien", "Brien" }));
    w().QueryLabel->Text("none");
    settle(1000);
    EXPECT_EQ(w().QueryLabel->Text(), "none");

    // A quote is part of the text looked for.
    w().tfLike->Text("'b");
    settle(300);
    EXPECT_EQ(column(records(), 1), QStringList { "O'Brien" });
    EXPECT_EQ(w().QueryLabel->Text(), "select * from `People` WHERE `Last Name` LIKE '%''b%'");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DataBaseWindowTest, AStatementTheDatabaseRefusesKeepsTheRowsAndLabels)
{
    const QString file = dir.filePath("a/b/c/sampleData.sqlite");
    writeDatabase(file);
    open();
    settle(300);
    const QString query = w().QueryLabel->Text(), count = w().RecordCountLabel->Text();
    for (const char* statement : { "select * from", "", "select * from Nowhere", "DELETE FROM People",
             "drop table Towns" }) {
        SCOPED_TRACE(statement);
        messages.clear();
        w().tfQuery->Text(statement);
        click(w().pbRunQuery);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Error loading query:")) << messages[0].toStdString();
        EXPECT_GT(messages[0].size(), QString("Error loading query:").size());
        EXPECT_EQ(records().RowCount(), 4);
        EXPECT_EQ(w().QueryLabel->Text(), query);
        EXPECT_EQ(w().RecordCountLabel->Text(), count);
    }
    // The connection is read-only: the file is as it was.
    EXPECT_EQ(countRows(file, "People"), 4);
    EXPECT_EQ(countRows(file, "Towns"), 1);

    // A statement that runs replaces the rows; the labels are the timed query's.
    w().tfQuery->Text("select City from People where City is not null");
    w().pbRunQuery->Press();
    EXPECT_EQ(column(records(), 0), (QStringList { "Cork", "Chicago", "Lyon" }));
    EXPECT_EQ(w().QueryString(), "select City from People where City is not null");
    EXPECT_EQ(w().QueryLabel->Text(), query);
}

TEST_F(DataBaseWindowTest, AQueryDueWhileAnErrorShowsRunsAfterIt)
{
    writeDatabase(dir.filePath("a/b/c/sampleData.sqlite"));
    open();
    settle(300);
    int depth = 0, deepest = 0;
    onMessage = [&] {
        // The message box's own event loop: the user types and time passes.
        deepest = std::max(deepest, ++depth);
        if (depth == 1) {
            w().tfLike->Text("Ob");
            settle(400);
        }
        --depth;
    };
    w().popWhereFields->SelectedRowIndex(1);
    w().tfQuery->Text("select nonsense");
    w().pbRunQuery->Press();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(records().RowCount(), 4);
    settle(300);
    EXPECT_EQ(column(records(), 1), QStringList { "Obama" });
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(DataBaseWindowTest, FilesDroppedOnTheRecordGridOpenTheFirst)
{
    const QString first = dir.filePath("first.sqlite"), second = dir.filePath("second.sqlite");
    writeDatabase(first);
    {
        SQLiteDatabase db(second);
        db.CreateDatabase();
        db.ExecuteSQL("create table Other (x)");
    }
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database, only some text that is long enough to look like a header of something\n");
    text.close();
    open();
    EXPECT_EQ(w().popTableNames->RowCount(), 0);

    // Elsewhere on the window nothing is taken.
    drop(&fields(), { first });
    EXPECT_EQ(w().popTableNames->RowCount(), 0);

    drop(&records(), { first, second });
    EXPECT_EQ(popupRows(*w().popTableNames), (QStringList { "People", "Towns" }));
    EXPECT_EQ(w().DB->DatabaseFile(), first);
    settle(300);
    EXPECT_EQ(records().RowCount(), 4);

    w().tfLike->Text("x");
    drop(&records(), { text.fileName() });
    EXPECT_EQ(messages, QStringList { "error opening db" });
    EXPECT_EQ(w().popTableNames->RowCount(), 0);
    EXPECT_EQ(w().popWhereFields->RowCount(), 0);
    EXPECT_TRUE(w().tfLike->Text().isEmpty());
    // The text file is left as it was.
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().startsWith("not a database"));
}

TEST_F(DataBaseWindowTest, TheChosenFileIsOpenedAndACancelledDialogSelectsTheFirstTableAgain)
{
    const QString file = dir.filePath("chosen.sqlite");
    writeDatabase(file);
    open();
    chosen = file;
    click(w().pbChooseFile);
    EXPECT_EQ(w().popTableNames->SelectedRowText(), "People");
    w().popTableNames->SelectedRowIndex(1);
    const auto db = w().DB;
    chosen.clear();
    w().pbChooseFile->Press();
    EXPECT_EQ(w().DB, db);
    EXPECT_EQ(w().popTableNames->SelectedRowText(), "People");

    // A missing file is not created.
    chosen = dir.filePath("missing.sqlite");
    w().pbChooseFile->Press();
    EXPECT_EQ(messages, QStringList { "error opening db" });
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_TRUE(messages.size() == 1);
}

TEST_F(DataBaseWindowTest, TheLinkOpensTheDownloadPage)
{
    open();
    click(w().Label5);
    EXPECT_EQ(opened, QStringList { QString::fromLatin1(DataBaseWindow::downloadAddress) });
    EXPECT_TRUE(opened[0].startsWith("https://"));
}

// The query line and the buttons under the record grid follow it as the window grows or shrinks: they
// stay inside the window, below the grid, and apart.
TEST_F(DataBaseWindowTest, TheControlsUnderTheRecordsFollowAResize)
{
    DataBaseWindow& window = open();
    const auto placeOf = [](const DesktopUIControl& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); };
    for (const QSize size : { QSize(1300, 1000), QSize(window.MinimumWidth(), window.MinimumHeight()) }) {
        window.Width(size.width());
        window.Height(size.height());
        ASSERT_TRUE(processEventsUntil([&] { return window.Width() == size.width() && window.Height() == size.height(); }));
        keepTestImage(window.grab().toImage());
        const QRect inside(0, 0, window.Width(), window.Height());
        const QRect grid = placeOf(records());
        const DesktopUIControl* below[] = { window.tfQuery, window.pbRunQuery, window.pbSavePDF, window.pbChooseFile };
        for (const DesktopUIControl* control : below) {
            const QRect place = placeOf(*control);
            EXPECT_TRUE(inside.contains(place)) << size.width() << "x" << size.height();
            EXPECT_GE(place.top(), grid.bottom()) << size.width() << "x" << size.height();
            for (const DesktopUIControl* other : below) {
                if (other != control) {
                    EXPECT_FALSE(place.intersects(placeOf(*other))) << size.width() << "x" << size.height();
                }
            }
        }
    }
}

} // namespace
