// Copying rows into another data source: a whole table equal to its source in order, marks, values and
// cell attributes, under IDs of the target's own; ranges; the target's count, heights and notifications;
// the shared column list.
#include "ListColumn.h"
#include "RowsTestSupport.h"

#include <QDomDocument>
#include <QDomElement>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {
using Enums = TarvoTabulon::TabulonEnumerations;

// Everything a cell carries, as its XML element writes it. The copy travels through that element, which
// reads an Integer back as an Int64: the two kinds count as one here.
QString cellXml(tbDataSource& ds, int row, int column)
{
    QDomDocument document;
    QDomElement element = ds.CellToXML(document, row, column, false);
    document.appendChild(element);
    return document.toString().replace(QLatin1String("Integer>"), QLatin1String("Int64>"));
}

// A folder F (expanded, taller) with children a and b, a group G, a hidden row H and a plain row P, each
// with values and cell attributes in three columns. Rows F a b G H P.
std::shared_ptr<tbDataSource> makeSource()
{
    auto ds = std::make_shared<tbDataSource>();
    ds->ChildrenPersist = true;
    for (int c = 0; c < 3; ++c)
        ds->AddColumn(QStringLiteral("C%1").arg(c));
    ds->AddRow(QVariantList { QStringLiteral("F"), 1, 1.5 });
    ds->RowExpanded(0, true);
    ds->AddChildRow(0, QVariantList { QStringLiteral("a"), 2, 2.5 });
    ds->AddChildRow(0, QVariantList { QStringLiteral("b"), 3, 3.5 });
    ds->AddRow(QVariantList { QStringLiteral("G") });
    ds->isGroup(3, true);
    ds->AddRow(QVariantList { QStringLiteral("H"), 5 });
    ds->AddRow(QVariantList { QStringLiteral("P"), 6, 6.5 });
    ds->RowHiddenAssign(4, true);
    ds->RowHeight(0, 31);
    ds->RowHeight(5, 17);
    ds->CellBackgroundColor(1, 1, Color(0x00112233));
    ds->CellBold(2, 0, true);
    ds->CellState(5, 2, Enums::CheckboxStates::Checked);
    ds->CellType(5, 2, Enums::CellTypes::CheckBox);
    ds->CellBorderTop(0, 1, Enums::BorderStyles::ThickSolid);
    ds->CellHelpTag(4, 0, QStringLiteral("help"));
    ds->RowTag(5, QStringLiteral("not copied"));
    return ds;
}

// A fresh target with the source's count of stored rows, as the grid makes one for a column resize.
std::shared_ptr<tbDataSource> makeTarget(tbDataSource& source)
{
    auto target = std::make_shared<tbDataSource>();
    target->Count(true, source.Count());
    return target;
}
} // namespace

TEST(Cloning, AWholeTableCopiesEqualToItsSourceUnderIDsOfItsOwn)
{
    const auto source = makeSource();
    const std::vector<quint32> sourceIDs = rowIDs(*source);
    const auto target = makeTarget(*source);
    source->CloneToDataSource(target, 0, source->Count() - 1);

    ASSERT_EQ(target->Count(), source->Count());
    EXPECT_EQ(target->DefaultRowHeight(), source->DefaultRowHeight());
    EXPECT_EQ(target->TotalRowsHeight(), source->TotalRowsHeight());
    EXPECT_EQ(target->iHierarchical(), source->iHierarchical());
    const std::vector<quint32> ids = rowIDs(*target);
    EXPECT_EQ(std::set<quint32>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0u), 0);
    for (int row = 0; row < source->Count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(target->RowHeight(row), source->RowHeight(row));
        EXPECT_EQ(target->isFolder(row), source->isFolder(row));
        EXPECT_EQ(target->isGroup(row), source->isGroup(row));
        EXPECT_EQ(target->RowDepth(row), source->RowDepth(row));
        EXPECT_EQ(target->RowExpanded(row), source->RowExpanded(row));
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(target->CellValue(row, column, QVariant()), source->CellValue(row, column, QVariant()));
            EXPECT_EQ(target->CellText(row, column), source->CellText(row, column));
            EXPECT_EQ(cellXml(*target, row, column), cellXml(*source, row, column)) << "column " << column;
        }
    }
    EXPECT_EQ(target->CellBackgroundColor(1, 1), Color(0x00112233));
    EXPECT_TRUE(target->CellBold(2, 0));
    EXPECT_EQ(target->CellState(5, 2), Enums::CheckboxStates::Checked);
    // What a copy leaves out: row tags, hidden marks, links.
    EXPECT_FALSE(target->RowTag(5).isValid());
    EXPECT_FALSE(target->RowHidden(4, false));
    EXPECT_EQ(target->RowParent(1), -1);
    // The source is untouched.
    EXPECT_EQ(rowIDs(*source), sourceIDs);
    EXPECT_EQ(source->RowTag(5), QStringLiteral("not copied"));
}

TEST(Cloning, ARangeCopiesOnlyItsRows)
{
    auto source = std::make_shared<tbDataSource>();
    addRows(*source, 10, 1);
    for (int row = 0; row < 10; ++row) {
        source->CellValueAssign(row, 0, row);
        source->RowHeight(row, 20 + row);
    }
    const auto target = makeTarget(*source);
    source->CloneToDataSource(target, 3, 5);
    ASSERT_EQ(target->Count(), 10);
    for (int row = 0; row < 10; ++row) {
        const bool copied = row >= 3 && row <= 5;
        EXPECT_EQ(target->RowIDs[row] != 0, copied) << row;
        if (copied) {
            EXPECT_EQ(target->CellValue(row, 0, QVariant()), row);
            EXPECT_EQ(target->RowHeight(row), 20 + row);
        }
    }
    EXPECT_EQ(target->TotalRowsHeight(), source->TotalRowsHeight());

    // A last row past the source's rows ends the copy at its last row; a first row past them copies none.
    const auto tail = makeTarget(*source);
    source->CloneToDataSource(tail, 8, 100);
    EXPECT_EQ(tail->CellValue(9, 0, QVariant()), 9);
    const auto none = makeTarget(*source);
    source->CloneToDataSource(none, 10, 12);
    EXPECT_EQ(std::ranges::count(none->RowIDs.ids(), 0u), 10);
    EXPECT_EQ(none->ColumnCount(), 1);
}

TEST(Cloning, TheTargetTakesTheSourcesCountAndTellsItsViewsWhenItGrows)
{
    const auto source = makeSource();
    struct Case {
        const char* name;
        int targetRows;
        QStringList notified;
        bool virtualCount = false;
    };
    // A target that only counts its rows stores them from then on, whatever its count. Its columns are
    // the source's from then on: its views hear of them as of columns changed (RowAltered(-1)).
    const QString columns = QStringLiteral("v:RowAltered(-1)");
    const Case cases[] = {
        { "fewer rows", 2, { QStringLiteral("v:CountChanged"), columns } },
        { "as many rows", 6, { columns } },
        { "more rows: cut quietly", 9, { columns } },
        { "fewer counted rows", 2, { QStringLiteral("v:CountChanged"), columns }, true },
        { "as many counted rows", 6, { QStringLiteral("v:CountChanged"), columns }, true },
        { "more counted rows", 9, { QStringLiteral("v:CountChanged"), columns }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = std::make_shared<tbDataSource>();
        addRows(*target, c.targetRows);
        if (c.virtualCount)
            target->Count(false, c.targetRows);
        QStringList log;
        RecordingView view(QStringLiteral("v"), log, target.get());
        target->AddHost(&view);
        source->CloneToDataSource(target, 0, 5);
        EXPECT_EQ(log, c.notified);
        EXPECT_EQ(target->Count(), 6);
        // The copied cells read back: the target stores its rows.
        EXPECT_EQ(target->CellText(5, 0), QStringLiteral("P"));
        EXPECT_EQ(target->TotalRowsHeight(), source->TotalRowsHeight());
        const std::vector<quint32> ids = rowIDs(*target);
        EXPECT_EQ(std::set<quint32>(ids.begin(), ids.end()).size(), ids.size());
        target->removeHost(&view);
    }
}

TEST(Cloning, TheColumnListIsSharedNotCopied)
{
    const auto source = makeSource();
    const auto target = makeTarget(*source);
    source->CloneToDataSource(target, 0, 0);
    EXPECT_EQ(&target->Columns(), &source->Columns());
    auto replacement = target->NewListColumn();
    replacement->Heading = QStringLiteral("Replaced");
    target->Column(1, replacement);
    EXPECT_EQ(source->ColumnHeading(1), QStringLiteral("Replaced"));
}

TEST(Cloning, NoTargetFailsAndTheSourceItselfIsLeftAlone)
{
    const auto source = makeSource();
    EXPECT_THROW(source->CloneToDataSource(nullptr, 0, 5), NilObjectException);
    const std::vector<quint32> ids = rowIDs(*source);
    source->CloneToDataSource(source, 0, 5);
    EXPECT_EQ(rowIDs(*source), ids);
    EXPECT_EQ(source->CellText(0, 0), QStringLiteral("F"));
}
