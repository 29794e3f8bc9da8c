#include "Guide.h"

#include "Database.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "exchange/PDF_Info_TVK.h"

#include <QDate>
#include <QPagedPaintDevice>

namespace Guide {

void fillPeople(Tabulon* grid)
{
    grid->AddColumn("Name", "name"); // the heading and the field name (ColumnByFieldName finds it)
    grid->AddColumn("Born", "born");
    grid->AddColumn("Height", "height");
    grid->AddColumn("Member", "member");
    // One value per column, of any type a QVariant holds; a QStringList is a row of texts.
    grid->AddRow(QString("Ada"), QDate(1815, 12, 10), 1.65, true);
    grid->AddRow(QVariantList { "Charles", QDate(1791, 12, 26), 1.8, false });
    grid->AddRow(QStringList { "Mary", "1797-08-30" });
    grid->CellValueAtAssign(2, 2, 1.7);
    grid->ColumnFormatStringAt(2, "0.00 m"); // numbers shown through a mask
    grid->ColumnTypeAt(3, Tabulon::CellTypes::CheckBox); // cells drawn as check boxes: true is checked
    grid->CellCheckBoxValueAt(2, 3, true); // a box's state, whatever the cell's value
}

void setHeadings(Tabulon* grid)
{
    grid->HasHeading(true); // a new grid has none
    grid->HeaderAt(-1, "Name\tBorn\tHeight\tMember"); // every heading at once, split at tabs
    grid->HeaderAt(2, "Height (m)"); // one heading
    grid->ColumnAlignmentAt(2, Tabulon::Alignments::Right); // the column's cells and heading
}

QList<int> selectRows(Tabulon* grid)
{
    grid->RowSelectionType(Tabulon::RowSelectionTypes::Multiple); // Shift- and Ctrl-clicks extend it
    grid->SelectedRowIndex(0); // row 0 alone
    grid->RowSelected(2, true); // and row 2
    return grid->SelectedRows(); // 0, 2: the selected rows that show
}

void editOnClick(Tabulon* grid)
{
    grid->ColumnTypeAt(0, Tabulon::CellTypes::Editable); // a click on a cell of column 0 edits it
    grid->EditDelay(0.5); // half a second after the click (0, the default: at once)
    grid->CellDidEdit = [](int row, int column, Tabulon::EditorActions action, const QString& text,
                            QVariant& value, bool& endEdit, bool& focusGrid) {
        value = text.trimmed(); // what the grid stores
        return value.toString().isEmpty(); // True: the grid stores nothing
    };
}

void editOnDoubleClick(Tabulon* grid)
{
    grid->CellDoubleClick = [grid](int row, int column) {
        grid->EditCellAt(row, column); // whatever the cell's type
        return true;
    };
}

void sortByHeadings(Tabulon* grid)
{
    // A click on a heading sorts by its column, ascending; the next click on it, descending.
    grid->ColumnSortDirectionAt(2, Tabulon::SortDirections::Descending); // column 2 starts descending
    grid->ColumnSortTypeAt(3, Tabulon::SortTypes::NotSortable); // column 3's heading sorts nothing
    grid->SortColumn(2); // from code: the sort column, in its direction
    grid->Sort();
}

void handleEvents(Tabulon* grid, QStringList& seen)
{
    grid->CellPressed = [&seen](int row, int column, int x, int y) {
        seen << QString("pressed %1 %2").arg(row).arg(column);
        return false; // False: the grid handles the press as well (selects, edits)
    };
    grid->SelectionChanged = [&seen, grid] { seen << QString("selected %1").arg(grid->SelectedRowIndex()); };
    grid->ColumnSorted = [&seen](int column) {
        seen << QString("sorted %1").arg(column);
        return false; // True: the handler sorted, the grid does not
    };
}

void loadFromSQLite(Tabulon* grid, const QString& file)
{
    SQLiteDatabase db(file);
    db.ReadOnly(true);
    db.Connect(); // a DatabaseException when the file is missing or is no database
    grid->LoadFromDB(db.SelectSQL("SELECT name, born FROM people WHERE born < ?", { 1800 }));
}

bool loadFromServer(Tabulon* grid, const QString& password, QString& error)
{
    Database db("QPSQL"); // any Qt SQL driver: QPSQL, QMYSQL, QODBC ... where it is installed
    db.Host("localhost");
    db.DatabaseName("people");
    db.UserName("reader");
    db.Password(password);
    try {
        db.Connect();
        grid->LoadFromDB(db.SelectSQL("SELECT name, born FROM people"), "name"); // rows matched by name
        return true;
    } catch (const DatabaseException& e) {
        error = e.Message(); // the driver's own words
        return false;
    }
}

bool saveAsPDF(Tabulon* grid, const QString& path)
{
    auto info = std::make_shared<PDF_Info_TVK>();
    info->Title = "People";
    info->SinglePage = false; // US Letter pages in place of one page as tall as the grid
    info->DrawBackground = true; // cell and row colours too
    return grid->SaveAsPDF(path, info);
}

void print(Tabulon* grid, QPagedPaintDevice& device)
{
    Graphics g(device); // draws in points on the device's pages
    double next = 0; // the first row of the next page
    while (next < grid->RowCount()) {
        if (next > 0)
            g.NextPage();
        const double from = next;
        next = grid->PrintPage(
            g, from, {}, {}, true, false, true, 0, 0, int(g.Width()), int(g.Height()), 1, 0, 0);
        if (next <= from) // a row taller than the page
            break;
    }
}

QByteArray copyAsXML(Tabulon* from, Tabulon* to)
{
    QByteArray xml = from->toXMLText({}, true, true, false); // every row, the columns, the hierarchy
    to->fromXMLText(xml, -1); // appended; bad XML is an XmlException and changes nothing
    return xml;
}

} // namespace Guide
