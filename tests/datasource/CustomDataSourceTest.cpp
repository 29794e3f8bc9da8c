// CustomDataSource: a subclass serving rows it never stores, the base behaviour of an instance that is
// not subclassed, and the three shorter forms it adds.
#include "CustomDataSource.h"

#include "DataSourceTestSupport.h"
#include "XmlQuery.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {
using TarvoTabulon::CustomDataSource;

// A million rows computed from their position: column 0 holds the row number, column 1 its square.
// Nothing per row is stored; the count is only counted.
class MillionRows : public CustomDataSource {
public:
    static constexpr int kRows = 1'000'000;

    MillionRows()
    {
        ColumnCount(2);
        ColumnHeading(0, QStringLiteral("n"));
        ColumnHeading(1, QStringLiteral("n squared"));
        Count(false, kRows);
    }

    QVariant CellValue(int row, int column, const QVariant& defaultValue) override
    {
        if (!served(row, column))
            return CustomDataSource::CellValue(row, column, defaultValue);
        return column == 0 ? qint64(row) : qint64(row) * row;
    }
    QString CellText(int row, int column) override
    {
        if (!served(row, column))
            return CustomDataSource::CellText(row, column);
        return QString::number(CellValue(row, column, QVariant()).toLongLong());
    }

    // Lets the test change the count as a host would after its storage changed.
    void recount(int rows) { Count(false, rows); }

private:
    bool served(int row, int column)
    {
        return row >= 0 && row < Count() && column >= 0 && column < ColumnCount();
    }
};

TEST(CustomDataSource, AMillionVirtualRowsAreServedWithoutBeingStored)
{
    MillionRows ds;
    EXPECT_EQ(ds.Count(), MillionRows::kRows);
    EXPECT_TRUE(ds.RowIDs.empty());
    EXPECT_EQ(ds.TotalRowsHeight(), qint64(MillionRows::kRows) * ds.DefaultRowHeight());
    EXPECT_EQ(ds.CellText(999'999, 1), QStringLiteral("999998000001"));
    EXPECT_EQ(ds.CellValue(12, 0, QVariant()), QVariant(qint64(12)));
    // Rows past the count are the base's: the default.
    EXPECT_EQ(ds.CellText(MillionRows::kRows, 0), QString());
    const DataSourceMaps& maps = DataSourceTestAccess::maps(ds);
    EXPECT_EQ(maps.dCellVals.size(), 0u);
    EXPECT_TRUE(maps.heights.dRowHeights.empty());

    QStringList log;
    RecordingView view(QStringLiteral("v"), log, &ds);
    ds.AddHost(&view);
    ds.recount(10);
    EXPECT_EQ(log, QStringList { "v:CountChanged" });
    EXPECT_EQ(ds.CellText(10, 0), QString());
}

// The writer lists stored rows only; rows named in the row list are written from the overrides.
TEST(CustomDataSource, VirtualRowsAreWrittenOnlyWhenListed)
{
    MillionRows ds;
    EXPECT_TRUE(elementsAtPath(ds.toXML({}, true, false, false, false), u"/TableData/Rows/Row").isEmpty());

    tbDataSource copy;
    copy.fromXML(xmlDocumentFromText(ds.toXML({ 3, 999'999 }, true, false, false, false).toString(-1)), -1);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.ColumnHeading(1), QStringLiteral("n squared"));
    EXPECT_EQ(copy.CellValue(0, 1, QVariant()), QVariant(qint64(9)));
    EXPECT_EQ(copy.CellValue(1, 1, QVariant()), QVariant(qint64(999'998'000'001)));

    // Rows read into a data source that only counts its rows have nowhere to go.
    ds.fromXML(xmlDocumentFromText(copy.toXML({}, false, false, false, false).toString(-1)), -1);
    EXPECT_EQ(ds.Count(), MillionRows::kRows);
    EXPECT_TRUE(ds.RowIDs.empty());
}

// Overriding CellText alone changes the texts only: values, tags and types still come from the maps.
TEST(CustomDataSource, AnOverrideReplacesOnlyWhatItServes)
{
    class Shouting : public CustomDataSource {
    public:
        QString CellText(int row, int column) override
        {
            return CustomDataSource::CellText(row, column).toUpper();
        }
    };
    Shouting ds;
    fillTable(ds, 2, 1);
    ds.CellValueAssign(1, 0, QStringLiteral("quiet"));
    ds.CellTag(1, 0, 5);
    ds.CellType(1, 0, Enums::CellTypes::Editable);
    EXPECT_EQ(ds.CellText(1, 0), QStringLiteral("QUIET"));
    EXPECT_EQ(ds.CellValue(1, 0, QVariant()), QVariant(QStringLiteral("quiet")));
    EXPECT_EQ(ds.CellTag(1, 0), QVariant(5));
    EXPECT_EQ(ds.CellType(1, 0), Enums::CellTypes::Editable);
}

// An instance that is not subclassed is a tbDataSource in every respect; the XML of the same table
// built in both shows it.
TEST(CustomDataSource, WithoutASubclassItBehavesAsTheBase)
{
    const auto build = [](tbDataSource& ds) {
        fillTable(ds, 4, 2);
        ds.CellValueAssign(1, 1, 2.5);
        ds.RowHeight(2, 31);
        ds.isFolder(0, true);
        ds.RowParent(1, 0);
        ds.CellBold(3, 0, true);
        return ds.toXML({}, true, true, true, true).toString(-1);
    };
    tbDataSource plain;
    CustomDataSource custom;
    EXPECT_EQ(build(custom), build(plain));
}

TEST(CustomDataSource, CellFormatOfTwoArgumentsNeverCreatesAMap)
{
    CustomDataSource ds;
    fillTable(ds, 1, 1);
    EXPECT_EQ(ds.CellFormat(0, 0), nullptr);
    EXPECT_FALSE(ds.HasCellFormats());
    ds.CellItalic(0, 0, true);
    ASSERT_NE(ds.CellFormat(0, 0), nullptr);
    EXPECT_EQ(ds.CellFormat(0, 0), ds.CellFormat(0, 0, false));
}

TEST(CustomDataSource, SelectedRowsWithoutArgumentsLeavesOutTheChildren)
{
    CustomDataSource ds;
    fillTable(ds, 0, 1);
    ds.AddRow(QStringLiteral("folder"));
    ds.isFolder(0, true);
    ds.RowExpanded(0, true);
    ds.AddChildRow(0, QVariantList { QStringLiteral("a") });
    ds.AddChildRow(0, QVariantList { QStringLiteral("b") });
    ds.Selected(0, true);
    EXPECT_EQ(ds.SelectedRows(), QList<int> { 0 });
    EXPECT_EQ(ds.SelectedRows(), ds.SelectedRows(false));
    EXPECT_EQ(ds.SelectedRows(true), (QList<int> { 0, 1, 2 }));
}

// A host tells the bound grids that its data changed; a subclass that overrides a notification hears
// the base's own notifications there too.
TEST(CustomDataSource, AHostTellsTheGridsThatItsDataChanged)
{
    QStringList log;
    MillionRows ds;
    RecordingView view(QStringLiteral("v"), log, &ds);
    ds.AddHost(&view);
    ds.raiseCellChanged(5, 1, true);
    ds.raiseRowChanged(7, false);
    ds.raiseDataChanged();
    ds.raiseCountChanged();
    EXPECT_EQ(log,
        (QStringList { "v:CellChanged(5,1,true)", "v:RowChanged(7,false)", "v:DataChanged", "v:CountChanged" }));

    struct Counted : CustomDataSource {
        void raiseCountChanged() override
        {
            ++counts;
            CustomDataSource::raiseCountChanged();
        }
        int defaultRowHeight() override { return 30; }
        int counts = 0;
    } counted;
    RecordingView countedView(QStringLiteral("c"), log, &counted);
    counted.AddHost(&countedView);
    log.clear();
    counted.Count(false, 10);
    EXPECT_EQ(counted.counts, 1);
    EXPECT_EQ(log, QStringList { "c:CountChanged" });
    EXPECT_EQ(counted.DefaultRowHeight(), 30);
    EXPECT_EQ(counted.TotalRowsHeight(), 300);
}

TEST(CustomDataSource, CancelRowPickupEndsADragWithoutADrop)
{
    CustomDataSource ds;
    fillTable(ds, 3, 1);
    ds.RowHiddenAssign(2, true);
    const qint64 total = ds.TotalRowsHeight();
    ds.Selected(1, true);
    ds.Selected(2, true);
    ds.pickUpSelectedRows();
    EXPECT_TRUE(ds.RowHidden(1, false));
    ds.cancelRowPickup();
    EXPECT_FALSE(ds.RowHidden(1, false));
    // A row hidden before the drag stays hidden.
    EXPECT_TRUE(ds.RowHidden(2, false));
    EXPECT_EQ(ds.TotalRowsHeight(), total);
    EXPECT_TRUE(DataSourceTestAccess::PickedUpRows(ds).isEmpty());
}
} // namespace
