#include "DataBaseWindow.h"

#include "DataSource.h"
#include "Database.h"
#include "DatabaseQuery.h"
#include "DesktopButton.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopProgressWheel.h"
#include "DesktopTextField.h"
#include "ListColumn.h"
#include "MessageBox.h"
#include "PDF_Save_Example_Window.h"
#include "QueryWorker.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "TextShaping.h"
#include "Timer.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <atomic>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <unordered_map>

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

void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

QByteArray readFile(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Notes (Name, Body): rows "note <i>" and noteBody(i - 1), texts of 100,000 characters.
void writeNotes(const QString& file, int rows)
{
    SQLiteDatabase db(file);
    db.CreateDatabase();
    db.ExecuteSQL("create table Notes (Name text, Body text)");
    db.ExecuteSQL(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                          "insert into Notes select 'note ' || i, "
                          "substr(i || ' ' || replace(hex(zeroblob(50000)), '00', 'ab '), 1, 100000) from n")
                      .arg(rows));
}

QString noteBody(int row)
{
    return (QString::number(row + 1) + ' ' + QString("ab ").repeated(50000)).left(100000);
}

// Every entry of a folder by its name's bytes: a regular file's mode, modification time and bytes, the
// kind of anything else. Nothing is opened that could wait (a FIFO is only looked at).
std::map<QByteArray, QByteArray> folderState(const QString& folder)
{
    std::map<QByteArray, QByteArray> state;
    const QByteArray path = QFile::encodeName(folder);
    DIR* entries = ::opendir(path.constData());
    if (!entries)
        return state;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray full = path + '/' + name;
        struct stat status;
        if (::lstat(full.constData(), &status) != 0)
            continue;
        QByteArray& value = state[name];
        value = QByteArray::number(status.st_mode, 8);
        if (!S_ISREG(status.st_mode))
            continue;
        value += ' ' + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.'
            + QByteArray::number(qint64(status.st_mtim.tv_nsec)) + ' ';
        if (const int fd = ::open(full.constData(), O_RDONLY | O_NONBLOCK); fd >= 0) {
            char buffer[65536];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                value.append(buffer, n);
            ::close(fd);
        }
    }
    ::closedir(entries);
    return state;
}

// The names of the entries that came, went or changed between two states of a folder.
QStringList changedEntries(
    const std::map<QByteArray, QByteArray>& before, const std::map<QByteArray, QByteArray>& after)
{
    QStringList changed;
    for (const auto& [name, value] : before) {
        const auto it = after.find(name);
        if (it == after.end())
            changed << QString::fromUtf8(name) + " (gone)";
        else if (it->second != value)
            changed << QString::fromUtf8(name) + " (changed)";
    }
    for (const auto& [name, value] : after) {
        if (!before.count(name))
            changed << QString::fromUtf8(name) + " (new)";
    }
    return changed;
}

// How many private copies of a database a temporary folder holds, and how many entries it has at all.
struct TemporaryUse {
    int copies = 0;
    int entries = 0;
};
TemporaryUse temporaryUse(const QString& folder)
{
    TemporaryUse use;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++use.entries;
        use.copies += it.fileName().endsWith(QLatin1String(".sqlite")) ? 1 : 0;
    }
    return use;
}

// TMPDIR names a folder of the test's own while it lives.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& folder)
        : mPrevious(qgetenv("TMPDIR"))
    {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolder()
    {
        if (mPrevious.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", mPrevious);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    QByteArray mPrevious;
};

// The database of writeDatabase in WAL mode, with no side file left.
void writeWalDatabase(const QString& file)
{
    writeDatabase(file);
    SQLiteDatabase db(file);
    db.Connect();
    db.ExecuteSQL("pragma journal_mode=wal");
}

// The database of writeDatabase as another program leaves it while it has it open in WAL mode: its fifth
// person, Walton, committed in the -wal only, and with shm its -shm beside it.
void writeWalWithCommittedRows(const QString& file, bool shm)
{
    QTemporaryDir elsewhere;
    const QString original = elsewhere.filePath("original.sqlite");
    writeWalDatabase(original);
    SQLiteDatabase writer(original);
    writer.Connect();
    writer.ExecuteSQL("pragma wal_autocheckpoint=0");
    writer.ExecuteSQL("insert into People (\"Last Name\", City) values ('Walton', 'Wells')");
    for (const QString suffix : { "", "-wal", "-shm" }) {
        if (suffix != "-shm" || shm) {
            ASSERT_TRUE(QFile::copy(original + suffix, file + suffix)) << suffix.toStdString();
        }
    }
}

// A database as a writer stopped mid-transaction leaves it: Items (Item_ID, Name) with 200 rows committed,
// then a transaction that renames every row and deletes half of them, its changes spilled into the file
// (the writer's cache holds a few pages), the old pages in the journal beside it. No process holds it.
// whileWriting is given the writer's own file while the transaction is open.
void writeHotJournal(const QString& file, const std::function<void(const QString& live)>& whileWriting)
{
    QTemporaryDir elsewhere;
    const QString original = elsewhere.filePath("original.sqlite");
    {
        SQLiteDatabase db(original);
        db.CreateDatabase();
        db.ExecuteSQL("create table Items (Item_ID integer primary key, Name text)");
        db.ExecuteSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) "
                      "insert into Items select i, 'Item ' || i || ' ' || hex(zeroblob(500)) from n");
    }
    const QByteArray committed = readFile(original);
    SQLiteDatabase writer(original);
    writer.Connect();
    writer.ExecuteSQL("pragma cache_size = 2");
    writer.ExecuteSQL("begin");
    writer.ExecuteSQL("update Items set Name = 'changed ' || Item_ID");
    writer.ExecuteSQL("delete from Items where Item_ID > 100");
    for (const QString suffix : { "", "-journal" })
        ASSERT_TRUE(QFile::copy(original + suffix, file + suffix)) << suffix.toStdString();
    ASSERT_NE(readFile(file), committed);
    whileWriting(original);
    writer.ExecuteSQL("rollback");
}

// Once its patience is out, opens the pipe for writing again and again, which lets a reader that waits
// for a writer go on; fired tells whether it had to.
class PipeWatchdog {
public:
    PipeWatchdog(const QString& pipe, std::chrono::milliseconds patience)
        : mPath(QFile::encodeName(pipe))
        , mThread([this, patience] { watch(patience); })
    {
    }
    ~PipeWatchdog()
    {
        {
            const std::lock_guard lock(mMutex);
            mDone = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    bool fired() const { return mFired; }

private:
    void watch(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(mMutex);
        if (mWake.wait_for(lock, patience, [this] { return mDone; }))
            return;
        mFired = true;
        do {
            if (const int fd = ::open(mPath.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
        } while (!mWake.wait_for(lock, std::chrono::milliseconds(50), [this] { return mDone; }));
    }

    QByteArray mPath;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mDone = false;
    std::atomic<bool> mFired = false;
    std::thread mThread;
};

// The names a PDF shows that match pattern (its first group, or the whole match), in the order a reader
// reads them (poppler's pdftotext).
QStringList namesInPdf(const QString& path, const QString& pattern)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    EXPECT_TRUE(process.waitForFinished(patienceMilliseconds));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QStringList names;
    for (auto it = QRegularExpression(pattern).globalMatch(text); it.hasNext();)
        names << it.next().captured(0);
    return names;
}

// Whether a document's names are those expected, each once and in their order; what differs otherwise.
::testing::AssertionResult sameNames(const QStringList& shown, const QStringList& expected)
{
    if (shown == expected)
        return ::testing::AssertionSuccess();
    std::map<QString, int> counts;
    for (const QString& name : shown)
        ++counts[name];
    int missing = 0, repeated = 0;
    for (const QString& name : expected) {
        const int n = counts[name];
        missing += n == 0 ? 1 : 0;
        repeated += n > 1 ? n - 1 : 0;
    }
    qsizetype first = 0;
    while (first < shown.size() && first < expected.size() && shown[first] == expected[first])
        ++first;
    return ::testing::AssertionFailure()
        << shown.size() << " names for " << expected.size() << " expected, " << missing << " missing, "
        << repeated << " repeated; the first difference at " << first << ": "
        << (first < shown.size() ? shown[first].toStdString() : "none") << " for "
        << (first < expected.size() ? expected[first].toStdString() : "none");
}

// Counts the calls that a QueryWorker's thread has the window's thread make (the worker tells that results
// wait, QueryWorker.h), while it lives.
class WorkerCalls : public QObject {
public:
    WorkerCalls() { QCoreApplication::instance()->installEventFilter(this); }
    ~WorkerCalls() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall && dynamic_cast<QueryWorker*>(receiver))
            ++count;
        return false;
    }
};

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
        previousDialog = DataBaseWindow::setOpenFileDialog(
            [this] { return chosenUrl.isEmpty() ? QUrl::fromLocalFile(chosen) : chosenUrl; });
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
    // Files dropped on a control through Qt's drag events; the events that come after are handled unless
    // told not to.
    void drop(QWidget* target, const QStringList& files, bool handled = true)
    {
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        dropUrls(target, urls, handled);
    }
    void dropUrls(QWidget* target, const QList<QUrl>& urls, bool handled = true)
    {
        QMimeData data;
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
        if (handled)
            settle(0);
    }

    // "Choose SQLite File" clicked, and the file chosen.
    void choose(const QString& file)
    {
        chosen = file;
        click(w().pbChooseFile);
    }
    // Text typed into a text field, as the keyboard sends it.
    void type(DesktopUIControl* field, const QString& text)
    {
        QWidget* inner = field->childAt(field->rect().center());
        QTest::keyClicks(inner ? inner : field, text);
    }
    // The timed query comes due, and its rows load to the last (once a file being opened is: its private
    // copy is made on a thread).
    bool queryAndLoad()
    {
        if (!loaded())
            return false;
        settle(300);
        return loaded();
    }
    // Events are handled until the statement's rows are in (or two minutes are up): it runs on a thread of
    // its own.
    bool loaded()
    {
        return QTest::qWaitFor([this] { return !w().ProgressWheel1->Visible(); }, patienceMilliseconds);
    }
    // "Run Query" clicked with the statement in the query field, and its rows loaded.
    bool runQuery(const QString& statement)
    {
        w().tfQuery->Text(statement);
        click(w().pbRunQuery);
        return loaded();
    }
    QStringList headings()
    {
        QStringList texts;
        for (int c = 0; c < records().ColumnCount(); ++c)
            texts << records().ColumnAttributesAt(c)->Heading;
        return texts;
    }
    // Whether a record cell keeps the start of a longer text as it should: the start and "…", as much as a
    // line of its column shows at least, and no more than a line of the grid shows.
    ::testing::AssertionResult keepsStart(int row, int column, const QString& text)
    {
        const QString cell = records().Cell(row, column);
        const qsizetype kept = cell.size() - 1;
        const double width = double(records().ColumnAttributesAt(column)->WidthActual);
        const qsizetype least = cellTextLimit(width);
        const qsizetype most = std::max(least, cellTextLimit(records().Width()));
        if (cell.endsWith(QChar(0x2026)) && cell.left(kept) == text.left(kept) && kept >= least
            && kept <= most)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "row " << row << " keeps " << kept << " characters, a line of its "
            << "column shows " << least << ", of the grid " << most << ": " << cell.left(40).toStdString();
    }
    // A column's edge in the record grid's heading dragged by that many points to the right, as the user
    // drags it (real mouse events on the window).
    void dragColumnEdge(int column, int by)
    {
        const auto cell = records().Calculate_RectFromCell(0, column, false, true);
        const QPoint edge(
            int(cell.left() + cell.width() - 1), int(records().Calculate_HeadingSpace(true) / 2));
        QWindow* window = w().windowHandle();
        const auto inWindow = [&](QPoint p) { return records().mapTo(&w(), p); };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(edge));
        settle(20);
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(window, inWindow(edge + QPoint(by * i / 4, 0)));
            settle(20);
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(edge + QPoint(by, 0)));
        settle(0);
    }
    // A real click on a column's heading, which sorts the rows by it.
    void clickHeading(int column)
    {
        const auto cell = records().Calculate_RectFromCell(0, column, false, true);
        QTest::mouseClick(&records(), Qt::LeftButton, {},
            QPoint(int(cell.left() + cell.width() / 3), int(records().Calculate_HeadingSpace(true) / 2)));
        settle(0);
    }
    // A record row clicked and copied with Ctrl+C, as the user copies it: the clipboard once the copy is in.
    QString copyRecord(int row)
    {
        clickRecord(row);
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(&records(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::clipboard()->text() != "before"; }, patienceMilliseconds));
        EXPECT_TRUE(loaded());
        return QGuiApplication::clipboard()->text();
    }
    // A real click on a record row's first cell.
    void clickRecord(int row)
    {
        const auto r = records().Calculate_RectFromCell(row, 0, false, true);
        QTest::mouseClick(
            &records(), Qt::LeftButton, {}, QPoint(int(r.left() + 5), int(r.top() + r.height() / 2)));
    }

    // "Save PDF" clicked, then Save in the PDF window it shows (its boxes as they are), the file named path;
    // atStart runs just before Save is clicked, eachTurn at every turn of the event loop that the output
    // lets go by (the output lets it turn at every step here, its progress never showing).
    void savePdf(const QString& path, const std::function<void()>& atStart, const std::function<void()>& eachTurn)
    {
        const ProgressTurnsEveryStep everyStep;
        const auto previous = PDF_Save_Example_Window::setSaveFileDialog([&](const QString&) { return path; });
        const auto restore = qScopeGuard([&] { PDF_Save_Example_Window::setSaveFileDialog(previous); });
        bool saving = false, saved = false;
        QTimer turn;
        QObject::connect(&turn, &QTimer::timeout, [&] {
            if (saving)
                eachTurn();
        });
        turn.start(0);
        QTimer::singleShot(0, window, [&] {
            auto* save = sharedWindow<PDF_Save_Example_Window>().PushButton1->findChild<QPushButton*>();
            ASSERT_NE(save, nullptr);
            atStart();
            saving = true;
            QTest::mouseClick(save, Qt::LeftButton);
            saving = false;
            saved = true;
        });
        click(w().pbSavePDF);
        EXPECT_TRUE(saved);
    }

    FakeClock clock;
    QTemporaryDir dir;
    QPointer<DataBaseWindow> window;
    QStringList messages, opened;
    std::function<void()> onMessage;
    QString chosen;
    QUrl chosenUrl; // in place of chosen, when set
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
            ASSERT_TRUE(queryAndLoad());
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

// A picture of the window waits until it is no longer querying: by then the rows of its last statement and
// the record count are in, or the statement's message is told.
TEST_F(DataBaseWindowTest, TheWindowTellsWhileItsRowsAreStillToCome)
{
    EXPECT_TRUE(DataBaseWindow().isQuerying()) << "not yet opened: it queries as it opens";
    writeDatabase(dir.filePath("a/b/c/sampleData.sqlite"));
    open();
    const auto settled
        = [this] { return QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds); };
    EXPECT_TRUE(w().isQuerying()) << "the first table's query is armed";
    settle(300);
    ASSERT_TRUE(settled());
    EXPECT_EQ(records().RowCount(), 4);
    EXPECT_TRUE(w().RecordCountLabel->Text().startsWith("4 Records"))
        << w().RecordCountLabel->Text().toStdString();

    w().popWhereFields->SelectedRowIndex(1);
    type(w().tfLike, "bri");
    EXPECT_TRUE(w().isQuerying()) << "a change of the choices";
    settle(300);
    ASSERT_TRUE(settled());
    EXPECT_EQ(column(records(), 1), (QStringList { "O'Brien", "Brien" }));
    EXPECT_TRUE(w().RecordCountLabel->Text().startsWith("2 Records"))
        << w().RecordCountLabel->Text().toStdString();

    w().tfQuery->Text("select City from People where City is not null");
    click(w().pbRunQuery);
    ASSERT_TRUE(settled());
    EXPECT_EQ(column(records(), 0), (QStringList { "Cork", "Chicago", "Lyon" }));

    w().tfQuery->Text("select nothing from nowhere");
    click(w().pbRunQuery);
    ASSERT_TRUE(settled());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Error loading query:")) << messages[0].toStdString();
    EXPECT_EQ(records().RowCount(), 3) << "a refused statement leaves the rows";
}

TEST_F(DataBaseWindowTest, PressingAFieldFlipsItsBoxAndTheQuerySelectsTheCheckedFieldsInGridOrder)
{
    writeDatabase(dir.filePath("a/b/c/sampleData.sqlite"));
    open();
    ASSERT_TRUE(queryAndLoad());
    pressField(0);
    EXPECT_EQ(checks(), (QList<bool> { false, true, true }));
    EXPECT_EQ(w().Fields, (QStringList { "Last Name", "City" }));
    pressField(2);
    pressField(0);
    EXPECT_EQ(w().Fields, (QStringList { "Person_ID", "Last Name" }));
    // The press is the window's: the grid selects no row.
    EXPECT_EQ(fields().SelectedRowIndex(), -1);
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(w().QueryLabel->Text(), "select `Person_ID`,`Last Name` from `People`");
    EXPECT_EQ(records().ColumnCount(), 2);

    // Nothing checked selects every field, and Fields then holds "*".
    for (int row : { 0, 1 })
        pressField(row);
    EXPECT_TRUE(w().Fields.isEmpty());
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(w().Fields, QStringList { "*" });
    EXPECT_EQ(records().ColumnCount(), 3);

    // Another table starts with all its fields checked.
    w().popTableNames->SelectedRowIndex(1);
    EXPECT_EQ(column(fields(), 0), (QStringList { "Town", "Country" }));
    EXPECT_EQ(checks(), (QList<bool> { true, true }));
    EXPECT_TRUE(w().Fields.isEmpty());
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(column(records(), 0), QStringList { "Cork" });
}

TEST_F(DataBaseWindowTest, ABurstOfChangesRunsOneQueryThreeHundredMillisecondsAfterTheFirst)
{
    writeDatabase(dir.filePath("a/b/c/sampleData.sqlite"));
    open();
    ASSERT_TRUE(queryAndLoad());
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
    EXPECT_FALSE(w().ProgressWheel1->Visible());
    clock.advance(1);
    EXPECT_TRUE(w().ProgressWheel1->Visible());
    ASSERT_TRUE(loaded());
    EXPECT_EQ(w().QueryLabel->Text(), "select * from `People` WHERE `Last Name` LIKE '%brien%'");
    EXPECT_EQ(column(records(), 1), (QStringList { "O'Brien", "Brien" }));
    w().QueryLabel->Text("none");
    settle(1000);
    EXPECT_EQ(w().QueryLabel->Text(), "none");

    // A quote is part of the text looked for.
    w().tfLike->Text("'b");
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(column(records(), 1), QStringList { "O'Brien" });
    EXPECT_EQ(w().QueryLabel->Text(), "select * from `People` WHERE `Last Name` LIKE '%''b%'");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DataBaseWindowTest, AStatementTheDatabaseRefusesKeepsTheRowsAndLabels)
{
    const QString file = dir.filePath("a/b/c/sampleData.sqlite");
    writeDatabase(file);
    open();
    ASSERT_TRUE(queryAndLoad());
    const QString query = w().QueryLabel->Text(), count = w().RecordCountLabel->Text();
    for (const char* statement : { "select * from", "", "select * from Nowhere", "DELETE FROM People",
             "drop table Towns" }) {
        SCOPED_TRACE(statement);
        messages.clear();
        ASSERT_TRUE(runQuery(statement));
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
    ASSERT_TRUE(loaded());
    EXPECT_EQ(column(records(), 0), (QStringList { "Cork", "Chicago", "Lyon" }));
    EXPECT_EQ(w().QueryString(), "select City from People where City is not null");
    EXPECT_EQ(w().QueryLabel->Text(), query);
}

TEST_F(DataBaseWindowTest, AQueryDueWhileAnErrorShowsRunsAfterIt)
{
    writeDatabase(dir.filePath("a/b/c/sampleData.sqlite"));
    open();
    ASSERT_TRUE(queryAndLoad());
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, patienceMilliseconds));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(records().RowCount(), 4);
    ASSERT_TRUE(queryAndLoad());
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
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(records().RowCount(), 4);

    w().tfLike->Text("x");
    drop(&records(), { text.fileName() });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("error opening db: ")) << messages[0].toStdString();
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
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("does not exist")) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(chosen));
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

// A file that cannot be read says what is wrong with it, and no row or count of the file open before
// shows under its name.
TEST_F(DataBaseWindowTest, AFileThatCannotBeReadSaysWhatIsWrongAndShowsNothingOfTheFileBefore)
{
    const QString good = dir.filePath("good.sqlite");
    writeDatabase(good);
    const QByteArray database = readFile(good);
    QByteArray corrupt = database;
    std::fill(corrupt.begin() + 100, corrupt.begin() + 4096, char(0x5A)); // the schema's page
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("picture.png")));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        { "corrupt.sqlite", corrupt, "malformed" },
        { "truncated.sqlite", database.left(database.size() / 2), "malformed" },
        { "empty.sqlite", {}, "empty" },
        { "notes.sqlite", QByteArray(4000, 'x'), "not a database" },
        { "picture.sqlite", readFile(dir.filePath("picture.png")), "not a database" },
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(good);
        ASSERT_TRUE(queryAndLoad());
        ASSERT_EQ(records().RowCount(), 4);
        messages.clear();
        const QString file = dir.filePath(c.name);
        writeFile(file, c.bytes);
        choose(file);
        ASSERT_TRUE(queryAndLoad());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(c.says)) << messages[0].toStdString();
        EXPECT_EQ(records().RowCount(), 0);
        EXPECT_EQ(w().RecordCountLabel->Text(), "Record Count");
        EXPECT_EQ(w().QueryLabel->Text(), "Query String");
        EXPECT_EQ(readFile(file), c.bytes);
    }
}

TEST_F(DataBaseWindowTest, APipeIsRefusedAtOnce)
{
    const QString pipe = dir.filePath("pipe.sqlite");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    writeDatabase(dir.filePath("a/b/c/sampleData.sqlite"));
    open();
    ASSERT_TRUE(queryAndLoad());
    // Opened for reading, the pipe would wait for a writer: one comes after 10 s.
    const PipeWatchdog watchdog(pipe, std::chrono::seconds(10));
    for (const bool dropped : { true, false }) {
        SCOPED_TRACE(dropped ? "dropped" : "chosen");
        messages.clear();
        if (dropped)
            drop(&records(), { pipe });
        else
            choose(pipe);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("error opening db: ")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("pipe")) << messages[0].toStdString();
        EXPECT_EQ(records().RowCount(), 0);
    }
    EXPECT_FALSE(watchdog.fired());
}

// Another connection holds the file locked (rollback journal, BEGIN EXCLUSIVE): opening it and querying
// it say "database is locked" and leave the rows as they were. (How soon: the database benchmark.)
TEST_F(DataBaseWindowTest, ADatabaseLockedElsewhereIsReportedBusyWithoutAFreeze)
{
    const QString file = dir.filePath("locked.sqlite");
    writeDatabase(file);
    SQLiteDatabase holder(file);
    holder.Connect();
    open();

    holder.ExecuteSQL("BEGIN EXCLUSIVE");
    choose(file);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("database is locked")) << messages[0].toStdString();
    holder.ExecuteSQL("COMMIT");

    messages.clear();
    choose(file);
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(records().RowCount(), 4);
    holder.ExecuteSQL("BEGIN EXCLUSIVE");
    type(w().tfLike, "Ob");
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Error loading query:")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("database is locked")) << messages[0].toStdString();
    EXPECT_EQ(records().RowCount(), 4);
    holder.ExecuteSQL("COMMIT");
}

TEST_F(DataBaseWindowTest, RowsLoadInChunksWhileTheWindowAnswersTheKeyboard)
{
    constexpr int kRows = 100000;
    const QString file = dir.filePath("many.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Items (Item_ID integer primary key, Name text, Price real, Added date)");
        db.ExecuteSQL(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into Items select i, 'Item number ' || i, i / 8.0, '2024-02-29' from n")
                          .arg(kRows));
    }
    open();
    drop(&records(), { file });
    settle(300);
    ASSERT_TRUE(QTest::qWaitFor([this] { return records().RowCount() > 0; }, patienceMilliseconds));
    ASSERT_LT(records().RowCount(), kRows);
    EXPECT_TRUE(w().ProgressWheel1->Visible());

    // The window answers the mouse and the keyboard between chunks, before the last is in.
    clickRecord(0);
    QTest::keyClick(&records(), Qt::Key_Down);
    EXPECT_EQ(records().SelectedRowIndex(), 1);
    EXPECT_LT(records().RowCount(), kRows);

    // The rest comes over several turns of the event loop. (How long a turn takes: the database benchmark.)
    int turnsWithRows = 0;
    for (int rows = records().RowCount(); w().ProgressWheel1->Visible(); rows = records().RowCount()) {
        QCoreApplication::processEvents();
        turnsWithRows += records().RowCount() > rows ? 1 : 0;
    }
    EXPECT_GT(turnsWithRows, 1);
    EXPECT_EQ(records().RowCount(), kRows);
    EXPECT_EQ(records().Cell(kRows - 1, 1), QString("Item number %1").arg(kRows));
    EXPECT_EQ(records().Cell(2, 2), "0.375");
    // A date in the last chunk as in the first.
    EXPECT_EQ(records().CellValueAt(kRows - 1, 3, {}), records().CellValueAt(0, 3, {}));
    EXPECT_EQ(records().CellValueAt(kRows - 1, 3, {}).typeId(), QMetaType::QDate);
    EXPECT_TRUE(w().RecordCountLabel->Text().startsWith("100000 Records in "))
        << w().RecordCountLabel->Text().toStdString();

    // Another statement stops the load and loads its own rows.
    drop(&records(), { file });
    settle(300);
    ASSERT_TRUE(QTest::qWaitFor([this] { return records().RowCount() > 0; }, patienceMilliseconds));
    ASSERT_LT(records().RowCount(), kRows);
    ASSERT_TRUE(runQuery("select Name from Items where Item_ID <= 3"));
    EXPECT_EQ(column(records(), 0), (QStringList { "Item number 1", "Item number 2", "Item number 3" }));
    EXPECT_FALSE(w().ProgressWheel1->Visible());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(records().RowCount(), 3);
    EXPECT_TRUE(messages.isEmpty());
}

// Binary values show as "BLOB" and their size, and a long text as its start, which its cell draws (and the
// keyboard moves through the rows) as any other. (How long a frame takes: the database benchmark.)
TEST_F(DataBaseWindowTest, ABlobShowsItsSizeAndALongTextItsStart)
{
    const QString file = dir.filePath("blobs.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Files (Name text, Data blob, Notes text)");
        // Five values of 1 MB, and in the second row a note of "ab " a million times.
        db.ExecuteSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 5) "
                      "insert into Files select 'file ' || i, zeroblob(1048576), "
                      "case i when 2 then replace(hex(zeroblob(1000000)), '00', 'ab ') end from n");
    }
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(records().RowCount(), 5);
    EXPECT_EQ(column(records(), 1), QStringList(5, "BLOB, 1.0 MB"));
    EXPECT_TRUE(keepsStart(1, 2, QString("ab ").repeated(kLongestCellText)));

    clickRecord(0);
    settle(0);
    for (int row = 1; row < 5; ++row) {
        QTest::keyClick(&records(), Qt::Key_Down);
        EXPECT_EQ(records().SelectedRowIndex(), row);
        settle(0);
    }
    keepTestImage(w().grab().toImage());
}

// Long texts keep what their cells can show: a record row shows one line, and a cell keeps no more of its
// text than one line of its column shows (characters of 3 points and more), its cut said by the "…" it ends
// with. A column widened by a drag of its heading's edge has the texts of the rows in view read again from
// the file, as far as a line of it then shows (those of other rows as they come into view: the identity
// tests). (The memory of 10^4 such rows, and of 2,000 fields of them: the database benchmark.)
TEST_F(DataBaseWindowTest, ALongTextKeepsWhatALineOfItsColumnShowsAndMoreOnceWidened)
{
    constexpr int kRows = 50;
    const QString file = dir.filePath("notes.sqlite");
    writeNotes(file, kRows);
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(records().RowCount(), kRows);
    const double narrow = double(records().ColumnAttributesAt(1)->WidthActual);
    for (int row = 0; row < kRows; ++row)
        EXPECT_TRUE(keepsStart(row, 1, noteBody(row)));

    // The Body column's edge dragged 500 points to the right, as the user drags it.
    dragColumnEdge(1, 500);
    const double width = double(records().ColumnAttributesAt(1)->WidthActual);
    ASSERT_GT(width, narrow + 400);
    // Its picture waits for the texts read again.
    EXPECT_TRUE(w().isQuerying());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    const int last = records().RowFromXY(0, records().Height() - 2, true);
    ASSERT_GT(last, 5);
    QStringList kept, shown;
    for (int row = 0; row <= last; ++row) {
        kept << noteBody(row).left(cellTextLimit(width)) + QChar(0x2026);
        shown << records().Cell(row, 1);
    }
    EXPECT_TRUE(shown == kept) << records().Cell(0, 1).size() << " characters kept";
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A cell's line scales with the grid's zoom, its text with its width: it shows the same characters at every
// zoom. A zoom, down to the smallest the grid takes, reads nothing again; wherever a character is drawn a
// pixel wide or more (zoom 0.15 and up at the grid's 13 points), the cell's cut draws as the whole text
// does. (The memory of 2,000 fields of such texts at every zoom: the database benchmark.)
TEST_F(DataBaseWindowTest, AZoomReadsNothingAgainForACellShowsTheSameCharactersAtEveryZoom)
{
    constexpr int kRows = 5;
    const QString file = dir.filePath("notes.sqlite");
    writeNotes(file, kRows);
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    const QStringList kept = column(records(), 1);
    ASSERT_TRUE(keepsStart(0, 1, noteBody(0)));
    // The grid's picture, drawn afresh.
    const auto picture = [this] {
        processEventsUntil([this] { return !records().hasDeferredWork(); });
        return records().grab().toImage();
    };
    const struct {
        double zoom;
        bool legible; // a character a pixel wide or more
    } cases[] = { { 3, true }, { 0.75, true }, { 0.5, true }, { 0.25, true }, { 0.15, true }, { 0.1, false },
        { 0.02, false }, { 0.005, false }, { 0.001, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        records().Zoom(c.zoom);
        settle(1000);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
        EXPECT_EQ(records().Zoom(), c.zoom);
        EXPECT_TRUE(column(records(), 1) == kept)
            << records().Cell(0, 1).size() << " characters kept, " << kept[0].size() << " before";
        if (!c.legible)
            continue;
        const QImage cut = picture();
        records().CellValueAtAssign(0, 1, noteBody(0));
        const QImage whole = picture();
        records().CellValueAtAssign(0, 1, kept[0]);
        EXPECT_TRUE(cut == whole);
        keepTestImage(cut);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Zoomed so far out that the grid's font is a pixel or two tall, no character is legible: a cell's text is
// drawn as the gray its glyphs would make along its line, without being laid out (nothing where its font is
// under half a pixel), so that a frame of the thousands of cells a view then shows lays out none. At zoom 1
// and wherever a character is drawn a pixel wide or more, texts are laid out as ever. (How long a frame
// takes at every zoom: the database benchmark.)
TEST_F(DataBaseWindowTest, ZoomedFarOutATextIsDrawnWithoutBeingLaidOut)
{
    const QString file = dir.filePath("notes.sqlite");
    writeNotes(file, 40);
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    const struct {
        double zoom;
        bool laidOut;
        bool shown; // a mark where the text lies
    } cases[] = { { 1, true, true }, { 0.15, true, true }, { 0.1, false, true }, { 0.05, false, true },
        { 0.02, false, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        records().Zoom(c.zoom);
        settle(1000);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
        processEventsUntil([this] { return !records().hasDeferredWork(); });
        // The rows drawn afresh.
        for (int row = 0; row < records().RowCount(); ++row)
            records().InvalidateRowAt(row);
        const quint64 before = lineBreakingWork();
        const QImage picture = records().grab().toImage();
        const quint64 work = lineBreakingWork() - before;
        if (c.laidOut)
            EXPECT_GT(work, 0u);
        else
            EXPECT_EQ(work, 0u);
        // The texts show where they lie: the first row's body is darker than the grid's background under the
        // rows, with nothing but the text drawn there. Far out the heading is under a pixel high and the row
        // starts on the grid's frame, its first pixel row, which is no text: the row is looked at below it.
        const auto body = records().Calculate_RectFromCell(0, 1, false, true);
        const int background = qGray(picture.pixel(picture.width() / 2, picture.height() - 10));
        const int top = std::max(int(body.top()), 1);
        const int bottom = std::min(int(body.top() + body.height()) + 1, picture.height() - 1);
        int darker = 0;
        for (int x = int(body.left()); x < int(body.left() + body.width()) && x < picture.width(); ++x) {
            for (int y = top; y <= bottom; ++y)
                darker += qGray(picture.pixel(x, y)) < background - 16 ? 1 : 0;
        }
        EXPECT_EQ(darker > 0, c.shown) << darker;
        keepTestImage(picture);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A copy of a record row (Ctrl+C) holds its values whole, read from the file: from a table with rowids
// (each text's start read apart), one without and a LIKE filter. A text that would take the copy past its
// bound is copied as a note that says so, beside the others whole.
TEST_F(DataBaseWindowTest, ACopyOfARowHoldsItsValuesWhole)
{
    const QString file = dir.filePath("notes.sqlite");
    writeNotes(file, 3);
    {
        SQLiteDatabase db(file);
        db.Connect();
        db.ExecuteSQL("create table Keyed (Name text primary key, Body text) without rowid");
        db.ExecuteSQL("insert into Keyed select * from Notes");
        db.ExecuteSQL("create table Huge (Name text, Body text, Other text)");
        db.ExecuteSQL(
            QString("insert into Huge values ('huge', substr(replace(hex(zeroblob(%1)), '00', 'xy'), 1, %2), "
                    "(select Body from Notes where Name = 'note 1'))")
                .arg(DataBaseWindow::kLongestCopiedText)
                .arg(DataBaseWindow::kLongestCopiedText + 1));
    }
    const QString note
        = QStringLiteral("[not copied: a text longer than %1 characters, the most a copy holds]")
              .arg(DataBaseWindow::kLongestCopiedText);
    const struct {
        const char* name;
        int table; // chosen in the popup
        const char* like; // on the field Body
        int row;
        QString copied;
    } cases[] = {
        { "a table with rowids", 0, nullptr, 1, "note 2\t" + noteBody(1) },
        { "a table without rowids", 1, nullptr, 2, "note 3\t" + noteBody(2) },
        { "a LIKE filter", 0, "3 ab", 0, "note 3\t" + noteBody(2) },
        { "a text too long to copy", 2, nullptr, 0, "huge\t" + note + '\t' + noteBody(0) },
    };
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w().popTableNames->SelectedRowIndex(c.table);
        if (c.like) {
            w().popWhereFields->SelectedRowIndex(1);
            w().tfLike->Text(c.like);
        }
        ASSERT_TRUE(queryAndLoad());
        clickRecord(c.row);
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(&records(), Qt::Key_C, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::clipboard()->text() != "before"; }, patienceMilliseconds));
        ASSERT_TRUE(loaded());
        const QString copied = QGuiApplication::clipboard()->text();
        EXPECT_EQ(copied.size(), c.copied.size());
        EXPECT_TRUE(copied == c.copied) << copied.left(100).toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // A row whose cells keep their values whole is copied at once, as the grid copies it.
    ASSERT_TRUE(runQuery("select Name from Notes"));
    clickRecord(2);
    QTest::keyClick(&records(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "note 3");
}

// A copy of rows read from a file that changed since: the rows are no longer the file's, which the copy says
// instead of copying others.
TEST_F(DataBaseWindowTest, ACopyOfRowsOfAFileChangedSinceSaysSo)
{
    const QString file = dir.filePath("notes.sqlite");
    writeNotes(file, 3);
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    {
        SQLiteDatabase other(file);
        other.Connect();
        other.ExecuteSQL("delete from Notes where Name = 'note 1'");
    }
    clickRecord(1);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(&records(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.isEmpty(); }, patienceMilliseconds));
    ASSERT_TRUE(loaded());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("changed since its rows were read")) << messages[0].toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

// Items (Name, Body, Note) of 40 rows and Keyed (Part, Name, Body), their key Part and Name, without rowids:
// names "item 01" to "item 40" in another order than the rows', and texts that differ from row to row all
// along, each starting with its row's name's number.
void writeItems(const QString& file)
{
    SQLiteDatabase db(file);
    db.CreateDatabase();
    db.ExecuteSQL("create table Items (Name text, Body text, Note text)");
    db.ExecuteSQL(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
        "insert into Items select 'item ' || printf('%02d', i * 17 % 41), "
        "substr(printf('%02d', i * 17 % 41) || ' ' || replace(hex(zeroblob(1000)), '00', 'b' || i || ' '), "
        "1, 3000), substr(i || ' ' || replace(hex(zeroblob(1000)), '00', 'n' || i || ' '), 1, 2500) from n");
    db.ExecuteSQL(
        "create table Keyed (Part integer, Name text, Body text, primary key (Part, Name)) without rowid");
    db.ExecuteSQL("insert into Keyed select rowid % 3, Name, Body from Items");
}

// Every text the record grid shows or copies is its own row's and field's, whatever order its rows are in:
// sorted by a click on a heading, or in an order that is not fixed (a statement typed). The texts read again
// once a column is widened or the grid zoomed, and those a copy reads whole, find their rows by their
// identity in the file (its rowid, or a table's key where it has no rowids), never by their places. The rows
// of a statement typed have none: their cells keep what they hold, and a copy of them is what they show, with
// a message that says so. Each cell is compared with SQLite's own reading of its row, found by its name.
TEST_F(DataBaseWindowTest, EveryTextShownOrCopiedIsItsOwnRowsWhateverItsOrder)
{
    const QString file = dir.filePath("items.sqlite");
    writeItems(file);
    SQLiteDatabase sqlite(file);
    sqlite.ReadOnly(true);
    sqlite.Connect();
    const struct {
        const char* name;
        int table; // chosen in the popup
        const char* like; // on the field Body
        const char* typed; // typed into "Run Query"
        const char* from; // the table the rows come from
        bool found; // its rows are found again
    } cases[] = {
        { "a table with rowids", 0, nullptr, nullptr, "Items", true },
        { "a LIKE filter", 0, "b", nullptr, "Items", true },
        { "a table without rowids", 1, nullptr, nullptr, "Keyed", true },
        { "a statement typed, in an order not fixed", 0, nullptr,
            "select Name, Body, Note from Items order by random()", "Items", false },
    };
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        w().popTableNames->SelectedRowIndex(c.table);
        w().popWhereFields->SelectedRowIndex(c.like ? 1 : -1);
        w().tfLike->Text(c.like ? c.like : "");
        ASSERT_TRUE(queryAndLoad());
        if (c.typed)
            ASSERT_TRUE(runQuery(c.typed));
        ASSERT_EQ(records().RowCount(), 40);
        const int name = headings().indexOf("Name");
        const int body = headings().indexOf("Body");
        ASSERT_GE(name, 0);
        ASSERT_GE(body, 0);
        // Each row's values as SQLite reads them, by the row's name.
        const auto values = [&](int row) {
            const auto read = sqlite.SelectSQL(
                QString("select * from %1 where Name = ?").arg(c.from), { records().Cell(row, name) });
            QStringList texts;
            for (int f = 0; !read->AfterLastRow() && f < read->ColumnCount(); ++f)
                texts << read->Column(headings()[f]).StringValue();
            return texts;
        };
        // Each cell holds its own value, or its start and "…" (read again as far as its column shows when
        // the rows are found again).
        const auto ownTexts = [&](const char* when) {
            SCOPED_TRACE(when);
            int wrong = 0;
            for (int row = 0; row < records().RowCount(); ++row) {
                const QStringList own = values(row);
                ASSERT_EQ(own.size(), records().ColumnCount());
                for (int f = 0; f < own.size(); ++f) {
                    const QString cell = records().Cell(row, f);
                    const bool cut = cell.endsWith(QChar(0x2026)) && cell.size() <= own[f].size();
                    const qsizetype shows
                        = cellTextLimit(double(records().ColumnAttributesAt(f)->WidthActual));
                    if (cell != own[f]
                        && !(cut && own[f].startsWith(cell.chopped(1))
                            && (!c.found || cell.size() - 1 >= shows)))
                        ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);
        };
        ownTexts("loaded");
        if (!c.typed) {
            // Sorted by the names: the rows' order is no longer the file's.
            const QString first = records().Cell(0, name);
            clickHeading(name);
            ASSERT_TRUE(processEventsUntil([&] { return records().Cell(0, name) != first; }));
            ownTexts("sorted");
        }
        const double narrow = double(records().ColumnAttributesAt(body)->WidthActual);
        dragColumnEdge(body, 120);
        ASSERT_GT(double(records().ColumnAttributesAt(body)->WidthActual), narrow + 60);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
        ownTexts("widened");
        records().Zoom(0.5);
        settle(1000);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
        ownTexts("zoomed out");
        records().Zoom(1);
        settle(1000);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));

        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        for (const int row : { 3, 29 }) {
            const QString copied = copyRecord(row);
            if (c.found) {
                EXPECT_EQ(copied, values(row).join('\t'));
            } else {
                EXPECT_EQ(copied, records().SelectionAsText());
                EXPECT_TRUE(copied.contains(QChar(0x2026)));
                ASSERT_EQ(messages.size(), 1);
                EXPECT_TRUE(messages[0].contains("cannot be found again")) << messages[0].toStdString();
                messages.clear();
            }
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // The next query's rows come into the sorted grid.
    }
}

// One large value of each kind is read no larger than its cell shows it: a binary value's size is asked
// of the database without reading the value, and the query of the choices reads a text's start without
// the rest (SQLite's own memory stays far below either; what that saves in time: the database benchmark); a
// text shows its start and "…", in the query of the choices as in one typed.
TEST_F(DataBaseWindowTest, ALargeValueIsReadNoLargerThanItsCellShowsIt)
{
    constexpr int kBytes = 24 << 20;
    const QString file = dir.filePath("large.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Files (Name text, Added date, Data blob)");
        db.ExecuteSQL(QString("insert into Files values ('big', '2024-02-29', zeroblob(%1)), "
                              "('small', '2024-03-01', x'0102')")
                          .arg(kBytes));
        db.ExecuteSQL("create table Notes (Name text, Body text)");
        db.ExecuteSQL(QString("insert into Notes values ('big', replace(hex(zeroblob(%1)), '00', 'ab')), "
                              "('short', 'x\U0001F600')")
                          .arg(kBytes / 2));
    }
    open();
    sqlite3_memory_highwater(1);
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    EXPECT_LT(sqlite3_memory_highwater(0), kBytes / 4);
    EXPECT_EQ(column(records(), 2), (QStringList { "BLOB, 24.0 MB", "BLOB, 2 bytes" }));
    // The fields keep their declared types.
    EXPECT_EQ(records().CellValueAt(0, 1, {}).typeId(), QMetaType::QDate);
    EXPECT_EQ(w().QueryLabel->Text(), "select * from `Files`");

    // The text's start is read without the rest of it: SQLite never holds it whole.
    const QString text = QString("ab").repeated(kLongestCellText);
    sqlite3_memory_highwater(1);
    w().popTableNames->SelectedRowIndex(1);
    ASSERT_TRUE(queryAndLoad());
    EXPECT_LT(sqlite3_memory_highwater(0), kBytes / 4);
    EXPECT_TRUE(keepsStart(0, 1, text));
    EXPECT_EQ(records().Cell(1, 1), "x\U0001F600");
    ASSERT_TRUE(runQuery("select Body from Notes"));
    EXPECT_TRUE(keepsStart(0, 0, text));
    EXPECT_EQ(records().Cell(1, 0), "x\U0001F600");
    EXPECT_TRUE(messages.isEmpty());
}

// A statement that has SQLite read a long value whole runs off the window's thread, typed into "Run Query"
// or made of the choices (a LIKE filter, a table without rowids, whose texts cannot be read apart): the
// window handles its events while the statement runs, the grid keeping its rows until the new ones come,
// and a cell then holds the value's start and "…" (or a BLOB's size), in a file of UTF-16 as of UTF-8.
// (How long the window waits at most, and the memory the statements take: the database benchmark.)
TEST_F(DataBaseWindowTest, AStatementThatReadsALongValueWholeRunsWhileTheWindowAnswers)
{
    constexpr int kChars = 3 << 20;
    const QString text = "<the long text>"; // its start, as its cell keeps it
    for (const char* encoding : { "UTF-8", "UTF-16le" }) {
        const QString file = dir.filePath(QString("long-%1.sqlite").arg(encoding));
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL(QString("pragma encoding = '%1'").arg(encoding));
        const QString body = QString("replace(hex(zeroblob(%1)), '00', 'ab')").arg(kChars / 4);
        db.ExecuteSQL("create table Notes (Name text, Body text)");
        db.ExecuteSQL("insert into Notes values ('long', " + body + "), ('short', 'abc')");
        db.ExecuteSQL("create table Keyed (Name text primary key, Body text) without rowid");
        db.ExecuteSQL("insert into Keyed values ('long', " + body + ")");
        db.ExecuteSQL(QString("create table Files (Name text, Data blob)"));
        db.ExecuteSQL(QString("insert into Files values ('long', zeroblob(%1))").arg(kChars));
    }
    const struct {
        const char* name;
        const char* encoding;
        const char* typed; // typed into "Run Query"; none: the query of the choices
        int table; // of the choices
        const char* like; // the LIKE text, on the field Body
        QStringList cells; // of the last column
    } cases[] = {
        { "select typed, a text", "UTF-8", "select Name, Body from Notes", 0, nullptr, { text, "abc" } },
        { "select typed, a UTF-16 text", "UTF-16le", "select Name, Body from Notes", 0, nullptr, { text, "abc" } },
        { "select typed, a BLOB", "UTF-8", "select Name, Data from Files", 0, nullptr, { "BLOB, 3.0 MB" } },
        { "LIKE over a text", "UTF-8", nullptr, 0, "ab", { text, "abc" } },
        { "LIKE over a UTF-16 text", "UTF-16le", nullptr, 0, "bc", { "abc" } },
        { "a table without rowids", "UTF-8", nullptr, 1, nullptr, { text } },
        { "a table without rowids in UTF-16", "UTF-16le", nullptr, 1, nullptr, { text } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        drop(&records(), { dir.filePath(QString("long-%1.sqlite").arg(c.encoding)) });
        ASSERT_TRUE(queryAndLoad());
        ASSERT_TRUE(runQuery("select 'before'"));
        ASSERT_EQ(column(records(), 0), QStringList { "before" });
        // Handled once the statement has started: before its rows, which come later still.
        bool answered = false;
        QMetaObject::invokeMethod(
            window.data(),
            [&] {
                answered = true;
                EXPECT_TRUE(w().ProgressWheel1->Visible());
                EXPECT_EQ(column(records(), 0), QStringList { "before" });
            },
            Qt::QueuedConnection);
        if (c.typed) {
            w().tfQuery->Text(c.typed);
            QTest::mouseClick(w().pbRunQuery->childAt(w().pbRunQuery->rect().center()), Qt::LeftButton);
        } else {
            w().popTableNames->SelectedRowIndex(c.table);
            if (c.like) {
                w().popWhereFields->SelectedRowIndex(1);
                type(w().tfLike, c.like);
            }
            clock.advance(300);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, patienceMilliseconds));
        ASSERT_TRUE(loaded());
        const int last = records().ColumnCount() - 1;
        ASSERT_EQ(records().RowCount(), c.cells.size());
        for (int row = 0; row < records().RowCount(); ++row) {
            if (c.cells[row] == text)
                EXPECT_TRUE(keepsStart(row, last, QString("ab").repeated(kLongestCellText)));
            else
                EXPECT_EQ(records().Cell(row, last), c.cells[row]);
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        window->close();
        delete window.data();
    }
}

// A statement that runs until it is stopped (a LIKE that no row meets, over rows without end) ends when
// another statement is run, when another file is opened and when the window goes; the window answers the
// mouse and the keyboard meanwhile, and the stopped statement's end is no error.
TEST_F(DataBaseWindowTest, ANewStatementOrFileOrTheWindowsEndStopsAStatementThatRuns)
{
    const QString file = dir.filePath("people.sqlite");
    writeDatabase(file);
    const QString endless = "with recursive n(i) as (select 1 union all select i + 1 from n) "
                            "select i from n where 'x' || i like '%zz%'";
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    for (const char* next : { "a statement", "a file" }) {
        SCOPED_TRACE(next);
        w().tfQuery->Text(endless);
        click(w().pbRunQuery);
        EXPECT_TRUE(w().ProgressWheel1->Visible());
        clickRecord(0);
        QTest::keyClick(&records(), Qt::Key_Down);
        EXPECT_EQ(records().SelectedRowIndex(), 1);
        EXPECT_TRUE(w().ProgressWheel1->Visible());
        if (next == std::string("a statement")) {
            ASSERT_TRUE(runQuery("select City from People where City is not null"));
            EXPECT_EQ(column(records(), 0), (QStringList { "Cork", "Chicago", "Lyon" }));
        } else {
            drop(&records(), { file });
            ASSERT_TRUE(queryAndLoad());
            EXPECT_EQ(column(records(), 1), (QStringList { "O'Brien", "Obama", "Brien", "Nakamura" }));
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    // The application's end waits for the statement's thread, which ends only once stopped.
    w().tfQuery->Text(endless);
    click(w().pbRunQuery);
    EXPECT_TRUE(w().ProgressWheel1->Visible());
    window->close();
    delete window.data();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Tables of 1,000 and of 2,000 fields, as many as SQLite allows, open with every field: the query of the
// choices reads each field as one column, a text's start apart from the rest and a BLOB as its size, as in
// any other table. Whatever its declared type, a field may hold a value of any kind.
TEST_F(DataBaseWindowTest, ATableOfAsManyFieldsAsSQLiteAllowsOpensWithEveryField)
{
    const QString file = dir.filePath("wide.sqlite");
    const QString longText = QString("ab").repeated(kLongestCellText);
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        for (const int count : { 1000, 2000 }) {
            QStringList declared, values;
            for (int i = 1; i <= count; ++i) {
                declared << QString("f%1 %2").arg(i).arg(i % 2 ? "integer" : "text");
                values << (i % 4 == 0 ? QString("'text %1'").arg(i)
                        : i % 4 == 1  ? QString::number(i)
                        : i % 4 == 2  ? QString("zeroblob(%1)").arg(i)
                                      : QString("null"));
            }
            db.ExecuteSQL(QString("create table Wide%1 (%2)").arg(count).arg(declared.join(", ")));
            db.ExecuteSQL(QString("insert into Wide%1 values (%2)").arg(count).arg(values.join(", ")));
            db.ExecuteSQL(QString("insert into Wide%1 (f%1) values (?)").arg(count), { longText });
        }
    }
    open();
    drop(&records(), { file });
    for (const int count : { 1000, 2000 }) {
        SCOPED_TRACE(count);
        if (count == 2000)
            w().popTableNames->SelectedRowIndex(1);
        ASSERT_TRUE(queryAndLoad());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        ASSERT_EQ(records().ColumnCount(), count);
        ASSERT_EQ(records().RowCount(), 2);
        EXPECT_EQ(fields().RowCount(), count);
        EXPECT_EQ(records().ColumnAttributesAt(count - 1)->Heading, QString("F%1").arg(count));
        for (const int c : { 0, 1, 2, 3, count - 4, count - 3, count - 2 }) {
            const int i = c + 1;
            const QString shown = i % 4 == 0 ? QString("text %1").arg(i)
                : i % 4 == 1                 ? QString::number(i)
                : i % 4 == 2                 ? blobText(i)
                                             : QString();
            EXPECT_EQ(records().Cell(0, c), shown) << i;
        }
        EXPECT_EQ(records().Cell(0, count - 1), QString("text %1").arg(count));
        EXPECT_TRUE(keepsStart(1, count - 1, longText));
        EXPECT_EQ(records().Cell(1, 0), QString());
    }
}

TEST_F(DataBaseWindowTest, AwkwardFieldNamesAreQuotedInEveryStatementAndHeadedAsTheyAre)
{
    const QString file = dir.filePath("odd.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table \"odd table\" (\"*\" text, \"c\"\"d\" text, \"e`f\" text, \"g]h\" text)");
        db.ExecuteSQL(
            "insert into \"odd table\" values ('star', 'quote', 'accent', 'bracket'), ('2', 'x', 'y', 'z')");
    }
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(column(fields(), 0), (QStringList { "*", "c\"d", "e`f", "g]h" }));
    EXPECT_EQ(headings(), (QStringList { "*", "C\"d", "E`f", "G]h" }));
    EXPECT_EQ(column(records(), 1), (QStringList { "quote", "x" }));

    // The field named "*" alone: that field, once.
    for (const int row : { 1, 2, 3 })
        pressField(row);
    EXPECT_EQ(w().Fields, QStringList { "*" });
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(headings(), QStringList { "*" });
    EXPECT_EQ(column(records(), 0), (QStringList { "star", "2" }));

    // Once more, and in the WHERE clause.
    w().popWhereFields->SelectedRowIndex(1);
    type(w().tfLike, "quo");
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(column(records(), 0), QStringList { "star" });
    EXPECT_TRUE(messages.isEmpty());
}

// Each row of a table as SQLite itself reads it, in UTF-16: its values as texts, by the first field's value.
std::map<QString, QStringList> sqliteRows(const QString& file, const QString& table)
{
    std::map<QString, QStringList> rows;
    const QByteArray statement = "select * from \"" + table.toUtf8() + '"';
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, statement.constData(), -1, &read, nullptr) == SQLITE_OK) {
        while (sqlite3_step(read) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(read); ++i) {
                const auto* text = static_cast<const QChar*>(sqlite3_column_text16(read, i));
                values << QString(text, sqlite3_column_bytes16(read, i) / 2);
            }
            rows[values.front()] = values;
        }
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return rows;
}

// Every cell shows, and a copy of its row (Ctrl+C) holds, its own row's and field's text as SQLite reads
// it, in a file of every text encoding: fields whose names differ in the case of other letters than ASCII
// ones ("é" and "É", the Kelvin sign and "k", "ſ" and "s"), which SQLite holds apart, and a name that starts
// with U+FEFF; a text that starts with U+FEFF, short or long; and a table whose generated field is named
// rowid, its rows found by their own ids. Rows are found by their first field's value.
TEST_F(DataBaseWindowTest, EveryCellAndCopyHoldsItsOwnRowsAndFieldsTextAsSQLiteReadsIt)
{
    const QChar mark(0xfeff);
    const QStringList names { "id", "é", "É", QString(QChar(0x212a)), "k", "ſ", "s", mark + QString("x"), "x",
        "lead" };
    open();
    for (const char* encoding : { "UTF-8", "UTF-16le", "UTF-16be" }) {
        SCOPED_TRACE(encoding);
        const QString file = dir.filePath(QString("names-%1.sqlite").arg(encoding));
        {
            SQLiteDatabase db(file);
            db.CreateDatabase();
            db.ExecuteSQL(QString("pragma encoding = '%1'").arg(encoding));
            QStringList fields { "id integer" }, places { "?" };
            for (const QString& name : names.mid(1)) {
                fields << db.QuoteIdentifier(name) + " text";
                // (SQLite drops a leading U+FEFF of text bound in UTF-16, as Qt binds it.)
                places << "replace(?, '#', char(65279))";
            }
            db.ExecuteSQL("create table Names (" + fields.join(',') + ')');
            for (int row = 1; row <= 3; ++row) {
                QVariantList values { row * 10 };
                for (const QString& name : names.mid(1, names.size() - 2))
                    values << QString("%1 %2").arg(row).arg(name);
                values << (row == 3 ? '#' + QString("y").repeated(700) : QString("#").repeated(row) + "lead");
                db.ExecuteSQL("insert into Names values (" + places.join(',') + ')', values);
            }
            db.ExecuteSQL("create table Generated (n integer, body text, rowid integer generated always as "
                          "(12 - n) virtual)");
            db.ExecuteSQL("with recursive i(n) as (select 1 union all select n + 1 from i where n < 11) "
                          "insert into Generated (n, body) select n, 'body of ' || n from i");
        }
        drop(&records(), { file });
        ASSERT_TRUE(queryAndLoad());
        for (int table = 0; table < 2; ++table) {
            SCOPED_TRACE(table);
            w().popTableNames->SelectedRowIndex(table);
            ASSERT_TRUE(queryAndLoad());
            const std::map<QString, QStringList> bySqlite
                = sqliteRows(file, table == 0 ? "Names" : "Generated");
            ASSERT_EQ(records().RowCount(), int(bySqlite.size()));
            ASSERT_EQ(records().ColumnCount(), bySqlite.begin()->second.size());
            for (int row = 0; row < records().RowCount(); ++row) {
                const auto found = bySqlite.find(records().Cell(row, 0));
                ASSERT_NE(found, bySqlite.end()) << records().Cell(row, 0).toStdString();
                const QStringList& values = found->second;
                for (int c = 1; c < values.size(); ++c) {
                    if (records().Cell(row, c).endsWith(QChar(0x2026)))
                        EXPECT_TRUE(keepsStart(row, c, values[c]));
                    else
                        EXPECT_EQ(records().Cell(row, c), values[c]) << row << ", " << c;
                }
                if (row != records().RowCount() - 1)
                    continue;
                clickRecord(row);
                QGuiApplication::clipboard()->setText("before");
                QTest::keyClick(&records(), Qt::Key_C, Qt::ControlModifier);
                ASSERT_TRUE(QTest::qWaitFor(
                    [] { return QGuiApplication::clipboard()->text() != "before"; }, patienceMilliseconds));
                ASSERT_TRUE(loaded());
                const QString copied = QGuiApplication::clipboard()->text();
                EXPECT_EQ(copied.size(), values.join('\t').size());
                EXPECT_TRUE(copied == values.join('\t')) << copied.left(200).toStdString();
            }
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

// A field renamed by another connection while the window is open: the query names a field the table no
// longer has, which the window reports instead of showing the name as every row's value.
TEST_F(DataBaseWindowTest, AFieldRenamedElsewhereIsReportedGone)
{
    for (const bool wal : { false, true }) {
        SCOPED_TRACE(wal ? "WAL" : "rollback journal");
        const QString file = dir.filePath(wal ? "wal.sqlite" : "journal.sqlite");
        writeDatabase(file);
        if (wal) {
            SQLiteDatabase db(file);
            db.Connect();
            db.ExecuteSQL("pragma journal_mode=wal");
        }
        open();
        drop(&records(), { file });
        ASSERT_TRUE(queryAndLoad());
        pressField(2);
        ASSERT_TRUE(queryAndLoad());
        ASSERT_EQ(column(records(), 1), (QStringList { "O'Brien", "Obama", "Brien", "Nakamura" }));
        {
            SQLiteDatabase other(file);
            other.Connect();
            other.ExecuteSQL("alter table People rename column \"Last Name\" to Surname");
        }
        messages.clear();
        type(w().tfLike, "O");
        ASSERT_TRUE(queryAndLoad());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Error loading query:")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("no such column: Last Name")) << messages[0].toStdString();
        EXPECT_FALSE(column(records(), 1).contains("Last Name"));
        window->close();
        delete window.data();
    }
}

// A WAL database opened, queried and closed leaves no -wal and -shm files, and statements that would
// write another file are refused.
TEST_F(DataBaseWindowTest, TheBrowserWritesNothingBesideTheFile)
{
    const QDir folder(dir.filePath("data"));
    ASSERT_TRUE(folder.mkpath("."));
    const QString file = folder.filePath("wal.sqlite");
    writeDatabase(file);
    {
        SQLiteDatabase db(file);
        db.Connect();
        db.ExecuteSQL("pragma journal_mode=wal");
    }
    ASSERT_EQ(folder.entryList(QDir::Files), QStringList { "wal.sqlite" });
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(records().RowCount(), 4);
    for (const QString& statement : { "VACUUM INTO '" + folder.filePath("copy.sqlite") + "'",
             "ATTACH '" + folder.filePath("new.sqlite") + "' AS other" }) {
        SCOPED_TRACE(statement.toStdString());
        messages.clear();
        w().tfQuery->Text(QString());
        type(w().tfQuery, statement);
        click(w().pbRunQuery);
        ASSERT_TRUE(loaded());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Error loading query:")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("read-only")) << messages[0].toStdString();
        EXPECT_EQ(records().RowCount(), 4);
    }
    window->close();
    delete window.data();
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList { "wal.sqlite" });
}

// Browsing a WAL database in the states other programs leave it in shows its committed rows and leaves
// every file of its folder as it was: nothing is written beside it, and no side file is made or changed.
TEST_F(DataBaseWindowTest, AWalDatabaseInAnyStateIsReadWithoutWritingBesideIt)
{
    const struct {
        const char* name;
        std::function<void(const QString& file)> make;
        QStringList people;
    } cases[] = {
        { "its rows committed in a -wal, no -shm", [](const QString& file) { writeWalWithCommittedRows(file, false); },
            { "O'Brien", "Obama", "Brien", "Nakamura", "Walton" } },
        { "a -wal and a -shm, as a program that ended leaves them",
            [](const QString& file) { writeWalWithCommittedRows(file, true); },
            { "O'Brien", "Obama", "Brien", "Nakamura", "Walton" } },
        { "a stale -shm of zeros, no -wal",
            [](const QString& file) {
                writeWalDatabase(file);
                writeFile(file + "-shm", QByteArray(32768, '\0'));
            },
            { "O'Brien", "Obama", "Brien", "Nakamura" } },
        { "a -shm and an empty -wal",
            [](const QString& file) {
                writeWalDatabase(file);
                writeFile(file + "-shm", QByteArray(32768, '\0'));
                writeFile(file + "-wal", {});
            },
            { "O'Brien", "Obama", "Brien", "Nakamura" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath("c.sqlite");
        c.make(file);
        const auto before = folderState(folder);
        ASSERT_GE(before.size(), 2u);
        messages.clear();
        open();
        drop(&records(), { file });
        ASSERT_TRUE(queryAndLoad());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(column(records(), 1), c.people);
        ASSERT_TRUE(runQuery("select count(*) from Towns"));
        EXPECT_EQ(column(records(), 0), QStringList { "1" });
        window->close();
        delete window.data();
        const QStringList changed = changedEntries(before, folderState(folder));
        EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
    }
}

// A database whose writer was stopped mid-transaction, its journal left hot beside it, shows its rows as
// last committed: the journal is rolled back in a private copy, and every file of its folder stays as it
// was. While its writer is still at work, its journal is no hot one: the database is busy, as before.
TEST_F(DataBaseWindowTest, ADatabaseWithAHotJournalShowsItsCommittedRowsWithoutWritingBesideIt)
{
    const QString folder = dir.filePath("hot");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath("hot.sqlite");
    open();
    writeHotJournal(file, [&](const QString& live) {
        drop(&records(), { live });
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains("database is locked")) << messages[0].toStdString();
        messages.clear();
    });
    const auto before = folderState(folder);
    ASSERT_EQ(before.size(), 2u);
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(records().RowCount(), 200);
    EXPECT_TRUE(keepsStart(199, 1, "Item 200 " + QString(1000, '0')));
    ASSERT_TRUE(runQuery("select count(*) from Items where Name like 'changed%'"));
    EXPECT_EQ(column(records(), 0), QStringList { "0" });
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    window->close();
    delete window.data();
    const QStringList changed = changedEntries(before, folderState(folder));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
}

// A side file that is no regular file is refused at once, as the database file itself is: SQLite would
// wait on a FIFO named like its journal, and fail on one named like its -wal or -shm.
TEST_F(DataBaseWindowTest, ASideFileThatIsNoRegularFileIsRefusedAtOnce)
{
    const struct {
        const char* name;
        bool wal;
        const char* suffix;
        bool folder; // a folder in place of a FIFO
        const char* regularShm; // a -shm beside it, when set
    } cases[] = {
        { "a FIFO -journal", false, "-journal", false, nullptr },
        { "a FIFO -wal", true, "-wal", false, nullptr },
        { "a FIFO -wal with a -shm", true, "-wal", false, "-shm" },
        { "a FIFO -shm", true, "-shm", false, nullptr },
        { "a folder -journal", false, "-journal", true, nullptr },
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath("d.sqlite"), side = file + c.suffix;
        if (c.wal)
            writeWalDatabase(file);
        else
            writeDatabase(file);
        if (c.regularShm)
            writeFile(file + c.regularShm, QByteArray(32768, '\0'));
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(side));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(side).constData(), 0600), 0);
        const auto before = folderState(folder);
        // Opened for reading, a FIFO waits for a writer: one comes after 10 s.
        const PipeWatchdog watchdog(side, std::chrono::seconds(10));
        messages.clear();
        drop(&records(), { file });
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("error opening db: ")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString("d.sqlite") + c.suffix)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.folder ? "folder" : "pipe")) << messages[0].toStdString();
        EXPECT_EQ(w().popTableNames->RowCount(), 0);
        EXPECT_EQ(records().RowCount(), 0);
        EXPECT_FALSE(watchdog.fired());
        const QStringList changed = changedEntries(before, folderState(folder));
        EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
    }
}

// Another program changes every row of a WAL database while the window loads them: the grid shows the
// rows of one state of the file, the one it was opened in, and says so when the file changed under a load
// that reads it as it stands. The next statement reads the new rows.
TEST_F(DataBaseWindowTest, AWalDatabaseChangedWhileItsRowsLoadShowsOneState)
{
    constexpr int kRows = 100000;
    for (const bool held : { false, true }) {
        SCOPED_TRACE(held ? "held open by the other program" : "no other program had it open");
        const QString file = dir.filePath(held ? "held.sqlite" : "closed.sqlite");
        {
            SQLiteDatabase db(file);
            db.CreateDatabase();
            db.ExecuteSQL("pragma journal_mode=wal");
            db.ExecuteSQL("create table Items (Item_ID integer primary key, Name text)");
            db.ExecuteSQL(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                  "insert into Items select i, 'Item number ' || i from n")
                              .arg(kRows));
        }
        auto other = std::make_unique<SQLiteDatabase>(file);
        if (held) {
            other->Connect();
            other->ExecuteSQL("pragma wal_autocheckpoint=0");
            other->ExecuteSQL("insert into Items values (0, 'Item number 0')");
        }
        messages.clear();
        open();
        drop(&records(), { file });
        ASSERT_TRUE(loaded()); // the private copy, when one is needed
        settle(300);
        ASSERT_TRUE(QTest::qWaitFor([this] { return records().RowCount() > 0; }, patienceMilliseconds));
        ASSERT_LT(records().RowCount(), kRows);
        // One statement changes every row, and the file when the program closes the database.
        if (!held)
            other->Connect();
        other->ExecuteSQL("update Items set Name = Name || ', changed by another program'");
        other.reset();
        ASSERT_TRUE(loaded());
        const QStringList names = column(records(), 1);
        const qsizetype changed
            = std::count_if(names.begin(), names.end(), [](const QString& n) { return n.endsWith("program"); });
        EXPECT_EQ(changed, 0);
        if (held) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_EQ(names.size(), kRows + 1);
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith("Error loading query:")) << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains("changed while")) << messages[0].toStdString();
        }

        messages.clear();
        ASSERT_TRUE(runQuery("select Name from Items where Item_ID in (1, 100000)"));
        EXPECT_EQ(column(records(), 0),
            (QStringList { "Item number 1, changed by another program", "Item number 100000, changed by another program" }));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        window->close();
        delete window.data();
    }
}

// A database file replaced by another while the window shows it: the next statement reads the file now
// at the path, in either journal mode.
TEST_F(DataBaseWindowTest, AFileReplacedWhileShownIsReadAnewByTheNextStatement)
{
    for (const bool wal : { false, true }) {
        SCOPED_TRACE(wal ? "WAL" : "rollback journal");
        const QString file = dir.filePath(wal ? "shown-wal.sqlite" : "shown.sqlite"),
                      replacement = dir.filePath("replacement.sqlite");
        wal ? writeWalDatabase(file) : writeDatabase(file);
        open();
        drop(&records(), { file });
        ASSERT_TRUE(queryAndLoad());
        ASSERT_EQ(records().RowCount(), 4);
        {
            SQLiteDatabase db(replacement);
            db.CreateDatabase();
            if (wal)
                db.ExecuteSQL("pragma journal_mode=wal");
            db.ExecuteSQL("create table People (Person_ID integer primary key, \"Last Name\" text, City text)");
            db.ExecuteSQL("insert into People (\"Last Name\") values ('Newton'), ('Newby')");
        }
        ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(file).constData()), 0);
        ASSERT_TRUE(runQuery("select \"Last Name\" from People"));
        EXPECT_EQ(column(records(), 0), (QStringList { "Newton", "Newby" }));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        window->close();
        delete window.data();
    }
}

// A file whose name is not UTF-8, chosen or dropped as the URL of its bytes, is opened by those bytes.
TEST_F(DataBaseWindowTest, AFileWhoseNameIsNotUtf8IsOpenedByItsBytes)
{
    const QString plain = dir.filePath("plain.sqlite");
    writeDatabase(plain);
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9 \xff.sqlite";
    ASSERT_EQ(::rename(QFile::encodeName(plain).constData(), name.constData()), 0);
    // The temporary folder removes files by their names read as UTF-8, which this one is not.
    const auto remove = qScopeGuard([&] { ::unlink(name.constData()); });
    const QUrl url = QUrl::fromEncoded("file://" + name.toPercentEncoding("/"));
    ASSERT_TRUE(url.isLocalFile());
    open();
    for (const bool dropped : { true, false }) {
        SCOPED_TRACE(dropped ? "dropped" : "chosen");
        if (dropped) {
            dropUrls(&records(), { url });
        } else {
            chosenUrl = url;
            click(w().pbChooseFile);
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(popupRows(*w().popTableNames), (QStringList { "People", "Towns" }));
        ASSERT_TRUE(queryAndLoad());
        EXPECT_EQ(column(records(), 1), (QStringList { "O'Brien", "Obama", "Brien", "Nakamura" }));
    }
}

// A file read through a private copy (its writer stopped mid-transaction, or its -wal holding rows): the
// copy is made once, on a thread, while the window shows the file before; the window's connection and the
// statements' read that one copy, and it goes as soon as its file is no longer shown, also when the next file
// is refused.
TEST_F(DataBaseWindowTest, APrivateCopyIsMadeOnceOffTheWindowsThreadAndGoesWithItsFile)
{
    const QString temporary = dir.filePath("tmp");
    const TemporaryFolder folder(temporary);
    const QString shown = dir.filePath("shown.sqlite"), notes = dir.filePath("notes.txt");
    writeDatabase(shown);
    writeFile(
        notes, "not a database, only some text that is long enough to look like a header of something\n");
    const struct {
        const char* name;
        std::function<void(const QString& file)> make;
        const char* count; // a statement of its rows
        int rows;
    } cases[] = {
        { "a hot journal", [](const QString& file) { writeHotJournal(file, [](const QString&) {}); },
            "select count(*) from Items", 200 },
        { "a -wal holding rows", [](const QString& file) { writeWalWithCommittedRows(file, true); },
            "select count(*) from People", 5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString(c.name).replace(' ', '-') + ".sqlite");
        c.make(file);
        messages.clear();
        open();
        drop(&records(), { shown });
        ASSERT_TRUE(queryAndLoad());
        drop(&records(), { file }, false);
        // The copy is being made: the window shows the file before meanwhile, and the wheel turns; its
        // picture waits.
        EXPECT_TRUE(w().isQuerying());
        EXPECT_EQ(popupRows(*w().popTableNames), (QStringList { "People", "Towns" }));
        EXPECT_EQ(records().RowCount(), 4);
        EXPECT_TRUE(w().ProgressWheel1->Visible());
        ASSERT_TRUE(queryAndLoad());
        EXPECT_EQ(records().RowCount(), c.rows);
        EXPECT_EQ(temporaryUse(temporary).copies, 1);
        ASSERT_TRUE(runQuery(c.count));
        EXPECT_EQ(column(records(), 0), QStringList { QString::number(c.rows) });
        EXPECT_EQ(temporaryUse(temporary).copies, 1);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

        // The next file refused: nothing of the one before is kept, its copy neither.
        drop(&records(), { notes });
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("error opening db: ")) << messages[0].toStdString();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return temporaryUse(temporary).entries == 0; }, patienceMilliseconds))
            << temporaryUse(temporary).entries;
        window->close();
        delete window.data();
    }
}

// A private copy that cannot be made (here: the copy would pass the size this process may give a file) says
// why, and the window shows the file before as it was; once the copy can be made, the file opens.
TEST_F(DataBaseWindowTest, APrivateCopyThatCannotBeMadeSaysWhyAndLeavesTheWindowAsItWas)
{
    const QString temporary = dir.filePath("tmp");
    const TemporaryFolder folder(temporary);
    const QString shown = dir.filePath("shown.sqlite"), hot = dir.filePath("hot.sqlite");
    writeDatabase(shown);
    writeHotJournal(hot, [](const QString&) {});
    open();
    drop(&records(), { shown });
    ASSERT_TRUE(queryAndLoad());
    w().popWhereFields->SelectedRowIndex(1);
    type(w().tfLike, "Ob");
    ASSERT_TRUE(queryAndLoad());
    const auto state = [this] {
        return QStringList { popupRows(*w().popTableNames).join(','), w().popTableNames->SelectedRowText(),
            column(fields(), 0).join(','), w().popWhereFields->SelectedRowText(), w().tfLike->Text(),
            column(records(), 1).join(','), w().QueryLabel->Text(), w().RecordCountLabel->Text(),
            w().DB->DatabaseFile() };
    };
    const QStringList before = state();
    ASSERT_EQ(column(records(), 1), QStringList { "Obama" });
    {
        // No file of this process may grow past 64 KB meanwhile: the copy of the 200 KB file passes that. The
        // process keeps SIGXFSZ as a service's limit leaves it, which would end it.
        rlimit previous {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limited = previous;
        limited.rlim_cur = 64 << 10;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &previous); });
        drop(&records(), { hot });
        ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.isEmpty(); }, patienceMilliseconds));
    }
    ASSERT_TRUE(loaded());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("error opening db: The database could not be copied to be read: "))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << messages[0].toStdString();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(temporaryUse(temporary).entries, 0);
    settle(1000);
    EXPECT_EQ(messages.size(), 1);

    messages.clear();
    drop(&records(), { hot });
    ASSERT_TRUE(queryAndLoad());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(records().RowCount(), 200);
}

// A file that cannot be read while the LIKE field holds text is reported once: the opening empties the LIKE
// text, which is no choice of the user's and runs no query.
TEST_F(DataBaseWindowTest, AFileThatCannotBeReadIsReportedOnceWhenTheLikeFieldHoldsText)
{
    const QString good = dir.filePath("good.sqlite"), notes = dir.filePath("notes.sqlite");
    writeDatabase(good);
    writeFile(notes, QByteArray(4000, 'x'));
    open();
    for (const QString& file : { dir.filePath("missing.sqlite"), notes }) {
        SCOPED_TRACE(file.toStdString());
        choose(good);
        ASSERT_TRUE(queryAndLoad());
        w().popWhereFields->SelectedRowIndex(1);
        type(w().tfLike, "O");
        ASSERT_TRUE(queryAndLoad());
        messages.clear();
        choose(file);
        settle(1000);
        ASSERT_TRUE(loaded());
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages[0].startsWith("error opening db: ")) << messages[0].toStdString();
    }
}

// Each row of a table as SQLite reads it, by the value of its field tag: its values as texts, each decoded
// from the bytes SQLite holds in the file's own encoding (a NUL and bytes that are no character included).
std::map<QString, QStringList> sqliteRowsByTag(const QString& file, const QString& table, int tag)
{
    std::map<QString, QStringList> rows;
    const QByteArray statement = "select * from \"" + table.toUtf8() + '"';
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, statement.constData(), -1, &read, nullptr) == SQLITE_OK) {
        sqlite3_stmt* encoding = nullptr;
        sqlite3_prepare_v2(db, "pragma encoding", -1, &encoding, nullptr);
        sqlite3_step(encoding);
        const bool utf8
            = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(encoding, 0)), "UTF-8") == 0;
        sqlite3_finalize(encoding);
        while (sqlite3_step(read) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(read); ++i) {
                if (utf8) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, i));
                    values << QString::fromUtf8(text, sqlite3_column_bytes(read, i));
                } else {
                    const auto* text = static_cast<const QChar*>(sqlite3_column_text16(read, i));
                    values << QString(text, sqlite3_column_bytes16(read, i) / 2);
                }
            }
            rows[values[tag]] = values;
        }
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return rows;
}

// Rows found again by their identity: a table's rows each compared with SQLite's own reading of it, found by
// the value of its field Tag.
struct DataBaseWindowIdentityTest : DataBaseWindowTest {
    // How many cells of the rows from first to last are not their own row's and field's text as SQLite reads
    // it, or its start and "…" as far as a line of the column shows (at least as far as the statement cut it,
    // with widened: as far as the column shows now).
    int wrongCells(const QString& file, const QString& table, bool widened, int first = 0, int last = -1)
    {
        const int tag = headings().indexOf("Tag");
        EXPECT_GE(tag, 0);
        const std::map<QString, QStringList> own = sqliteRowsByTag(file, table, tag);
        EXPECT_EQ(records().RowCount(), int(own.size()));
        if (last < 0)
            last = records().RowCount() - 1;
        int wrong = 0;
        for (int row = first; row <= last; ++row) {
            const auto found = own.find(records().Cell(row, tag));
            if (found == own.end() || found->second.size() != records().ColumnCount()) {
                ++wrong;
                continue;
            }
            for (int c = 0; c < records().ColumnCount(); ++c) {
                const QString cell = records().Cell(row, c);
                const QString& value = found->second[c];
                const qsizetype shows = widened
                    ? cellTextLimit(double(records().ColumnAttributesAt(c)->WidthActual))
                    : cellTextLimit(100) - 1;
                const bool cut = cell.endsWith(QChar(0x2026)) && value.startsWith(cell.chopped(1))
                    && cell.size() - 1 >= std::min(shows, value.size());
                if (cell != value && !cut && ++wrong <= 3)
                    ADD_FAILURE() << "row " << row << ", column " << c << " shows \""
                                  << cell.left(40).toStdString() << "\" (" << cell.size()
                                  << " characters) for \"" << value.left(40).toStdString() << "\" ("
                                  << value.size() << ")";
            }
        }
        return wrong;
    }
    // How many of the rows, each clicked and copied with Ctrl+C, do not copy their own values whole as
    // SQLite reads them.
    int wrongCopies(const QString& file, const QString& table)
    {
        const int tag = headings().indexOf("Tag");
        const std::map<QString, QStringList> own = sqliteRowsByTag(file, table, tag);
        int wrong = 0;
        for (int row = 0; row < records().RowCount(); ++row) {
            const QString copied = copyRecord(row);
            const auto found = own.find(records().Cell(row, tag));
            if (found == own.end() || copied != found->second.join('\t'))
                ++wrong;
        }
        return wrong;
    }
};

// A texture of words that tells each row's text apart from every other's all along: tag written again and
// again, as SQL.
QString bodyOf(const QString& tag, int characters)
{
    return QString("substr(replace(hex(zeroblob(%1)), '00', %2 || ' '), 1, %1)").arg(characters).arg(tag);
}

// Keys of a table without rowids that only their exact bytes tell apart: texts that differ only after a NUL,
// texts that differ only in bytes that are no character of the file's encoding (bytes that are no UTF-8 in a
// UTF-8 file, halves of surrogate pairs without their other half in a UTF-16 file), and a key of two fields
// of both. A widen reads each row's text again, and a copy its values whole: each finds its own row, whose
// every cell and whole copy is compared with SQLite's own reading of it.
struct KeyBytesCase {
    const char* encoding;
    // Three texts apart only in bytes that are no character, as SQL.
    const char* noCharacter[3];
};

struct DataBaseWindowKeyBytesTest : DataBaseWindowIdentityTest,
                                    ::testing::WithParamInterface<KeyBytesCase> { };

TEST_P(DataBaseWindowKeyBytesTest, RowsWhoseKeysDifferOnlyInBytesThatAreNoCharacterAreEachFoundAgain)
{
    const KeyBytesCase& c = GetParam();
    const QString file = dir.filePath(QString("keys-%1.sqlite").arg(c.encoding));
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL(QString("pragma encoding = '%1'").arg(c.encoding));
        db.ExecuteSQL("create table Nul (Name text primary key, Tag text, Body text) without rowid");
        db.ExecuteSQL("with recursive n(i) as (select 0 union all select i + 1 from n where i < 3) "
                      "insert into Nul select 'a' || char(0) || i, 'nul ' || i, "
            + bodyOf("'nul ' || i", 3000) + " from n");
        db.ExecuteSQL("create table Bad (Name text primary key, Tag text, Body text) without rowid");
        db.ExecuteSQL(
            "create table Both (Part text, Name text, Tag text, Body text, primary key (Part, Name)) "
            "without rowid");
        for (int i = 0; i < 3; ++i) {
            const QString tag = QString("'bad %1'").arg(i);
            db.ExecuteSQL(
                QString("insert into Bad values (%1, %2, %3)").arg(c.noCharacter[i], tag, bodyOf(tag, 3000)));
            for (int part = 0; part < 2; ++part) {
                const QString both = QString("'both %1 %2'").arg(part).arg(i);
                db.ExecuteSQL(QString("insert into Both values ('p' || char(0) || %1, %2, %3, %4)")
                                  .arg(part)
                                  .arg(c.noCharacter[i], both, bodyOf(both, 3000)));
            }
        }
    }
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    const char* const tables[] = { "Nul", "Bad", "Both" };
    for (int table = 0; table < 3; ++table) {
        SCOPED_TRACE(tables[table]);
        w().popTableNames->SelectedRowIndex(table);
        ASSERT_TRUE(queryAndLoad());
        ASSERT_EQ(records().RowCount(), table == 0 ? 4 : table == 1 ? 3 : 6);
        EXPECT_EQ(wrongCells(file, tables[table], false), 0);
        const int body = headings().indexOf("Body");
        dragColumnEdge(body, 300);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
        EXPECT_EQ(wrongCells(file, tables[table], true), 0);
        EXPECT_EQ(wrongCopies(file, tables[table]), 0);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        messages.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings,
    DataBaseWindowKeyBytesTest,
    ::testing::Values(KeyBytesCase { "UTF-8",
                          { "cast(x'61ff' as text)", "cast(x'61fe' as text)", "cast(x'6180' as text)" } },
        KeyBytesCase { "UTF-16le",
            { "cast(x'610000d8' as text)", "cast(x'610001d8' as text)", "cast(x'610000dc' as text)" } }),
    [](const ::testing::TestParamInfo<KeyBytesCase>& info) {
        return QString(info.param.encoding).remove('-').toStdString();
    });

// A damaged file whose two rows hold one key (their pages written over by another program): nothing tells
// the rows apart, so neither is read again: a widen leaves their texts cut, and a copy of either is what it
// shows, with a message that says why.
TEST_F(DataBaseWindowIdentityTest, RowsOfADamagedFileThatShareOneKeyAreNotReadAgain)
{
    const QString file = dir.filePath("twins.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Twins (Name text primary key, Tag text, Body text) without rowid");
        db.ExecuteSQL("insert into Twins values ('twin-A', 'first', " + bodyOf("'first'", 3000)
            + "), ('twin-B', 'second', " + bodyOf("'second'", 3000) + ")");
    }
    QByteArray bytes = readFile(file);
    ASSERT_EQ(bytes.count("twin-B"), 1);
    bytes.replace("twin-B", "twin-A");
    writeFile(file, bytes);
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(records().RowCount(), 2);
    ASSERT_EQ(column(records(), 0), (QStringList { "twin-A", "twin-A" }));
    const int body = headings().indexOf("Body");
    const QStringList cut = column(records(), body);
    dragColumnEdge(body, 300);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    EXPECT_EQ(wrongCells(file, "Twins", false), 0);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        messages.clear();
        const QString copied = copyRecord(row);
        EXPECT_EQ(copied, records().SelectionAsText());
        EXPECT_TRUE(copied.contains(records().Cell(row, body)));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains("share one key")) << messages[0].toStdString();
    }
}

// The same damage where the first of the two rows has no cut text, so that nothing of it is ever read again:
// its key counts all the same. A copy of the second (Ctrl+C), before and after a widen, is what it shows with
// the message that says why, never the first row's texts under the second's key; a copy of the first is its
// own. Text and BLOB keys, in UTF-8 and UTF-16le.
struct SharedKeyCase {
    const char* encoding;
    bool blob;
};

struct DataBaseWindowSharedKeyTest : DataBaseWindowIdentityTest,
                                     ::testing::WithParamInterface<SharedKeyCase> { };

TEST_P(DataBaseWindowSharedKeyTest, ARowWithoutACutTextThatSharesTheKeyOfACutOneIsNeverCopiedAsIt)
{
    const SharedKeyCase& c = GetParam();
    const QString file = dir.filePath("twins.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL(QString("pragma encoding = '%1'").arg(c.encoding));
        db.ExecuteSQL(QString("create table Twins (Name %1 primary key, Tag text, Body text) without rowid")
                          .arg(c.blob ? "blob" : "text"));
        // The keys' own bytes: a BLOB's as written, a text's in the file's encoding.
        const auto key = [&](const char* name) {
            return c.blob ? QString("x'%1'").arg(QString(QByteArray(name).toHex()))
                          : QString("'%1'").arg(name);
        };
        db.ExecuteSQL("insert into Twins values (" + key("twin-A") + ", 'first', 'short'), (" + key("twin-B")
            + ", 'second', " + bodyOf("'second'", 3000) + ")");
    }
    const bool utf16 = !c.blob && QByteArray(c.encoding) != "UTF-8";
    const auto stored = [&](const char* name) {
        QByteArray bytes;
        for (const char* at = name; *at; ++at) {
            bytes += *at;
            if (utf16)
                bytes += '\0';
        }
        return bytes;
    };
    QByteArray bytes = readFile(file);
    ASSERT_EQ(bytes.count(stored("twin-B")), 1);
    bytes.replace(stored("twin-B"), stored("twin-A"));
    writeFile(file, bytes);
    open();
    for (const bool widened : { false, true }) {
        SCOPED_TRACE(widened ? "a widen first" : "no widen first");
        drop(&records(), { file });
        ASSERT_TRUE(queryAndLoad());
        ASSERT_EQ(records().RowCount(), 2);
        const int tag = headings().indexOf("Tag"), body = headings().indexOf("Body");
        const auto rowOf = [&](const char* tagged) { return column(records(), tag).indexOf(tagged); };
        ASSERT_EQ(records().Cell(rowOf("first"), body), "short");
        const QString second = records().Cell(rowOf("second"), body);
        ASSERT_TRUE(second.endsWith(QChar(0x2026)));
        messages.clear();
        if (widened) {
            dragColumnEdge(body, 300);
            // Wide enough that the cut texts are to be read again.
            ASSERT_GT(cellTextLimit(double(records().ColumnAttributesAt(body)->WidthActual)), second.size());
            ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
            EXPECT_EQ(records().Cell(rowOf("second"), body), second);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains("share one key")) << messages[0].toStdString();
            messages.clear();
        }
        // Asked twice: the second time the window knows it already.
        for (int copy = 0; copy < 2; ++copy) {
            QString copied = copyRecord(rowOf("second"));
            EXPECT_EQ(copied.toStdString(), records().SelectionAsText().toStdString());
            EXPECT_TRUE(copied.contains("second\t" + second)) << copied.left(60).toStdString();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains("share one key")) << messages[0].toStdString();
            messages.clear();
            copied = copyRecord(rowOf("first"));
            EXPECT_EQ(copied.toStdString(), records().SelectionAsText().toStdString());
            EXPECT_TRUE(copied.endsWith("first\tshort")) << copied.toStdString();
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys,
    DataBaseWindowSharedKeyTest,
    ::testing::Values(SharedKeyCase { "UTF-8", false },
        SharedKeyCase { "UTF-8", true },
        SharedKeyCase { "UTF-16le", false },
        SharedKeyCase { "UTF-16le", true }),
    [](const ::testing::TestParamInfo<SharedKeyCase>& info) {
        return QString(info.param.encoding).remove('-').toStdString() + (info.param.blob ? "Blob" : "Text");
    });

// Two keys of a table without rowids whose key hashes, as the window's statement reads a key (rowKeyHash),
// meet in their low 32 bits: found among "key 1", "key 2" ... for this process's hash.
std::pair<QString, QString> keysOfOneHash32(const QString& file)
{
    SQLiteDatabase db(file);
    db.CreateDatabase();
    SelectStatement names;
    names.keyed = true;
    names.keyFields = { -1 };
    std::unordered_map<quint32, QString> met;
    for (int first = 1;; first += 100000) {
        const auto rows = db.selectStarts(
            QString("with recursive n(i) as (select %1 union all select i + 1 from n where i < %2) "
                    "select 'key ' || i from n")
                .arg(first)
                .arg(first + 99999),
            {}, 100);
        for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
            const QString name = rows->ColumnAt(0).StringValue();
            const auto [at, added] = met.emplace(quint32(rowKeyHash(*rows, names)), name);
            if (!added)
                return { std::min(at->second, name), std::max(at->second, name) };
        }
    }
}

// A row whose key hash meets another row's in its low 32 bits (about 230 rows of any table of 10^6 keyed
// rows) is copied at the cost of the rows up to it, as any other: its key's whole hash tells it from the
// other row's, so the reading again ends at it, where it read on to the last row. Each of the two copies its
// own values whole.
TEST_F(DataBaseWindowIdentityTest, ACopyOfARowWhoseKeyHashMeetsAnothersIn32BitsReadsNoFurtherThanIt)
{
    const QString file = dir.filePath("hashes.sqlite");
    const auto [first, second] = keysOfOneHash32(dir.filePath("keys.sqlite"));
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Hashes (Name text primary key, Tag text, Body text) without rowid");
        db.ExecuteSQL("insert into Hashes values (?, 'first', " + bodyOf("'first'", 3000)
                + "), (?, 'second', " + bodyOf("'second'", 3000) + ")",
            { first, second });
        // Rows after both, in the key's order.
        db.ExecuteSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                      "insert into Hashes select 'later ' || i, 'later ' || i, 'short' from n");
    }
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(records().RowCount(), 2002);
    const int tag = headings().indexOf("Tag");
    const std::map<QString, QStringList> own = sqliteRowsByTag(file, "Hashes", tag);
    for (const int row : { 0, 1 }) {
        SCOPED_TRACE(records().Cell(row, tag).toStdString());
        ASSERT_TRUE(records().Cell(row, headings().indexOf("Body")).endsWith(QChar(0x2026)));
        const quint64 before = QueryWorker::rowsReadAgain();
        EXPECT_EQ(copyRecord(row), own.at(records().Cell(row, tag)).join('\t'));
        EXPECT_LE(QueryWorker::rowsReadAgain() - before, quint64(row + 1));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A key far longer than any cell shows (a text of 4 MB; the memory of one of 200 MB: the database
// benchmark) is read once as its row is read: the row's identity is a few bytes, whatever the key's size,
// which tells rows whose keys differ only at their ends apart.
TEST_F(DataBaseWindowIdentityTest, ARowWithAHugeKeyIsFoundAgainByAnIdentityOfAFewBytes)
{
    constexpr int kKeyBytes = 4 << 20;
    const QString file = dir.filePath("huge-key.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Huge (Name text primary key, Tag text, Body text) without rowid");
        for (const char* tag : { "x", "y" })
            db.ExecuteSQL(QString("insert into Huge values (substr(hex(zeroblob(%1)), 2) || '%2', '%2', %3)")
                              .arg(kKeyBytes / 2)
                              .arg(tag)
                              .arg(bodyOf(QString("'%1'").arg(tag), 3000)));
    }
    open();
    sqlite3_memory_highwater(1);
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    // SQLite holds the key once, as the cell's start is read from it.
    EXPECT_LT(sqlite3_memory_highwater(0), kKeyBytes * 2);
    ASSERT_EQ(records().RowCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_LE(records().RowIdentifierAt(row).toByteArray().size(), 64) << row;
    EXPECT_EQ(wrongCells(file, "Huge", false), 0);
    dragColumnEdge(headings().indexOf("Body"), 300);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    EXPECT_EQ(wrongCells(file, "Huge", true), 0);
    EXPECT_EQ(wrongCopies(file, "Huge"), 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A column widened over many rows reads again the texts of the rows in view and of those that come into view
// later (scrolled to, sorted into view), each found by its identity, never every row's: a row's cells keep
// what they needed when it last showed. (The memory and the window's longest wait of a widen over 10^6 rows:
// the database benchmark.)
TEST_F(DataBaseWindowIdentityTest, AWidenReadsAgainTheRowsInViewAndThoseThatComeIntoView)
{
    constexpr int kRows = 3000;
    const QString file = dir.filePath("texts.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Texts (Tag text, Body text)");
        db.ExecuteSQL(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into Texts select 'row ' || i, %2 from n")
                          .arg(kRows)
                          .arg(bodyOf("'row ' || i", 300)));
    }
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(records().RowCount(), kRows);
    const int body = 1;
    const qsizetype statementCut = records().Cell(0, body).size() - 1;
    dragColumnEdge(body, 400);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    const qsizetype shows = cellTextLimit(double(records().ColumnAttributesAt(body)->WidthActual));
    ASSERT_GT(shows, statementCut + 100);
    const auto rowsInView = [this] {
        const int top = records().RowFromXY(0, int(records().Calculate_HeadingSpace(true)) + 1, true);
        const int bottom = records().RowFromXY(0, records().Height() - 2, true);
        return std::pair { std::max(top, 0), std::min(bottom, records().RowCount() - 1) };
    };
    const auto kept = [&](int row) { return records().Cell(row, body).size() - 1; };
    const auto [first, last] = rowsInView();
    ASSERT_GT(last, first + 5);
    EXPECT_EQ(wrongCells(file, "Texts", true, first, last), 0);
    EXPECT_EQ(kept(first), shows);
    // Rows far out of view keep the statement's cut.
    EXPECT_EQ(kept(kRows / 2), statementCut);
    EXPECT_EQ(kept(kRows - 1), statementCut);

    // The last rows scrolled into view, as the End key takes the selection there.
    clickRecord(first);
    QTest::keyClick(&records(), Qt::Key_End);
    ASSERT_TRUE(processEventsUntil([&] {
        settle(20);
        return rowsInView().second == kRows - 1;
    }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    const auto [end, endLast] = rowsInView();
    ASSERT_EQ(endLast, kRows - 1);
    EXPECT_EQ(wrongCells(file, "Texts", true, end, endLast), 0);
    EXPECT_EQ(kept(kRows - 1), shows);
    // The first rows keep what they showed, the middle ones the statement's cut.
    EXPECT_EQ(kept(first), shows);
    EXPECT_EQ(kept(kRows / 2), statementCut);

    // Sorted by the tags, other rows come into view.
    clickHeading(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    const auto [sorted, sortedLast] = rowsInView();
    EXPECT_EQ(wrongCells(file, "Texts", true, sorted, sortedLast), 0);
    const QStringList own = sqliteRowsByTag(file, "Texts", 0)[records().Cell(sortedLast, 0)];
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(copyRecord(sortedLast), own.join('\t'));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A copy of rows with cut texts that cannot be found again in the file says why, for what the user did: a
// table chosen whose rows have no identity a statement can read (a table without rowids of as many fields
// as a statement reads, which leaves no room for its key; a table whose fields take every name of its
// rowids), or a statement typed into Run Query.
TEST_F(DataBaseWindowIdentityTest, ACopyOfRowsThatCannotBeFoundAgainSaysWhyForWhatTheUserDid)
{
    const QString file = dir.filePath("unfound.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        QStringList declared { "Tag text primary key" };
        for (int i = 2; i <= kMostColumns; ++i)
            declared << QString("f%1 text").arg(i);
        db.ExecuteSQL(QString("create table Wide (%1) without rowid").arg(declared.join(", ")));
        db.ExecuteSQL(QString("insert into Wide (Tag, f%1) values ('wide', %2)")
                          .arg(kMostColumns)
                          .arg(bodyOf("'wide'", 3000)));
        db.ExecuteSQL("create table Named (rowid text, oid text, _rowid_ text, Tag text, Body text)");
        db.ExecuteSQL("insert into Named values ('a', 'b', 'c', 'named', " + bodyOf("'named'", 3000) + ")");
    }
    const struct {
        const char* name;
        int table; // chosen in the popup
        const char* typed; // typed into Run Query
        const char* why;
    } cases[] = {
        { "a table without rowids of 2,000 fields", 0, nullptr, "2,000 fields" },
        { "a table whose fields take the names of its rowids", 1, nullptr, "rowid, oid and _rowid_" },
        { "a statement typed", 1, "select Tag, Body from Named", "typed into Run Query" },
    };
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w().popTableNames->SelectedRowIndex(c.table);
        ASSERT_TRUE(queryAndLoad());
        if (c.typed) {
            ASSERT_TRUE(runQuery(c.typed));
        }
        ASSERT_EQ(records().RowCount(), 1);
        messages.clear();
        const QString copied = copyRecord(0);
        EXPECT_EQ(copied, records().SelectionAsText());
        EXPECT_TRUE(copied.contains(QChar(0x2026)));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains("cannot be found again")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.why)) << messages[0].toStdString();
        if (!c.typed) {
            EXPECT_FALSE(messages[0].contains("typed")) << messages[0].toStdString();
        }
    }
}

} // namespace

// Save PDF while a sorted grid's rows are still coming prints the rows the grid held when it started, each
// once and in the grid's order: the rows still to come wait for the output, then load into their places.
TEST_F(DataBaseWindowTest, SavePdfWhileSortedRowsStillComePrintsTheRowsOfItsStart)
{
    constexpr int kRows = 3000;
    const QString file = dir.filePath("names.sqlite"), pdf = dir.filePath("records.pdf");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Items (Name text)");
        db.ExecuteSQL(QString("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                              "insert into Items select printf('name %05d', (i * 7919) % %2) from n")
                          .arg(kRows - 1)
                          .arg(kRows));
    }
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    // A statement whose rows come slowly: each counts the names up to its own.
    w().tfQuery->Text("select Name, (select count(*) from Items b where b.Name <= a.Name) as Place from Items a");
    click(w().pbRunQuery);
    ASSERT_TRUE(QTest::qWaitFor([this] { return records().ColumnCount() == 2; }, patienceMilliseconds));
    clickHeading(0);
    ASSERT_EQ(records().SortColumn(), 0);
    QStringList atStart;
    bool loadingAtStart = false;
    savePdf(
        pdf,
        [&] {
            atStart = column(records(), 0);
            loadingAtStart = w().ProgressWheel1->Visible();
        },
        [&] { clock.advance(20); });
    ASSERT_TRUE(loadingAtStart) << "rows were still to come";
    ASSERT_LT(atStart.size(), kRows);
    QStringList sorted = atStart;
    sorted.sort();
    EXPECT_TRUE(sameNames(namesInPdf(pdf, QStringLiteral("name \\d{5}")), sorted));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    ASSERT_TRUE(loaded());
    settle(20);
    EXPECT_EQ(records().RowCount(), kRows);
    QStringList all = column(records(), 0);
    EXPECT_TRUE(std::is_sorted(all.cbegin(), all.cend()));
}

// A file opened while Save PDF runs (its hot journal rolled back in a private copy, made on the reader's
// thread) waits for the output: the copy made meanwhile neither stops the output nor changes the rows it
// prints, and the file shows once the PDF is written.
TEST_F(DataBaseWindowTest, AFileOpenedWhileSavePdfRunsWaitsForTheOutput)
{
    const QString temporary = dir.filePath("tmp");
    const TemporaryFolder folder(temporary);
    constexpr int kRows = 300;
    const QString shown = dir.filePath("shown.sqlite"), hot = dir.filePath("hot.sqlite"),
                  pdf = dir.filePath("records.pdf");
    {
        SQLiteDatabase db(shown);
        db.CreateDatabase();
        db.ExecuteSQL("create table Items (Name text)");
        db.ExecuteSQL(QString("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                              "insert into Items select printf('name %05d', i) from n")
                          .arg(kRows - 1));
    }
    writeHotJournal(hot, [](const QString&) {});
    open();
    drop(&records(), { shown });
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(records().RowCount(), kRows);
    const QStringList rows = column(records(), 0);
    const std::shared_ptr<SQLiteDatabase> before = w().DB;
    WorkerCalls calls;
    bool opened = false;
    savePdf(
        pdf, [] {},
        [&] {
            if (std::exchange(opened, true))
                return;
            // The program opens the file; its copy is made and handed to the window while the output runs.
            const int callsBefore = calls.count;
            w().openFile(hot);
            ASSERT_TRUE(QTest::qWaitFor([&] { return calls.count > callsBefore; }, patienceMilliseconds));
        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(sameNames(namesInPdf(pdf, QStringLiteral("name \\d{5}")), rows));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // Then the file opens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w().DB != before; }, patienceMilliseconds));
    ASSERT_TRUE(queryAndLoad());
    EXPECT_EQ(records().RowCount(), 200);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A load into a sorted grid shares the window's turns with the sort: the rows that come are merged into their
// places a share at a time (Tabulon::kMergedAtOnce), and the load takes no more rows while a share waits, so
// that no turn pays for a sort of every row, before Save PDF, as it starts (it prints them all in place) and
// after it, when the load goes on as before. The rows end sorted.
TEST_F(DataBaseWindowTest, ASortedLoadMergesItsRowsIntoPlaceAShareAtATimeAroundSavePdf)
{
    constexpr int kRows = 30000;
    // The most rows a batch of the worker holds (QueryWorker): the load looks at the share before each.
    constexpr int kBatch = 500;
    const QString file = dir.filePath("names.sqlite"), pdf = dir.filePath("records.pdf");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Items (Name text)");
        db.ExecuteSQL(QString("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                              "insert into Items select printf('name %06d', (i * 7919) % %2) from n")
                          .arg(kRows - 1)
                          .arg(kRows));
    }
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    int most = 0, turns = 0;
    const auto waiting = [this] { return records().DataSource()->appendedRowsToMerge(); };
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        most = std::max(most, waiting());
        ++turns;
    });
    sampler.start(0);
    w().tfQuery->Text("select Name from Items");
    click(w().pbRunQuery);
    ASSERT_TRUE(QTest::qWaitFor([this] { return records().RowCount() > 0; }, patienceMilliseconds));
    clickHeading(0);
    ASSERT_EQ(records().SortColumn(), 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return records().RowCount() >= kRows / 2; }, patienceMilliseconds));
    EXPECT_LT(most, Tabulon::kMergedAtOnce + kBatch);
    int atStart = -1, duringOutput = 0;
    bool loadingAtStart = false;
    savePdf(
        pdf,
        [&] {
            atStart = waiting();
            loadingAtStart = w().ProgressWheel1->Visible();
        },
        [&] { duringOutput = std::max(duringOutput, waiting()); });
    ASSERT_TRUE(loadingAtStart) << "rows were still to come";
    EXPECT_LT(atStart, Tabulon::kMergedAtOnce + kBatch);
    EXPECT_EQ(duringOutput, 0) << "the output prints every row in place";
    most = 0;
    ASSERT_TRUE(loaded());
    EXPECT_LT(most, Tabulon::kMergedAtOnce + kBatch);
    EXPECT_GT(turns, 0);
    settle(20);
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(records().RowCount(), kRows);
    const QStringList all = column(records(), 0);
    EXPECT_TRUE(std::is_sorted(all.cbegin(), all.cend()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Zoomed so far out that the grid draws its texts as faint bars, a widened column reads no row's text again:
// a cut draws as the whole text would there. The rows in view are read once the zoom shows characters again.
TEST_F(DataBaseWindowTest, TextsDrawnAsFaintBarsAreNotReadAgain)
{
    constexpr int kRows = 600;
    const QString file = dir.filePath("notes.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table Notes (Name text, Body text)");
        db.ExecuteSQL(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into Notes select 'note ' || i, "
                              "substr(i || ' ' || replace(hex(zeroblob(1000)), '00', 'ab '), 1, 2000) from n")
                          .arg(kRows));
    }
    open();
    drop(&records(), { file });
    ASSERT_TRUE(queryAndLoad());
    ASSERT_EQ(records().RowCount(), kRows);
    const qsizetype cut = records().Cell(kRows - 1, 1).size();
    dragColumnEdge(1, 500);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    const qsizetype widened = records().Cell(0, 1).size();
    ASSERT_GT(widened, cut);
    ASSERT_EQ(records().Cell(kRows - 1, 1).size(), cut) << "a row far from the view is not read";

    // Every row in view, far out: none is read again.
    records().Zoom(0.03);
    settle(1000);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    ASSERT_GE(records().RowFromXY(0, records().Height() - 2, true), kRows - 1) << "every row is in view";
    for (const int row : { kRows / 2, kRows - 1 })
        EXPECT_EQ(records().Cell(row, 1).size(), cut) << "row " << row;

    // Zoomed in so far that characters show, the rows in view are read.
    records().Zoom(0.2);
    settle(1000);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w().isQuerying(); }, patienceMilliseconds));
    const int last = records().RowFromXY(0, records().Height() - 2, true);
    ASSERT_GT(last, 60);
    EXPECT_EQ(records().Cell(last, 1).size(), widened);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}
