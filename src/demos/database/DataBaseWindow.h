// DataBaseWindow: browses an SQLite file. The popup popTableNames lists the file's tables; choosing one
// lists its fields as check boxes in tbFields (all checked) and in the WHERE popup; the checked fields,
// the table and a LIKE text make a select statement whose rows fill tbRecords. Its one instance:
// sharedWindow<DataBaseWindow>() (SharedWindow.h).
//
// The file: "sampleData.sqlite" in the user's data folder, its parent or the parent of that, found when
// the window opens (when none is there, the window writes the sample database into the data folder
// first); or one the user chooses ("Choose SQLite File") or drops on the record grid. Opening a file
// empties the grids and the labels first, so that nothing of the file before shows under the new one;
// a file that cannot be read shows "error opening db" with what is wrong (the database's message), once:
// the LIKE text the opening empties runs no query. A file is opened by its path's own bytes, so a name that
// is not UTF-8 opens too. The connection is read-only and writes no file (SQLiteDatabase::ReadOnly),
// whatever state the database's side files are in: a statement typed into "Run Query" that would change
// the file, or write another, fails with the database's message. Every statement reads the file now at the
// path. It waits for a lock that another process holds only briefly: a busy database is reported as
// "database is locked" at once.
//
// A file whose side file holds rows the file alone does not (a -wal, a hot journal) is read through one
// private copy in the temporary folder (SQLiteDatabase::makePrivateCopy), made on the reader's thread while
// the window answers and the progress wheel turns; the file before stays shown until the copy is made, and
// stays so when it cannot be made ("error opening db" and why). The window's connection and the statements'
// read that one copy; it goes as soon as its file is no longer shown (another file opened, or refused).
//
// Queries: every change of the choices arms Timer1 (300 ms, single shot); a burst of changes runs one
// query, 300 ms after the first. Every statement, the query of the choices and one typed into "Run Query"
// alike, runs on a thread of its own (QueryWorker, over a read-only connection of its own to the file), so
// that the window answers while SQLite works: the progress wheel turns until the statement's last row is
// in. A statement the database refuses shows "Error loading query:" and the database's message and leaves
// the grid and the labels as they were: the grid is emptied (and the query's label set) only once the
// statement has run. A query that comes due while another runs (or while its message shows) runs after
// it, never inside it. The rows come in chunks of a few milliseconds each, so that the window answers
// input meanwhile; the record count is reported once the last is in, and a new statement, a new file or
// the window's end stops the statement (between two of SQLite's steps: a step that compares one long
// text with LIKE ends first) and the load. A load shows one state of the file: when the file, read as it
// stands, changed under it, the load ends with a message that says so, and the rows read since are not
// shown. A binary value shows as "BLOB" and its size (blobText), and a text longer than a cell can show as
// its start and "…" (recordCells): no statement makes either into more than that, and the query of the
// choices has SQLite read no more of either where the table has rowids (a text's start is read apart from
// the rest: a row's texts together, in one pass over its record). It reads each field as one column, so
// that a table of as many fields as SQLite allows (2,000) opens with every field. Where SQLite reads a value
// whole (a statement typed, a LIKE filter, a WITHOUT ROWID table), it holds it until the row after it is
// read, on the statement's thread.
//
// A record cell keeps what one line of its column shows (cellTextLimit), at every zoom: once a column is
// widened past what its cells keep, the texts of the rows in view, and of a view's worth of rows above and
// below them, are read again from the file, on the reader's thread, with the wheel turning; rows that come
// into view later (scrolled to, sorted, a zoom out, a taller grid) are read as they come, and a row's cells
// keep what they needed when it last showed, so that memory follows what is shown. Copy (Ctrl+C, the Edit
// menu) of record rows whose cells are cut reads their values whole from the file, on the reader's thread,
// and puts them on the clipboard once read; a copy holds kLongestCopiedText characters at most, and a text
// that would take it past that is copied as a note that says so. Both run the grid's own statement again (of
// a table with rowids, narrowed to the rows' rowids), in the state of the file its rows were read in (once
// the file changed, they say so instead), and find each row by its identity (rowKey), which a row with a cut
// cell carries as its row identifier, wherever the grid's sort put it. Rows without an identity (those of a
// statement typed into "Run Query", of a table whose fields take every name of its rowids, of a table
// without rowids whose fields leave a statement no room for its key) and rows that share one (two rows of a
// damaged file with one key, found as they load where both are cut, else by a reading again, which knows each
// row's key hash, cut or not) are never read again: their cut cells stay as they are, and a copy of them is
// what they show, with a message that says why.
//
// While Save PDF writes the record grid, the rows and texts read meanwhile wait for it: the grid stands as
// the output started from, and they go in once it has ended. Rows that come to a grid sorted by a column are
// merged into their places a share at a time (Tabulon::kMergedAtOnce): while a share waits, the load merges
// it and takes no more rows in that turn, so that the load, the sort and an output share the window's turns.
// Zoomed so far out that the grid draws texts as faint bars, no text is read again.
#pragma once

#include "Database.h"
#include "DesktopWindow.h"
#include "QueryWorker.h"
#include "TimerTVK.h"

#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class DesktopButton;
class DesktopLabel;
class DesktopPopupMenu;
class DesktopProgressWheel;
class DesktopTextArea;
class DesktopTextField;
class DragItem;
class RowSet;
namespace TarvoTabulon {
class Tabulon;
}

class DataBaseWindow : public DesktopWindow {
    Q_OBJECT
public:
    DataBaseWindow();
    ~DataBaseWindow() override;

    // The open database; replaced whenever a file is opened.
    std::shared_ptr<SQLiteDatabase> DB;
    // The fields the query selects, in field-grid order; empty selects every field.
    QStringList Fields;
    // The last statement run; assigning runs it (with no bound value) into the record grid.
    QString QueryString() const { return mQueryString; }
    void QueryString(const QString& text);

    // Whether the record grid and its labels are still to change by themselves: the window has not
    // opened (it queries its first table as it opens), a change of the choices armed a query, one is due
    // behind a message, a statement's rows are still to come, the private copy of a file being opened is
    // being made, or cells cut at what their columns showed are to be read again. False once they show the
    // outcome of the last statement (its rows and record count, or its message): a picture of the window
    // waits for that.
    bool isQuerying() const
    {
        return !opened() || Timer1.Mode() != 0 || mQueryDue || mLoad || mReading == Reading::Opening
            || mReading == Reading::Widening || mWidenDue || mWidenTimer.isActive();
    }

    // Makes DB a read-only database over the file, empties the popups and the LIKE text, lists the
    // file's tables ("error opening db" when it cannot) and selects the first.
    void openFile(const QString& path);
    // The same for a path given as its own bytes.
    void openNativePath(const QByteArray& path);

    DesktopTextArea* TextArea2 = nullptr;
    DesktopLabel* QueryLabel = nullptr;
    TarvoTabulon::Tabulon* tbRecords = nullptr;
    DesktopLabel* Label6 = nullptr;
    TarvoTabulon::Tabulon* tbFields = nullptr;
    DesktopLabel* Label1 = nullptr;
    DesktopPopupMenu* popTableNames = nullptr;
    DesktopLabel* Label2 = nullptr;
    DesktopPopupMenu* popWhereFields = nullptr;
    DesktopLabel* Label3 = nullptr;
    DesktopTextField* tfLike = nullptr;
    DesktopProgressWheel* ProgressWheel1 = nullptr;
    DesktopLabel* RecordCountLabel = nullptr;
    DesktopTextField* tfQuery = nullptr;
    DesktopButton* pbRunQuery = nullptr;
    DesktopLabel* Label5 = nullptr;
    DesktopButton* pbSavePDF = nullptr;
    DesktopButton* pbChooseFile = nullptr;
    TimerTVK Timer1;

    // The seams that tests replace; each setter answers what it replaced, and an empty function (or
    // folder) puts the standard one back.
    // The folder searched first for the sample database: the user's data folder.
    static QString setDefaultFolder(const QString& folder);
    static QString defaultFolder();
    // Whether the window writes the sample database when the search finds none.
    static bool setWritesSampleDatabase(bool writes);
    // "Choose SQLite File": the URL of the file chosen, empty when the dialog is cancelled.
    using OpenFileDialog = std::function<QUrl()>;
    static OpenFileDialog setOpenFileDialog(OpenFileDialog dialog);
    // The download link: opens the address in the user's browser.
    using LinkOpener = std::function<void(const QString& address)>;
    static LinkOpener setLinkOpener(LinkOpener opener);
    static const char* const downloadAddress;

    // The most a copy of record rows holds, in characters: their whole values, read from the file, when it
    // fits (32 MB of text).
    static constexpr qsizetype kLongestCopiedText = qsizetype(1) << 24;

private:
    void CreateControls();
    void CreateGrid(TarvoTabulon::Tabulon* grid);
    void Event_Opening();
    void tbRecords_Opening();
    void tbRecords_DropObject(const std::shared_ptr<DragItem>& item);
    void tbFields_Opening();
    bool tbFields_CellPressed(int row, int column);
    void popTableNames_SelectionChanged();
    void pbChooseFile_Pressed();
    void popWhereFields_SelectionChanged();
    void Timer1_Action();
    void pbSavePDF_Pressed();
    // Makes db, a database over a file whose private copy is made or needs none, the window's database.
    void openDatabase(std::shared_ptr<SQLiteDatabase> db);
    // Empties the popups and the LIKE text and lists the tables of DB; "error opening db" on failure.
    void listTables();
    void selectFirstTable();
    void armQuery() { Timer1.Mode(1); }
    // Starts the statement on the worker, whose rows then load into the record grid; False when there is
    // no database to run it on. timed: the timer's query, whose labels report it.
    // shape: the fields a statement with markers reads (their names and declared types).
    // table: the table a statement with markers reads, whose texts it may read apart (SelectStatement::rowid).
    bool run(const SelectStatement& statement, bool timed, qint64 start, const RowSet* shape = nullptr,
        const QString& table = {});
    // Loads the rows the worker read, for a chunk's time at most; the last ones end the load.
    void loadChunk();
    // While a PDF of the window's grids is written (ProgressDialog), the rows it prints stand as they did
    // at its start: True, and resume runs once it has ended. False when none is being written.
    bool waitsForOutput(void (DataBaseWindow::*resume)());
    // Gives the rows added from first on their identities, where they have one (QueryWorker::Rows::keys).
    void identifyRows(int first, const std::vector<RowKey>& keys);
    // Ends the load in progress, if any, and stops its statement; a timed one that ran reports the rows it
    // loaded.
    void stopLoading();
    // The grid, the field list and the labels as they are with no database.
    void clearRecords();
    // Shows a message while no query may start.
    void report(const QString& message);
    // The wheel turns while a statement loads, a copy of a file is made or rows are read again.
    void updateWheel();
    // How much of a text a record cell of the next statement keeps: what one of its columns shows when they
    // are new (columns: how many, 0 when not known).
    qsizetype statementTextLimit(int columns);

    // The reader's results (the copy of a file being opened, the texts of a copy of rows or of columns
    // widened), for a chunk's time at most.
    void readChunk();
    // Copy of the selected record rows: False (the grid copies them itself) when none of their cells is cut.
    bool copyRecords();
    // The grid's text of rows that cannot be found again, on the clipboard, and a message that says why.
    void copyAsShown(const QString& text);
    // Looks at the columns once the reader is free, and reads again the cells that show more than they keep,
    // of the rows in view and of those that come into view next.
    void widenColumns();
    // The first and last record rows in view (none: the last before the first).
    std::pair<int, int> recordRowsInView() const;
    // Gives the reader its next job when it is free: a copy asked for, or the columns' look.
    void readNext();
    // The grid's statement, its rows to be read again by the reader.
    QueryWorker::Job rereadJob();

    // A statement's rows on their way into the record grid.
    struct RecordLoad {
        bool timed = false;
        qint64 start = 0; // ticks
        QString shown; // the query's label, once the statement ran
        bool ran = false; // its first rows came: the grid holds its columns
        QueryWorker::Job job;
    };
    std::unique_ptr<RecordLoad> mLoad;
    QTimer mChunkTimer; // the next chunk, once the events that came meanwhile are handled
    std::unique_ptr<QueryWorker> mWorker;

    // The rows the record grid shows: the statement they came from (whose cut, job.units, its cells keep
    // but for the rows read again since), the state of the file they were read in and its private copy (if
    // any); for each column, whether any of its cells is cut.
    struct ShownRows {
        QueryWorker::Job job;
        std::vector<SQLiteDatabase::FileStamp> state;
        std::shared_ptr<DatabaseCopy> copy;
        std::vector<bool> cut;
        // Why its rows cannot be found again, for a message; none where each row with a cut cell carries its
        // identity (rowKey) as its row identifier. Rows without are never read again.
        QString unidentified;
        // Of a keyed statement: every row's key hash, as the rows came (QueryWorker::Rows::keyHashes), in
        // blocks that readings again share, and those of the rows since the last block.
        std::vector<std::shared_ptr<const std::vector<quint64>>> keyHashes;
        std::vector<quint64> newKeyHashes;
    };
    std::optional<ShownRows> mShown;

    // The reader: the private copy of a file being opened, and the record grid's rows read again.
    std::unique_ptr<QueryWorker> mReader;
    QTimer mReadTimer; // the next chunk of the reader's results
    enum class Reading { None, Opening, Copying, Widening };
    Reading mReading = Reading::None;
    std::shared_ptr<SQLiteDatabase> mOpening; // the database whose private copy is being made
    // A copy of record rows: the grid's text of them, each line's row by its identity (none for a row
    // without a cut cell), and the texts read whole.
    struct RowsCopy {
        QString text;
        std::vector<RowKey> rows;
        std::vector<int> columns;
        std::vector<QueryWorker::Text> texts;
    };
    std::optional<RowsCopy> mCopy; // asked for, read once the reader is free, or being read
    std::vector<qsizetype> mWidening; // of each column being read again, what its cells keep next (0: none)
    std::unordered_map<RowKey, int> mWideningRows; // the rows being read again, where they were asked from
    QTimer mWidenTimer; // after a resize or a zoom's last step, the columns are looked at
    bool mWidenDue = false; // the columns are to be looked at once the reader is free

    QString mQueryString;
    bool mRunning = false;
    bool mQueryDue = false; // a query came due while one ran
    bool mSelectsAll = false; // Fields holds the "*" the last query appended, not a field of that name
};
