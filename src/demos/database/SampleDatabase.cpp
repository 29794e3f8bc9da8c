/*
 * Builds four tables and fills them row by row inside one transaction, drawing the varying values
 * from a single seeded generator. Row ids are simply the loop counters, so orders and order lines
 * can pick the ids they refer to from a known range without querying. Customers and products go in
 * before the rows that reference them.
 */
#include "SampleDatabase.h"

#include "Database.h"

#include <QDate>
#include <QRandomGenerator>

namespace {

// Each of the three arrays must keep ten entries, because the code below uses the literal 10 for
// its draws and its product loop.
const char* const firstNames[] = { "Ann", "Bo", "Chloé", "Dmitri", "Eve", "Farid", "Grace", "Hiro", "Ines", "José" };
const char* const lastNames[] = { "Smith", "O'Brien", "van der Berg", "Nakamura", "D'Angelo", "Müller", "Okafor",
    "Lefèvre", "Kowalski", "Quinn \"Q\"" };
const char* const products[] = { "Tea, green", "Coffee beans", "Chef's knife", "\"Deluxe\" kettle", "Mug",
    "Teapot", "Filter papers", "Grinder", "Scale", "Tray" };

} // namespace

void writeSampleDatabase(const QString& file, quint32 seed)
{
    // Every draw advances this one sequence, so adding, removing or reordering a draw changes the
    // values that follow it.
    QRandomGenerator random(seed);
    SQLiteDatabase db(file);
    db.CreateDatabase();
    // Without an explicit transaction SQLite would commit each insert on its own, which is far
    // slower over 100,000 rows.
    db.ExecuteSQL(QStringLiteral("BEGIN"));
    db.ExecuteSQL(QStringLiteral("CREATE TABLE Customers (Customer_ID INTEGER PRIMARY KEY, First_Name TEXT, "
                                 "LastName TEXT, Email TEXT, Joined_On DATE, Notes TEXT)"));
    db.ExecuteSQL(QStringLiteral("CREATE TABLE Products (ProductID INTEGER PRIMARY KEY, Product_Name TEXT, "
                                 "UnitPrice REAL, Discontinued INTEGER)"));
    db.ExecuteSQL(QStringLiteral("CREATE TABLE Orders (Order_ID INTEGER PRIMARY KEY, Customer_ID INTEGER "
                                 "REFERENCES Customers(Customer_ID), OrderDate DATE, Shipped_Date DATE, Total REAL)"));
    db.ExecuteSQL(QStringLiteral("CREATE TABLE Order_Lines (Line_ID INTEGER PRIMARY KEY, Order_ID INTEGER "
                                 "REFERENCES Orders(Order_ID), ProductID INTEGER REFERENCES Products(ProductID), "
                                 "Quantity INTEGER)"));

    constexpr int customers = 200, orders = 5000;
    const QDate start(2015, 1, 1);
    for (int id = 1; id <= customers; ++id) {
        const QString first = QString::fromUtf8(firstNames[random.bounded(10)]);
        const QString last = QString::fromUtf8(lastNames[random.bounded(10)]);
        // Every fifth customer left no e-mail address.
        const QVariant email = id % 5 == 0 ? QVariant()
                                           : QVariant(QStringLiteral("%1.%2@example.com").arg(first.toLower()).arg(id));
        const QVariant notes = random.bounded(4) == 0 ? QVariant(QStringLiteral("Said \"call me\" on %1's line").arg(first))
                                                      : QVariant();
        // Values are bound, so the apostrophe in O'Brien needs no escaping.
        db.ExecuteSQL(QStringLiteral("INSERT INTO Customers VALUES (?, ?, ?, ?, ?, ?)"),
            { id, first, last, email, start.addDays(random.bounded(3000)).toString(Qt::ISODate), notes });
    }
    for (int id = 1; id <= 10; ++id) {
        // The upper bound is exclusive: 100 to 9999 gives prices from 1.00 to 99.99. Products 4
        // and 8 are discontinued.
        db.ExecuteSQL(QStringLiteral("INSERT INTO Products VALUES (?, ?, ?, ?)"),
            { id, QString::fromUtf8(products[id - 1]), double(random.bounded(100, 10000)) / 100, id % 4 == 0 ? 1 : 0 });
    }
    for (int id = 1; id <= orders; ++id) {
        const QDate ordered = start.addDays(random.bounded(3000));
        // About one order in ten is unshipped; the others ship 1 to 14 days after ordering.
        const QVariant shipped = random.bounded(10) == 0 ? QVariant() : QVariant(ordered.addDays(random.bounded(1, 15)).toString(Qt::ISODate));
        db.ExecuteSQL(QStringLiteral("INSERT INTO Orders VALUES (?, ?, ?, ?, ?)"),
            { id, int(random.bounded(1, customers + 1)), ordered.toString(Qt::ISODate), shipped,
                double(random.bounded(500, 500000)) / 100 });
    }
    for (int id = 1; id <= sampleOrderLines; ++id) {
        // Orders 1 to 5000, products 1 to 10, quantities 1 to 19.
        db.ExecuteSQL(QStringLiteral("INSERT INTO Order_Lines VALUES (?, ?, ?, ?)"),
            { id, int(random.bounded(1, orders + 1)), int(random.bounded(1, 11)), int(random.bounded(1, 20)) });
    }
    db.ExecuteSQL(QStringLiteral("COMMIT"));
}
