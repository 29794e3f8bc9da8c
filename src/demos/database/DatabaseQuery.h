// The database browser's query: the select statement made from the user's choices, and the label that
// reports a run.
//
// The statement selects the fields (every field, "*", when none is given) from the table, with a WHERE
// clause when both a WHERE field and a LIKE text are given. Names come from the opened file and the LIKE
// text from the user, so names are quoted (a field named "*" too) and the text is bound as the
// statement's one value: a quote in either stays part of the name or the text.
//
// A value is read no larger than a cell shows it. With a text limit, each field reads as one result
// column, so that a table of as many fields as SQLite allows (2,000) reads whole: NULL and numbers as
// they are, a text cut to limit + 1 characters, and a binary value as a marker of its size in bytes, a
// BLOB that holds "b" and the size in digits. SQLite tells a value's type and a binary value's size
// without reading the value, so a BLOB of any size costs nothing; no BLOB of the file is ever handed
// back, so a BLOB is always a marker. A text it reads whole before it cuts it, however long: given the
// name of the table's rowids (SQLiteDatabase::rowidName), the statement reads a text as a marker that
// holds "t" and its row's rowid, so that the text's start is read apart (ValueStarts), without the rest
// of it. (A marker's digits are text in the file's encoding: in a UTF-16 file each comes with a NUL.)
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

class RowSet;
class ValueStarts;

struct SelectStatement {
    QString text;
    QVariantList values; // bound to the ? placeholders in order
    QString shown;       // the text with its values written in as SQL literals, for people to read
    bool marked = false; // a BLOB read is a marker (a text limit was given)
    bool rowid = false; // a text reads as a marker of its rowid, its start to be read apart
};

// quote turns a name into an identifier of the statement's text (Database::QuoteIdentifier). textLimit:
// 0 reads the values as they are; more reads each field through markers (fields must then name them
// all). rowid: with a text limit, the name of the table's rowids, when it has them.
SelectStatement buildSelectStatement(const QStringList& fields,
    const QString& table,
    const QString& whereField,
    const QString& likeText,
    const std::function<QString(const QString&)>& quote,
    int textLimit = 0,
    const QString& rowid = {});

// The longest text a record cell holds, in UTF-16 units, so that memory follows what cells show: a
// record row shows one line of its cells' texts, and one line of a cell as wide as the widest window
// (32,000 points) shows about this many characters of 4 points (the grid's common characters take that
// and more). The cut shows as the "…" the text ends with: in a cell zoomed out or widened past the
// window, in a copy of its row and on paper. (Record cells are not edited, and nothing is written back.)
constexpr int kLongestCellText = 8000;

// What a record cell holds of a value read: a binary value as blobText, a text longer than limit cut
// there and ended with "…" as a cell's long text is drawn, any other value as it is.
QVariant recordValue(const QVariant& value, qsizetype limit = kLongestCellText);

// The longest marker in bytes: "t" or "b" and up to 20 digits, each of two bytes in a UTF-16 file. A row
// set that keeps a binary value's first bytes only (Database::selectStarts) keeps at least this many.
constexpr int kLongestMarker = 2 * 21;

// Whether the result of a statement with markers, columns wide, holds that many fields, each as one
// column: recordCells then reads it through markers.
bool readsMarkers(const SelectStatement& statement, int fields, int columns);

// The record cells of the row set's current row: each column's value as recordValue gives it, and for
// a statement with markers (SelectStatement::marked), a binary value's size as blobText and a text read
// apart through starts (over the statement's fields, in its order). Otherwise a binary value shows the
// size of the whole value also where the row set holds its first bytes only (RowSet::ValueBytes). A
// DatabaseException when a text must be read apart and cannot.
QVariantList recordCells(
    const RowSet& rows, bool marked, ValueStarts* starts, qsizetype limit = kLongestCellText);

// The column type of a record cell that shows a value of that column type: a binary column's is text,
// since its cells show blobText.
int recordColumnType(int type);

// "<rows> Records in <seconds> seconds", the time given in ticks of 1/60 s, with two decimals.
QString recordCountText(int rows, qint64 ticks);

// What the record grid shows for a binary value of that many bytes: "BLOB, 20.0 MB" (units of 1024).
QString blobText(qint64 bytes);
