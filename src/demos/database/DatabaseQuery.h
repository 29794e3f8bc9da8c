// The database browser's query: the select statement made from the user's choices, and the label that
// reports a run.
//
// The statement selects the fields (every field, "*", when none is given) from the table, with a WHERE
// clause when both a WHERE field and a LIKE text are given. Names come from the opened file and the LIKE
// text from the user, so names are quoted (a field named "*" too) and the text is bound as the
// statement's one value: a quote in either stays part of the name or the text.
//
// A value is read no larger than a cell shows it. With a text limit, each field reads as two result
// columns: its value, with a text cut to limit + 1 characters and a binary value as NULL, then the
// binary value's size in bytes (NULL for any other value). SQLite tells a value's type and a binary
// value's size without reading the value, so a BLOB of any size costs nothing. A text it reads whole
// before it cuts it, however long: given the name of the table's rowids (SQLiteDatabase::rowidName), the
// statement reads a text as NULL and -1 in place of the size, and the rowid as its last column, so that
// the text's start is read apart (ValueStarts), without the rest of it.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

struct SelectStatement {
    QString text;
    QVariantList values; // bound to the ? placeholders in order
    QString shown;       // the text with its values written in as SQL literals, for people to read
    bool pairs = false; // each field reads as its value and its binary size (a text limit was given)
    bool rowid = false; // the pairs read no text, and the last column is the rowid
};

// quote turns a name into an identifier of the statement's text (Database::QuoteIdentifier). textLimit:
// 0 reads the values as they are; more reads each field as a pair (fields must then name them all).
// rowid: with a text limit, the name of the table's rowids, when it has them.
SelectStatement buildSelectStatement(const QStringList& fields,
    const QString& table,
    const QString& whereField,
    const QString& likeText,
    const std::function<QString(const QString&)>& quote,
    int textLimit = 0,
    const QString& rowid = {});

// The longest text a record cell holds, in UTF-16 units: more than a cell of the widest window shows
// on its lines, a hundredth of a millisecond to lay out.
constexpr int kLongestCellText = 65536;

// What a record cell holds of a value read: a binary value (or the size blobBytes of one not read) as
// blobText, a text longer than limit cut there and ended with "…" as a cell's long text is drawn, any
// other value as it is.
QVariant recordValue(
    const QVariant& value, const QVariant& blobBytes = {}, qsizetype limit = kLongestCellText);

class RowSet;
class ValueStarts;

// Whether the result of a statement of pairs, columns wide, holds the pairs of that many fields (and the
// rowid, where the statement reads it): recordValues then reads it as pairs.
bool readsPairs(const SelectStatement& statement, int fields, int columns);

// The record cells of the current row of rows, columns of them. pairs: each field reads as two columns
// (SelectStatement::pairs), with the rowid last where the statement reads texts apart, which starts then
// reads. Otherwise each column is a field's value, which a row set of Database::selectStarts holds cut
// (RowSet::ValueBytes tells a binary value's size).
QVariantList recordValues(const RowSet& rows, int columns, bool pairs, ValueStarts* starts);

// "<rows> Records in <seconds> seconds", the time given in ticks of 1/60 s, with two decimals.
QString recordCountText(int rows, qint64 ticks);

// What the record grid shows for a binary value of that many bytes: "BLOB, 20.0 MB" (units of 1024).
QString blobText(qint64 bytes);
