// DataBaseWindow: browses an SQLite file. The popup popTableNames lists the file's tables; choosing one
// lists its fields as check boxes in tbFields (all checked) and in the WHERE popup; the checked fields,
// the table and a LIKE text make a select statement whose rows fill tbRecords. Its one instance:
// sharedWindow<DataBaseWindow>() (SharedWindow.h).
//
// The file: "sampleData.sqlite" in the user's data folder, its parent or the parent of that, found when
// the window opens (when none is there, the window writes the sample database into the data folder
// first); or one the user chooses ("Choose SQLite File") or drops on the record grid. Opening a file
// empties the grids and the labels first, so that nothing of the file before shows under the new one;
// a file that cannot be read shows "error opening db" with what is wrong (the database's message). A file
// is opened by its path's own bytes, so a name that is not UTF-8 opens too. The connection is read-only
// and writes no file (SQLiteDatabase::ReadOnly), whatever state the database's side files are in: a
// statement typed into "Run Query" that would change the file, or write another, fails with the
// database's message. Every statement reads the file now at the path. It waits for a lock that another
// process holds only briefly: a busy database is reported as "database is locked" at once.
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
// the rest). It reads each field as one column, so that a table of as many fields as SQLite allows
// (2,000) opens with every field. Where SQLite reads a value whole (a statement typed, a LIKE filter, a
// WITHOUT ROWID table), it holds it until the row after it is read, on the statement's thread.
#pragma once

#include "DesktopWindow.h"
#include "TimerTVK.h"

#include <QStringList>
#include <QUrl>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class DesktopButton;
class DesktopLabel;
class DesktopPopupMenu;
class DesktopProgressWheel;
class DesktopTextArea;
class DesktopTextField;
class DragItem;
class QueryWorker;
class RowSet;
class SQLiteDatabase;
struct SelectStatement;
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
    // behind a message, or a statement's rows are still to come. False once they show the outcome of the
    // last statement (its rows and record count, or its message): a picture of the window waits for that.
    bool isQuerying() const { return !opened() || Timer1.Mode() != 0 || mQueryDue || mLoad; }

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
    // Ends the load in progress, if any, and stops its statement; a timed one that ran reports the rows it
    // loaded.
    void stopLoading();
    // The grid, the field list and the labels as they are with no database.
    void clearRecords();
    // Shows a message while no query may start.
    void report(const QString& message);

    // A statement's rows on their way into the record grid.
    struct RecordLoad {
        bool timed = false;
        qint64 start = 0; // ticks
        QString shown; // the query's label, once the statement ran
        bool ran = false; // its first rows came: the grid holds its columns
    };
    std::unique_ptr<RecordLoad> mLoad;
    QTimer mChunkTimer; // the next chunk, once the events that came meanwhile are handled
    std::unique_ptr<QueryWorker> mWorker;

    QString mQueryString;
    bool mRunning = false;
    bool mQueryDue = false; // a query came due while one ran
    bool mSelectsAll = false; // Fields holds the "*" the last query appended, not a field of that name
};
