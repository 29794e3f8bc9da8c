// ValueStarts: the starts of the texts of a table's fields, each read without the rest of it, from the pages
// of the SQLite file a connection reads (SQLite's file format), so that a text far longer than anyone reads
// costs no more than its start. SQLite's functions read a text whole before they look at it, substr() and
// length() too; and SQLite's own incremental reader would walk a row's overflow pages from the record's
// start again for each field, in time by the square of the row's width. Here a row's texts are read in one
// pass over its record.
//
// Over the connection of a row set that reads the table's rows with their rowids (SQLiteDatabase::rowidName),
// on that connection's thread. While the object lives, the connection's read of the file stays open, as a
// statement's does: the pages stay as they are. A field that the record does not hold (added to the table
// after the row was written, or computed when read) is read through a statement instead.
//
// What it reads is what SQLite reads of the same row: every number taken from the file is checked before it
// is used, and a file that does not read as its format says (cut, changed, pages that lead outside it or
// back to themselves) is a DatabaseException "database disk image is malformed", never a read past a buffer
// nor a loop without end. A text is read as far as the UTF-16 units asked, every character of it (a leading
// U+FEFF too).
#pragma once

#include "Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

struct DatabaseConnection;
struct sqlite3;
struct sqlite3_stmt;

class ValueStarts {
public:
    // The fields of the table whose texts are read, each found by its name as SQLite finds it (the case of
    // ASCII letters aside, the name exactly: "é" is not "É"); an InvalidArgumentException for a row set of
    // another driver, a DatabaseException for a table or a field the database does not have or a file it
    // cannot read.
    ValueStarts(const RowSet& rows, const QString& table, const QStringList& fields);
    ~ValueStarts();
    ValueStarts(const ValueStarts&) = delete;
    ValueStarts& operator=(const ValueStarts&) = delete;

    // A text asked of a row: fields[field], as far as units UTF-16 units.
    struct Asked {
        int field = 0;
        qsizetype units = 0;
    };
    // The start of each text asked of the row, in the order asked (all of a text shorter than asked); a
    // DatabaseException when the table has no such row or the row holds no text where asked. left, when
    // given, is how many units all the texts may take together, counted down by those read: a text longer
    // than what is left is not kept (none in its place).
    std::vector<std::optional<QString>> texts(
        qint64 rowid, const std::vector<Asked>& asked, qsizetype* left = nullptr);
    // One text's start.
    QString text(int field, qint64 rowid, qsizetype units)
    {
        return *texts(rowid, { { field, units } }).front();
    }

private:
    struct Pages;
    // The field's value read through a statement, as far as units.
    QString textByStatement(int field, qint64 rowid, qsizetype units);

    std::shared_ptr<DatabaseConnection> mConnection; // before mPages: the pages are read under its read
    sqlite3* mDb = nullptr; // the connection's
    QByteArray mTable;
    QList<QByteArray> mFields;
    std::vector<int> mRecordIndexes; // each field's place in a record, -1 for a field computed, not stored
    QByteArray mRowid; // a name of the rowids that no field takes
    std::unique_ptr<Pages> mPages;
    std::vector<sqlite3_stmt*> mStatements; // per field, once textByStatement prepared it
    // Scratch of texts: a record's serial types and its fields' offsets, the order the texts are read in.
    std::vector<quint64> mTypes;
    std::vector<qint64> mOffsets;
    std::vector<std::size_t> mOrder;
    QByteArray mEncoding; // the file's text encoding: "UTF-8", "UTF-16le" or "UTF-16be"
};
