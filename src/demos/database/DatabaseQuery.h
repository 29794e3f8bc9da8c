// The database browser's query: the select statement made from the user's choices, and the label that
// reports a run.
//
// The statement selects the fields (every field, "*", when none is given) from the table, with a WHERE
// clause when both a WHERE field and a LIKE text are given. Names come from the opened file and the LIKE
// text from the user, so names are quoted (a field named "*" too) and the text is bound as the
// statement's one value: a quote in either stays part of the name or the text.
//
// A value is read no larger than a cell shows it. Marked, each field reads as one result column, so that a
// table of as many fields as SQLite allows (2,000) reads whole: NULL, numbers and texts as they are (the
// statements' thread reads a text's start only: Database::selectStarts), and a binary value as a marker of
// its size in bytes, a BLOB that holds "b" and the size in digits. SQLite tells a value's type and a binary
// value's size without reading the value, so a BLOB of any size costs nothing; no BLOB of the file is ever
// handed back, so a BLOB is always a marker. A text it reads whole, however long: given the name of the
// table's rowids (SQLiteDatabase::rowidName), the statement reads a text as a marker that holds "t" and its
// row's rowid, so that the text's start is read apart (ValueStarts), without the rest of it. (A marker's
// digits are text in the file's encoding: in a UTF-16 file each comes with a NUL.)
//
// A row is found again by its identity (rowKey), never by its place among the statement's rows, which the
// grid's sort or an order that is not fixed changes: its rowid, which each of its texts' markers carries, or
// for a table without rowids its primary key, its fields read as they are (each where a field's column holds
// it, else in a column of its own past the fields). A statement typed by the user reads no identity: its rows
// cannot be found again.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

class RowSet;
class ValueStarts;

struct SelectStatement {
    QString text;
    QVariantList values; // bound to the ? placeholders in order
    QString shown;       // the text with its values written in as SQL literals, for people to read
    bool marked = false; // a BLOB read is a marker
    bool rowid = false; // a text reads as a marker of its rowid, its start to be read apart
    QString rowidName; // with rowid: the name the statement reads the rowids under, as written in its text
    // Each row's key is read (rowKey): for each field of the key, the field's column that holds its text,
    // number or NULL as it is (-1 where none of the fields is it); the columns past the fields read each of
    // them, in the key's order, where a field's column does not hold it as it is (a binary value, or a field
    // not among the fields).
    bool keyed = false;
    std::vector<int> keyFields;
    // Why its rows cannot be found again (neither rowid nor keyed), said to the user when it matters.
    QString unidentified;
};

// A row's identity in the rows of a statement (rowKey); empty for none.
using RowKey = QByteArray;

// quote turns a name into an identifier of the statement's text (Database::QuoteIdentifier). marked: each
// field read through markers (fields must then name them all). rowid: marked, the name of the table's
// rowids, when it has them. key: marked, of a table without rowids, the fields of its primary key, read as
// one more column where the statement has room for it (kMostColumns).
SelectStatement buildSelectStatement(const QStringList& fields,
    const QString& table,
    const QString& whereField,
    const QString& likeText,
    const std::function<QString(const QString&)>& quote,
    bool marked = false,
    const QString& rowid = {},
    const QStringList& key = {});

// The most columns SQLite gives a statement's rows (and a table).
constexpr int kMostColumns = 2000;

// The identity of the row set's current row, a row of the statement (a row set of Database::selectStarts):
// for a statement that reads texts as markers of their rowid, the rowid that its texts' markers carry, in
// digits (none for a row without a text: nothing of it is read again); for a keyed one, its key's exact
// value: each field's kind and bytes as the file holds them (a text's in the file's encoding, a NUL and bytes
// that are no character included), written whole where that is short (up to kLongestKeyIdentity bytes) and as
// its SHA-256 hash otherwise, so that an identity takes a few bytes whatever the key's size; none for any
// other statement. Two rows of a table have two identities unless their keys are one (a damaged file) or
// two long keys' SHA-256 hashes meet, which no one has ever seen happen.
RowKey rowKey(const RowSet& rows, const SelectStatement& statement);
constexpr int kLongestKeyIdentity = 48;

// Of a keyed statement, a 64-bit hash of the row set's current row's key: of the exact value its identity
// holds (rowKey), whatever the key's size, read where SQLite holds it, so that rows of one key hash alike,
// and a few bytes of it tell a row's key apart from the others' whether or not the row has its identity; 0
// for any other statement.
std::size_t rowKeyHash(const RowSet& rows, const SelectStatement& statement);

// The statement of a reading again of rows, by their identities: of a statement that reads rowids, the same
// statement narrowed to the rows of those rowids, so that SQLite finds them without reading the others (a
// statement with no rowids: the statement itself, whose rows are looked through for them).
SelectStatement statementOfRows(const SelectStatement& statement, const std::vector<RowKey>& rows);

// How many of the columns of a statement's rows are its fields: all but a key's.
int fieldColumns(const RowSet& rows, const SelectStatement& statement);

// The longest text a record cell holds, in UTF-16 units: one line of a cell as wide as the widest window
// (32,000 points) at 4 points a character, the grid's common characters.
constexpr int kLongestCellText = 8000;

// How much of a text a record cell keeps, so that memory follows what cells show: a record row shows one
// line of its cells' texts, and one line of a cell that wide (in points) shows at most this many characters
// of 3 points (the narrowest of the grid's common characters), up to kLongestCellText, at every zoom: the
// grid draws a line at the zoom's scale, its width and its font alike, so that a cut text shows as its
// whole text does and a zoom reads nothing again. (Zoomed out so far that a character is drawn narrower
// than a pixel, around a tenth, the glyphs' advances no longer scale and a whole text's smear of gray runs
// a few pixels further than its cut's; none of it is legible there.) The cut shows as the "…" the text ends
// with: in the cell, widened before its texts are read again, and on paper. (Record cells are not edited,
// and nothing is written back; a copy of a row reads its values whole.)
qsizetype cellTextLimit(double width);

// What a record cell holds of a value read: a binary value as blobText, a text longer than limit cut
// there and ended with "…" as a cell's long text is drawn, any other value as it is. cut, when given, tells
// whether the text was cut.
QVariant recordValue(const QVariant& value, qsizetype limit = kLongestCellText, bool* cut = nullptr);

// The longest marker in bytes: "t" or "b" and up to 20 digits, each of two bytes in a UTF-16 file. A row
// set that keeps a binary value's first bytes only (Database::selectStarts) keeps at least this many.
constexpr int kLongestMarker = 2 * 21;

// Whether the result of a statement with markers, columns wide, holds that many fields, each as one
// column (and its key): recordCells then reads it through markers.
bool readsMarkers(const SelectStatement& statement, int fields, int columns);

// The record cells of the row set's current row, of its first columns (fieldColumns): each column's value as
// recordValue gives it, and for
// a statement with markers (SelectStatement::marked), a binary value's size as blobText and the row's texts
// read apart through starts, together (over the statement's fields, in its order). Otherwise a binary value
// shows the size of the whole value also where the row set holds its first bytes only (RowSet::ValueBytes).
// A DatabaseException when a text must be read apart and cannot. cut, when given (as many as the columns),
// is set at each column whose text was cut.
QVariantList recordCells(const RowSet& rows,
    int columns,
    bool marked,
    ValueStarts* starts,
    qsizetype limit = kLongestCellText,
    std::vector<bool>* cut = nullptr);

// A column of a record row and how much of its text to read.
struct TextAsked {
    int column = 0;
    qsizetype units = 0;
};
// What recordTexts read of a value.
struct RecordText {
    bool isText = false;
    bool tooLong = false; // longer than the units left for it: not read
    QString text;
};
// The texts of the row set's current values at the columns asked, each as far as its units UTF-16 units
// (all of a shorter one), read as recordCells reads them (for a statement with markers, the row's texts
// apart through starts, together). left, when given, is how many units the texts may take together,
// counted down by those read: a text longer than what is left is not read.
std::vector<RecordText> recordTexts(const RowSet& rows,
    const std::vector<TextAsked>& asked,
    bool marked,
    ValueStarts* starts,
    qsizetype* left = nullptr);

// The column type of a record cell that shows a value of that column type: a binary column's is text,
// since its cells show blobText.
int recordColumnType(int type);

// "<rows> Records in <seconds> seconds", the time given in ticks of 1/60 s, with two decimals.
QString recordCountText(int rows, qint64 ticks);

// What the record grid shows for a binary value of that many bytes: "BLOB, 20.0 MB" (units of 1024).
QString blobText(qint64 bytes);
