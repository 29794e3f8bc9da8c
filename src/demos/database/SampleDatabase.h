// The database browser's sample database, written in code from a fixed seed so that every run makes the
// same file: customers, their orders, products and the order lines that tie them (10^5 rows, not the
// first table), with names in capitals and underscores, missing values (NULL), dates and quotes.
#pragma once

#include <QString>

// The tables, in the order the file lists them.
inline constexpr const char* sampleTables[] = { "Customers", "Products", "Orders", "Order_Lines" };
inline constexpr int sampleOrderLines = 100000;

// Writes the sample database to file, which must not exist yet; a DatabaseException when it cannot.
void writeSampleDatabase(const QString& file, quint32 seed = 1729);
