// The code of the README's guide to the grid ("Using the grid"), one function per task: the guide shows
// the lines of each function's body, and the tests (tests/examples) run the functions on a grid, so that
// what the guide shows compiles and does what it says.
#pragma once

#include "Tabulon.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace Guide {

using TarvoTabulon::Tabulon;

// Four columns and three rows of mixed values; column 2 shown through a mask, column 3 as check boxes.
void fillPeople(Tabulon* grid);
// The heading switched on, every heading given at once, one changed, one right-aligned.
void setHeadings(Tabulon* grid);
// Several rows selectable at once; rows 0 and 2 selected.
QList<int> selectRows(Tabulon* grid);
// Column 0 edited by a click; an edit that leaves a cell empty is refused.
void editOnClick(Tabulon* grid);
// Any cell edited by a double click.
void editOnDoubleClick(Tabulon* grid);
// Column 2's heading sorts in descending order first, column 3's not at all; then sorted by column 2.
void sortByHeadings(Tabulon* grid);
// Handlers that write what happened into seen.
void handleEvents(Tabulon* grid, QStringList& seen);
// The people born before 1800 of an SQLite file's table people (name, born); a DatabaseException when
// the file cannot be read.
void loadFromSQLite(Tabulon* grid, const QString& file);
// The same from a PostgreSQL server; False, with the database's message, when that fails.
bool loadFromServer(Tabulon* grid, const QString& password, QString& error);
// The grid as a PDF of letter pages; False when the file could not be written.
bool saveAsPDF(Tabulon* grid, const QString& path);
// The grid's rows on the device's pages (a QPrinter, a QPdfWriter).
void print(Tabulon* grid, QPagedPaintDevice& device);
// Every row of from, as XML, appended to to's rows.
QByteArray copyAsXML(Tabulon* from, Tabulon* to);

} // namespace Guide
