// QueryWorker: runs the record grid's jobs on a thread of its own, so that the window answers while SQLite
// works and reads. A job is a statement whose rows fill the grid, a reading again of rows it showed (texts
// further than their cells keep them), or the private copy of a file (SQLiteDatabase::makePrivateCopy). The
// thread opens a connection of its own to the file, the way the window opens its (SQLiteDatabase, ReadOnly:
// it writes nothing beside the file; it reads the private copy the window's connection reads, and makes one
// of its own only once the file changed), and reads every value no larger than a record cell holds it
// (Database::selectStarts, recordCells): no huge text or BLOB is ever made whole into a Qt value, and what
// SQLite holds of one goes as soon as the row after it is read. The results come back in batches, which the
// window takes (take) once told that there are some (the function given); a few batches wait at most, so
// that the thread keeps only that far ahead of the grid.
//
// A job given while another runs stops that one first, as do stop(), release() and the worker's end:
// SQLite ends a statement between two of its steps, so a step that reads or compares one value (LIKE over a
// long text) finishes first. The worker does not wait for that: its thread finishes on its own, and the
// application's end waits for it.
#pragma once

#include "Database.h"
#include "DatabaseQuery.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QueryWorker : public QObject {
public:
    // ready: called on the worker's thread of birth when results wait to be taken (once, until a take finds
    // none left).
    explicit QueryWorker(std::function<void()> ready);
    ~QueryWorker() override;
    QueryWorker(const QueryWorker&) = delete;
    QueryWorker& operator=(const QueryWorker&) = delete;

    struct Job {
        enum class Kind { Statement, Reread, Copy };
        Kind kind = Kind::Statement;
        QByteArray path; // the file, as its own bytes
        int busyTimeout = -1; // SQLiteDatabase::BusyTimeout
        // The file's private copy that the window's connection reads, for the thread's connection to read too
        // (none when it reads the file itself).
        std::shared_ptr<DatabaseCopy> copy;
        // A statement of the record grid and how its rows read into cells: for a statement with markers
        // (SelectStatement::marked), the fields it reads and their column types, and the table whose texts
        // the markers leave to be read apart (SelectStatement::rowid).
        SelectStatement statement;
        QStringList fields;
        std::vector<int> types;
        QString table;
        qsizetype units = kLongestCellText; // of a text, what a cell keeps (cellTextLimit)
        // Of a reading again: the rows, by their identity (rowKey; none: every row that has one); for each
        // column, how much of its texts to read (0: none), and the texts no longer than kept[column] left
        // out; at most total units in all (-1: no bound), a text that would pass it not read. The statement's
        // rows must be those the grid showed: the file in the state they were read in (state), or the
        // reading fails, as it does when two of the rows asked for have one identity.
        std::vector<RowKey> rows;
        std::vector<qsizetype> columnUnits;
        std::vector<qsizetype> kept;
        qsizetype total = -1;
        std::vector<SQLiteDatabase::FileStamp> state;
        // Of a keyed statement's reading again: the key hashes of the rows shown (Rows::keyHashes), which
        // tell whether a row found may have a twin; none: the reading stops once every row asked is found.
        std::vector<std::shared_ptr<const std::vector<quint64>>> keyHashes;
    };
    // A text read again: its row's identity and its column; tooLong: longer than the total left, not read.
    struct Text {
        RowKey row;
        int column = 0;
        bool tooLong = false;
        QString text;
    };
    // Results of the job last given, in the order they were read.
    struct Rows {
        bool first = false; // the statement ran: names and types are the grid's columns
        QStringList names;
        std::vector<int> types; // a binary value's column as text, as its cells show it
        std::vector<QVariantList> values; // one list of record cells a row (recordCells)
        std::vector<bool> cut; // of a statement's rows: the columns where a cell's text was cut
        // Of a statement's rows: each row's identity, where one of its cells was cut (none elsewhere, and for
        // a statement whose rows have none).
        std::vector<RowKey> keys;
        // Of a keyed statement's rows: each row's key hash (rowKeyHash, all 64 bits), cut or not, so that a
        // reading again tells whether the row it found may share its key with another. Two keys apart meet
        // in all 64 bits about once in 3 x 10^7 tables of 10^6 rows, where 32 of them met in 230 rows of
        // each, every one of which a reading again then read to the end.
        std::vector<quint64> keyHashes;
        // Of a statement's rows: two of the rows read so far have one identity (a damaged file), so that its
        // rows cannot be told apart to be read again; of a reading again: it met one twice, and failed.
        bool shared = false;
        std::vector<Text> texts; // of a reading again
        // With a statement's first rows: the state of the file they are read in, and the private copy the
        // thread's connection reads. Of a copy: the copy made (none when the file needs none).
        std::vector<SQLiteDatabase::FileStamp> state;
        std::shared_ptr<DatabaseCopy> copy;
        bool last = false; // the job ended, with failure's message if it failed
        QString failure;
    };

    // Stops the job in progress, if any, and runs this one.
    void run(Job job);
    void stop();
    // Stops the job in progress, and lets go of the connection and of the copy it reads.
    void release();
    // The oldest results not yet taken; none when nothing waits.
    std::optional<Rows> take();

    // How many rows of their statements the readings again of every worker have looked at so far (what a
    // reading again costs, for tests).
    static quint64 rowsReadAgain();

private:
    struct State;
    std::shared_ptr<State> mState;
};
