// Random sequences of adding, inserting, removing, assigning and sorting (fixed seed), checked against a
// plain table of rows: every cell reads back the value it was given, with its type and a text's
// null-ness, and the store holds exactly the values of the rows that remain.
#include "Color.h"
#include "DataSourceTestSupport.h"
#include "Variant.h"

#include <QDate>
#include <QTime>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace {
// newRow gives one value for each column, so a change to this count needs a change there too.
constexpr int kPropertyColumns = 4;
// Column 0: the row's own number, which finds the row again after a sort; column 1: the texts sorted
// by; columns 2 and 3: values of every kind.
using PropertyRow = std::array<std::optional<QVariant>, kPropertyColumns>;

// "alpha" and "Alpha" differ in case only and count as equal in the sort check. The empty and the
// null text are both here because they compare equal but must read back as different.
QList<QVariant> propertyTexts()
{
    return {
        QStringLiteral("alpha"),
        QStringLiteral("Alpha"),
        QStringLiteral("beta gamma delta, a text of some length"),
        QStringLiteral("Straße"),
        QStringLiteral("Ωμέγα and more than eight"),
        QStringLiteral("zz"),
        QStringLiteral(""),
        QString(),
    };
}

// Includes the texts, so columns 2 and 3 mix them with nil, numbers, dates and other types.
QList<QVariant> propertyValues()
{
    QList<QVariant> values = propertyTexts();
    values << QVariant() << QVariant(-3) << QVariant(qint64(1) << 42) << QVariant(0.25) << QVariant(false)
           << QVariant(QDate(2023, 12, 31)) << QVariant(QTime(8, 5)) << QVariant::fromValue(Color(0x11223344u))
           << QVariant::fromValue(Currency { 98765 }) << QVariant(QByteArray("raw"))
           << QVariant(QString(300, QChar(0x263A)));
    return values;
}

// An empty optional expects an invalid QVariant, the same as the default passed to CellValue. A
// missing value and a stored nil therefore look alike here; the count of stored values in the test
// tells them apart.
void expectCellAsStored(tbDataSource& ds, int row, int column, const std::optional<QVariant>& stored)
{
    const QVariant expected = stored.value_or(QVariant());
    const QVariant found = ds.CellValue(row, column, QVariant());
    // The type is checked first because QVariant can compare equal across numeric types. A failed
    // ASSERT leaves this helper only, so the test looks for failures itself after each step.
    ASSERT_EQ(found.typeId(), expected.typeId()) << "row " << row << ", column " << column;
    EXPECT_EQ(found, expected) << "row " << row << ", column " << column;
    if (expected.typeId() == QMetaType::QString) {
        EXPECT_EQ(found.toString().isNull(), expected.toString().isNull())
            << "row " << row << ", column " << column;
    }
}
} // namespace

// Each step makes one random change to the table and to the model, then compares their sizes, the
// number of stored values and every cell.
TEST(CellValuesThroughRowOperations, AgreeWithAPlainTable)
{
    std::mt19937 random(23);
    // Gives 0 to n - 1, or 0 without drawing when n is not positive.
    const auto below = [&](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
    const QList<QVariant> texts = propertyTexts();
    const QList<QVariant> values = propertyValues();
    tbDataSource ds;
    for (int c = 0; c < kPropertyColumns; ++c)
        ds.AddColumn(QStringLiteral("C%1").arg(c));
    std::vector<PropertyRow> model;
    // Never reused, not even after a removal, so column 0 identifies a row for the whole run.
    int nextNumber = 0;
    const auto newRow = [&] {
        // Braces evaluate their entries from left to right, so the random draws come in a fixed
        // order and a step can be repeated.
        PropertyRow row { QVariant(nextNumber++), texts[below(int(texts.size()))],
            values[below(int(values.size()))], values[below(int(values.size()))] };
        return row;
    };
    const auto asList = [](const PropertyRow& row) {
        QVariantList list;
        for (const auto& cell : row)
            list << cell.value_or(QVariant());
        return list;
    };

    for (int step = 0; step < 3000; ++step) {
        const int rows = int(model.size());
        // Above 300 rows the draw stops at 89, so the sort, which needs 97 or more, does not run.
        const int choice = below(rows > 300 ? 90 : 100);
        const char* operation = "";
        if (choice < 30) {
            operation = "AddRow";
            model.push_back(newRow());
            ds.AddRow(asList(model.back()));
            // AddRow stores no nil value; InsertRow stores each as given.
            for (auto& cell : model.back()) {
                // The optional can be dereferenced because newRow fills all four cells.
                if (isNil(*cell))
                    cell.reset();
            }
        } else if (choice < 45) {
            operation = "InsertRow";
            // One more position than there are rows: at == rows inserts behind the last one.
            const int at = below(rows + 1);
            model.insert(model.begin() + at, newRow());
            ds.InsertRow(at, asList(model[std::size_t(at)]), -1);
        } else if (choice < 70) {
            operation = "CellValueAssign";
            if (rows > 0) {
                // Gives columns 1 to 3. Column 0 must keep the row's number, or the row could not
                // be found again after a sort.
                const int row = below(rows), column = 1 + below(kPropertyColumns - 1);
                const QVariant value = values[below(int(values.size()))];
                ds.CellValueAssign(row, column, value);
                // Nil removes the value.
                model[std::size_t(row)][std::size_t(column)]
                    = isNil(value) ? std::nullopt : std::optional<QVariant>(value);
            }
        } else if (choice < 97) {
            operation = "RemoveRow";
            if (rows > 0) {
                const int row = below(rows);
                ds.RemoveRow(row);
                model.erase(model.begin() + row);
            }
        } else {
            operation = "SortByColumn";
            const int column = below(2);
            const bool descending = below(2) == 1;
            ds.SortByColumn(column, descending);
            // The rows are found again by their numbers, and come in the order of the sorted column.
            ASSERT_EQ(ds.RowIDs.size(), rows);
            // Indexed by row number; the places of removed rows stay empty.
            std::vector<PropertyRow> byNumber(static_cast<std::size_t>(nextNumber));
            for (const PropertyRow& row : model)
                byNumber[std::size_t(row[0]->toInt())] = row;
            for (int row = 0; row < rows; ++row) {
                // The model takes its new order from the data source. The cell comparison below
                // then shows whether each row moved whole, and the checks here whether the order
                // is right.
                model[std::size_t(row)] = byNumber[std::size_t(ds.CellValue(row, 0, -1).toInt())];
                if (row == 0)
                    continue;
                // Row numbers are unique, so their order is strict. Texts repeat, and are compared
                // in upper case, so neighbours may be equal.
                if (column == 0) {
                    const int before = ds.CellValue(row - 1, 0, 0).toInt(), here = ds.CellValue(row, 0, 0).toInt();
                    ASSERT_TRUE(descending ? before > here : before < here) << "row " << row;
                } else {
                    const QString before = ds.CellText(row - 1, 1).toUpper(), here = ds.CellText(row, 1).toUpper();
                    ASSERT_TRUE(descending ? before >= here : before <= here) << "row " << row;
                }
            }
        }
        SCOPED_TRACE(std::string("step ") + std::to_string(step) + ", " + operation);
        ASSERT_EQ(ds.RowIDs.size(), int(model.size()));
        std::size_t present = 0;
        for (const PropertyRow& row : model)
            present += std::size_t(std::count_if(row.begin(), row.end(), [](const auto& c) { return c.has_value(); }));
        // Stored nils count as values: a row with one nil adds 3 through AddRow but 4 through
        // InsertRow.
        ASSERT_EQ(DataSourceTestAccess::maps(ds).dCellVals.size(), present);
        for (int row = 0; row < int(model.size()); ++row) {
            for (int column = 0; column < kPropertyColumns; ++column)
                expectCellAsStored(ds, row, column, model[std::size_t(row)][std::size_t(column)]);
        }
        // Stops at the first step that fails, since later steps would build on a table that
        // already differs from the model.
        if (::testing::Test::HasFailure())
            return;
    }
}
