// QueryWorker: runs the record grid's statements on a thread of its own, so that the window answers while
// SQLite works and reads. The thread opens a connection of its own to the file, the way the window opens
// its (SQLiteDatabase, ReadOnly: it writes nothing beside the file), and reads every value no larger than a
// record cell holds it (Database::selectStarts, recordCells): no huge text or BLOB is ever made whole into a
// Qt value, and what SQLite holds of one goes as soon as the row after it is read. The rows come back in
// batches, which the window takes (take) once told that there are some (the function given); a few batches
// wait at most, so that the thread keeps only that far ahead of the grid.
//
// A statement given while another runs stops that one first, as do stop() and the worker's end: SQLite ends
// a statement between two of its steps, so a step that reads or compares one value (LIKE over a long text)
// finishes first. The worker does not wait for that: its thread finishes on its own, and the application's
// end waits for it.
#pragma once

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
    // ready: called on the worker's thread of birth when rows wait to be taken (once, until a take finds
    // none left).
    explicit QueryWorker(std::function<void()> ready);
    ~QueryWorker() override;
    QueryWorker(const QueryWorker&) = delete;
    QueryWorker& operator=(const QueryWorker&) = delete;

    // A statement of the record grid and how its rows read into cells.
    struct Job {
        QByteArray path; // the file, as its own bytes
        int busyTimeout = -1; // SQLiteDatabase::BusyTimeout
        SelectStatement statement;
        // For a statement with markers (SelectStatement::marked): the fields it reads and their column types.
        QStringList fields;
        std::vector<int> types;
        QString table; // the table whose texts the markers leave to be read apart (SelectStatement::rowid)
    };
    // Rows of the statement last given, in the order they were read.
    struct Rows {
        bool first = false; // the statement ran: names and types are the grid's columns
        QStringList names;
        std::vector<int> types; // a binary value's column as text, as its cells show it
        std::vector<QVariantList> values; // one list of record cells a row (recordCells)
        bool last = false; // the statement ended, with failure's message if it failed
        QString failure;
    };

    // Stops the statement in progress, if any, and runs this one.
    void run(Job job);
    void stop();
    // The oldest rows not yet taken; none when nothing waits.
    std::optional<Rows> take();

private:
    struct State;
    std::shared_ptr<State> mState;
};
